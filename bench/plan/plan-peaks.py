#!/usr/bin/env python3
"""Peak memory (the most resident, from /usr/bin/time -v) of `quorvex-cli plan` on the largest
accepted plans of largest-plan.py, for every kind of name, set of keys, output form and way in: a
file named on the command line, and standard input through a pipe. Prints a Markdown table in MB
(10^6 bytes). The output goes to /dev/null.

    bench/plan/plan-peaks.py --cli build/release/bin/quorvex-cli
    bench/plan/plan-peaks.py --names astral --keys name-bitrate --length 160
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
KINDS = ["ascii", "cyrillic", "georgian", "cjk", "astral"]
KEYS = ["every", "name-bitrate"]
FORMS = [("table", []), ("--binary", ["--binary"]), ("--json", ["--json"]), ("--csv", ["--csv"])]


def peak_mb(command, stdin_file=None):
    """Runs command under /usr/bin/time -v; its peak in MB, or exits on a failure."""
    timed = ["/usr/bin/time", "-v"] + command
    if stdin_file:
        cat = subprocess.Popen(["cat", stdin_file], stdout=subprocess.PIPE)
        run = subprocess.run(timed, stdin=cat.stdout, stdout=subprocess.DEVNULL,
                             stderr=subprocess.PIPE, text=True)
        cat.stdout.close()
        cat.wait()
    else:
        run = subprocess.run(timed, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if run.returncode != 0:
        sys.exit(f"plan-peaks.py: {' '.join(command)} failed:\n{run.stderr}")
    kb = int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", run.stderr).group(1))
    return kb * 1024 / 1e6


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--cli", default="build/release/bin/quorvex-cli")
    parser.add_argument("--names", nargs="+", choices=KINDS, default=KINDS)
    parser.add_argument("--keys", nargs="+", choices=KEYS, default=KEYS,
                        help="every key of a group, or only name and bitrate_kbps")
    parser.add_argument("--length", type=int, default=200, help="characters of each name")
    args = parser.parse_args()
    print("| names | keys | plan | way in | table | --binary | --json | --csv |")
    print("|---|---|---|---|---|---|---|---|")
    with tempfile.TemporaryDirectory() as tmp:
        for kind, keys in ((kind, keys) for keys in args.keys for kind in args.names):
            path = os.path.join(tmp, kind + ".json")
            with open(path, "w") as out:
                note = subprocess.run([sys.executable, os.path.join(HERE, "largest-plan.py"),
                                       "--names", kind, "--keys", keys,
                                       "--length", str(args.length)],
                                      stdout=out, stderr=subprocess.PIPE, text=True, check=True)
            m = re.search(r"shortened to (\d+)", note.stderr)
            shown = f"{kind}, {m.group(1) if m else args.length} chars | {keys}"
            size = f"{os.path.getsize(path) / 1e6:.1f} MB"
            for way, stdin_file in (("file", None), ("stdin", path)):
                peaks = []
                for _, flags in FORMS:
                    command = [args.cli, "plan"] + flags + ["-" if stdin_file else path]
                    peaks.append(f"{peak_mb(command, stdin_file):.0f}")
                print(f"| {shown} | {size} | {way} | " + " | ".join(peaks) + " |", flush=True)


if __name__ == "__main__":
    main()
