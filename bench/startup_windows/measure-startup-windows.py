#!/usr/bin/env python3
"""Compares the start-up of quorvex.exe with the bare dialog (bare-dialog-win32.exe) under Wine.

quorvex.exe is measured as quorvex-timed.exe: the same program with a process entry that notes
the time and sets the framework's paint hook, so that the shipped program carries no timing code.

Runs the two alternately on the X display of a warm Wine server and reports, for each, the
median and range of (1) the time inside the process from wWinMain to the dialog's first
WM_PAINT, as the program itself measures it (QUORVEX_STARTUP_REPORT), and (2) the time from exec
of Wine to the window being found on the X server. Escape ends each run. Ratios are ours / bare.

usage: bench/startup_windows/measure-startup-windows.py [--bin build/windows/bin] [--runs 10]
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
WINE_RUN = os.path.join(HERE, "..", "..", "scripts", "wine-run.sh")


def wine_display(env):
    """The X display of the prefix's Wine server, started warm by wine-run.sh if need be."""
    return subprocess.run([WINE_RUN, "--display"], env=env, capture_output=True, text=True,
                          check=True).stdout.strip()


def run_once(exe, caption, env, report):
    if os.path.exists(report):
        os.remove(report)
    start = time.monotonic()
    program = subprocess.Popen([WINE_RUN, exe], env=dict(env, QUORVEX_STARTUP_REPORT=report),
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    window = ""
    while not window and time.monotonic() - start < 60:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", caption], env=env,
                               capture_output=True, text=True).stdout.split()
        window = found[0] if found else ""
    shown_ms = (time.monotonic() - start) * 1000
    while not os.path.exists(report) and time.monotonic() - start < 60:
        time.sleep(0.01)
    time.sleep(0.2)
    # Through the X server's keyboard to the focused window: sent to the window itself, the key's
    # release would meet a window already closed, and the key would stay down on the display.
    subprocess.run(["xdotool", "windowfocus", "--sync", window], env=env)
    subprocess.run(["xdotool", "key", "Escape"], env=env)
    try:
        program.wait(20)
    except subprocess.TimeoutExpired:
        program.kill()
    with open(report) as f:
        paint_ms = int(f.read().split()[1]) / 1000
    return paint_ms, shown_ms


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", default=os.path.join(HERE, "..", "..", "build", "windows", "bin"))
    parser.add_argument("--runs", type=int, default=10)
    args = parser.parse_args()
    bin_dir = os.path.abspath(args.bin)
    env = dict(os.environ, WINEPREFIX=os.path.join(os.path.dirname(bin_dir), "wineprefix"))
    env["DISPLAY"] = wine_display(env)
    programs = {"quorvex": (os.path.join(bin_dir, "quorvex-timed.exe"),
                            "Quorvex Storage Calculator"),
                "bare": (os.path.join(bin_dir, "bare-dialog-win32.exe"), "Quorvex.Title")}
    results = {name: [] for name in programs}
    with tempfile.TemporaryDirectory() as tmp:
        report = os.path.join(tmp, "report.txt")
        for name, (exe, caption) in programs.items():  # warm-up
            run_once(exe, caption, env, report)
        for _ in range(args.runs):
            for name, (exe, caption) in programs.items():
                results[name].append(run_once(exe, caption, env, report))
    for index, label in ((0, "entry -> first WM_PAINT"), (1, "exec -> window shown")):
        medians = {}
        for name in programs:
            values = [r[index] for r in results[name]]
            medians[name] = statistics.median(values)
            print(f"{label:26} {name:8} median {medians[name]:8.1f} ms "
                  f"(range {min(values):.1f}-{max(values):.1f}, {len(values)} runs)")
        print(f"{label:26} ratio ours/bare {medians['quorvex'] / medians['bare']:.2f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
