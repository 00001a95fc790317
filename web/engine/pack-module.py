#!/usr/bin/env python3
"""Rewrites the module that emscripten put in quorvex-engine.js as base64 into a string of one
character per byte, which module-bytes.js reads back: base64 hides the module's repeats from gzip
(a byte sequence has four spellings, one per offset), so the page is smaller by a fifth.

Usage: pack-module.py ENGINE_JS   (rewritten in place, as UTF-8)

A byte b is the character U+00b, except those a double-quoted JavaScript string cannot hold as
they are (controls, '"', '\\', DEL), which are U+01b: the reader keeps each character's low byte.
"""
import base64
import re
import sys

PATTERN = re.compile(r'(wasmBinaryFile\s*=\s*"data:application/octet-stream;base64,)([A-Za-z0-9+/=]*)"')


def as_characters(data: bytes) -> str:
    return ''.join(chr(0x100 + b) if b < 0x20 or b in (0x22, 0x5C, 0x7F) else chr(b) for b in data)


def main() -> int:
    path = sys.argv[1]
    with open(path, encoding='utf-8') as f:
        script = f.read()
    found = list(PATTERN.finditer(script))
    if len(found) != 1:
        print(f'pack-module.py: {path}: expected the module once as base64, found {len(found)} times',
              file=sys.stderr)
        return 1
    match = found[0]
    packed = as_characters(base64.b64decode(match.group(2)))
    script = script[:match.start(2)] + packed + script[match.end(2):]
    with open(path, 'w', encoding='utf-8', newline='') as f:
        f.write(script)
    return 0


if __name__ == '__main__':
    sys.exit(main())
