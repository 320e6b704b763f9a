#!/usr/bin/env python3
"""Writes content/tables/{skill,maxskill,adreward}.tsv from the curves below.

The TSV files are the source of truth that ships; this script only keeps the
curves in one readable place so a retune is one edit and one run:
    python3 tools/balance/make_tables.py [content/tables]
"""
import os
import sys

# ---- ids ------------------------------------------------------------------
# Active skills 1-4: level L has id k*10000 + 1 + L (level 0 = k0001).
# Normal attack 5:   level L has id 50000 + L - 1 (starts owned at level 1).
# Suits 6-23:        level L has id 90000 + 100*(k-5) + L (suit 6 starts at 1).

def active_id(k, lv):
    return k * 10000 + 1 + lv

def attack_id(lv):
    return 50000 + lv - 1

def suit_id(k, lv):
    return 90000 + 100 * (k - 5) + lv

def icon(k):
    return "icon_skill_%02d" % k

def geometric(first, ratio, count, step=1):
    """Whole prices growing by `ratio`, rounded to `step`."""
    out, v = [], float(first)
    for _ in range(count):
        out.append(int(round(v / step)) * step)
        v *= ratio
    return out

# ---- active skills (coins) ------------------------------------------------
# Each entry: list of (Para1, Para2, Para3) for levels 0..N; price list for 0..N
# (price of level L is what the next level costs; the last is what the first
# max-skill level costs).
ACTIVE_LEVELS = 20

def lerp(a, b, i, n):
    return a + (b - a) * i / n

def active_rows():
    rows = {}
    n = ACTIVE_LEVELS
    # 1 automatic clicking: duration, cool-down, clicks per second.
    rows[1] = [(round(lerp(10, 30, max(lv - 1, 0), n - 1)),
                round(lerp(60, 40, max(lv - 1, 0), n - 1)),
                round(lerp(8, 20, max(lv - 1, 0), n - 1))) for lv in range(n + 1)]
    # 2 power boost: duration, cool-down, damage proportion.
    rows[2] = [(round(lerp(10, 25, max(lv - 1, 0), n - 1)),
                round(lerp(60, 45, max(lv - 1, 0), n - 1)),
                round(lerp(150, 400, max(lv - 1, 0), n - 1))) for lv in range(n + 1)]
    # 3 heavy attack: damage proportion, cool-down.
    rows[3] = [(round(lerp(1000, 5000, max(lv - 1, 0), n - 1)),
                round(lerp(30, 20, max(lv - 1, 0), n - 1)), 0) for lv in range(n + 1)]
    # 4 money boost: duration, cool-down, coin proportion per manual tap.
    rows[4] = [(round(lerp(10, 20, max(lv - 1, 0), n - 1)),
                round(lerp(90, 60, max(lv - 1, 0), n - 1)),
                round(lerp(5, 40, max(lv - 1, 0), n - 1))) for lv in range(n + 1)]
    return rows

ACTIVE_PRICE = {1: (30000, 1.25), 2: (40000, 1.25), 3: (50000, 1.25), 4: (60000, 1.25)}

ATTACK_LEVELS = 40
ATTACK_PRICE = (8000, 1.12)

def attack_damage():
    out, v = [], 1.0
    for lv in range(1, ATTACK_LEVELS + 1):
        out.append(max(lv, int(round(v))))
        v *= 1.16
    return out

# Growth per level past the last table level (percent, 100 = unchanged).
MAX_ROWS = {
    1: (100, 100, 104, 110),
    2: (100, 100, 104, 110),
    3: (104, 100, 100, 110),
    4: (100, 100, 104, 110),
    5: (106, 100, 100, 108),
}

# ---- suits (diamonds) -----------------------------------------------------
SUIT_LEVELS = 10
SUIT_PRICE = [5, 6, 8, 10, 13, 16, 20, 25, 30, 36]  # price of level L -> L+1, L = 0..9

def suit_value(k, lv):
    """Para value of suit k at level lv; level 0 is the neutral 100."""
    if k in (6, 9, 12):            # work-type power
        return [100, 120, 140, 165, 190, 220, 250, 285, 320, 360, 400][lv]
    if k in (7, 10, 13):           # critical threshold: chance = value - 100
        return 100 + 5 * lv
    if k in (8, 11, 14):           # critical effect on the doubled hit
        return 100 + 10 * lv
    if k == 19 or k == 20:         # heavy attack effect, normal attack effect
        return 100 + 15 * lv
    if k in (15, 16, 17, 18, 21):  # scales of the active skills
        return 100 + 10 * lv
    if k == 22:                    # boss hit points
        return 100 - 4 * lv
    if k == 23:                    # boss countdown
        return 100 + 10 * lv
    raise ValueError(k)

SUIT_VALUE_COLUMN = {k: (1 if k <= 14 or k >= 22 else 2) for k in range(6, 24)}

HEADER_SKILL = ["Id", "Idx", "DisplayLv", "Para1", "Para2", "Para3", "NextLvId",
                "HowMuchToUpdate", "IconName"]

def skill_table():
    out = []
    rows = active_rows()
    for k in range(1, 5):
        first, ratio = ACTIVE_PRICE[k]
        prices = geometric(first, ratio, ACTIVE_LEVELS + 1, 1000)
        for lv in range(ACTIVE_LEVELS + 1):
            p1, p2, p3 = rows[k][lv]
            nxt = active_id(k, lv + 1) if lv < ACTIVE_LEVELS else 0
            out.append([active_id(k, lv), k, lv, p1, p2, p3, nxt, prices[lv], icon(k)])
    dmg = attack_damage()
    prices = geometric(ATTACK_PRICE[0], ATTACK_PRICE[1], ATTACK_LEVELS, 100)
    for lv in range(1, ATTACK_LEVELS + 1):
        nxt = attack_id(lv + 1) if lv < ATTACK_LEVELS else 0
        out.append([attack_id(lv), 5, lv, dmg[lv - 1], 0, 0, nxt, prices[lv - 1], icon(5)])
    for k in range(6, 24):
        first = 1 if k == 6 else 0
        for lv in range(first, SUIT_LEVELS + 1):
            v = suit_value(k, lv)
            p1, p2 = (v, 0) if SUIT_VALUE_COLUMN[k] == 1 else (0, v)
            last = lv == SUIT_LEVELS
            nxt = 0 if last else suit_id(k, lv + 1)
            price = 0 if last else SUIT_PRICE[lv]
            out.append([suit_id(k, lv), k, lv, p1, p2, 0, nxt, price, icon(k)])
    return out

HEADER_MAX = ["Idx", "Para1", "Para2", "Para3", "HowMuchToUpdate"]

def max_table():
    return [[k] + list(MAX_ROWS[k]) for k in sorted(MAX_ROWS)]

HEADER_AD = ["Id", "Kind", "RewardIdx", "Probability", "Para1", "Para2", "Para3"]

# Kind 1 bird, 2 phone, 3 boss bonus. Skill boosts: Para1 duration %, Para2
# cool-down %, Para3 effect % (for 1: damage % of the ad-granted clicks).
AD_ROWS = [
    [101, 1, 1, 25, 150, 100, 150],
    [102, 1, 2, 25, 150, 100, 150],
    [103, 1, 4, 20, 150, 100, 150],
    [104, 1, 25, 20, 500, 0, 0],
    [105, 1, 24, 10, 10, 0, 0],
    [201, 2, 1, 20, 200, 100, 200],
    [202, 2, 2, 20, 200, 100, 200],
    [203, 2, 4, 20, 200, 100, 200],
    [204, 2, 25, 25, 1000, 0, 0],
    [205, 2, 24, 15, 15, 0, 0],
    [301, 3, 24, 60, 5, 0, 0],
    [302, 3, 24, 30, 10, 0, 0],
    [303, 3, 24, 10, 20, 0, 0],
]

def write(path, header, rows):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\t".join(header) + "\n")
        for r in rows:
            f.write("\t".join(str(v) for v in r) + "\n")

def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "content", "tables")
    write(os.path.join(out, "skill.tsv"), HEADER_SKILL, skill_table())
    write(os.path.join(out, "maxskill.tsv"), HEADER_MAX, max_table())
    write(os.path.join(out, "adreward.tsv"), HEADER_AD, AD_ROWS)

if __name__ == "__main__":
    main()
