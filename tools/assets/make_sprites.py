#!/usr/bin/env python3
"""Draws every Emberknight sprite sheet into data/sprites/ (PNG + JSON atlas per sheet).

Run from the repository root:  python3 tools/assets/make_sprites.py [sheet ...]
Deterministic: the same code always produces byte-identical files.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from pixel import Sheet  # noqa: E402
import knight  # noqa: E402
import enemies  # noqa: E402
import tiles  # noqa: E402
import items  # noqa: E402
import backgrounds  # noqa: E402
import ui  # noqa: E402
import dungeon  # noqa: E402
import forest  # noqa: E402
import village  # noqa: E402
import gear  # noqa: E402
import tower  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
OUT = os.path.join(ROOT, 'data', 'sprites')


def sheets():
    """(sheet name, pixels per unit, builder, max width) for every sheet we ship."""
    return [
        ('knight', 16, knight.build, 600),
        ('enemy', 16, enemies.build, 600),
        ('tiles', 16, tiles.build, 320),
        ('items', 16, items.build, 256),
        ('particles', 16, items.build_particles, 64),
        ('ui', 16, ui.build, 240),
        # The dungeon's first row is its terrain grid: 6 tiles, 16 px with 2 px between.
        ('dungeon', 16, dungeon.build, 200),
        # The tower's first row is its terrain grid: 5 tiles, 16 px with 2 px between.
        ('tower', 16, tower.build, 300),
        ('village', 16, village.build, 256),
        ('forest', 16, forest.build, 80),
        ('gear', 16, gear.build, 160),
        # 480x270 art at 24 px per unit spans a 20x11.25-unit screen.
        ('background_far', 24, backgrounds.build_far, 480),
        ('background_near', 24, backgrounds.build_near, 480),
        ('background_menu', 16, backgrounds.build_menu, 320),
    ]


def main(argv):
    wanted = set(argv)
    unknown = wanted - {name for name, _, _, _ in sheets()}
    if unknown:
        sys.exit('unknown sheet(s): %s\nknown: %s' % (', '.join(sorted(unknown)),
                                                     ', '.join(name for name, _, _, _ in sheets())))
    os.makedirs(OUT, exist_ok=True)
    names = set()
    for name, ppu, builder, max_width in sheets():
        if wanted and name not in wanted:
            continue
        sheet = Sheet(name, ppu, max_width=max_width)
        builder(sheet)
        for frame in sheet.frames:
            if frame[0] in names:
                raise SystemExit('frame name %s is used by two sheets' % frame[0])
            names.add(frame[0])
        image = sheet.save(OUT)
        print('%-18s %4dx%-4d %3d frames' % (name + '.png', image.w, image.h, len(sheet.frames)))


if __name__ == '__main__':
    main(sys.argv[1:])
