#!/usr/bin/env python3
"""Pictures of the prefabs for the designer's guide (docs/levels.md).

    python3 tools/assets/prefab_pictures.py

Reads each prefab's sprite from the committed atlases in data/sprites/ (the root's
SpriteRenderer, else the first child's) and writes docs/prefabs/NAME.png, four times larger.
A prefab with no picture of its own (the finish zone) is shown by what stands there.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from pixel import read_png, write_png  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
DATA = os.path.join(ROOT, 'data')
OUT = os.path.join(ROOT, 'docs', 'prefabs')
SCALE = 4
# What a designer sees where a prefab without a sprite stands.
STAND_INS = {'finish_zone': 'flag_0', 'reward_coins': 'coin_0', 'lever_door_gate': 'gate'}
# Effects and the interface are not placed by hand.
SKIPPED = {'hud', 'arrow_hit', 'bullet_burst', 'coin_sparkle', 'page_burst', 'rock_burst', 'tool_burst',
           'parallax_background'}


def frames():
    found = {}
    for name in sorted(os.listdir(os.path.join(DATA, 'sprites'))):
        if not name.endswith('.json'):
            continue
        with open(os.path.join(DATA, 'sprites', name)) as f:
            atlas = json.load(f)
        image = os.path.join(DATA, 'sprites', atlas['image'])
        for frame, rect in atlas.get('frames', {}).items():
            found[frame] = (image, rect)
    return found


def sprite_of(obj):
    for c in obj.get('components', []):
        if c.get('type') == 'SpriteRenderer' and c.get('sprite'):
            return c['sprite']
    for child in obj.get('children', []):
        s = sprite_of(child)
        if s:
            return s
    return None


def main():
    os.makedirs(OUT, exist_ok=True)
    atlas = frames()
    images = {}
    for name in sorted(os.listdir(os.path.join(DATA, 'prefabs'))):
        stem = name[:-5]
        if not name.endswith('.json') or stem in SKIPPED:
            continue
        with open(os.path.join(DATA, 'prefabs', name)) as f:
            sprite = STAND_INS.get(stem) or sprite_of(json.load(f))
        if sprite not in atlas:
            print('%s: no picture' % stem)
            continue
        image, r = atlas[sprite]
        if image not in images:
            images[image] = read_png(image)
        picture = images[image].crop(r['x'], r['y'], r['w'], r['h']).scaled(SCALE)
        write_png(os.path.join(OUT, stem + '.png'), picture)


if __name__ == '__main__':
    main()
