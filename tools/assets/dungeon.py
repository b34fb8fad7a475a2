"""The dungeon: its 16x16 terrain tiles (first row, a grid for the Tiled tile set) and the
traps and props that live there: elevator, arrow trap, fire jet, axe, falling spikes, rock,
rat and torch.

Pivots are the centre of the object's body, as everywhere; the axe hangs from its pin, so its
pivot is the middle of its whole drawing and the hinge anchor sits at its top.
"""
import math

from palette import OUTLINE, MOSS, WOOD, STONE, STEEL, EMBER, YELLOW, BONE, PURPLE
from pixel import Canvas, hash01, mix, with_alpha

T = 16


# ----- terrain ---------------------------------------------------------------------------
def bricks(c, seed, base=STONE, dark=False, moss=False):
    """Courses of dressed stone, 4 pixels high, offset every other course; tiles seamlessly."""
    for y in range(T):
        course = y // 4
        shift = 4 if course % 2 else 0
        for x in range(T):
            n = hash01(x, y, seed)
            col = base[2] if not dark else base[1]
            if n > 0.85:
                col = base[3] if not dark else base[2]
            elif n < 0.08:
                col = base[1] if not dark else base[0]
            if y % 4 == 3 or (x + shift) % 8 == 7:
                col = base[0] if dark else base[1]
            elif y % 4 == 0 and not dark:
                col = mix(col, base[4], 0.4)
            c.put(x, y, col)
    if moss:
        for x in range(T):
            depth = int(hash01(x, 3, seed) * 4)
            for y in range(depth):
                c.put(x, y, MOSS[2] if y < depth - 1 else MOSS[1])


def brick_tile(seed=11, moss=False):
    c = Canvas(T, T)
    bricks(c, seed, moss=moss)
    return c


def back_wall_tile(seed=12):
    """The dark wall far behind the route: not solid, drawn behind everything."""
    c = Canvas(T, T)
    bricks(c, seed, base=PURPLE, dark=True)
    return c


def floor_tile(seed=13):
    """A walkway slab: a worn, lit top edge over bricks."""
    c = Canvas(T, T)
    bricks(c, seed)
    for x in range(T):
        c.put(x, 0, STONE[5] if hash01(x, 0, seed) > 0.3 else STONE[4])
        c.put(x, 1, STONE[4])
        c.put(x, 2, STONE[3])
        c.put(x, 3, STONE[1])
    return c


def barred_window_tile():
    """A barred opening with a glimpse of deep purple behind."""
    c = Canvas(T, T)
    bricks(c, 14)
    c.rect(3, 3, 10, 10, PURPLE[0])
    for y in range(3, 13):
        for x in range(3, 13):
            if hash01(x, y, 5) > 0.9:
                c.put(x, y, PURPLE[2])
    for x in (5, 8, 11):
        c.vline(x, 3, 12, STEEL[2])
        c.put(x, 3, STEEL[4])
    c.frame_rect(2, 2, 12, 12, STONE[1])
    return c


def chain_tile():
    """A hanging chain on the wall, for decoration."""
    c = bricks_canvas(15)
    for y in range(0, T, 4):
        c.frame_rect(7, y, 3, 4, STEEL[3])
        c.put(8, y + 1, STEEL[1])
        c.put(8, y + 2, STEEL[1])
    return c


def bricks_canvas(seed):
    c = Canvas(T, T)
    bricks(c, seed)
    return c


# ----- moving things ---------------------------------------------------------------------
def elevator_platform():
    """A 3-unit iron-bound wooden platform with glowing rune studs."""
    w, h = 3 * T, 8
    c = Canvas(w, h)
    c.rect(0, 1, w, h - 2, WOOD[2])
    for x in range(w):
        c.put(x, 1, WOOD[4])
        c.put(x, 2, WOOD[3])
        if x % 8 == 7:
            c.vline(x, 2, h - 3, WOOD[1])
    c.rect(0, h - 3, w, 2, STEEL[2])
    c.hline(0, w - 1, h - 3, STEEL[3])
    for x in (3, w // 2, w - 4):
        c.put(x, h - 3, EMBER[4])
        c.put(x, h - 2, EMBER[2])
    return c.outlined(OUTLINE)


# ----- traps ------------------------------------------------------------------------------
def arrow_trap(armed):
    """A carved stone face in the wall whose mouth shoots arrows; armed, its eyes glow."""
    c = Canvas(T, T)
    bricks(c, 16)
    c.rect(2, 2, 12, 12, STONE[3])
    c.frame_rect(2, 2, 12, 12, STONE[1])
    c.hline(3, 12, 3, STONE[5])
    eye = EMBER[4] if armed else STONE[1]
    for x in (5, 10):
        c.rect(x, 6, 2, 2, eye)
    if armed:
        c.put(5, 5, with_alpha(EMBER[3], 140))
        c.put(11, 5, with_alpha(EMBER[3], 140))
    c.rect(11, 10, 4, 2, OUTLINE)  # the mouth, on the side the trap faces
    c.put(14, 10, STEEL[3] if armed else OUTLINE)
    return c


def fire_nozzle():
    """An iron grate in the floor from which the fire leaps."""
    c = Canvas(T, 6)
    c.rect(0, 1, T, 4, STEEL[1])
    c.hline(0, T - 1, 1, STEEL[3])
    for x in range(2, T - 2, 3):
        c.vline(x, 2, 4, OUTLINE)
    c.hline(0, T - 1, 5, STONE[0])
    return c


def fire_jet(phase):
    """A column of flame, 1x2 units, flickering through three phases."""
    w, h = T, 2 * T
    c = Canvas(w, h)
    for y in range(h):
        t = y / float(h - 1)  # 0 top, 1 bottom
        half = 2 + t * 4.5 + math.sin(y * 0.7 + phase * 2.1) * 1.2
        cx = w / 2 + math.sin(y * 0.45 + phase * 1.7) * (1.5 * (1 - t))
        for x in range(w):
            d = abs(x + 0.5 - cx)
            if d > half:
                continue
            k = d / max(half, 0.1)
            if t < 0.15 and hash01(x, y, phase) > 0.5:
                continue
            col = EMBER[2]
            if k < 0.35:
                col = YELLOW[4] if t > 0.35 else EMBER[4]
            elif k < 0.7:
                col = EMBER[3]
            c.put(x, y, col)
    return c


def axe():
    """A great pendulum axe: a chain from its pin at the top down to a crescent blade."""
    w, h = 2 * T, 3 * T
    c = Canvas(w, h)
    cx = w // 2
    c.disc(cx, 2, 2, STEEL[2])
    c.put(cx, 2, OUTLINE)
    for y in range(5, 30, 3):
        c.frame_rect(cx - 1, y, 3, 3, STEEL[3])
    c.rect(cx - 1, 30, 3, 6, WOOD[2])
    # The crescent blade, lit along its edge.
    for y in range(30, h):
        for x in range(w):
            dx = x + 0.5 - cx
            dy = y + 0.5 - 36
            r = math.hypot(dx, dy * 1.1)
            if 6 <= r <= 14 and dy > -4:
                col = STEEL[3]
                if r > 12.5:
                    col = STEEL[5]
                elif r < 7.5:
                    col = STEEL[1]
                c.put(x, y, col)
    c.rect(cx - 1, 34, 3, 4, WOOD[3])
    return c.outlined(OUTLINE)


def ceiling_spikes():
    """A row of iron spikes hanging from a beam, points down, 2 units wide."""
    w, h = 2 * T, 12
    c = Canvas(w, h)
    c.rect(0, 0, w, 3, WOOD[2])
    c.hline(0, w - 1, 0, WOOD[4])
    for i in range(8):
        cx = i * 4 + 2
        for y in range(3, h):
            spread = int((h - y) / 5.0)
            for x in range(cx - spread, cx + spread + 1):
                col = STEEL[4] if x < cx else STEEL[2]
                if y > h - 4:
                    col = EMBER[3] if x < cx else EMBER[1]
                c.set(x, y, col)
    return c.outlined(OUTLINE)


def rock():
    """A jagged boulder."""
    c = Canvas(T, T)
    pts = [(3, 2), (10, 1), (14, 5), (15, 11), (11, 15), (4, 14), (1, 9)]
    c.polygon(pts, STONE[3])
    for y in range(T):
        for x in range(T):
            if c.opaque(x, y):
                n = hash01(x, y, 21)
                if x + y < 12:
                    c.put(x, y, STONE[4] if n > 0.3 else STONE[5])
                elif x + y > 20:
                    c.put(x, y, STONE[2])
                if n > 0.93:
                    c.put(x, y, STONE[1])
    return c.outlined(OUTLINE)


def rat(frame):
    """A grey dungeon rat, 16x10, facing right; frames 0 and 1 step, 2 sits."""
    c = Canvas(T, 10)
    body = STONE[3]
    belly = STONE[4]
    c.ellipse(7, 6, 5, 3, body)
    c.ellipse(7, 7, 4, 1, belly)
    c.disc(12, 5, 2, body)
    c.put(14, 5, BONE[3])       # the snout
    c.put(15, 6, BONE[2])
    c.put(12, 4, OUTLINE)       # the eye
    c.put(11, 2, BONE[2])       # the ear
    c.put(12, 2, BONE[3])
    for i in range(5):           # the tail
        c.put(1 - (i // 3), 6 - i // 2, BONE[2] if frame != 2 else BONE[1])
    feet = {0: (4, 10), 1: (6, 8), 2: (5, 9)}[frame]
    for fx in feet:
        c.put(fx, 9, STONE[1])
    return c.outlined(OUTLINE)


def torch(phase):
    """A wall torch, 8x16: a bracket and a flickering flame."""
    c = Canvas(8, T)
    c.rect(3, 9, 2, 6, WOOD[2])
    c.hline(2, 5, 9, STEEL[3])
    c.hline(2, 5, 14, STEEL[2])
    for y in range(1, 9):
        half = (y - 1) / 3.0 + math.sin(y + phase * 2) * 0.6
        for x in range(8):
            d = abs(x + 0.5 - (4 + math.sin(phase * 1.3 + y * 0.5) * 0.6))
            if d <= half:
                c.put(x, y, YELLOW[4] if d < half * 0.45 else EMBER[3])
    return c


def spear_pickup():
    """A spear lying on a stone pedestal, 2x1 units: a weapon waiting to be found."""
    w, h = 2 * T, T
    c = Canvas(w, h)
    c.rect(6, 11, w - 12, 5, STONE[3])
    c.hline(6, w - 7, 11, STONE[5])
    c.hline(6, w - 7, 15, STONE[1])
    c.hline(2, w - 8, 8, WOOD[3])
    c.hline(2, w - 8, 9, WOOD[2])
    tip = [(w - 8, 7), (w - 7, 7), (w - 6, 8), (w - 4, 8), (w - 6, 9), (w - 7, 10), (w - 8, 10)]
    c.polygon(tip, STEEL[4])
    c.put(w - 7, 8, STEEL[5])
    c.put(1, 8, STEEL[3])
    c.put(1, 9, STEEL[2])
    return c.outlined(OUTLINE)


def build(sheet):
    # First row: the terrain grid the map's tile set addresses (ids 1.. in this order).
    sheet.add('dungeon_brick', brick_tile(), new_row=True)
    sheet.add('dungeon_floor', floor_tile())
    sheet.add('dungeon_back', back_wall_tile())
    sheet.add('dungeon_brick_moss', brick_tile(17, moss=True))
    sheet.add('dungeon_window', barred_window_tile())
    sheet.add('dungeon_chain', chain_tile())
    # Props and traps.
    sheet.add('elevator_platform', elevator_platform(), new_row=True)
    sheet.add('arrow_trap_idle', arrow_trap(False))
    sheet.add('arrow_trap_armed', arrow_trap(True))
    sheet.add('fire_nozzle', fire_nozzle())
    sheet.add('rock', rock())
    for i in range(3):
        sheet.add('fire_jet_%d' % i, fire_jet(i), new_row=(i == 0))
    sheet.add('axe', axe(), pivot=(0.5, 0.5))
    sheet.add('spikes_ceiling', ceiling_spikes())
    for i in range(3):
        sheet.add('rat_%d' % i, rat(i), new_row=(i == 0))
    for i in range(3):
        sheet.add('torch_%d' % i, torch(i))
    sheet.add('spear_pickup', spear_pickup(), new_row=True)
