#!/usr/bin/env python3
"""CPU time and peak memory of `quorvex-cli plan` on hostile plans of the largest size a plan may
have (64 MiB): one token, one nesting or one list as long as the size allows. Every plan here but
the last is refused; the figures show what the refusal costs. Prints a Markdown table: the CPU seconds (user and
system, from /usr/bin/time -v), the most resident memory in MB (10^6 bytes), the exit status and
the start of the message.

    bench/plan/hostile-plans.py --cli build/release/bin/quorvex-cli
    bench/plan/hostile-plans.py --cli build/release/bin/quorvex-cli --cases long-key long-name

With --engine (the web build's build/wasm/site/quorvex-engine.js), each plan is also read by the
page's engine under node, as the page passes it, through bench/web/engine-memory.js: the time of
the call and the engine's WebAssembly memory after it (its peak: it only grows), in MiB.
"""
import argparse
import json
import os
import re
import subprocess
import sys
import tempfile

MAX_PLAN_BYTES = 64 << 20
HERE = os.path.dirname(os.path.abspath(__file__))


def filled(head, unit, tail, size=MAX_PLAN_BYTES):
    """head, then unit repeated, then tail: size bytes in all (unit repeated whole)."""
    count = (size - len(head) - len(tail)) // len(unit)
    return head + unit * count + tail


def nested(head, opening, inner, closing, tail, size=MAX_PLAN_BYTES):
    """head, then as many openings as closings fit around inner, then tail."""
    count = (size - len(head) - len(inner) - len(tail)) // (len(opening) + len(closing))
    return head + opening * count + inner + closing * count + tail


STORAGE = '"storage":{"disk_tb":8,"arrays":1}'
GROUP = '{"cameras":[{"bitrate_kbps":4000,'

# Each case: what it is, and its text (bytes).
CASES = {
    "long-key": ("an unknown key of a group",
                 lambda: filled('{"cameras":[{"', "a", '":1}]}')),
    "long-key-top": ("an unknown key of the plan",
                     lambda: filled('{"', "a", '":1}')),
    "long-number": ("a number of as many digits as fit",
                    lambda: filled(GROUP + '"count":', "1", "}]}")),
    "long-exponent": ("a number with an exponent of as many digits as fit",
                      lambda: filled(GROUP + '"count":1e', "9", "}]}")),
    "long-fraction": ("a disk size with as many decimals as fit",
                      lambda: filled(GROUP + '"retention_days":1}],"storage":{"disk_tb":0.',
                                     "0", "1}}")),
    "long-name": ("a name as long as fits",
                  lambda: filled(GROUP + '"name":"', "a", '"}]}')),
    "long-escaped-name": ("a name of escaped astral characters",
                          lambda: filled(GROUP + '"name":"', "\\ud835\\udc00", '"}]}')),
    "long-text": ("an unknown key's text value", lambda: filled(
        GROUP + '"x":"', "a", '"}]}')),
    "deep-lists": ("a name of nested lists", lambda: nested(GROUP + '"name":', "[", "", "]", "}]}")),
    "deep-objects": ("a name of nested objects",
                     lambda: nested(GROUP + '"name":', '{"a":', "1", "}", "}]}")),
    "wide-list": ("a disk size list as long as fits", lambda: filled(
        GROUP + '"retention_days":1}],"storage":{"disk_tb":[', "1,", "1]}}")),
    "many-keys": ("a group of as many unknown keys as fit",
                  lambda: filled(GROUP + '"retention_days":1', ',"x":1', "}]}")),
    "blanks": ("a plan, then blanks up to the size (accepted)",
               lambda: filled(GROUP + '"retention_days":1}]}', " ", "")),
    "blanks-inside": ("a plan with blanks up to the size before its list (accepted)",
                      lambda: filled('{"cameras":', " ", GROUP[11:] + '"retention_days":1}]}')),
}


def measure(cli, path):
    run = subprocess.run(["/usr/bin/time", "-v", cli, "plan", path], stdout=subprocess.DEVNULL,
                         stderr=subprocess.PIPE, text=True, errors="replace")
    def field(name):
        return re.search(re.escape(name) + r": ([\d.:]+)", run.stderr).group(1)
    cpu = float(field("User time (seconds)")) + float(field("System time (seconds)"))
    peak = int(field("Maximum resident set size (kbytes)")) * 1024 / 1e6
    status = int(field("Exit status"))
    message = run.stderr.split("\tCommand being timed")[0]
    message = re.sub(r"Command exited with non-zero status \d+\n", "", message)
    message = message.strip().replace("|", "\\|")
    return cpu, peak, status, message[:110] + ("…" if len(message) > 110 else "")


def measure_engine(engine, path):
    """The engine's time and memory for the plan, asked for nothing but its reading."""
    run = subprocess.run(["node", os.path.join(HERE, "..", "web", "engine-memory.js"), engine,
                          path, ""], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    figures = json.loads(run.stdout.strip().splitlines()[-1])
    return figures["ms"], figures["memory_after_mib"]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--cli", default="build/release/bin/quorvex-cli")
    parser.add_argument("--cases", nargs="+", choices=CASES, default=list(CASES))
    parser.add_argument("--engine", help="the web engine, quorvex-engine.js, to measure too")
    args = parser.parse_args()
    engine_head = " engine ms | engine MiB |" if args.engine else ""
    print("| case | CPU s | peak MB | status |" + engine_head + " message |")
    print("|---|---|---|---|" + ("---|---|" if args.engine else "") + "---|")
    with tempfile.TemporaryDirectory() as tmp:
        for name in args.cases:
            what, make = CASES[name]
            path = os.path.join(tmp, name + ".json")
            text = make().encode()
            assert len(text) <= MAX_PLAN_BYTES, name
            with open(path, "wb") as out:
                out.write(text)
            del text
            cpu, peak, status, message = measure(args.cli, path)
            engine = ""
            if args.engine:
                ms, mib = measure_engine(args.engine, path)
                engine = f" {ms} | {mib:.0f} |"
            print(f"| {name}: {what} | {cpu:.2f} | {peak:.0f} | {status} |{engine} {message} |",
                  flush=True)
            os.remove(path)


if __name__ == "__main__":
    sys.exit(main())
