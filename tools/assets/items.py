"""Pickups (coins, stars, elixirs, arrows, hearts) and the tintable particle sprites."""
import math

from palette import OUTLINE, YELLOW, RED, GREEN, BLUE, WOOD, STEEL, BONE, WHITE
from pixel import Canvas, with_alpha

ELIXIRS = {
    'red': RED[2:5] + [RED[5]],
    'green': GREEN[2:5] + [GREEN[5]],
    'blue': BLUE[2:5] + [BLUE[5]],
    'yellow': YELLOW[2:5] + [YELLOW[5]],
}


def coin(phase, frames=6):
    """A gold coin turning on its axis; the face narrows to its rim and back."""
    c = Canvas(8, 8)
    half = abs(math.cos(math.pi * phase / frames)) * 3.0
    rim_only = half < 1.0
    for y in range(8):
        for x in range(8):
            dx = (x - 3.5) / max(half, 1.0)
            dy = (y - 3.5) / 3.0
            if dx * dx + dy * dy <= 1.05:
                if rim_only:
                    col = YELLOW[3] if x < 4 else YELLOW[1]
                else:
                    edge = dx * dx + dy * dy > 0.5
                    col = YELLOW[2] if edge else YELLOW[3]
                    if edge and (dx < 0 and dy < 0.2):
                        col = YELLOW[4]
                c.set(x, y, col)
    if not rim_only and half > 2.2:
        c.vline(4, 2, 5, YELLOW[2])  # embossed mark
        c.set(3, 2, YELLOW[5])
    return c.outlined(OUTLINE)


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
    return pts


def star(sparkle):
    c = Canvas(14, 14)
    body = Canvas(14, 14)
    body.polygon(star_points(7, 7.4, 6.4, 2.7), YELLOW[3])
    body.polygon(star_points(7, 7.4, 4.0, 1.6), YELLOW[4])
    body.set(6, 5, YELLOW[5])
    body.set(7, 4, WHITE)
    c.blit(body.outlined(OUTLINE), 0, 0)
    if sparkle:
        for (x, y) in ((12, 1), (1, 10)):
            c.set(x, y, WHITE)
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                c.set(x + dx, y + dy, with_alpha(YELLOW[5], 200))
        c.set(9, 6, WHITE)
    return c


def elixir(colour, size=(10, 13)):
    """A round flask with a cork; the liquid glows in its colour."""
    w, h = size
    dark, mid, light, shine = ELIXIRS[colour]
    c = Canvas(w, h)
    cx = (w - 1) / 2.0
    r = (w - 2) / 2.0
    by = h - 1 - r
    # Glass (pale, mostly see-through) and the liquid filling the lower part.
    c.disc(cx, by, r, with_alpha(BLUE[5], 110))
    for y in range(h):
        for x in range(w):
            if (x - cx) ** 2 + (y - by) ** 2 <= (r - 0.6) ** 2 + 0.25 and y >= by - r * 0.35:
                c.put(x, y, mid if x > cx - 1 else light)
    for x in range(w):
        for y in range(h):
            if c.get(x, y) == mid and c.get(x, y + 1) is not None and (x - cx) ** 2 + (y + 1 - by) ** 2 > (r - 0.6) ** 2:
                c.put(x, y, dark)
    neck_x = int(round(cx)) - 1
    c.rect(neck_x, 2, 2, int(by - r) - 1, with_alpha(BLUE[5], 130))
    c.rect(neck_x - (0 if w < 10 else 0), 0, 2, 2, WOOD[3])
    c.set(neck_x, 0, WOOD[4])
    c.set(int(cx - r * 0.45), int(by - r * 0.4), WHITE)
    c.set(int(cx - r * 0.45), int(by - r * 0.4) + 1, shine)
    return c.outlined(OUTLINE)


def arrow_bundle():
    """Three arrows tied with a strap, pointing right like the shots they become."""
    body = Canvas(16, 16)
    for i, y in enumerate((4, 8, 12)):
        x0 = 1 + (i % 2)
        body.hline(x0 + 2, 12 + (i % 2), y, WOOD[4] if i != 1 else WOOD[3])
        tip = 13 + (i % 2)
        body.set(tip, y, STEEL[5])
        body.set(tip - 1, y - 1, STEEL[3])
        body.set(tip - 1, y + 1, STEEL[3])
        body.set(x0, y - 1, RED[3])
        body.set(x0 + 1, y - 1, RED[3])
        body.set(x0, y + 1, RED[2])
        body.set(x0 + 1, y + 1, RED[2])
    body.vline(7, 3, 13, BONE[2])
    body.vline(8, 3, 13, BONE[1])
    body.set(7, 8, YELLOW[3])
    return body.outlined(OUTLINE)


def heart():
    c = Canvas(11, 10)
    rows = [
        ".hh...hh.",
        "hHHh.hHHh",
        "hWHHhHHHh",
        "hHHHHHHHh",
        ".hHHHHHh.",
        "..hHHHh..",
        "...hHh...",
        "....h....",
    ]
    c.stamp(1, 1, rows, {'h': RED[2], 'H': RED[3], 'W': WHITE})
    return c.outlined(OUTLINE)


def soft_dot(size):
    """White disc fading at the rim; the renderer tints and scales it."""
    c = Canvas(size, size)
    m = (size - 1) / 2.0
    for y in range(size):
        for x in range(size):
            d = math.hypot(x - m, y - m) / (size / 2.0)
            if d < 1:
                c.set(x, y, (255, 255, 255, int(255 * min(1.0, (1 - d) * 1.8))))
    return c


def spark():
    """Four-pointed white glint."""
    c = Canvas(8, 8)
    for i in range(8):
        a = 255 - abs(i - 3.5) * 60
        c.set(i, 3, (255, 255, 255, int(a)))
        c.set(i, 4, (255, 255, 255, int(a * 0.6)))
        c.set(3, i, (255, 255, 255, int(a)))
        c.set(4, i, (255, 255, 255, int(a * 0.6)))
    c.rect(3, 3, 2, 2, WHITE)
    return c


def build(sheet):
    for i in range(6):
        sheet.add('coin_%d' % i, coin(i), new_row=(i == 0))
    sheet.add('star_0', star(False))
    sheet.add('star_1', star(True))
    for name in ('red', 'green', 'blue', 'yellow'):
        sheet.add('elixir_%s' % name, elixir(name))
    sheet.add('arrow_bundle', arrow_bundle())
    sheet.add('heart', heart())


def build_particles(sheet):
    sheet.add('particle', soft_dot(8))
    sheet.add('particle_small', soft_dot(4))
    sheet.add('particle_spark', spark())
