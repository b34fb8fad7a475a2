#!/usr/bin/env python3
"""Synthesizes every Emberknight sound effect and tune.

Run from the repository root:  python3 tools/assets/make_sounds.py [name ...]
Effects go to data/sounds/NAME.wav, tunes to data/music/NAME.wav (22050 Hz, mono, 16-bit).
Deterministic: the same code always writes byte-identical files.
"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import music  # noqa: E402
import sfx  # noqa: E402
from synth import RATE, write_wav  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))


def render(kind, name, recipe, out_dir):
    start = time.time()
    sig = recipe()
    path = os.path.join(out_dir, name + '.wav')
    write_wav(path, sig)
    peak = max(abs(s) for s in sig)
    print('%-6s %-16s %6.2f s  peak %.2f  %7d bytes  (%.1fs)' % (
        kind, name, len(sig) / float(RATE), peak, os.path.getsize(path), time.time() - start))


def main(argv):
    wanted = set(argv)
    known = set(sfx.EFFECTS) | set(music.TUNES)
    unknown = wanted - known
    if unknown:
        sys.exit('unknown sound name(s): %s\nknown: %s' % (', '.join(sorted(unknown)),
                                                           ', '.join(sorted(known))))
    sounds = os.path.join(ROOT, 'data', 'sounds')
    tunes = os.path.join(ROOT, 'data', 'music')
    os.makedirs(sounds, exist_ok=True)
    os.makedirs(tunes, exist_ok=True)
    for name, recipe in sfx.EFFECTS.items():
        if not wanted or name in wanted:
            render('sound', name, recipe, sounds)
    for name, recipe in music.TUNES.items():
        if not wanted or name in wanted:
            render('music', name, recipe, tunes)


if __name__ == '__main__':
    main(sys.argv[1:])
