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

# ---- active skills (coins) ------------------------------------------------
# A level's price is what the next level costs. Prices grow by the early ratio per
# level up to the switch level, then by the max-skill price growth; effects grow
# geometrically and carry on past the table with the max-skill row.

def price_curve(first, early, late, switch, count):
    out, v = [], float(first)
    for lv in range(count):
        out.append(nice(v))
        v *= early if lv + 1 < switch else late
    return out

def nice(v):
    """Two significant digits, so the skill screen shows round prices."""
    if v < 100:
        return int(round(v))
    digits = len(str(int(v))) - 2
    return int(round(v / 10 ** digits)) * 10 ** digits

def grow(first, ratio, lv, floor_step=0):
    """Whole values growing by ratio; never less than first + lv * floor_step."""
    return max(int(round(first * ratio ** lv)), first + lv * floor_step)

ACTIVE_LEVELS = 20
ATTACK_LEVELS = 40

# Growth per level past the last table level (percent, 100 = unchanged):
# Para1, Para2, Para3, price.
# Effects grow far faster than prices there: stage coins grow only linearly
# while hit points grow exponentially, so the coins a player has earned must
# buy damage out of proportion, or every boss turns into a farming wall. The
# money boost is the exception: it grows slowly and its price steeply, so it
# stays a helper next to the stage coins instead of the one button that pays.
MAX_ROWS = {
    1: (100, 100, 110, 101),
    2: (100, 100, 110, 101),
    3: (110, 100, 100, 101),
    4: (100, 100, 106, 110),
    5: (110, 100, 100, 101),
}

# Every active-skill price past the tutorial's first purchase is scaled by this.
PRICE_SCALE = 4
TUTORIAL_PRICE = 30000  # skill 1, level 0 -> 1: paid by the stage-3 tutorial

PRICES = {  # active skills 1-4: first price, ratio per table level, switch level
    1: (30000, 1.05, 20),
    2: (40000, 1.05, 20),
    3: (50000, 1.05, 20),
    4: (60000, 1.05, 20),
}

def active_values(k, lv):
    """(Para1, Para2, Para3) of active skill k at table level lv (0 = not bought)."""
    t = max(lv - 1, 0)
    n = ACTIVE_LEVELS - 1
    if k == 1:   # duration, cool-down, clicks per second
        return (round(lerp(10, 20, t, n)), round(lerp(60, 45, t, n)), grow(8, 1.03, t, 1))
    if k == 2:   # duration, cool-down, damage proportion
        return (round(lerp(10, 20, t, n)), round(lerp(60, 45, t, n)), grow(150, 1.03, t, 10))
    if k == 3:   # damage proportion, cool-down
        return (grow(1000, 1.03, t, 50), round(lerp(30, 20, t, n)), 0)
    if k == 4:   # duration, cool-down, coin proportion per manual tap
        return (round(lerp(10, 20, t, n)), round(lerp(90, 60, t, n)), round(lerp(2, 10, t, n)))
    raise ValueError(k)

ATTACK_GROWTH = 1.15
# Normal-attack prices: a plain geometric curve; while the damage still grows
# by one a level the early levels are the best buy, later ones cost more per %.
ATTACK_PRICE_FIRST = 200000
ATTACK_PRICE_RATIO = 1.04

def attack_prices():
    return [nice(ATTACK_PRICE_FIRST * ATTACK_PRICE_RATIO ** (lv - 1)) for lv in range(1, ATTACK_LEVELS + 1)]

def attack_damage(lv):
    return grow(1, ATTACK_GROWTH, lv - 1, 1)

def lerp(a, b, i, n):
    return a + (b - a) * i / n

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
    if k in (15, 17):              # running times of skills 1 and 2: at most 150 %,
        return 100 + 5 * lv        # so a boost never outlasts its own cool-down
    if k in (16, 18, 21):          # effects of skills 1, 2 and 4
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
    for k in range(1, 5):
        first, early, switch = PRICES[k]
        prices = [nice(p * PRICE_SCALE) for p in
                  price_curve(first, early, MAX_ROWS[k][3] / 100.0, switch, ACTIVE_LEVELS + 1)]
        if k == 1:
            prices[0] = TUTORIAL_PRICE
        for lv in range(ACTIVE_LEVELS + 1):
            p1, p2, p3 = active_values(k, lv)
            nxt = active_id(k, lv + 1) if lv < ACTIVE_LEVELS else 0
            out.append([active_id(k, lv), k, lv, p1, p2, p3, nxt, prices[lv], icon(k)])
    prices = attack_prices()
    for lv in range(1, ATTACK_LEVELS + 1):
        nxt = attack_id(lv + 1) if lv < ATTACK_LEVELS else 0
        out.append([attack_id(lv), 5, lv, attack_damage(lv), 0, 0, nxt, prices[lv - 1], icon(5)])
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
# cool-down %, Para3 effect % (for 1: damage % of the ad-granted clicks). The
# cool-down is scaled as much as the running time, so it still outlasts it.
AD_ROWS = [
    [101, 1, 1, 25, 150, 150, 150],
    [102, 1, 2, 25, 150, 150, 150],
    [103, 1, 4, 20, 150, 150, 150],
    [104, 1, 25, 20, 500, 0, 0],
    [105, 1, 24, 10, 10, 0, 0],
    [201, 2, 1, 20, 200, 200, 200],
    [202, 2, 2, 20, 200, 200, 200],
    [203, 2, 4, 20, 200, 200, 200],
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
