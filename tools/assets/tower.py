"""The tower: its 16x16 terrain tiles (first row, a grid for the Tiled tile set), the Ashen
Warden who waits at its top, and the great ember beacon on its roof.

The tower is built of pale, wind-scoured stone with a cold blue cast, unlike the dungeon's warm
grey; its windows show the night sky turning to dawn. The Warden is a goblin grown tall and
grey with ash, eyes like banked coals; drawn at one and a half times a goblin's size.
"""
import math

from palette import OUTLINE, STEEL, STONE, EMBER, YELLOW, BLUE, SKY, GOBLIN, WOOD, BONE, PURPLE, RED
from pixel import Canvas, hash01, mix
import dungeon
import enemies

T = 16

# A cold stone ramp, dark -> light, mixed from the palette's stone and steel.
TOWER_STONE = [mix(STONE[i], STEEL[min(i, 5)], 0.45) for i in range(7)]


def brick_tile(seed=31):
    c = Canvas(T, T)
    dungeon.bricks(c, seed, base=TOWER_STONE)
    return c


def floor_tile(seed=33):
    """A walkway slab with a lit, chipped top edge."""
    c = brick_tile(seed)
    for x in range(T):
        c.put(x, 0, TOWER_STONE[6] if hash01(x, 0, seed) > 0.35 else TOWER_STONE[5])
        c.put(x, 1, TOWER_STONE[5])
        c.put(x, 2, TOWER_STONE[3])
        c.put(x, 3, TOWER_STONE[1])
    return c


def back_wall_tile(seed=32):
    """The inner wall far behind the route, in the shade."""
    c = Canvas(T, T)
    dungeon.bricks(c, seed, base=[mix(p, BLUE[0], 0.35) for p in PURPLE] + [PURPLE[4], PURPLE[4]], dark=True)
    return c


def window_tile(seed=34):
    """An arched slit with the sky behind: deep night at the top, the dawn's glow low down."""
    c = back_wall_tile(seed)
    for y in range(2, 15):
        for x in range(5, 11):
            arch = y < 5 and abs(x - 7.5) > (y - 1) * 1.1
            if arch:
                continue
            t = (y - 2) / 12.0
            col = SKY[int(1 + t * 7)]
            if hash01(x, y, seed) > 0.93 and t < 0.5:
                col = YELLOW[5]
            c.put(x, y, col)
    for y in range(2, 15):
        c.put(4, y, TOWER_STONE[4])
        c.put(11, y, TOWER_STONE[2])
    c.hline(4, 11, 15, TOWER_STONE[5])
    return c


def banner_tile():
    """A torn ember-red banner hanging on the back wall."""
    c = back_wall_tile(35)
    c.hline(3, 12, 1, WOOD[3])
    for y in range(2, 15):
        for x in range(4, 12):
            ragged = y > 11 and hash01(x, y, 9) > 0.55
            if ragged:
                continue
            col = RED[2] if (x + y) % 5 else RED[1]
            if x in (7, 8) and 4 <= y <= 9:
                col = EMBER[3] if y % 2 else YELLOW[3]  # the ember stitched on it
            c.put(x, y, col)
    return c


# ----- the Warden ------------------------------------------------------------------------
def ash(colour):
    """Goblin greens go to ash greys, its tunic to soot purple, its yellow eyes to live coals."""
    r, g, b, a = colour
    for i, shade in enumerate(GOBLIN):
        if colour[:3] == shade[:3]:
            return TOWER_STONE[min(6, i + 1)][:3] + (a,)
    for i, shade in enumerate(WOOD):
        if colour[:3] == shade[:3]:
            return PURPLE[min(4, i)][:3] + (a,)
    for shade, coal in ((YELLOW[4], EMBER[3]), (YELLOW[5], YELLOW[4])):
        if colour[:3] == shade[:3]:
            return coal[:3] + (a,)
    for i, shade in enumerate(BONE):
        if colour[:3] == shade[:3]:
            return mix(shade, EMBER[1], 0.3)[:3] + (a,)
    return colour


def crown(c, scale):
    """A ring of black iron spikes on the Warden's head."""
    top = None
    for y in range(c.h):
        if any(c.opaque(x, y) for x in range(c.w)):
            top = y
            break
    if top is None:
        return c
    xs = [x for x in range(c.w) if c.opaque(x, top + scale)]
    if not xs:
        return c
    left, right = min(xs), max(xs)
    for i, x in enumerate(range(left + scale, right - scale + 1, 2 * scale)):
        height = 3 * scale if i % 2 == 0 else 2 * scale
        for dy in range(height):
            for dx in range(scale):
                c.put(x + dx, top - dy + scale, STEEL[0] if dy < height - scale else EMBER[2])
    return c


def warden_frames():
    """The goblin's poses, grown tall and grey; 72x72 with the body's centre as the pivot."""
    frames = {}
    for anim, pics in enemies.goblin_frames().items():
        frames[anim] = [crown(pic.map_colours(ash).scaled(3), 3) for pic in pics]
    return frames


def shrink(c):
    """Halves a canvas made at three times, so one and a half times the goblin remain."""
    out = Canvas(c.w // 2, c.h // 2)
    for y in range(out.h):
        for x in range(out.w):
            out.put(x, y, c.get(x * 2, y * 2))
    return out


# ----- the beacon ------------------------------------------------------------------------
def beacon(phase):
    """The great ember on the tower's roof, 32x32: an iron brazier; phase None is cold ash."""
    c = Canvas(32, 32)
    # The bowl and its three legs.
    for y in range(18, 24):
        half = 12 - (y - 18)
        c.hline(16 - half, 16 + half - 1, y, STEEL[2] if y > 18 else STEEL[4])
    c.hline(4, 27, 17, STEEL[1])
    for x0, x1 in ((9, 6), (16, 16), (23, 26)):
        c.line(x0, 24, x1, 31, STEEL[1], 2)
    if phase is None:
        for x in range(7, 25):
            c.put(x, 16, STONE[3] if hash01(x, 16, 3) > 0.4 else STONE[2])
        return c.outlined(OUTLINE)
    for y in range(0, 17):
        rise = (16 - y) / 16.0
        half = 10 * (1 - rise) ** 0.8 + math.sin(y * 0.9 + phase * 2.1) * 1.5
        centre = 16 + math.sin(phase * 1.7 + y * 0.4) * 2 * rise
        for x in range(32):
            d = abs(x + 0.5 - centre)
            if d <= half:
                col = YELLOW[5] if d < half * 0.3 else (YELLOW[4] if d < half * 0.6 else EMBER[3])
                if rise > 0.7 and d > half * 0.5:
                    col = EMBER[2]
                c.put(x, y, col)
    return c.outlined(OUTLINE)


def build(sheet):
    # First row: the terrain grid the map's tile set addresses (ids 1.. in this order).
    sheet.add('tower_brick', brick_tile(), new_row=True)
    sheet.add('tower_floor', floor_tile())
    sheet.add('tower_back', back_wall_tile())
    sheet.add('tower_window', window_tile())
    sheet.add('tower_banner', banner_tile())
    frames = warden_frames()
    for anim in ('idle', 'walk', 'attack', 'hurt', 'death'):
        for i, f in enumerate(frames[anim]):
            sheet.add('warden_%s_%d' % (anim, i), shrink(f), new_row=(i == 0))
    sheet.add('beacon_cold', beacon(None), new_row=True)
    for i in range(4):
        sheet.add('beacon_%d' % i, beacon(i))
