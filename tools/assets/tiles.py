"""Level pieces: ground tiles (16x16, seamless), ladders, hazards, doors and props.

A pivot is the centre of the object's body (its collider); only the campfire, whose flames
rise above its one-tile body, has its pivot in the middle of its lowest 16x16 cell.
"""
import math

from palette import OUTLINE, MOSS, WOOD, STONE, STEEL, EMBER, YELLOW, RED, BONE, PURPLE, WHITE
from pixel import Canvas, Rng, hash01, with_alpha, mix

T = 16


def standing_pivot(w, h):
    """Pivot for a one-tile prop whose drawing rises above its tile."""
    return (0.5, (h - T / 2.0) / h)


# ----- ground ------------------------------------------------------------------------
def dirt(c, y0=0, seed=1):
    """Packed earth with a few pebbles and a root; details wrap at the edge so it tiles."""
    for y in range(y0, T):
        for x in range(T):
            n = hash01(x, y, seed)
            band = hash01(x // 4, y // 3, seed + 9)  # soft clumps of lighter soil
            col = WOOD[1] if band < 0.7 else mix(WOOD[1], WOOD[2], 0.5)
            if n < 0.05:
                col = WOOD[0]
            elif n > 0.95:
                col = WOOD[2]
            c.set(x, y, col)
    rng = Rng(seed * 7 + 3)
    for _ in range(2):
        px, py = rng.int(0, T - 1), rng.int(y0 + 5, T - 3)
        w = rng.int(2, 4)
        for i in range(w):
            c.put((px + i) % T, py, STONE[3])
            c.put((px + i) % T, py + 1, STONE[2])
        c.put(px % T, py, STONE[4])
        c.put((px + w - 1) % T, py + 1, STONE[1])
    rx = rng.int(0, T - 1)
    ry = rng.int(y0 + 7, T - 2)
    for i in range(4):
        c.put((rx + i) % T, ry + (i // 2), WOOD[3])


def grass_cap(c, left_edge=False, right_edge=False, seed=2):
    """Turf along the top: bumpy blades, a lit upper band and tufts hanging into the dirt."""
    for x in range(T):
        top = 0 if hash01(x, 0, seed) > 0.3 else 1
        depth = 4 + int(hash01(x, 1, seed) * 2.5)
        if x % 5 == 2:
            depth += 1
        for y in range(top, depth + 1):
            if y == top:
                col = MOSS[4]
            elif y == top + 1:
                col = MOSS[3] if hash01(x, y, seed) > 0.25 else MOSS[4]
            elif y < depth - 1:
                col = MOSS[2] if hash01(x, y, seed + 1) > 0.2 else MOSS[3]
            elif y < depth:
                col = MOSS[2]
            else:
                col = MOSS[1]
            c.put(x, y, col)
        if top == 1:
            c.put(x, 0, None)
        # Little flowers and tips catching the light.
        if hash01(x, 9, seed) > 0.93:
            c.put(x, top, MOSS[5])
    c.set(4, 2, EMBER[3])
    c.set(11, 3, MOSS[5])
    if left_edge or right_edge:
        round_edge(c, left_edge)


def round_edge(c, left):
    """Rounds the outer corner and darkens the exposed side of an edge tile."""
    xs = range(T) if left else range(T - 1, -1, -1)
    cols = list(xs)
    # Cut the corner and outline the side.
    for y in range(T):
        inset = 0
        if y == 0:
            inset = 2
        elif y == 1:
            inset = 1
        for i in range(inset):
            c.put(cols[i], y, None)
        c.put(cols[inset], y, OUTLINE)
        if y > 5:
            c.put(cols[inset + 1], y, WOOD[0])
        elif y >= 1:
            c.put(cols[inset + 1], y, MOSS[2] if y < 5 else MOSS[1])


def grass_tile(kind):
    c = Canvas(T, T)
    dirt(c, 0, seed=1)
    grass_cap(c, left_edge=(kind == 'left'), right_edge=(kind == 'right'))
    return c


def dirt_tile():
    c = Canvas(T, T)
    dirt(c, 0, seed=5)
    return c


def stone_tile():
    """Two courses of slate bricks, staggered across tile edges, with chipped highlights."""
    c = Canvas(T, T)
    c.rect(0, 0, T, T, STONE[1])
    for y0, starts in ((0, (0, 8)), (8, (4, 12))):
        for x0 in starts:
            for y in range(y0, y0 + 7):
                for i in range(7):
                    x = x0 + i
                    n = hash01(x, y, 11)
                    col = STONE[3] if n > 0.12 else STONE[2]
                    if y == y0:
                        col = STONE[4]
                    elif i == 0:
                        col = STONE[4] if n > 0.3 else STONE[3]
                    elif y == y0 + 6 or i == 6:
                        col = STONE[2]
                    c.put(x % T, y, col)
    c.put(2, 2, STONE[5])
    c.put(9, 10, STONE[5])
    c.put(12, 4, STONE[2])
    c.put(13, 5, STONE[2])
    c.put(5, 13, MOSS[2])
    c.put(6, 13, MOSS[3])
    return c


def plank_tile():
    """A one-way plank platform: one thick board with a shadowed underside, open below."""
    c = Canvas(T, T)
    c.hline(0, T - 1, 0, OUTLINE)
    c.hline(0, T - 1, 1, WOOD[4])
    for y in (2, 3, 4):
        for x in range(T):
            c.set(x, y, WOOD[3] if hash01(x, y, 21) > 0.15 else WOOD[2])
    c.hline(3, 8, 3, WOOD[2])
    c.hline(10, 13, 2, WOOD[2])
    c.hline(0, T - 1, 5, WOOD[2])
    c.hline(0, T - 1, 6, WOOD[1])
    c.hline(0, T - 1, 7, OUTLINE)
    c.set(1, 3, STEEL[4])
    c.set(14, 3, STEEL[4])
    c.set(15, 2, WOOD[1])  # board joint
    c.set(15, 3, WOOD[1])
    c.set(15, 4, WOOD[1])
    return c


def bridge_tile():
    """Rope bridge deck: short boards side by side, lashed to a rope below."""
    c = Canvas(T, T)
    shades = [WOOD[3], WOOD[2], WOOD[3], WOOD[4]]
    for i in range(4):
        x0 = i * 4
        top = 1 if i % 2 else 0
        for y in range(top, 6):
            for x in range(x0, x0 + 3):
                c.set(x, y, shades[i] if y > top else WOOD[4])
        c.vline(x0 + 3, top, 6, OUTLINE)
        c.hline(x0, x0 + 2, 6, WOOD[1])
        c.set(x0 + 1, 3, WOOD[1])
        if top:
            c.hline(x0, x0 + 3, 0, OUTLINE)
    c.hline(0, T - 1, 7, OUTLINE)
    # The rope sags a little and has knots at each board.
    for x in range(T):
        y = 8 + (1 if 4 <= x % 8 <= 6 else 0)
        c.set(x, y, BONE[2])
        c.set(x, y + 1, BONE[1])
    for x in (1, 9):
        c.set(x, 7, BONE[3])
    return c


def ladder_tile():
    c = Canvas(T, T)
    for y in range(T):
        for x in (2, 12):
            c.set(x - 1, y, OUTLINE)
            c.set(x, y, WOOD[4])
            c.set(x + 1, y, WOOD[3])
            c.set(x + 2, y, OUTLINE)
    for ry in (4, 12):
        c.hline(4, 11, ry - 1, OUTLINE)
        c.hline(4, 11, ry, WOOD[3])
        c.hline(4, 11, ry + 1, WOOD[2])
        c.hline(4, 11, ry + 2, OUTLINE)
        c.set(2, ry, STONE[5])
        c.set(13, ry, STONE[4])
    return c


def spikes_tile():
    """Four iron spikes with heated tips on a stone footing."""
    c = Canvas(T, T)
    widths = [(3, 0, 0), (4, 0, 0), (5, 0, 1), (6, 0, 1), (7, 0, 1), (8, -1, 1), (9, -1, 1),
              (10, -1, 1), (11, -1, 2), (12, -1, 2)]
    for i in range(4):
        cx = i * 4 + 1
        for y, lo, hi in widths:
            for x in range(cx + lo, cx + hi + 1):
                light = x <= cx
                col = STEEL[4] if light else STEEL[2]
                if y < 6:
                    col = EMBER[4] if light else EMBER[2]
                c.set(x, y, col)
    c = c.outlined(OUTLINE)
    c.rect(0, 13, T, 3, STONE[2])
    c.hline(0, T - 1, 13, STONE[4])
    c.hline(0, T - 1, 15, STONE[1])
    return c


# ----- doors, gates, columns -------------------------------------------------------------
def door(open_):
    """A banded oak door in a stone frame, 1x2 tiles."""
    c = Canvas(T, 2 * T)
    # Stone jambs and lintel.
    c.rect(0, 0, T, 2 * T, STONE[3])
    c.vline(0, 0, 31, STONE[4])
    c.vline(15, 0, 31, STONE[2])
    for y in (7, 15, 23):
        c.set(1, y, STONE[1])
        c.set(14, y + 3, STONE[1])
    c.hline(0, 15, 0, STONE[5])
    # The opening with a rounded head.
    inner = Canvas(T, 2 * T)
    inner.rect(3, 4, 10, 28, STONE[0])
    inner.rect(4, 3, 8, 1, STONE[0])
    if not open_:
        for x in range(3, 13):
            for y in range(3, 32):
                if inner.get(x, y):
                    plank = (x - 3) // 3
                    col = [WOOD[3], WOOD[2], WOOD[3], WOOD[2]][plank]
                    if (x - 3) % 3 == 2:
                        col = WOOD[1]
                    if hash01(x, y, 31) > 0.9:
                        col = WOOD[4]
                    inner.put(x, y, col)
        for by in (8, 24):
            inner.hline(3, 12, by, STEEL[1])
            inner.hline(3, 12, by - 1, STEEL[2])
            for bx in (4, 8, 11):
                inner.set(bx, by - 1, STEEL[4])
        # Ring handle.
        inner.set(10, 16, YELLOW[3])
        inner.set(11, 17, YELLOW[2])
        inner.set(10, 18, YELLOW[2])
        inner.set(9, 17, YELLOW[1])
    else:
        # The door stands ajar against the far jamb; light spills from within.
        for y in range(6, 31):
            inner.set(4, y, STONE[1])
        inner.rect(3, 4, 2, 28, WOOD[2])
        inner.vline(4, 4, 31, WOOD[3])
        for y in range(12, 31):
            t = (y - 12) / 19.0
            inner.hline(6, 12, y, with_alpha(EMBER[2], int(40 + 50 * t)))
        inner.hline(5, 12, 31, with_alpha(EMBER[3], 140))
    c.blit(inner, 0, 0)
    c.frame_rect(2, 2, 12, 30, STONE[1])
    c.set(2, 2, STONE[3])
    c.set(13, 2, STONE[3])
    c.set(7, 1, STONE[5])
    c.set(8, 1, EMBER[2])  # a keystone rune
    return c


def gate():
    """Iron portcullis, 1x3 tiles: bars, cross-straps and spiked feet."""
    c = Canvas(T, 3 * T)
    for bx in (1, 6, 11):
        for y in range(0, 45):
            c.set(bx, y, STEEL[3])
            c.set(bx + 1, y, STEEL[2])
        # Spiked tip.
        c.set(bx, 45, STEEL[4])
        c.set(bx + 1, 45, STEEL[2])
        c.set(bx, 46, STEEL[4])
    for sy in (3, 14, 25, 36):
        c.hline(0, 14, sy, STEEL[2])
        c.hline(0, 14, sy + 1, STEEL[1])
        for bx in (1, 6, 11):
            c.set(bx, sy, STEEL[5])
    c = c.outlined(OUTLINE)
    return c


def column():
    """Weathered stone column, 1x3 tiles: capital, fluted shaft, plinth."""
    c = Canvas(T, 3 * T)
    # Shaft.
    for y in range(5, 42):
        for x in range(3, 13):
            col = STONE[3]
            if x in (3, 4):
                col = STONE[4]
            elif x in (11, 12):
                col = STONE[2]
            elif x in (6, 9):
                col = STONE[2]  # flutes
            c.set(x, y, col)
    c.line(8, 14, 10, 19, STONE[1])
    c.line(10, 19, 9, 23, STONE[1])
    c.set(4, 30, STONE[5])
    # Capital and plinth.
    for y0, rows in ((0, [(1, 14, STONE[5]), (0, 15, STONE[4]), (1, 14, STONE[3]), (2, 13, STONE[2]),
                          (3, 12, STONE[1])]),
                     (42, [(2, 13, STONE[4]), (1, 14, STONE[3]), (0, 15, STONE[4]), (0, 15, STONE[3]),
                           (0, 15, STONE[2]), (0, 15, STONE[1])])):
        for i, (x0, x1, col) in enumerate(rows):
            c.hline(x0, x1, y0 + i, col)
    # Ivy curling down from the top.
    for (x, y) in ((3, 5), (4, 6), (4, 7), (5, 8), (4, 9), (3, 10), (3, 11), (4, 12)):
        c.set(x, y, MOSS[3])
    c.set(5, 7, MOSS[4])
    c.set(2, 9, MOSS[2])
    return c.outlined(OUTLINE)


# ----- interactive props ---------------------------------------------------------------
def lever(down):
    c = Canvas(T, T)
    angle = -35 if down else -145
    pivot = (7.5, 11)
    a = math.radians(angle)
    tip = (pivot[0] + math.cos(a) * 8, pivot[1] + math.sin(a) * 8)
    c.line(pivot[0], pivot[1], tip[0], tip[1], WOOD[3], 2)
    c.disc(round(tip[0]), round(tip[1]), 1.5, EMBER[3])
    c.set(round(tip[0]) - 1, round(tip[1]) - 1, EMBER[5])
    # Base plate with a notch ring.
    c.rect(3, 11, 10, 4, STONE[3])
    c.hline(3, 12, 11, STONE[4])
    c.hline(3, 12, 14, STONE[2])
    c.set(7, 10, STONE[4])
    c.set(8, 10, STONE[4])
    c.set(4, 12, STEEL[4])
    c.set(11, 12, STEEL[4])
    return c.outlined(OUTLINE)


def crate():
    c = Canvas(T, T)
    c.rect(1, 1, 14, 14, WOOD[3])
    for y in range(2, 14):
        for x in range(2, 14):
            if hash01(x, y, 41) > 0.85:
                c.set(x, y, WOOD[2])
    c.frame_rect(1, 1, 14, 14, WOOD[2])
    c.frame_rect(2, 2, 12, 12, WOOD[4])
    c.hline(3, 12, 5, WOOD[2])
    c.hline(3, 12, 10, WOOD[2])
    c.line(3, 12, 12, 3, WOOD[2])
    c.line(3, 13, 13, 3, WOOD[4])
    for (x, y) in ((2, 2), (13, 2), (2, 13), (13, 13)):
        c.set(x, y, STEEL[4])
    return c.outlined(OUTLINE)


def crate_broken():
    """The pieces after a smash: boards and splinters lying on the ground."""
    c = Canvas(T, T)
    pieces = [((1, 13), (7, 12)), ((8, 14), (14, 13)), ((4, 11), (9, 9)), ((10, 11), (12, 8)),
              ((2, 10), (2, 7))]
    for (a, b) in pieces:
        c.line(a[0], a[1], b[0], b[1], WOOD[3], 2)
        c.set(a[0], a[1], WOOD[4])
    c = c.outlined(OUTLINE)
    for (x, y) in ((6, 6), (12, 5), (4, 4), (14, 9)):
        c.set(x, y, WOOD[4])
    return c


def chest(open_):
    c = Canvas(T, T)
    # Body.
    c.rect(1, 8, 14, 7, WOOD[2])
    c.hline(1, 14, 8, WOOD[3])
    for x in (2, 13):
        c.vline(x, 8, 14, STEEL[2])
    c.hline(1, 14, 14, WOOD[1])
    if open_:
        # Lid thrown back, gold glinting inside.
        c.rect(2, 2, 12, 3, WOOD[3])
        c.hline(2, 13, 2, WOOD[4])
        c.hline(2, 13, 5, WOOD[1])
        c.rect(2, 6, 12, 2, WOOD[0])
        c.hline(3, 12, 7, YELLOW[3])
        c.set(5, 6, YELLOW[4])
        c.set(9, 6, YELLOW[5])
        c.set(10, 7, WHITE)
    else:
        c.rect(1, 4, 14, 4, WOOD[3])
        c.hline(2, 13, 3, WOOD[3])
        c.hline(2, 13, 4, WOOD[4])
        c.hline(1, 14, 7, WOOD[1])
        for x in (2, 13):
            c.vline(x, 3, 7, STEEL[3])
    c.rect(7, 7, 2, 3, YELLOW[3])
    c.set(7, 7, YELLOW[5])
    c.set(8, 9, YELLOW[1])
    return c.outlined(OUTLINE)


def campfire(lit_frame):
    """Logs in a ring of stones; lit_frame None = cold, otherwise 0..3 flame phases."""
    w, h = T, 24
    c = Canvas(w, h)
    base = 24 - 3
    if lit_frame is not None:
        glow = Canvas(w, h)
        glow.ellipse(7.5, base, 7.5, 3, with_alpha(EMBER[3], 60))
        c.blit(glow, 0, 0)
    logs = Canvas(w, h)
    logs.line(2, base + 1, 12, base - 2, WOOD[2], 2)
    logs.line(3, base - 2, 13, base + 1, WOOD[3], 2)
    logs.set(12, base - 3, WOOD[4])
    logs.set(3, base - 3, WOOD[4])
    for sx in (0, 3, 11, 14):
        logs.rect(sx, base + 1, 2, 2, STONE[3])
        logs.set(sx, base + 1, STONE[4])
    c.blit(logs.outlined(OUTLINE), 0, 0)
    if lit_frame is None:
        c.set(7, base - 2, STONE[2])
        c.set(8, base - 3, STONE[3])
        c.set(7, base - 5, with_alpha(STONE[4], 120))
        c.set(8, base - 7, with_alpha(STONE[4], 80))
        return c
    fl = Canvas(w, h)
    sway = [0, 1, 0, -1][lit_frame]
    height = [11, 13, 12, 10][lit_frame]
    layers = [(EMBER[1], 5.0, height), (EMBER[2], 4.0, height - 2), (EMBER[3], 3.0, height - 4),
              (EMBER[4], 1.8, height - 7), (EMBER[5], 1.0, height - 9)]
    for col, half, hgt in layers:
        for y in range(base - hgt, base + 1):
            t = (base - y) / float(hgt)  # 0 at the bottom, 1 at the tip
            wdt = half * math.sin(math.pi * (0.35 + 0.65 * (1 - t))) if t > 0 else half * 0.8
            cx = 7.5 + sway * t * 1.5 + math.sin(t * 5 + lit_frame) * 0.6 * t
            for x in range(w):
                if abs(x - cx) <= wdt:
                    fl.set(x, y, col)
    # Licks of flame breaking off above.
    for (x, y) in [((5, 9), (9, 7), (10, 10), (6, 8))[lit_frame]]:
        fl.set(x, y, EMBER[3])
        fl.set(x, y + 1, EMBER[2])
    c.blit(fl, 0, 0)
    for (x, y) in (((3, 6), (12, 4)), ((11, 5), (4, 2)), ((2, 3), (13, 7)), ((12, 2), (5, 5)))[lit_frame]:
        c.set(x, y, EMBER[4])
    return c


def dummy(hit):
    """A straw training dummy on a post, 1x2 tiles; the hit frame rocks back, straw flying."""
    w, h = 24, 2 * T
    c = Canvas(w, h)
    lean = 0
    ox = 4
    post = Canvas(w, h)
    post.rect(ox + 7, 18, 2, 13, WOOD[2])
    post.vline(ox + 7, 18, 30, WOOD[3])
    post.rect(ox + 4, 29, 8, 3, WOOD[1])
    post.hline(ox + 4, ox + 11, 29, WOOD[3])
    body = Canvas(w, h)
    bx = ox + 8 + lean
    body.rect(bx - 4, 9, 8, 11, BONE[2])
    for y in range(9, 20):
        for x in range(bx - 4, bx + 4):
            if hash01(x, y, 51) > 0.7:
                body.set(x, y, BONE[1])
    body.hline(bx - 4, bx + 3, 13, RED[2])  # sash
    body.hline(bx - 4, bx + 3, 14, RED[1])
    body.line(bx - 7, 11, bx + 6, 11, WOOD[3], 1)  # cross-arm
    body.set(bx - 7, 12, BONE[3])
    body.set(bx + 6, 12, BONE[3])
    body.disc(bx - 0.5 + lean * 0.5, 5, 3.6, BONE[3])
    body.set(bx - 2, 3, BONE[4])
    # Stitched face and a painted target on the chest.
    fx = int(bx + lean * 0.5)
    body.set(fx + 1, 4, WOOD[1])
    body.set(fx + 1, 6, WOOD[1])
    body.set(fx + 2, 6, WOOD[1])
    body.disc(bx - 0.5, 16.5, 2, RED[3])
    body.rect(bx - 1, 16, 2, 2, BONE[4])
    body.set(bx, 1, BONE[1])
    if hit:
        body = shear(body, pivot_y=21, amount=0.3)
    c.blit(post.outlined(OUTLINE), 0, 0)
    c.blit(body.outlined(OUTLINE), 0, 0)
    if hit:
        for (x, y) in ((ox + 15, 7), (ox + 17, 11), (ox + 14, 14), (ox + 18, 5), (ox + 16, 16)):
            c.set(x, y, BONE[3])
            c.set(x + 1, y - 1, BONE[2])
        for (x, y) in ((ox + 12, 8), (ox + 13, 12)):
            c.set(x, y, WHITE)
    return c


def shear(src, pivot_y, amount):
    """Tilt a drawing back (to the left) about a row: rows above it slide by amount per row."""
    out = Canvas(src.w, src.h)
    for y in range(src.h):
        dx = -int(round((pivot_y - y) * amount)) if y < pivot_y else 0
        for x in range(src.w):
            col = src.get(x, y)
            if col is not None:
                out.put(x + dx, y, col)
    return out


def flag(phase):
    """Finish banner on a pole, 1x2 tiles; three waving phases."""
    w, h = 24, 2 * T
    c = Canvas(w, h)
    pole = Canvas(w, h)
    pole.rect(3, 2, 2, 28, WOOD[3])
    pole.vline(3, 2, 29, WOOD[4])
    pole.disc(4, 1.5, 1.6, YELLOW[3])
    pole.rect(1, 29, 6, 3, STONE[3])
    pole.hline(1, 6, 29, STONE[4])
    c.blit(pole.outlined(OUTLINE), 0, 0)
    cloth = Canvas(w, h)
    for x in range(5, 21):
        t = (x - 5) / 15.0
        wave = math.sin(t * 5.0 - phase * 2.1) * 1.5 * t
        top = 3 + wave
        bottom = 12 + wave - t * 1.5
        for y in range(int(round(top)), int(round(bottom)) + 1):
            light = math.cos(t * 5.0 - phase * 2.1)
            col = EMBER[2] if light > -0.2 else EMBER[1]
            if light > 0.7:
                col = EMBER[3]
            cloth.set(x, y, col)
    # Swallowtail notch and an emblem.
    for y in range(6, 10):
        cloth.put(20, y, None)
        if 7 <= y <= 8:
            cloth.put(19, y, None)
    cloth.set(9, 7, YELLOW[4])
    cloth.set(10, 7, YELLOW[4])
    cloth.set(9, 8, YELLOW[3])
    cloth.set(10, 6, YELLOW[5])
    c.blit(cloth.outlined(OUTLINE), 0, 0)
    return c


def portal(phase):
    """Stone arch with a swirling ember gate, 2x3 tiles."""
    w, h = 2 * T, 3 * T
    c = Canvas(w, h)
    cx, cy = 15.5, 21
    swirl = Canvas(w, h)
    for y in range(h):
        for x in range(w):
            dx, dy = (x - cx) / 10.0, (y - cy) / 18.0
            r = math.hypot(dx, dy)
            if r > 1.0:
                continue
            ang = math.atan2(dy, dx)
            v = math.sin(ang * 3 + r * 9 - phase * math.pi / 2)
            t = 1 - r
            if v > 0.55:
                col = EMBER[4] if t > 0.35 else EMBER[3]
            elif v > 0.0:
                col = EMBER[2]
            elif v > -0.5:
                col = PURPLE[3]
            else:
                col = PURPLE[2]
            if r < 0.22:
                col = EMBER[5]
            swirl.set(x, y, col)
    c.blit(swirl, 0, 0)
    arch = Canvas(w, h)
    for y in range(h):
        for x in range(w):
            dx, dy = (x - cx) / 13.5, (y - cy) / 21.0
            r = math.hypot(dx, dy)
            if 1.0 / 1.0 * 0.78 <= r <= 1.0 and y < 44:
                n = hash01(x, y, 61)
                col = STONE[3] if n > 0.2 else STONE[2]
                if r > 0.95:
                    col = STONE[2]
                elif r < 0.82:
                    col = STONE[4]
                arch.set(x, y, col)
    # Keystone rune, plinth.
    arch.rect(14, 0, 4, 4, STONE[4])
    arch.set(15, 1, EMBER[4] if phase % 2 == 0 else EMBER[3])
    arch.set(16, 2, EMBER[3])
    arch.rect(0, 43, w, 5, STONE[3])
    arch.hline(0, w - 1, 43, STONE[5])
    arch.hline(0, w - 1, 47, STONE[1])
    for x in range(2, w, 7):
        arch.vline(x, 44, 46, STONE[2])
    c.blit(arch.outlined(OUTLINE), 0, 0)
    for i in range(3):
        ang = phase * 0.9 + i * 2.1
        c.set(round(cx + math.cos(ang) * 6), round(cy + math.sin(ang) * 11), EMBER[5])
    return c


def sign():
    c = Canvas(T, T)
    c.rect(7, 9, 2, 7, WOOD[2])
    c.vline(7, 9, 15, WOOD[3])
    c.rect(1, 2, 14, 7, WOOD[3])
    c.hline(1, 14, 2, WOOD[4])
    c.hline(1, 14, 8, WOOD[1])
    c.hline(3, 11, 4, WOOD[1])
    c.hline(3, 9, 6, WOOD[1])
    c.set(12, 5, EMBER[3])
    c.set(2, 3, STEEL[4])
    c.set(13, 3, STEEL[4])
    return c.outlined(OUTLINE)


def build(sheet):
    sheet.add('tile_grass_left', grass_tile('left'), new_row=True)
    sheet.add('tile_grass_mid', grass_tile('mid'))
    sheet.add('tile_grass_right', grass_tile('right'))
    sheet.add('tile_dirt', dirt_tile())
    sheet.add('tile_stone', stone_tile())
    sheet.add('tile_plank', plank_tile())
    sheet.add('tile_bridge', bridge_tile())
    sheet.add('tile_ladder', ladder_tile())
    sheet.add('tile_spikes', spikes_tile())
    sheet.add('lever_up', lever(False))
    sheet.add('lever_down', lever(True))
    sheet.add('crate', crate())
    sheet.add('crate_broken', crate_broken())
    sheet.add('chest_closed', chest(False))
    sheet.add('chest_open', chest(True))
    sheet.add('sign', sign())
    sheet.add('door_closed', door(False), pivot=(0.5, 0.5), new_row=True)
    sheet.add('door_open', door(True), pivot=(0.5, 0.5))
    sheet.add('gate', gate(), pivot=(0.5, 0.5))
    sheet.add('column', column(), pivot=(0.5, 0.5))
    sheet.add('campfire_unlit', campfire(None), pivot=standing_pivot(T, 24))
    for i in range(4):
        sheet.add('campfire_lit_%d' % i, campfire(i), pivot=standing_pivot(T, 24))
    sheet.add('dummy_idle', dummy(False), pivot=(0.5, 0.5))
    sheet.add('dummy_hit', dummy(True), pivot=(0.5, 0.5))
    for i in range(3):
        sheet.add('flag_%d' % i, flag(i), pivot=(0.5, 0.5))
    for i in range(4):
        sheet.add('portal_%d' % i, portal(i), pivot=(0.5, 0.5), new_row=(i == 0))
