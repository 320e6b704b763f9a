/*
 * Starts external tools and hands back what they print. RunCapture does the work: it spawns the
 * program with its standard output on a pipe, discards its error output, and returns the text only
 * after a normal exit with status 0. The other functions build the argument lists and turn that
 * text into a yes or no, a single value or samples.
 */
#include "MediaProbe.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

extern char** environ;

namespace brindlex::audiocheck {

std::optional<std::string> RunCapture(const std::vector<std::string>& argv) {
  int fds[2];
  if (argv.empty() || pipe(fds) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 0, 0);
  std::vector<char*> args;
  // The pointers refer to the strings in argv, which outlive the spawn; the list has to end with a
  // null pointer.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  const int err = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its own write end, or the read loop would never see the end of the
  // output.
  close(fds[1]);
  if (err != 0) {
    close(fds[0]);
    return std::nullopt;
  }
  std::string out;
  char buf[65536];
  ssize_t n = 0;
  while ((n = read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  // Waiting comes after reading, because a child that fills the pipe would block and never exit.
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return out;
}

bool ToolAvailable(const std::string& name) {
  return RunCapture({name, "-version"}).has_value();
}

std::optional<std::string> ProbeEntry(const std::string& path, const std::string& kind,
                                      const std::string& entry) {
  auto out = RunCapture({"ffprobe", "-v", "error", "-select_streams", kind + ":0",
                         "-show_entries", entry, "-of", "default=noprint_wrappers=1:nokey=1",
                         path});
  if (!out) return std::nullopt;
  while (!out->empty() && (out->back() == '\n' || out->back() == '\r')) out->pop_back();
  if (out->empty()) return std::nullopt;
  return out;
}

std::optional<std::vector<int16_t>> DecodeStereo(const std::string& path) {
  auto raw = RunCapture({"ffmpeg", "-v", "error", "-nostdin", "-i", path, "-f", "s16le", "-ac",
                         "2", "-ar", "44100", "-"});
  if (!raw) return std::nullopt;
  // An odd trailing byte is dropped: 7 bytes give 3 samples.
  std::vector<int16_t> samples(raw->size() / 2);
  std::memcpy(samples.data(), raw->data(), samples.size() * 2);
  return samples;
}

}  // namespace brindlex::audiocheck
