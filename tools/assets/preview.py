#!/usr/bin/env python3
"""Contact sheet of every sprite sheet plus a mock game scene, for looking at the art.

    python3 tools/assets/preview.py [--scale N] [--out PATH]

Reads the committed atlases in data/sprites/ (run make_sprites.py first) and writes one PNG
(default /tmp/sprites_preview.png). The scene on top is drawn at 48 px per world unit, so
one tile pixel is 3x3 as in the game; below it each sheet is shown at --scale on a checker
so transparent areas are visible.
"""
import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from pixel import Canvas, read_png, write_png, rgb  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
SPRITES = os.path.join(ROOT, 'data', 'sprites')
SCENE_PPU = 48


class Atlas:
    def __init__(self, path):
        with open(path) as f:
            self.data = json.load(f)
        self.image = read_png(os.path.join(os.path.dirname(path), self.data['image']))
        self.ppu = self.data['pixelsPerUnit']

    def frame(self, name):
        f = self.data['frames'][name]
        return self.image.crop(f['x'], f['y'], f['w'], f['h']), f


def load_all():
    atlases = {}
    for name in sorted(os.listdir(SPRITES)):
        if name.endswith('.json'):
            atlases[name[:-5]] = Atlas(os.path.join(SPRITES, name))
    return atlases


def find(atlases, frame):
    for a in atlases.values():
        if frame in a.data['frames']:
            return a
    raise KeyError(frame)


def place(scene, atlases, frame, ux, uy):
    """Draw a frame with its pivot at world position (ux, uy); y grows downward here."""
    a = find(atlases, frame)
    img, f = a.frame(frame)
    k = SCENE_PPU // a.ppu
    big = img.scaled(k)
    px = int(round(ux * SCENE_PPU - f['pivot'][0] * big.w))
    py = int(round(uy * SCENE_PPU - f['pivot'][1] * big.h))
    scene.blit(big, px, py)


def scene(atlases):
    w, h = 20 * SCENE_PPU, int(11.25 * SCENE_PPU)
    c = Canvas(w, h)
    for layer in ('background_far', 'background_near'):
        a = atlases[layer]
        img, _ = a.frame(layer)
        k = SCENE_PPU // a.ppu
        c.blit(img.scaled(k), 0, 0)
    ground = 9  # top of the ground row, in units
    for x in range(20):
        if 7 <= x <= 8:
            continue
        name = 'tile_grass_mid'
        if x == 6 or x == 19:
            name = 'tile_grass_right' if x == 6 else 'tile_grass_mid'
        if x == 9:
            name = 'tile_grass_left'
        place(c, atlases, name, x + 0.5, ground + 0.5)
        place(c, atlases, 'tile_dirt', x + 0.5, ground + 1.5)
        place(c, atlases, 'tile_dirt', x + 0.5, ground + 2.5)
    for x in (7, 8):
        place(c, atlases, 'tile_bridge', x + 0.5, ground + 0.5)
    for x in range(12, 16):
        place(c, atlases, 'tile_plank', x + 0.5, 5.5)
    for y in range(5, 9):
        place(c, atlases, 'tile_ladder', 11.5, y + 0.5)
    for x in range(16, 19):
        place(c, atlases, 'tile_stone', x + 0.5, ground - 0.5)
    place(c, atlases, 'tile_spikes', 4.5, ground - 0.5)
    place(c, atlases, 'column', 17.5, ground - 3)
    place(c, atlases, 'campfire_lit_1', 1.5, ground - 0.5)
    place(c, atlases, 'sign', 2.7, ground - 0.5)
    place(c, atlases, 'chest_closed', 13.5, 4.5)
    place(c, atlases, 'crate', 15.0, 4.5)
    place(c, atlases, 'lever_up', 10.0, ground - 0.5)
    place(c, atlases, 'door_closed', 19.3, ground - 3)
    place(c, atlases, 'knight_sword_idle_0', 6.0, ground - 0.875)
    place(c, atlases, 'goblin_walk_1', 9.5, ground - 0.8)
    place(c, atlases, 'bat_fly_0', 8.0, 4.5)
    place(c, atlases, 'turret_idle_1', 17.5, ground - 2)
    place(c, atlases, 'bullet', 16.2, ground - 2)
    place(c, atlases, 'arrow', 7.6, ground - 1.2)
    for i, x in enumerate((12.5, 13.2, 13.9)):
        place(c, atlases, 'coin_%d' % i, x, 7.5)
    place(c, atlases, 'star_1', 14.8, 7.3)
    place(c, atlases, 'elixir_red', 3.8, 7.8)
    place(c, atlases, 'heart', 5.0, 6.5)
    # HUD, drawn at 3x like the tiles.
    hud = atlases['ui']

    def ui(name, x, y):
        img, f = hud.frame(name)
        c.blit(img.scaled(3), x, y)
    ui('ui_healthbar_frame', 24, 20)
    fill, _ = hud.frame('ui_healthbar_fill')
    c.blit(fill.crop(0, 0, 38, fill.h).scaled(3), 24 + 36, 20 + 9)
    ui('ui_icon_coin', 24, 70)
    ui('ui_star_full', 60, 66)
    ui('ui_star_empty', 100, 66)
    ui('ui_btn_pause', w - 120, 16)
    ui('ui_joystick_base', 40, h - 190)
    ui('ui_joystick_knob', 40 + 60 + 14, h - 190 + 36)
    ui('ui_btn_attack', w - 120, h - 120)
    ui('ui_btn_jump', w - 230, h - 100)
    ui('ui_btn_bow', w - 120, h - 230)
    ui('ui_btn_elixir_red_disabled', w - 230, h - 210)
    return c


def checker(w, h):
    c = Canvas(w, h)
    for y in range(h):
        for x in range(w):
            c.px[y * w + x] = rgb('#4b4f5e') if ((x // 8) + (y // 8)) % 2 else rgb('#555a6a')
    return c


def contact(atlases, scale):
    blocks = []
    for name, a in atlases.items():
        img = a.image.scaled(scale)
        back = checker(img.w, img.h)
        back.blit(img, 0, 0)
        blocks.append(back)
    return blocks


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('--scale', type=int, default=2, help='magnification of the sheets (1-8)')
    ap.add_argument('--out', default='/tmp/sprites_preview.png')
    args = ap.parse_args()
    if not 1 <= args.scale <= 8:
        ap.error('--scale must be between 1 and 8')
    if not os.path.isdir(SPRITES) or not any(n.endswith('.json') for n in os.listdir(SPRITES)):
        sys.exit('no atlases in %s: run tools/assets/make_sprites.py first' % SPRITES)
    atlases = load_all()
    parts = [scene(atlases)] + contact(atlases, args.scale)
    gap = 12
    width = max(p.w for p in parts)
    height = sum(p.h for p in parts) + gap * (len(parts) - 1)
    out = Canvas(width, height)
    out.rect(0, 0, width, height, rgb('#1c1b24'))
    y = 0
    for p in parts:
        out.blit(p, 0, y)
        y += p.h + gap
    write_png(args.out, out)
    print('wrote %s (%dx%d)' % (args.out, width, height))


if __name__ == '__main__':
    main()
