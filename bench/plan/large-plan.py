#!/usr/bin/env python3
"""Prints a site plan of N camera groups (default 10,000) for timing `quorvex-cli plan`:

    bench/plan/large-plan.py > /tmp/plan.json
    /usr/bin/time -v build/release/bin/quorvex-cli plan --json /tmp/plan.json > /dev/null
"""
import json
import random
import sys


def main():
    count = int(sys.argv[1]) if len(sys.argv) > 1 else 10_000
    rng = random.Random(7)
    groups = []
    for i in range(count):
        group = {"name": f"Group {i}"}
        if i % 2 == 0:
            group.update(codec=rng.choice(["H264", "H265"]),
                         resolution=rng.choice(["D1", "720", "1080P", "4M", "5M", "4K", "8M"]),
                         quality=rng.choice(["Worst", "Worse", "General", "Good", "Better",
                                             "Excellent"]),
                         fps=rng.randint(1, 25), igap=rng.randint(2, 12))
        else:
            group.update(bitrate_kbps=rng.randint(1, 100_000), audio_kbps=rng.randint(0, 128))
        group.update(count=rng.randint(1, 100_000), hours_per_day=rng.randint(1, 24),
                     event_percent=rng.randint(1, 100), retention_days=rng.randint(1, 3650))
        groups.append(group)
    plan = {"cameras": groups,
            "storage": {"disk_tb": 22.5, "raid": "raid6", "disks_per_array": 12,
                        "hot_spares": 1, "arrays": 10_000}}
    json.dump(plan, sys.stdout, indent=1)
    sys.stdout.write("\n")


if __name__ == "__main__":
    main()
