#!/usr/bin/env python3
"""Peak resident memory of an autoplay run of the game, beside its budget.

Runs `plumbline [--headless] --autoplay --levels N --data-dir <scratch>` under /usr/bin/time -v
and prints the peak RSS in MiB. With two level counts it also checks that memory stays flat
between them (the later peak within --flat-share of the earlier). Windowed, --floor-binary names
the driver-floor bench (a bare window and one triangle), and the game's share above that floor
is printed too: under a software rasteriser most of the floor is the driver's own libraries."""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

HEADLESS_BUDGET_MIB = 30
WINDOWED_BUDGET_MIB = 120
FLAT_SHARE = 0.10
XVFB = ["xvfb-run", "-a", "-s", "-screen 0 1280x1400x24"]


def peak_mib(binary, levels, windowed):
    data = tempfile.mkdtemp(prefix="pl_peak_")
    try:
        cmd = ["/usr/bin/time", "-v", binary, "--autoplay", "--levels", str(levels), "--data-dir", data]
        cmd += ["--fast"] if windowed else ["--headless"]
        if windowed:
            cmd = XVFB + cmd
        run = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if run.returncode != 0:
            sys.exit(f"peak_memory: {' '.join(cmd)} exited {run.returncode}\n{run.stderr[-2000:]}")
        m = re.search(r"Maximum resident set size \(kbytes\): (\d+)", run.stderr)
        return int(m.group(1)) / 1024.0
    finally:
        shutil.rmtree(data, ignore_errors=True)


def floor_mib(floor_binary):
    run = subprocess.run(XVFB + [floor_binary], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    m = re.search(r"driver_floor peak_mib=([0-9.]+)", run.stdout)
    if run.returncode != 0 or not m:
        sys.exit(f"peak_memory: {floor_binary} exited {run.returncode} without a figure")
    return float(m.group(1))


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--binary", required=True)
    ap.add_argument("--levels", type=int, nargs="+", default=[20])
    ap.add_argument("--windowed", action="store_true")
    ap.add_argument("--flat-share", type=float, default=FLAT_SHARE)
    ap.add_argument("--floor-binary")
    a = ap.parse_args()
    floor = floor_mib(os.path.abspath(a.floor_binary)) if a.windowed and a.floor_binary else None
    if floor is not None:
        print(f"peak_memory driver floor (window, context, one triangle): {floor:.1f} MiB", flush=True)
    budget = WINDOWED_BUDGET_MIB if a.windowed else HEADLESS_BUDGET_MIB
    mode = "windowed" if a.windowed else "headless"
    peaks = []
    for levels in a.levels:
        mib = peak_mib(os.path.abspath(a.binary), levels, a.windowed)
        peaks.append(mib)
        verdict = "within budget" if mib < budget else "OVER BUDGET"
        print(f"peak_memory {mode} levels={levels}: {mib:.1f} MiB (budget {budget} MiB) {verdict}", flush=True)
        if floor is not None:
            print(f"peak_memory {mode} levels={levels}: {mib - floor:.1f} MiB above the driver floor", flush=True)
    if len(peaks) > 1:
        growth = peaks[-1] / peaks[0] - 1.0
        verdict = "flat" if growth <= a.flat_share else "GROWS"
        print(f"peak_memory {mode} levels={a.levels[0]}..{a.levels[-1]}: {growth * 100:+.1f}% "
              f"(budget {a.flat_share * 100:.0f}%) {verdict}")


if __name__ == "__main__":
    main()
