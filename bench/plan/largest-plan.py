#!/usr/bin/env python3
"""Prints the largest plan that `quorvex-cli plan` accepts: 100,000 camera groups, each with
every key at its highest value and a name of 200 characters, and the storage at its highest
values. For the peak memory of each output form:

    bench/plan/largest-plan.py > /tmp/largest.json
    /usr/bin/time -v build/release/bin/quorvex-cli plan /tmp/largest.json > /dev/null
    /usr/bin/time -v build/release/bin/quorvex-cli plan --json /tmp/largest.json > /dev/null
    /usr/bin/time -v build/release/bin/quorvex-cli plan --csv /tmp/largest.json > /dev/null

--names picks the characters of the names, so that the same plan can be had with every length
of UTF-8 character (a name of 200 characters is 200 to 800 bytes):

    ascii     1 byte each (the default)
    cyrillic  2 bytes, one terminal column
    georgian  3 bytes, one column: the table shows 40 of them
    cjk       3 bytes, two columns: the table shows 20 of them
    astral    4 bytes, one column (mathematical letters, U+1D400 on)

--keys picks the keys of each group: every key at its highest (the default), or only name and
bitrate_kbps, the fewest a group needs (the storage then gives installed arrays, so that no
group needs retention_days): more of the plan's bytes go to the names.

A plan may hold at most 64 MiB. Where names of --length characters would pass that, every name
is shortened, as little as needed, and a note on standard error says to what.
"""
import argparse
import json
import sys

GROUPS = 100_000
MAX_PLAN_BYTES = 64 << 20

# For each kind: the text a name repeats, and the characters (of one UTF-8 length) and their
# count that spell the group's number at its end, so that every name is its own. The ASCII names
# are those this script always wrote.
def chars(first, end):
    return "".join(chr(c) for c in range(first, end))


NAMES = {  # without blanks: every character of a name is of one length
    "ascii": ("Camera group with a long name ", "0123456789", 8),
    "cyrillic": ("ГруппакамерсдлиннымименемуворотЮ", chars(0x410, 0x450), 3),
    "georgian": ("კამერებისჯგუფიგრძელისახელით", chars(0x10D0, 0x10F0), 4),
    "cjk": ("长名称的摄像机组，位于大门入口处，", chars(0x4E00, 0x5E00), 2),
    "astral": (chars(0x1D400, 0x1D434), chars(0x1D400, 0x1D440), 3),
}

GROUP_KEYS = {"standard": "NTSC", "codec": "H264", "resolution": "8M", "quality": "Excellent",
              "fps": 30, "igap": 12, "count": 100_000, "hours_per_day": 24,
              "event_percent": 100, "audio_kbps": 1024, "retention_days": 3650}
NAME_BITRATE_KEYS = {"bitrate_kbps": 100_000}
KEYS = {"every": GROUP_KEYS, "name-bitrate": NAME_BITRATE_KEYS}
STORAGE = ('],\n"storage": {"disk_tb": 1000, "raid": "raid6", "disks_per_array": 64, '
           '"hot_spares": 16, "fill_percent": 100')
STORAGE_END = {"every": "}}\n", "name-bitrate": ', "arrays": 10000}}\n'}


def spell(n, digits, width):
    out = []
    for _ in range(width):
        n, d = divmod(n, len(digits))
        out.append(digits[d])
    return "".join(reversed(out))


def name(i, length, kind):
    text, digits, width = NAMES[kind]
    head = (text * (length // len(text) + 1))[:length - width]
    return head + spell(i, digits, width)


def group_line(i, length, kind, keys):
    group = {"name": name(i, length, kind), **KEYS[keys]}
    return ("," if i else "") + json.dumps(group, ensure_ascii=False,
                                           separators=(",", ":")) + "\n"


def storage(keys):
    return STORAGE + STORAGE_END[keys]


def plan_bytes(length, kind, keys):
    # Every name of one kind and length has the same number of bytes, so one group tells all.
    line = len(group_line(1, length, kind, keys).encode())
    return len('{"cameras": [\n') + GROUPS * line - 1 + len(storage(keys))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--names", choices=NAMES, default="ascii")
    parser.add_argument("--length", type=int, default=200, help="characters of each name")
    parser.add_argument("--keys", choices=KEYS, default="every")
    args = parser.parse_args()
    length = args.length
    while length > NAMES[args.names][2] and plan_bytes(length, args.names, args.keys) > \
            MAX_PLAN_BYTES:
        length -= 1
    if length != args.length:
        print(f"largest-plan.py: {args.names} names of {args.length} characters would pass "
              f"64 MiB; shortened to {length} characters", file=sys.stderr)
    out = open(sys.stdout.fileno(), "w", encoding="utf-8", closefd=False)
    out.write('{"cameras": [\n')
    for i in range(GROUPS):
        out.write(group_line(i, length, args.names, args.keys))
    out.write(storage(args.keys))
    out.flush()


if __name__ == "__main__":
    main()
