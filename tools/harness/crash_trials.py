#!/usr/bin/env python3
"""Crash trials: the play bot is killed with SIGKILL at seeded random moments and restarted on
the same data directory, again and again. After every kill the preference store must pass
SQLite's integrity check, every record the game keeps must parse, and the stored level and
coins must never be below the last values the game printed as saved (its level lines).

    crash_trials.py --binary build/plumbline --trials 1000 --seed 1

Exit code 0 when every trial holds, 1 with the first broken one described."""
import argparse
import os
import random
import re
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time

LEVEL_LINE = re.compile(r"^level=(\d+) scene=(\S+) bonus=([01]) result=(won|lost) coins=(-?\d+) next=(\S+)$")
# Records as the game writes them: "/"-joined decimal numbers or the words True and False.
BOOL = r"(True|False)"
RECORDS = {
    "GameMainData_Kelvarn": re.compile(r"^\d+/\d+/\d+$"),
    "Music": re.compile(rf"^{BOOL}/{BOOL}/{BOOL}$"),
    "Skin_SelectedID": re.compile(r"^\d+/\d+$"),
    "Cloth_LockInfoID": re.compile(r"^[01](/[01])*$"),
    "BonusState": re.compile(r"^[01]$"),
}
# A share of the kills lands right after a level line, when the game has just saved.
AFTER_LINE_SHARE = 0.3
KILL_DELAY_RANGE = (0.05, 4.0)   # seconds after the start for the other kills
LINE_DEADLINE = 60.0             # a run that prints no level line for this long is stuck


class Floor:
    """The least the store may hold: what the last level lines said was saved."""

    def __init__(self):
        self.level = 0
        self.coins = 0

    def take(self, line):
        m = LEVEL_LINE.match(line)
        if not m:
            return False
        level, bonus, result, coins = int(m[1]), m[3] == "1", m[4], int(m[5])
        if not bonus:
            self.level = max(self.level, level + (1 if result == "won" else 0))
        self.coins = coins  # coins only grow under the default policy
        return True


def check_store(path, floor, trial):
    db = os.path.join(path, "prefs.db")
    if not os.path.exists(db):
        return None if floor.level == 0 else f"trial {trial}: {db} is gone"
    con = sqlite3.connect(f"file:{db}?mode=ro", uri=True)
    try:
        ok = con.execute("PRAGMA integrity_check").fetchone()[0]
        if ok != "ok":
            return f"trial {trial}: integrity check says {ok}"
        rows = dict(con.execute("SELECT key, value FROM prefs").fetchall())
    finally:
        con.close()
    for key, pattern in RECORDS.items():
        if key in rows and not pattern.match(str(rows[key])):
            return f"trial {trial}: record {key} does not parse: {rows[key]!r}"
    main = rows.get("GameMainData_Kelvarn")
    if main is None:
        return None if floor.level == 0 else f"trial {trial}: the main record is gone (expected level {floor.level})"
    level, coins, _ = (int(x) for x in str(main).split("/"))
    if level < floor.level:
        return f"trial {trial}: stored level {level} is below the saved {floor.level}"
    if coins < floor.coins:
        return f"trial {trial}: stored coins {coins} are below the saved {floor.coins}"
    return None


def run_trial(binary, data, rng, floor, trial):
    after_line = rng.random() < AFTER_LINE_SHARE
    lines_before_kill = rng.randint(1, 3)
    delay = rng.uniform(*KILL_DELAY_RANGE)
    cmd = [binary, "--headless", "--autoplay", "--levels", "100000", "--data-dir", data, "--seed", str(trial)]
    proc = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, bufsize=1)
    seen = threading.Event()
    count = [0]

    def reader():
        for line in proc.stdout:
            if floor.take(line.strip()):
                count[0] += 1
                if after_line and count[0] >= lines_before_kill:
                    proc.send_signal(signal.SIGKILL)
                seen.set()

    t = threading.Thread(target=reader, daemon=True)
    t.start()
    if after_line:
        start = time.monotonic()
        while proc.poll() is None and time.monotonic() - start < LINE_DEADLINE * lines_before_kill:
            time.sleep(0.01)
    else:
        time.sleep(delay)
    if proc.poll() is None:
        proc.send_signal(signal.SIGKILL)
    proc.wait()
    t.join(timeout=5)
    if proc.returncode not in (-signal.SIGKILL, 0):
        return f"trial {trial}: the game exited with {proc.returncode} before the kill"
    return check_store(data, floor, trial)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--binary", required=True)
    ap.add_argument("--trials", type=int, default=20)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--data-dir", help="kept for inspection; a fresh temporary one by default")
    a = ap.parse_args()
    rng = random.Random(a.seed)
    data = a.data_dir or tempfile.mkdtemp(prefix="pl-crash-")
    floor = Floor()
    for trial in range(1, a.trials + 1):
        problem = run_trial(a.binary, data, rng, floor, trial)
        if problem:
            print(f"crash trials: FAILED {problem} (data in {data})")
            return 1
    if not a.data_dir:
        # kept only when a trial fails; runs in CI must not fill the disk
        shutil.rmtree(data, ignore_errors=True)
    print(f"crash trials: {a.trials} trials, none lost anything; reached level {floor.level} with {floor.coins} coins")
    return 0


if __name__ == "__main__":
    sys.exit(main())
