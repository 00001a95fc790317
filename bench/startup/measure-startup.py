#!/usr/bin/env python3
"""Compares the start-up of quorvex with the same window built straight on Qt (bare-dialog).

Starts a private Xvfb, then runs the two programs alternately under startup-probe, which times
exec -> window mapped -> first drawing, reads the peak resident memory at that moment (VmHWM)
and over the whole run (ru_maxrss, the counter that /usr/bin/time -v shows), and closes the
window with a window-manager close request. Prints medians, ranges and the ratios ours / bare:
of the medians, and the median of the ratios within neighbouring runs.

usage: bench/startup/measure-startup.py [--bin build/release/bin] [--runs 15] [--warmup 2] [--instructions]
"""
import argparse
import os
import re
import select
import shutil
import statistics
import subprocess
import sys
import tempfile

FIELDS = ("map_ms", "paint_ms", "cpu_shown_ms", "hwm_kb", "maxrss_kb", "close_ms", "cpu_ms")


def start_xvfb():
    """Starts Xvfb on a display number of its own choosing; returns (process, display)."""
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x800x24", "-nolisten", "tcp",
         "-noreset"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    while not number.endswith(b"\n"):
        ready, _, _ = select.select([read_end], [], [], 20)
        chunk = os.read(read_end, 16) if ready else b""
        if not chunk:
            xvfb.kill()
            sys.exit("measure-startup: Xvfb did not report a display within 20 s")
        number += chunk
    os.close(read_end)
    return xvfb, ":" + number.decode().strip()


def probe(probe_path, program, env):
    """One run; returns the probe's figures as a dict, or exits on a failed run."""
    run = subprocess.run([probe_path, "--timeout", "30", program], env=env, capture_output=True, text=True,
                         timeout=90)
    figures = dict(re.findall(r"(\w+)=(-?[\d.]+)", run.stdout))
    if run.returncode != 0 or not figures:
        sys.exit(f"measure-startup: {program} failed under the probe:\n{run.stdout}{run.stderr}")
    return {key: float(figures[key]) for key in FIELDS}


def time_v_maxrss(probe_path, program, env):
    """Peak memory as /usr/bin/time -v reports it (the probe's own few MB are far below the program's)."""
    run = subprocess.run(["/usr/bin/time", "-v", probe_path, "--timeout", "30", program], env=env,
                         capture_output=True, text=True, timeout=90)
    found = re.search(r"Maximum resident set size \(kbytes\): (\d+)", run.stderr)
    return int(found.group(1)) if found else None


def instructions(probe_path, program, env, folder):
    """User-space instructions that one run executes from exec to its end, counted by callgrind:
    unlike times, this count does not change with the load of the machine."""
    run = subprocess.run([probe_path, "--timeout", "300", "valgrind", "--tool=callgrind",
                          f"--callgrind-out-file={folder}/callgrind.%p", program], env=env, capture_output=True,
                         text=True, timeout=600)
    # The D-Bus library forks once while Qt starts; that child inherits the counts up to the fork
    # and ends at once, so the process with the most instructions is the program itself.
    counts = [int(n) for n in re.findall(r"Collected : (\d+)", run.stderr)]
    if run.returncode != 0 or not counts:
        sys.exit(f"measure-startup: {program} failed under callgrind:\n{run.stdout}{run.stderr}")
    return max(counts)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--bin", default="build/release/bin", help="folder holding quorvex, bare-dialog, startup-probe")
    parser.add_argument("--runs", type=int, default=15, help="measured runs of each program")
    parser.add_argument("--warmup", type=int, default=2, help="runs of each program left out of the figures")
    parser.add_argument("--instructions", action="store_true",
                        help="also count the instructions of one run of each under valgrind's callgrind")
    args = parser.parse_args()

    bin_dir = os.path.abspath(args.bin)
    programs = {"quorvex": os.path.join(bin_dir, "quorvex"), "bare": os.path.join(bin_dir, "bare-dialog")}
    probe_path = os.path.join(bin_dir, "startup-probe")
    for path in [probe_path, *programs.values()]:
        if not os.access(path, os.X_OK):
            sys.exit(f"measure-startup: {path} is missing; build the release preset first")
    if shutil.which("Xvfb") is None:
        sys.exit("measure-startup: Xvfb is missing (scripts/install-deps.sh --test installs it)")

    load_before = os.getloadavg()[0]
    xvfb, display = start_xvfb()
    runtime_dir = tempfile.mkdtemp(prefix="quorvex-startup-")
    env = {k: v for k, v in os.environ.items() if not k.startswith(("QT_", "WAYLAND"))}
    env.update(DISPLAY=display, XDG_RUNTIME_DIR=runtime_dir)
    try:
        for _ in range(args.warmup):
            for program in programs.values():
                probe(probe_path, program, env)
        results = {name: [] for name in programs}
        for _ in range(args.runs):
            for name, program in programs.items():
                results[name].append(probe(probe_path, program, env))
        time_v = {name: time_v_maxrss(probe_path, program, env) for name, program in programs.items()}
        counted = {}
        if args.instructions:
            counted = {name: instructions(probe_path, program, env, runtime_dir) for name, program in programs.items()}
    finally:
        xvfb.terminate()
        xvfb.wait(timeout=10)
        shutil.rmtree(runtime_dir, ignore_errors=True)

    print(f"{args.runs} runs each (after {args.warmup} warm-up runs each), display {display}, "
          f"programs alternating; load average {load_before:.2f} before, {os.getloadavg()[0]:.2f} after; "
          f"figures: median [min - max]")
    print(f"{'':12}" + "".join(f"{name:>30}" for name in programs) + f"{'ratio of medians':>18}"
          + f"{'paired ratio':>30}")
    for field in FIELDS:
        medians = {}
        row = f"{field:12}"
        for name in programs:
            values = [r[field] for r in results[name]]
            medians[name] = statistics.median(values)
            row += f"{medians[name]:.1f} [{min(values):.1f} - {max(values):.1f}]".rjust(30)
        ratio = medians["quorvex"] / medians["bare"] if medians["bare"] else float("nan")
        # Runs alternate, so each run of ours has a run of the bare dialog next to it in time; the
        # ratio within such pairs is less swayed by a load that changes during the measurement.
        pairs = [o[field] / b[field] for o, b in zip(results["quorvex"], results["bare"]) if b[field] > 0]
        paired = (f"{statistics.median(pairs):.3f} [{min(pairs):.3f} - {max(pairs):.3f}]" if pairs else "-")
        print(row + f"{ratio:>18.3f}" + paired.rjust(30))
    print("cross-check, /usr/bin/time -v maximum resident set size (kB): "
          + ", ".join(f"{name} {kb}" for name, kb in time_v.items()))
    if counted:
        print("instructions of one run (callgrind): "
              + ", ".join(f"{name} {count}" for name, count in counted.items())
              + f", ratio {counted['quorvex'] / counted['bare']:.3f}")


if __name__ == "__main__":
    main()
