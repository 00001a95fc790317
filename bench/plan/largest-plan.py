#!/usr/bin/env python3
"""Prints the largest plan that `quorvex-cli plan` accepts: 100,000 camera groups, each with
every key at its highest value and a name of 200 characters, and the storage at its highest
values. For the peak memory of each output form:

    bench/plan/largest-plan.py > /tmp/largest.json
    /usr/bin/time -v build/release/bin/quorvex-cli plan /tmp/largest.json > /dev/null
    /usr/bin/time -v build/release/bin/quorvex-cli plan --json /tmp/largest.json > /dev/null
    /usr/bin/time -v build/release/bin/quorvex-cli plan --csv /tmp/largest.json > /dev/null
"""
import json
import sys

GROUPS = 100_000


def main():
    out = sys.stdout
    out.write('{"cameras": [\n')
    for i in range(GROUPS):
        # 200 characters, each name its own, the number at the end past the table's cut.
        name = ("Camera group with a long name " * 7)[:192] + f"{i:08d}"
        group = {"name": name, "standard": "NTSC", "codec": "H264", "resolution": "8M",
                 "quality": "Excellent", "fps": 30, "igap": 12, "count": 100_000,
                 "hours_per_day": 24, "event_percent": 100, "audio_kbps": 1024,
                 "retention_days": 3650}
        out.write(("," if i else "") + json.dumps(group, separators=(",", ":")) + "\n")
    out.write('],\n"storage": {"disk_tb": 1000, "raid": "raid6", "disks_per_array": 64, '
              '"hot_spares": 16, "fill_percent": 100}}\n')


if __name__ == "__main__":
    main()
