# The benchmark programs in Python 3, timed by their own loop (start-up excluded).
# python3 programs.py NAME RUNS prints the nanoseconds of one run.
import sys
import time

results = []


def queue(kind, text):
    results.append((kind, text))


state = {"s": 0, "r": 0, "a": [], "t": 0, "str": ""}


def arith():
    s = 0
    for i in range(1, 10001):
        s = s + i * 3 % 7 - i // 5
    state["s"] = s


def fib(n):
    if n < 2:
        return n
    return fib(n - 1) + fib(n - 2)


def fib20():
    state["r"] = fib(20)


def array():
    a = []
    for i in range(1, 10001):
        a.append(i)
    t = 0
    for x in a:
        t += x
    state["a"], state["t"] = a, t


def string():
    s = ""
    for i in range(1, 1001):
        s = s + "x" + str(i)
    state["str"] = s


g = dict(tic=0, hp=0, maxhp=120, armor=0, foeCount=0, foeHp=0, foeDist=0, stars=2, gold=0, kills=0,
         potionReady=True, lastWeapon="", state="idle", mode=0, danger=0, streak=0, bestStreak=0)


def clamp(v, lo, hi):
    if v < lo:
        return lo
    if v > hi:
        return hi
    return v


def percent(part, whole):
    if whole == 0:
        return 0
    return int(part * 100 / whole)


def threat(count, dist, health):
    t = count * 10
    if dist < 3:
        t += 25
    elif dist < 6:
        t += 10
    if health < 10:
        t -= 5
    return clamp(t, 0, 100)


def pick_weapon(dist, count):
    if dist <= 2:
        return "Big Sword"
    elif count > 2:
        return "Fire Staff"
    return "Long Bow"


def label(value):
    if value > 75:
        return "critical"
    elif value > 40:
        return "high"
    elif value > 15:
        return "medium"
    return "low"


def contains(left, right):
    # The language's = between texts is a case-insensitive contains.
    return right.lower() in left.lower()


def player():
    global results
    results = []
    g["tic"] += 1
    tic = g["tic"]
    g["hp"] = 120 - tic % 90
    g["armor"] = tic % 7
    g["foeCount"] = tic % 5
    g["foeHp"] = 40 - tic % 40
    g["foeDist"] = tic % 12
    g["gold"] = g["gold"] + g["foeCount"]
    g["potionReady"] = tic % 30 < 15
    hp_pct = percent(g["hp"], g["maxhp"])
    g["danger"] = threat(g["foeCount"], g["foeDist"], g["foeHp"])
    weapon = pick_weapon(g["foeDist"], g["foeCount"])
    if hp_pct < 40 and g["potionReady"]:
        queue("activate", "potion")
        queue("print", f"drinking at {hp_pct}% hp")
    elif hp_pct < 60 and g["armor"] == 0:
        queue("print", f"low hp and no armor: {g['hp']} / {g['maxhp']}")
    else:
        g["mode"] = 1
    if not contains(weapon, g["lastWeapon"]):
        queue("equip", weapon)
        g["lastWeapon"] = weapon
        queue("print", f"switched to {weapon}")
    if g["foeCount"] > 3 or g["stars"] >= 3:
        queue("equipL", "shield")
        g["state"] = "defend"
    elif g["foeCount"] == 0:
        g["state"] = "walk"
    else:
        g["state"] = "fight"
    if g["foeHp"] < 5 and g["foeCount"] > 0:
        g["kills"] += 1
        g["streak"] += 1
        if g["streak"] > g["bestStreak"]:
            g["bestStreak"] = g["streak"]
    elif g["foeCount"] == 0:
        g["streak"] = 0
    if tic % 30 == 0:
        queue("print", f"tic {tic}: {g['kills']} kills, best streak {g['bestStreak']}, gold {g['gold']}")
        queue("print", f"danger {g['danger']} ({label(g['danger'])}), state {g['state']}")
    if g["danger"] > 75:
        queue("activate", "shield")
        queue("print", f"danger {g['danger']}: shield up")
    elif g["danger"] > 40 and g["mode"] == 1:
        queue("print", f"careful, {g['foeCount']} foes at {g['foeDist']}")
    elif g["danger"] > 15:
        g["mode"] = 2
    else:
        g["mode"] = 0
    status = "hp " + str(g["hp"]) + "/" + str(g["maxhp"]) + " armor " + str(g["armor"])
    if contains(g["state"], "fight"):
        status = status + " fighting " + str(g["foeCount"])
    elif contains(g["state"], "defend"):
        status = status + " defending"
    else:
        status = status + " walking"
    if tic % 60 == 0:
        queue("print", status)
    if g["stars"] == 1:
        if tic % 90 == 1:
            queue("loadout", 1)
    elif g["stars"] == 2:
        if tic % 90 == 1:
            queue("loadout", 2)
    else:
        if tic % 90 == 1:
            queue("loadout", 3)
    if g["gold"] > 1000:
        g["gold"] -= 1000
        queue("print", "spent 1000 gold")
    if g["hp"] == g["maxhp"] and g["foeCount"] == 0:
        queue("print", "full health, resting")
    elif g["hp"] < 20:
        queue("print", f"HP CRITICAL {g['hp']}")
        queue("play", "alarm")
    summary = label(percent(g["foeHp"], 40))
    if contains(summary, "low") and g["foeCount"] > 0:
        queue("print", "foe almost down")
    if tic % 45 == 0 and g["danger"] > 20:
        queue("print", f"{g['foeCount']} foes, danger {label(g['danger'])}, weapon {weapon}")


PROGRAMS = {"arith": arith, "fib": fib20, "array": array, "string": string, "player": player}

if __name__ == "__main__":
    program = PROGRAMS.get(sys.argv[1] if len(sys.argv) > 1 else "")
    if program is None:
        sys.stderr.write("unknown program\n")
        sys.exit(2)
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 100
    program()  # warm
    start = time.process_time()
    for _ in range(runs):
        program()
    print("%.1f" % ((time.process_time() - start) * 1e9 / runs))
