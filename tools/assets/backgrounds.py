"""Parallax backdrops (far sky and mountains, near forest and ruins) and the menu scene.

Each backdrop tiles horizontally: every ridge and tree repeats with the image width.
Gradients use ordered dithering between palette steps to keep the pixel-art look.
"""
import math

from palette import SKY, EMBER, MOSS, STONE, YELLOW, OUTLINE, WHITE
from pixel import Canvas, Rng, hash01, with_alpha, mix

BAYER4 = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]


def dither_pick(x, y, a, b, t):
    """a or b by ordered dithering: t=0 gives a, t=1 gives b."""
    return b if t * 16 > BAYER4[y % 4][x % 4] + 0.5 else a


def sky(c, stops, y0=0, y1=None):
    """Vertical dithered gradient; stops are (y, colour) pairs sorted by y."""
    y1 = c.h if y1 is None else y1
    for y in range(y0, y1):
        for i in range(len(stops) - 1):
            if stops[i][0] <= y < stops[i + 1][0] or i == len(stops) - 2:
                ya, ca = stops[i]
                yb, cb = stops[i + 1]
                break
        t = min(1.0, max(0.0, (y - ya) / float(max(1, yb - ya))))
        for x in range(c.w):
            c.put(x, y, dither_pick(x, y, ca, cb, t))


def ridge(width, base, waves, seed):
    """Periodic ridge heights: sum of sines with whole-number frequencies over the width."""
    rng = Rng(seed)
    phases = [rng.uniform(0, 2 * math.pi) for _ in waves]
    out = []
    for x in range(width):
        h = base
        for (freq, amp, sharp), ph in zip(waves, phases):
            s = math.sin(2 * math.pi * freq * x / width + ph)
            if sharp:
                s = 1 - 2 * abs(s)  # folded sine: pointed peaks
            h += amp * s
        out.append(h)
    return out


def fill_ridge(c, heights, colour, rim=None, rim_side=1, snow=None):
    w = c.w
    for x in range(w):
        top = int(round(heights[x]))
        for y in range(max(0, top), c.h):
            c.put(x, y, colour)
        if rim is not None:
            # Light the slopes that face the sun.
            slope = heights[(x + rim_side) % w] - heights[x]
            if slope > 0.25:
                c.put(x, top, rim)
                if slope > 0.9:
                    c.put(x, top + 1, rim)
        if snow is not None:
            peak = min(heights)
            if heights[x] < peak + 5:
                c.put(x, top, snow)


def sun(c, cx, cy, r):
    """Banded ember sun cut by horizontal slits, in the old sunset style."""
    for y in range(int(cy - r - 6), int(cy + r + 7)):
        for x in range(int(cx - r - 6), int(cx + r + 7)):
            d = math.hypot(x - cx, y - cy)
            if d <= r:
                t = (y - (cy - r)) / (2.0 * r)
                col = EMBER[5] if t < 0.25 else (EMBER[4] if t < 0.55 else EMBER[3])
                # Slits widen toward the bottom of the disc.
                k = y - (cy - r * 0.1)
                if k > 0 and (k % 7) < 1 + k / 14.0:
                    continue
                c.put(x, y, col)
            elif d <= r + 5:
                c.set(x, y, with_alpha(EMBER[4], int(70 * (1 - (d - r) / 5.0))))


def cloud_streaks(c, y, x0, length, colour, light, seed):
    """A long dusk cloud bank: stacked rounded strips, lit along the top, wrapping at the edge."""
    rng = Rng(seed)
    w = c.w
    shape = Canvas(w, c.h)
    parts = [(x0, y, length, 3)]
    for _ in range(3):
        px = x0 + rng.int(0, length // 2)
        parts.append((px, y + rng.int(-4, 1), rng.int(length // 4, length // 2), rng.int(2, 4)))
    for px, py, ln, th in parts:
        for i in range(ln):
            # Rounded ends: thinner near both tips.
            edge = min(i, ln - 1 - i)
            t = min(th, 1 + edge // 3)
            for k in range(t):
                shape.put((px + i) % w, py - k + th // 2, colour)
    for yy in range(c.h):
        for xx in range(w):
            if shape.get(xx, yy) is None:
                continue
            above = shape.get(xx, yy - 1)
            below = shape.get(xx, yy + 1)
            col = light if above is None else colour
            if below is None and above is not None:
                col = mix(colour, SKY[1], 0.3)
            c.put(xx, yy, col)


def far_layer():
    w, h = 480, 270
    c = Canvas(w, h)
    sky(c, [(0, SKY[0]), (50, SKY[1]), (95, SKY[2]), (130, SKY[3]), (160, SKY[4]), (185, SKY[5]),
            (205, SKY[6]), (222, SKY[7]), (236, SKY[8]), (270, SKY[8])])
    # Stars high up.
    for i in range(70):
        x = int(hash01(i, 1, 5) * w)
        y = int(hash01(i, 2, 5) * 90)
        c.put(x, y, mix(SKY[2], WHITE, 0.35 + 0.5 * hash01(i, 3, 5)))
    sun(c, 330, 196, 30)
    cloud_streaks(c, 150, 250, 110, SKY[4], SKY[6], 3)
    cloud_streaks(c, 176, 40, 90, SKY[5], SKY[7], 4)
    cloud_streaks(c, 120, 390, 120, SKY[3], SKY[5], 6)
    cloud_streaks(c, 198, 300, 80, SKY[6], SKY[8], 7)
    far = ridge(w, 205, [(2, 14, False), (5, 9, True), (11, 4, True), (23, 1.5, False)], 11)
    fill_ridge(c, far, mix(SKY[4], SKY[3], 0.5), rim=SKY[6], rim_side=1)
    mid = ridge(w, 228, [(3, 12, False), (7, 8, True), (13, 3, True)], 12)
    fill_ridge(c, mid, SKY[3], rim=SKY[5], rim_side=1)
    low = ridge(w, 250, [(4, 6, False), (9, 4, False), (19, 2, True)], 13)
    fill_ridge(c, low, SKY[2], rim=SKY[4], rim_side=1)
    return c


def pine(c, x, base, height, colour, rim=None):
    """A layered pine silhouette; x may be near the edges, it wraps around."""
    w = c.w
    half = height * 0.28
    for y in range(int(base - height), base + 1):
        t = (y - (base - height)) / float(height)  # 0 at the tip
        tier = (t * 4) % 1.0
        width = half * (0.25 + 0.75 * t) * (0.55 + 0.45 * tier)
        for dx in range(-int(width), int(width) + 1):
            c.put((x + dx) % w, y, colour)
        if rim is not None and t > 0.08 and tier > 0.6:
            c.put((x + int(width)) % w, y, rim)
    c.vline(x % w, base - 2, base + 4, colour)


def tower(c, x, base, tw, th, broken, colour, light, window):
    """A ruined tower: crenellated or jagged top, slit windows glowing faintly."""
    w = c.w
    top = base - th
    for y in range(top, c.h):
        for dx in range(tw):
            cut = 0
            if broken:
                cut = int(abs(math.sin(dx * 1.7)) * 6 + (dx * 5 // tw))
            if y >= top + cut:
                c.put((x + dx) % w, y, colour)
    if not broken:
        for dx in range(-1, tw + 1):
            c.put((x + dx) % w, top + 3, colour)
            c.put((x + dx) % w, top + 4, colour)
        for dx in range(0, tw, 4):
            for k in range(2):
                for yy in range(top - 3, top):
                    c.put((x + dx + k) % w, yy, colour)
    for dx in range(tw):
        c.put((x + tw - 1) % w, top + 6 + dx % 3, light)  # sunlit edge
    for y in range(top + 6, c.h):
        c.put((x + tw - 1) % w, y, light)
    for i, wy in enumerate(range(top + 12, base - 6, 16)):
        wx = x + tw // 2 - 1 + (i % 2) * 2 - 1
        for yy in range(wy, wy + 5):
            c.put(wx % w, yy, window)
            c.put((wx + 1) % w, yy, window)


def near_layer():
    w, h = 480, 270
    c = Canvas(w, h)
    back = mix(SKY[2], MOSS[0], 0.45)
    back_rim = mix(SKY[5], MOSS[1], 0.3)
    hills = ridge(w, 230, [(2, 8, False), (5, 5, False), (12, 2, False)], 21)
    fill_ridge(c, hills, back)
    rng = Rng(77)
    # Back row of pines on the hills.
    for i in range(34):
        x = int(i * w / 34 + rng.int(-4, 4))
        base = int(hills[x % w]) + 4
        pine(c, x, base, rng.int(16, 30), back, back_rim)
    # Ruins.
    stone = mix(STONE[1], SKY[2], 0.4)
    tower(c, 96, 238, 18, 76, False, stone, mix(SKY[6], stone, 0.4), mix(EMBER[1], stone, 0.4))
    tower(c, 122, 240, 12, 40, True, stone, mix(SKY[6], stone, 0.4), stone)
    tower(c, 352, 240, 14, 56, True, stone, mix(SKY[6], stone, 0.4), mix(EMBER[1], stone, 0.5))
    # A broken wall between the first towers.
    for x in range(110, 128):
        for y in range(226 + int(abs(math.sin(x)) * 4), h):
            c.put(x, y, stone)
    # Front row: darkest pines and ground.
    front = MOSS[0]
    rim = mix(EMBER[1], MOSS[0], 0.35)
    ground = ridge(w, 256, [(3, 4, False), (8, 2, False)], 22)
    fill_ridge(c, ground, front)
    for i in range(22):
        x = int(i * w / 22 + rng.int(-6, 6))
        base = int(ground[x % w]) + 4
        pine(c, x, base, rng.int(26, 48), front, None)
    # Fireflies / drifting embers.
    for i in range(26):
        x = int(hash01(i, 7, 9) * w)
        y = 200 + int(hash01(i, 8, 9) * 65)
        if c.get(x, y) is not None:
            c.put(x, y, EMBER[4] if i % 3 else YELLOW[4])
    return c


def menu_scene():
    """A castle on a hill at dusk, 320x180."""
    w, h = 320, 180
    c = Canvas(w, h)
    sky(c, [(0, SKY[0]), (30, SKY[1]), (60, SKY[2]), (85, SKY[3]), (105, SKY[4]), (120, SKY[5]),
            (133, SKY[6]), (143, SKY[7]), (152, SKY[8]), (180, SKY[9])])
    for i in range(60):
        x = int(hash01(i, 1, 8) * w)
        y = int(hash01(i, 2, 8) * 70)
        c.put(x, y, mix(SKY[2], WHITE, 0.3 + 0.6 * hash01(i, 3, 8)))
    sun(c, 92, 140, 22)
    cloud_streaks(c, 100, 20, 90, SKY[4], SKY[6], 31)
    cloud_streaks(c, 122, 170, 120, SKY[5], SKY[7], 32)
    mtn = ridge(w, 150, [(2, 8, False), (5, 6, True), (11, 2, True)], 33)
    fill_ridge(c, mtn, SKY[3], rim=SKY[5], rim_side=-1)
    # The hill rising to the right.
    hill_col = mix(SKY[2], MOSS[0], 0.5)
    hill = []
    for x in range(w):
        d = (x - 215) / 95.0
        hill.append(118 + 44 * d * d + 2 * math.sin(x * 0.21))
    fill_ridge(c, hill, hill_col, rim=mix(SKY[6], hill_col, 0.4), rim_side=-1)
    castle(c, 215, int(hill[215]) + 1)
    # Winding lit path up the hill.
    for i in range(70):
        t = i / 70.0
        x = int(160 + t * 50 + math.sin(t * 9) * 8)
        y = int(178 - t * 56)
        if c.get(x, y) == hill_col:
            c.put(x, y, mix(hill_col, EMBER[1], 0.5))
    # Foreground pines framing the picture.
    for x, base, hgt in ((6, 182, 70), (26, 184, 52), (302, 182, 76), (284, 186, 48), (140, 186, 30)):
        pine(c, x, base, hgt, MOSS[0], mix(EMBER[1], MOSS[0], 0.4))
    return c


def castle(c, cx, ground):
    """Silhouetted keep with towers, lit windows and a banner."""
    body = mix(STONE[1], SKY[2], 0.3)
    light = mix(SKY[6], body, 0.45)
    win = EMBER[3]

    def block(x0, y0, x1, y1, crenel=True):
        for y in range(y0, ground + 6):
            for x in range(x0, x1 + 1):
                c.put(x, y, body)
        c.vline(x0, y0, ground + 4, light)  # the sun is to the left
        if crenel:
            for x in range(x0, x1 + 1, 3):
                c.put(x, y0 - 1, body)
                c.put(x, y0 - 2, body)

    def roof(x0, x1, y0, height):
        mid = (x0 + x1) / 2.0
        for y in range(y0 - height, y0):
            half = (y - (y0 - height)) / float(height) * (x1 - x0) / 2.0 + 0.5
            for x in range(int(mid - half), int(mid + half) + 1):
                c.put(x, y, mix(EMBER[0], body, 0.5))
            c.put(int(mid - half), y, mix(EMBER[1], body, 0.3))

    block(cx - 30, ground - 22, cx + 30, ground)         # curtain wall
    block(cx - 12, ground - 44, cx + 12, ground)         # keep
    block(cx - 36, ground - 38, cx - 26, ground, False)  # left tower
    roof(cx - 38, cx - 24, ground - 38, 14)
    block(cx + 26, ground - 34, cx + 36, ground, False)  # right tower
    roof(cx + 24, cx + 38, ground - 34, 13)
    block(cx - 4, ground - 58, cx + 4, ground - 44, False)  # keep turret
    roof(cx - 6, cx + 6, ground - 58, 12)
    # Banner on the turret.
    c.vline(cx, ground - 82, ground - 70, STONE[3])
    for i in range(7):
        c.put(cx + 1 + i, ground - 81 + (i // 3), EMBER[2])
        c.put(cx + 1 + i, ground - 80 + (i // 3), EMBER[2])
        c.put(cx + 1 + i, ground - 79 + (i // 3), EMBER[1])
    # Gate and windows.
    for y in range(ground - 10, ground + 1):
        for x in range(cx - 4, cx + 5):
            if (x - cx) ** 2 + (y - (ground - 6)) ** 2 <= 20 or y > ground - 6:
                c.put(x, y, mix(EMBER[1], OUTLINE, 0.4))
    for (x, y) in ((cx - 7, ground - 36), (cx + 6, ground - 36), (cx - 1, ground - 30),
                   (cx - 32, ground - 28), (cx + 31, ground - 24), (cx - 20, ground - 14),
                   (cx + 18, ground - 14), (cx + 1, ground - 52)):
        c.put(x, y, win)
        c.put(x, y + 1, win)
        c.put(x + 1, y, YELLOW[4])
        c.put(x + 1, y + 1, win)


def build_far(sheet):
    sheet.add('background_far', far_layer(), pivot=(0.5, 0.5), tileX=True)


def build_near(sheet):
    sheet.add('background_near', near_layer(), pivot=(0.5, 0.5), tileX=True)


def build_menu(sheet):
    sheet.add('background_menu', menu_scene(), pivot=(0.5, 0.5))
