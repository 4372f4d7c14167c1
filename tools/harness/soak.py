#!/usr/bin/env python3
"""Soak: the play bot plays many levels headless under each autoplay policy, in a sanitizer
build, and the run must end cleanly (exit 0, no sanitizer report). With --flat, each policy is
also played for a tenth of the levels in a separate run, and the peak resident memory of the
long run must be within 10 % of the short one's: memory stays flat however long one plays.

    soak.py --binary build-asan/plumbline --levels 1000 --flat      (make soak)
    soak.py --binary build-asan/plumbline --levels 30               (CI)"""
import argparse
import os
import subprocess
import sys
import tempfile

FLAT_TOLERANCE = 0.10
SHORT_SHARE = 10  # the short run plays levels / SHORT_SHARE
REPORT_MARKERS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "SUMMARY: UndefinedBehaviorSanitizer")


def sanitizer_env(suppressions):
    env = dict(os.environ)
    env.setdefault("ASAN_OPTIONS", "detect_leaks=1:abort_on_error=0:halt_on_error=1")
    env.setdefault("UBSAN_OPTIONS", "halt_on_error=1:print_stacktrace=1")
    if suppressions:
        env["LSAN_OPTIONS"] = f"suppressions={suppressions}:print_suppressions=0"
    return env


def play(binary, policy, levels, env):
    """Plays `levels` levels in a fresh data directory; returns (exit code, peak RSS in KiB, log)."""
    # the log tail is printed on failure, so the data directory need not outlive the run
    with tempfile.TemporaryDirectory(prefix=f"pl-soak-{policy}-") as data, \
            tempfile.TemporaryFile(mode="w+") as log:
        cmd = [binary, "--headless", "--autoplay", "--autoplay-policy", policy, "--levels", str(levels),
               "--data-dir", data, "--seed", "1"]
        proc = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=log, env=env)
        _, status, usage = os.wait4(proc.pid, 0)
        log.seek(0)
        text = log.read()
    code = os.waitstatus_to_exitcode(status)
    return code, usage.ru_maxrss, text


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--binary", required=True)
    ap.add_argument("--levels", type=int, default=30)
    ap.add_argument("--policies", default="watch,refuse,spend")
    ap.add_argument("--flat", action="store_true", help="also check that peak memory stays flat")
    ap.add_argument("--suppressions", default=os.path.join(os.path.dirname(__file__), "lsan.supp"))
    a = ap.parse_args()
    env = sanitizer_env(a.suppressions)
    help_text = subprocess.run([a.binary, "--help"], capture_output=True, text=True, env=env).stdout
    failed = False
    for policy in a.policies.split(","):
        if policy not in help_text:
            print(f"soak: {policy}: not a policy of this build; skipped")
            continue
        code, peak, log = play(a.binary, policy, a.levels, env)
        report = next((l for l in log.splitlines() if any(m in l for m in REPORT_MARKERS)), None)
        line = f"soak: {policy}: {a.levels} levels, exit {code}, peak {peak / 1024:.1f} MiB"
        if code != 0 or report:
            print(f"{line}: FAILED{': ' + report if report else ''}")
            sys.stdout.write("\n".join(log.splitlines()[-40:]) + "\n")
            failed = True
            continue
        if a.flat:
            short = max(1, a.levels // SHORT_SHARE)
            scode, speak, _ = play(a.binary, policy, short, env)
            growth = (peak - speak) / speak if speak else 0.0
            line += f"; after {short} levels {speak / 1024:.1f} MiB ({growth * 100:+.1f} %)"
            if scode != 0 or growth > FLAT_TOLERANCE:
                line += ": FAILED, memory is not flat"
                failed = True
        print(line)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
