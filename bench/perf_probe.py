#!/usr/bin/env python3
"""Measures the game from outside, as a player's machine sees it.

    perf_probe.py GAME startup [--runs N]   exec to the logo's first picture on
                                            screen and to the title taking taps
    perf_probe.py GAME idle [--runs N] [--script FILE]
                                            processor use of an idle main screen
                                            (FILE: scripts/idle_main.txt, or another
                                            with two `cheat device-id` marks)
    perf_probe.py GAME memory [--runs N]    peak resident memory, every screen
    perf_probe.py GAME autoplay [--runs N]  headless game hours per wall second

Each run gets a new save folder. The window runs use SDL_VIDEODRIVER=offscreen
(a software-drawn window) unless the variable is set. Times come from the
moment the process is started to the moment its log line arrives; the game
writes those lines after the frame's picture is presented.
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPTS = os.path.join(HERE, "scripts")
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")
RUN_LIMIT_SECONDS = 300  # a run that hangs is ended and counted as failed

FIRST_PICTURE = "first picture on screen"
TITLE_TAPS = "Title loaded and taking taps"
TITLE_START = "Title start button enabled"
MARK = "deviceUniqueIdentifier"


def game_env(save_dir, window=True):
    env = dict(os.environ)
    env["BRINDLEX_SAVE_DIR"] = save_dir
    env.setdefault("SDL_AUDIODRIVER", "dummy")
    if window:
        env.setdefault("SDL_VIDEODRIVER", "offscreen")
    else:
        env["SDL_VIDEODRIVER"] = "offscreen"
    return env


def load():
    with open("/proc/loadavg") as f:
        return f.read().split()[0]


def cpu_seconds(pid):
    """utime + stime of the whole process, from /proc/PID/stat."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS


def thread_seconds(pid):
    """Run time of each thread by name, in seconds, from schedstat (ns)."""
    out = {}
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/comm") as f:
                name = f.read().strip()
            with open(f"/proc/{pid}/task/{tid}/schedstat") as f:
                ns = int(f.read().split()[0])
        except OSError:
            continue
        out[f"{name}/{tid}"] = ns / 1e9
    return out


def status_kib(pid, key):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(key + ":"):
                return int(line.split()[1])
    return None


def run_logged(cmd, env, on_line):
    """Starts cmd, calls on_line(proc, seconds since start, line) per stderr
    line; returns (exit code, wall seconds, rusage)."""
    start = time.monotonic()
    proc = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    watchdog = threading.Timer(RUN_LIMIT_SECONDS, proc.kill)
    watchdog.start()
    for raw in proc.stderr:
        on_line(proc, time.monotonic() - start, raw.decode(errors="replace").rstrip("\n"))
    _, status, usage = os.wait4(proc.pid, 0)
    watchdog.cancel()
    proc.returncode = os.waitstatus_to_exitcode(status)
    return proc.returncode, time.monotonic() - start, usage


def summary(values, unit, digits=0):
    if not values:
        return "no value"
    fmt = f"{{:.{digits}f}}"
    med = fmt.format(statistics.median(values))
    lo, hi = fmt.format(min(values)), fmt.format(max(values))
    return f"median {med} {unit} (min {lo}, max {hi}, {len(values)} runs)"


def startup(game, runs):
    helps, firsts, titles, starts, loads = [], [], [], [], []
    for _ in range(runs):
        with tempfile.TemporaryDirectory() as save:
            begin = time.monotonic()
            subprocess.run([game, "--help"], env=game_env(save), stdout=subprocess.DEVNULL, check=True)
            helps.append((time.monotonic() - begin) * 1000)
        with tempfile.TemporaryDirectory() as save:
            seen = {}

            def on_line(_proc, at, line):
                for key in (FIRST_PICTURE, TITLE_TAPS, TITLE_START):
                    if key in line and key not in seen:
                        seen[key] = at * 1000

            loads.append(load())
            code, _, _ = run_logged([game, "--script", os.path.join(SCRIPTS, "startup.txt")], game_env(save), on_line)
            if code != 0 or len(seen) != 3:
                print(f"startup run failed (exit {code}, saw {sorted(seen)})", file=sys.stderr)
                continue
            firsts.append(seen[FIRST_PICTURE])
            titles.append(seen[TITLE_TAPS])
            starts.append(seen[TITLE_START])
    print(f"process start to exit of --help:            {summary(helps, 'ms')}")
    print(f"process start to the logo's first picture:  {summary(firsts, 'ms')}")
    print(f"  to the title taking taps (logo tapped):   {summary(titles, 'ms')}")
    print(f"  to the title's start button enabled:      {summary(starts, 'ms')}")
    print(f"  load average at each run: {' '.join(loads)}")
    return bool(firsts)


def idle(game, runs, script=None):
    shares = []
    script = script or os.path.join(SCRIPTS, "idle_main.txt")
    for _ in range(runs):
        with tempfile.TemporaryDirectory() as save:
            marks = []

            def on_line(proc, at, line):
                if MARK in line:
                    marks.append((at, cpu_seconds(proc.pid), thread_seconds(proc.pid)))

            before = load()
            code, _, _ = run_logged([game, "--script", script], game_env(save), on_line)
            if code != 0 or len(marks) != 2:
                print(f"idle run failed (exit {code}, {len(marks)} marks)", file=sys.stderr)
                continue
            (t0, c0, th0), (t1, c1, th1) = marks
            share = 100.0 * (c1 - c0) / (t1 - t0)
            shares.append(share)
            busiest = sorted(((th1[k] - th0.get(k, 0.0), k) for k in th1), reverse=True)[:4]
            threads = ", ".join(f"{k.split('/')[0]} {100.0 * s / (t1 - t0):.1f}%" for s, k in busiest)
            print(f"  run: {share:.1f}% of a core over {t1 - t0:.2f} s (load {before}; threads: {threads})")
    name = os.path.splitext(os.path.basename(script))[0]
    print(f"{name}, processor use over 10 s:  {summary(shares, '% of a core', 1)}")
    return bool(shares)


def memory(game, runs):
    peaks, maxrss = [], []
    for _ in range(runs):
        with tempfile.TemporaryDirectory() as save:
            hwm = []

            def on_line(proc, _at, line):
                if MARK in line:
                    hwm.append(status_kib(proc.pid, "VmHWM"))

            cmd = [game, "--seed", "1", "--script", os.path.join(SCRIPTS, "every_screen.txt")]
            code, _, usage = run_logged(cmd, game_env(save), on_line)
            if code != 0 or not hwm:
                print(f"memory run failed (exit {code})", file=sys.stderr)
                continue
            peaks.append(hwm[-1] / 1024)
            maxrss.append(usage.ru_maxrss / 1024)
    print(f"every screen opened, VmHWM:                 {summary(peaks, 'MiB', 1)}")
    print(f"  peak resident to the exit (ru_maxrss):    {summary(maxrss, 'MiB', 1)}")
    return bool(peaks)


def autoplay(game, runs):
    rates, loads = [], []
    for _ in range(runs):
        with tempfile.TemporaryDirectory() as save:
            loads.append(load())
            begin = time.monotonic()
            try:
                done = subprocess.run([game, "--headless", "--autoplay", "60", "--ads", "no"],
                                      env=game_env(save, False), stdout=subprocess.DEVNULL,
                                      stderr=subprocess.DEVNULL, timeout=RUN_LIMIT_SECONDS)
            except subprocess.TimeoutExpired:
                print(f"autoplay run ended after {RUN_LIMIT_SECONDS} s", file=sys.stderr)
                continue
            wall = time.monotonic() - begin
            if done.returncode != 0:
                print(f"autoplay run failed (exit {done.returncode})", file=sys.stderr)
                continue
            rates.append(1.0 / wall)
    print(f"headless autoplay, game hours per second:   {summary(rates, 'h/s', 3)}")
    print(f"  load average at each run: {' '.join(loads)}")
    return bool(rates)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("game", help="the built game, e.g. build/src/brindlex")
    parser.add_argument("figure", choices=["startup", "idle", "memory", "autoplay"])
    parser.add_argument("--runs", type=int, default=None)
    parser.add_argument("--script", help="idle: another script with two marks (cheat device-id)")
    args = parser.parse_args()
    default_runs = {"startup": 15, "idle": 3, "memory": 3, "autoplay": 5}
    runs = args.runs or default_runs[args.figure]
    measure = {"startup": startup, "idle": idle, "memory": memory, "autoplay": autoplay}[args.figure]
    game = os.path.abspath(args.game)
    if args.figure == "idle":
        return 0 if idle(game, runs, args.script and os.path.abspath(args.script)) else 1
    return 0 if measure(game, runs) else 1


if __name__ == "__main__":
    sys.exit(main())
