#!/usr/bin/env python3
"""Draws the game's icon (a sword upright in an ember's flame, on the night's dark) for the
browser build's web app manifest: web/icon-192.png and web/icon-512.png.

Run from the repository root:  python3 tools/assets/make_icon.py
The art fills the whole square, so a phone may cut it to a circle or a rounded square: what
matters stays inside the middle four fifths.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from palette import OUTLINE, STEEL, EMBER, WOOD, STONE, YELLOW  # noqa: E402
from pixel import Canvas, mix, write_png  # noqa: E402

SIZE = 64


def backdrop(c):
    """Night's dark, warmer toward the middle where the fire glows."""
    m = (SIZE - 1) / 2.0
    for y in range(SIZE):
        for x in range(SIZE):
            glow = max(0.0, 1.0 - math.hypot(x - m, (y - m) * 1.1) / 34.0)
            c.set(x, y, mix(STONE[0], EMBER[0], glow * 0.8))


def flame(c):
    """Tongues of fire rising round the blade, hottest at the heart."""
    m = (SIZE - 1) / 2.0
    for y in range(14, 56):
        for x in range(10, 54):
            rise = (56 - y) / 42.0
            width = 15 * math.sin(math.pi * min(1.0, rise * 1.15)) * (1.0 - 0.35 * rise)
            width += 2.2 * math.sin(y * 0.7 + x * 0.15)
            d = abs(x - m) / max(width, 0.5)
            if d > 1:
                continue
            heat = (1 - d) * 0.7 + (1 - rise) * 0.5
            shade = EMBER[1] if heat < 0.35 else EMBER[2] if heat < 0.6 else EMBER[3] if heat < 0.8 else EMBER[4]
            c.set(x, y, shade)


def sword(c):
    """The blade upright, its point high, the hilt low."""
    cx = 31
    for y in range(8, 44):
        c.rect(cx - 1, y, 3, 1, STEEL[4])
        c.set(cx + 1, y, STEEL[3])
    c.set(cx, 7, STEEL[5])
    c.vline(cx, 9, 42, STEEL[5])
    c.rect(cx - 8, 44, 17, 3, YELLOW[2])
    c.hline(cx - 8, cx + 8, 44, YELLOW[4])
    c.rect(cx - 1, 47, 3, 7, WOOD[2])
    c.vline(cx - 1, 47, 53, WOOD[3])
    c.rect(cx - 2, 54, 5, 3, YELLOW[2])


def icon():
    c = Canvas(SIZE, SIZE)
    backdrop(c)
    flame(c)
    blade = Canvas(SIZE, SIZE)
    sword(blade)
    c.blit(blade.outlined(OUTLINE), 0, 0)
    return c


def main():
    art = icon()
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'web')
    for pixels in (192, 512):
        scaled = art.scaled(pixels // SIZE)
        write_png(os.path.join(out, 'icon-%d.png' % pixels), scaled)
        print('icon-%d.png %dx%d' % (pixels, scaled.w, scaled.h))


if __name__ == '__main__':
    main()
