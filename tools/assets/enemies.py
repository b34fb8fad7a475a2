"""Foes: the cinder goblin (walker), the thorn scout (patroller), the ember bat (flyer), the stone spitter (turret),
its glowing shot and the knight's arrow. All face right.

A goblin's or a scout's position is its collider's centre; the collider reaches half a unit
below it. Their frames are pivoted so the soles (the lower edge of frame row SOLE - 1) sit
exactly there, in every pose: placed with its collider on a floor, a walker is drawn standing on
it. Nothing of theirs is drawn below the soles: the club rests on the ground at most. The stone
spitter's plinth likewise stands on the bottom of its collider.
"""
import math

from figure import Figure, limb, point_along, swoosh
from palette import (GOBLIN, WOOD, STONE, BONE, YELLOW, EMBER, PURPLE, RED, STEEL, WHITE,
                     OUTLINE, MOSS)
from pixel import Canvas, with_alpha

W = H = 48
CX = 24
PPU = 16
SOLE = 38                 # frame row just under the feet, in every goblin and scout pose
COLLIDER_BELOW = 0.5      # how far under a walker's position its collider's bottom lies
WALKER_PIVOT = (0.5, (SOLE - COLLIDER_BELOW * PPU) / H)
TURRET_SIZE = 32
TURRET_FOOT = 26          # the plinth's lowest row, outline included
TURRET_BELOW = 0.45       # half the spitter's collider
TURRET_PIVOT = (0.5, (TURRET_FOOT + 1 - TURRET_BELOW * PPU) / TURRET_SIZE)

GOB_HEAD = [
    "....mmmm....",
    "..mMMmmmmn..",
    ".nnnnnnnnnn.",
    "eee.gGGGGGg.",
    ".eeegGGGyYGg",
    "..eegGGGGGGG",
    "....gGGkwkGg",
    "....ggGGGGg.",
    ".....gggg...",
]
GOB_HEAD_PAL = {'m': STONE[4], 'M': STONE[5], 'n': STONE[3], 'e': GOBLIN[3], 'g': GOBLIN[2],
                'G': GOBLIN[3], 'y': YELLOW[4], 'Y': YELLOW[5], 'k': GOBLIN[0], 'w': BONE[4]}
GOB_HURT_EYES = {'y': GOBLIN[1], 'Y': GOBLIN[1]}

GOB_TUNIC = [
    ".ttTTt.",
    "ttTTTTt",
    "tTTTTTt",
    "ttTTTTt",
    "rrrrrRr",
    "tTtTTtT",
    "t.t.T.t",
]
GOB_TUNIC_PAL = {'t': WOOD[2], 'T': WOOD[3], 'r': BONE[1], 'R': BONE[3]}
GOB_FOOT = ["gg..", "GGGG"]


class GoblinPose:
    def __init__(self, **kw):
        self.hip = (CX, 29)
        self.sh = (CX + 1, 22)
        self.head = None
        self.back_foot = (CX - 2, 34)
        self.front_foot = (CX + 2, 34)
        self.back_knee = None
        self.front_knee = None
        self.front_hand = (CX + 4, 29)
        self.front_elbow = None
        self.back_hand = (CX - 3, 29)
        self.back_elbow = None
        self.club = 70           # club angle in degrees (0 = right, 90 = down)
        self.hurt = False
        self.__dict__.update(kw)


def goblin(p, effects=None):
    fig = Figure(W, H)
    sx, sy = p.sh
    hx, hy = p.hip
    # Far arm and leg in the darker greens.
    c = fig.layer()
    limb(c, [(sx - 2, sy + 2), p.back_elbow or mid(sx - 2, sy + 2, *p.back_hand), p.back_hand],
         GOBLIN[1], 2)
    c.rect(p.back_hand[0] - 1, p.back_hand[1] - 1, 2, 2, GOBLIN[2])
    leg(c, (hx - 2, hy + 1), p.back_knee, p.back_foot, GOBLIN[1], GOBLIN[2])
    fig.add(c)
    c = fig.layer()
    c.stamp(sx - 4, sy, GOB_TUNIC, GOB_TUNIC_PAL)
    fig.add(c)
    c = fig.layer()
    leg(c, (hx + 1, hy + 1), p.front_knee, p.front_foot, GOBLIN[2], GOBLIN[3])
    fig.add(c, seam=GOBLIN[0])
    c = fig.layer()
    pal = dict(GOB_HEAD_PAL)
    if p.hurt:
        pal.update(GOB_HURT_EYES)
    head = p.head or (sx - 6, sy - 8)
    c.stamp(head[0], head[1], GOB_HEAD, pal)
    fig.add(c)
    # Near arm and the club on top.
    c = fig.layer()
    shoulder = (sx + 1, sy + 2)
    limb(c, [shoulder, p.front_elbow or mid(shoulder[0], shoulder[1], *p.front_hand), p.front_hand],
         GOBLIN[3], 2)
    fig.add(c, seam=GOBLIN[0])
    if p.club is not None:
        fig.add(club_above_ground(fig, p.front_hand, p.club))
    c = fig.layer()
    c.rect(p.front_hand[0] - 1, p.front_hand[1] - 1, 2, 2, GOBLIN[4])
    fig.add(c)
    out = fig.finish()
    if effects:
        effects(out)
    return out


def mid(x0, y0, x1, y1):
    return ((x0 + x1) / 2.0, (y0 + y1) / 2.0)


def leg(c, hip, knee, foot, colour, foot_colour):
    limb(c, [hip] + ([knee] if knee else []) + [foot], colour, 2)
    c.stamp(foot[0] - 1, foot[1] + 1, GOB_FOOT, {'g': colour, 'G': foot_colour})


def club_above_ground(fig, hand, angle):
    """The club's layer, turned up from `angle` as far as needed that its tip, outline and all,
    stays above the soles: a club hanging low rests on the ground instead of sinking into it."""
    while True:
        c = fig.layer()
        club(c, hand, angle)
        _, y, _, h = c.bbox()
        if y + h + 1 <= SOLE or angle <= 0:
            return c
        angle -= 5


def club(c, hand, angle):
    """A knotted club: thin grip at the hand swelling to a nail-studded head."""
    grip_end = point_along(hand, angle + 180, 2)
    neck = point_along(hand, angle, 4)
    tip = point_along(hand, angle, 10)
    c.line(grip_end[0], grip_end[1], neck[0], neck[1], WOOD[2], 2)
    c.line(neck[0], neck[1], tip[0], tip[1], WOOD[3], 3)
    light = point_along(point_along(hand, angle, 6), angle - 90, 1)
    c.line(light[0], light[1], tip[0], tip[1], WOOD[4])
    for d, side in ((6, 90), (8, -90), (10, 90)):
        n = point_along(point_along(hand, angle, d), angle + side, 2)
        c.set(round(n[0]), round(n[1]), STONE[5])


def goblin_frames(armed=True):
    """The goblin's animations; unarmed (for the thorn scout) it carries no club."""
    def draw(p, effects=None):
        if not armed:
            p.club = None
        return goblin(p, effects)

    frames = {}
    frames['idle'] = []
    for i in range(4):
        b = 1 if i in (1, 2) else 0
        p = GoblinPose(sh=(CX + 1, 22 + b), front_hand=(CX + 4, 29 + b), back_hand=(CX - 3, 29 + b),
                       club=70 - b * 6)
        frames['idle'].append(draw(p))
    frames['walk'] = []
    n = 4
    for i in range(n):
        ph = 2 * math.pi * i / n
        bob = 0 if i % 2 == 0 else -1
        p = GoblinPose(sh=(CX + 2, 22 + bob), hip=(CX, 29 + bob))
        p.front_foot = (CX + 1 + round(3 * math.cos(ph)), 34 - max(0, round(-2 * math.sin(ph))))
        p.back_foot = (CX - 1 + round(3 * math.cos(ph + math.pi)),
                       34 - max(0, round(-2 * math.sin(ph + math.pi))))
        swing = round(2 * math.cos(ph))
        p.front_hand = (CX + 5 - swing, 28 + bob)
        p.back_hand = (CX - 3 + swing, 29 + bob)
        p.club = 60 + swing * 8
        frames['walk'].append(draw(p))
    frames['attack'] = []
    # Wind-up: club high behind the head.
    p = GoblinPose(sh=(CX, 22), head=(CX - 7, 13), front_hand=(CX, 17), front_elbow=(CX + 2, 20),
                   back_hand=(CX - 4, 27), club=-120, back_foot=(CX - 3, 34))
    frames['attack'].append(draw(p))
    # Smash forward.
    p = GoblinPose(sh=(CX + 3, 23), head=(CX - 2, 15), front_hand=(CX + 8, 22),
                   front_elbow=(CX + 6, 22), back_hand=(CX - 3, 27), club=-20,
                   front_foot=(CX + 4, 34), back_foot=(CX - 3, 34))
    frames['attack'].append(draw(p, lambda c: swoosh(
        c, (CX + 3, 24), 10, 16, -130, -20, with_alpha(GOBLIN[3], 110),
        with_alpha(GOBLIN[4], 190), with_alpha(BONE[4], 230))))
    # Impact low in front.
    p = GoblinPose(sh=(CX + 4, 24), hip=(CX + 1, 29), head=(CX - 1, 16), front_hand=(CX + 9, 28),
                   front_elbow=(CX + 7, 26), back_hand=(CX - 2, 28), club=40,
                   front_foot=(CX + 5, 34), back_foot=(CX - 3, 34))
    frames['attack'].append(draw(p, lambda c: swoosh(
        c, (CX + 3, 24), 10, 16, -100, 40, with_alpha(GOBLIN[3], 90),
        with_alpha(GOBLIN[4], 170), with_alpha(BONE[4], 220))))
    # Recover.
    p = GoblinPose(sh=(CX + 2, 22), front_hand=(CX + 6, 29), back_hand=(CX - 3, 29), club=75)
    frames['attack'].append(draw(p))
    # Hurt: knocked back, eyes squeezed shut.
    hurt = GoblinPose(sh=(CX - 1, 22), head=(CX - 8, 14), front_hand=(CX + 3, 25),
                      back_hand=(CX - 6, 24), club=20, hurt=True, back_foot=(CX - 3, 34),
                      front_foot=(CX + 3, 34))
    frames['hurt'] = [draw(hurt)]
    frames['death'] = [draw(hurt)]
    # To the knees, then face-down.
    p = GoblinPose(sh=(CX + 1, 26), hip=(CX - 1, 32), front_knee=(CX + 3, 34),
                   front_foot=(CX + 3, 34), back_knee=(CX - 1, 35), back_foot=(CX - 5, 34),
                   front_hand=(CX + 5, 33), back_hand=(CX - 3, 32), club=10, hurt=True)
    frames['death'].append(draw(p))
    p = GoblinPose(sh=(CX + 3, 28), head=(CX + 1, 22), hip=(CX - 2, 32), front_knee=(CX + 2, 34),
                   front_foot=(CX + 2, 34), back_knee=(CX - 2, 35), back_foot=(CX - 6, 34),
                   front_hand=(CX + 8, 34), back_hand=(CX - 1, 33), club=0, hurt=True)
    frames['death'].append(draw(p))
    flat = draw(GoblinPose(club=None, hurt=True, front_hand=(CX + 2, 29))).rotated90(clockwise=True)
    out = Canvas(W, H)
    x, y, w, h = flat.bbox()
    out.blit(flat.crop(x, y, w, h), CX - w // 2, 37 - h + 1)
    if armed:  # the dropped club lies beside him
        clb = Canvas(W, H)
        club(clb, (CX - 12, SOLE - 4), 0)
        out.blit(clb.outlined(OUTLINE), 0, 0)
    frames['death'].append(out)
    return frames


# ----- thorn scout: a goblin of the deep forest in a moss hood, bramble on its back -------

SCOUT_COLOURS = {}
for _src, _dst in ((GOBLIN[0], MOSS[0]), (GOBLIN[1], WOOD[1]), (GOBLIN[2], WOOD[2]), (GOBLIN[3], WOOD[3]),
                   (GOBLIN[4], WOOD[4]), (STONE[3], MOSS[2]), (STONE[4], MOSS[3]), (STONE[5], MOSS[4]),
                   (WOOD[2], MOSS[2]), (WOOD[3], MOSS[3])):
    SCOUT_COLOURS.setdefault(_src[:3], _dst[:3])


def recoloured(canvas, colours):
    out = Canvas(canvas.w, canvas.h)
    for i, c in enumerate(canvas.px):
        if c is not None and c[:3] in colours:
            c = colours[c[:3]] + (c[3],)
        out.px[i] = c
    return out


def thorns(canvas):
    """Bramble spikes along the scout's back: the opaque pixel furthest left on a few rows."""
    for y in range(22, 31, 3):
        row = [x for x in range(canvas.w) if canvas.get(x, y) is not None and canvas.get(x, y)[3] > 0]
        if not row:
            continue
        x = row[0]
        canvas.put(x - 1, y, BONE[3])
        canvas.put(x - 2, y - 1, BONE[4])
        canvas.put(x - 1, y + 1, WOOD[1])


def scout_frames():
    frames = {}
    for anim, pics in goblin_frames(armed=False).items():
        if anim == 'attack':
            continue  # the scout never swings; its thorns hurt
        frames[anim] = []
        for k, pic in enumerate(pics):
            pic = recoloured(pic, SCOUT_COLOURS)
            if anim != 'death' or k < 2:
                thorns(pic)
            frames[anim].append(pic)
    return frames


# ----- ember bat --------------------------------------------------------------------
def bat(wing, dead=False, drop=0):
    """wing: tip height relative to the body (negative = raised)."""
    w, h = 28, 18
    fig = Figure(w, h)
    bx, by = 14, 8 + drop
    c = fig.layer()
    for side in (-1, 1):
        tip = (bx + side * 11, by + wing)
        elbow = (bx + side * 6, by + wing * 0.6 - 1)
        pts = [(bx + side * 1.5, by - 1), elbow, tip,
               (bx + side * 8.5, by + wing * 0.7 + 2.5), (bx + side * 6, by + wing * 0.4 + 1.5),
               (bx + side * 4, by + wing * 0.3 + 3), (bx + side * 1.5, by + 2)]
        c.polygon(pts, PURPLE[4] if side > 0 else PURPLE[3])
        c.line(bx + side * 2, by - 1, elbow[0], elbow[1], PURPLE[2])
        c.line(elbow[0], elbow[1], tip[0], tip[1], PURPLE[2])
        c.line(elbow[0], elbow[1], bx + side * 6, by + wing * 0.4 + 1.5, PURPLE[2])
    fig.add(c)
    c = fig.layer()
    c.ellipse(bx, by + 1, 2.6, 3.2, PURPLE[3])
    c.set(bx - 1, by - 1, PURPLE[4])
    c.hline(bx - 1, bx + 1, by + 3, EMBER[1])  # belly lit by its own ember glow
    # Ears and the glowing eyes, looking ahead (right).
    c.set(bx - 2, by - 3, PURPLE[3])
    c.set(bx + 1, by - 3, PURPLE[3])
    c.set(bx + 2, by - 3, PURPLE[3])
    if dead:
        c.set(bx, by, EMBER[0])
        c.set(bx + 2, by, EMBER[0])
    else:
        c.set(bx, by, EMBER[4])
        c.set(bx + 2, by, EMBER[5])
    c.set(bx + 1, by + 2, WHITE)
    fig.add(c)
    return fig.finish()


def bat_frames():
    fly = [bat(-6), bat(-1), bat(4), bat(-1)]
    death = [bat(-3, dead=True), bat(2, dead=True, drop=3)]
    return fly, death


# ----- the goblin fighter's shield -----------------------------------------------------
def goblin_shield():
    """A round plank shield slung on a goblin fighter's back: planks, an iron rim and boss."""
    c = Canvas(11, 11)
    c.disc(5, 5, 5, WOOD[2])
    for x in (3, 7):
        c.vline(x, 1, 9, WOOD[1])
    c.ring(5, 5, 4, 5, STEEL[2])
    c.disc(5, 5, 1, STEEL[4])
    c.set(4, 4, STEEL[5])
    c.set(2, 7, WOOD[3])
    c.set(8, 3, WOOD[3])
    return c.outlined(OUTLINE)


# ----- stone spitter (turret) -------------------------------------------------------
def turret(glow, flash=0, recoil=0):
    """A carved stone head on a plinth with an ember maw; glow 0..3 brightens the maw."""
    w = h = TURRET_SIZE
    fig = Figure(w, h)
    c = fig.layer()
    x0 = 8 - recoil
    # Plinth.
    c.rect(x0 - 1, 22, 18, 4, STONE[2])
    c.hline(x0 - 1, x0 + 16, 22, STONE[4])
    c.hline(x0 - 1, x0 + 16, 25, STONE[1])
    # Head block with a rounded top.
    c.rect(x0, 8, 16, 14, STONE[3])
    c.hline(x0 + 1, x0 + 14, 7, STONE[3])
    c.hline(x0 + 1, x0 + 14, 8, STONE[4])
    c.vline(x0, 8, 21, STONE[4])
    c.vline(x0 + 15, 9, 21, STONE[2])
    for (x, y) in ((x0 + 3, 12), (x0 + 4, 18), (x0 + 10, 10), (x0 + 2, 16)):
        c.set(x, y, STONE[2])  # chips and cracks
    c.line(x0 + 6, 19, x0 + 8, 21, STONE[2])
    # Brow, eye and the maw facing right.
    c.hline(x0 + 8, x0 + 14, 10, STONE[1])
    eye = [EMBER[1], EMBER[2], EMBER[3], EMBER[4]][min(glow, 3)]
    c.rect(x0 + 10, 11, 3, 2, eye)
    c.set(x0 + 12, 11, EMBER[5] if glow >= 2 else EMBER[4])
    c.rect(x0 + 9, 15, 7, 4, STONE[0])
    maw = [EMBER[0], EMBER[1], EMBER[3], EMBER[5]][min(glow, 3)]
    c.rect(x0 + 11, 16, 5, 2, maw)
    c.set(x0 + 10, 16, EMBER[1])
    # Stubby horns, fangs at the maw and a rune glowing on the cheek.
    for hx in (x0 + 2, x0 + 11):
        c.rect(hx, 5, 2, 2, STONE[4])
        c.set(hx + 1, 4, STONE[5])
    c.set(x0 + 12, 15, BONE[3])
    c.set(x0 + 14, 15, BONE[3])
    c.set(x0 + 13, 18, BONE[3])
    rune = [EMBER[1], EMBER[2], EMBER[3], EMBER[4]][min(glow, 3)]
    c.vline(x0 + 4, 12, 15, rune)
    c.set(x0 + 3, 13, rune)
    c.set(x0 + 5, 14, rune)
    # Moss on the crown.
    for x, y in ((x0 + 1, 7), (x0 + 2, 7), (x0 + 3, 8), (x0 + 6, 7), (x0 + 12, 7), (x0 + 13, 8)):
        c.set(x, y, GOBLIN[3] if x % 2 else GOBLIN[2])
    fig.add(c)
    out = fig.finish()
    if flash:
        mx, my = x0 + 17, 16.5
        out.disc(mx + 2, my, 3.5 if flash == 1 else 2.5, with_alpha(EMBER[3], 170))
        out.disc(mx + 2, my, 2.2 if flash == 1 else 1.4, with_alpha(EMBER[4], 230))
        out.disc(mx + 1.5, my, 1, EMBER[5])
    return out


def bullet():
    c = Canvas(8, 8)
    c.disc(3.5, 3.5, 3.6, with_alpha(EMBER[2], 90))
    c.disc(3.5, 3.5, 2.6, with_alpha(EMBER[3], 200))
    c.disc(3.5, 3.5, 1.6, EMBER[4])
    c.rect(3, 3, 2, 2, EMBER[5])
    c.set(3, 2, WHITE)
    return c


def arrow():
    c = Canvas(10, 3)
    c.hline(2, 7, 1, WOOD[4])
    c.set(8, 1, STEEL[5])
    c.set(9, 1, STEEL[4])
    c.set(8, 0, STEEL[3])
    c.set(8, 2, STEEL[3])
    c.set(0, 0, RED[3])
    c.set(1, 0, RED[3])
    c.set(0, 2, RED[2])
    c.set(1, 2, RED[2])
    c.set(0, 1, WOOD[3])
    c.set(1, 1, WOOD[3])
    return c


def build(sheet):
    g = goblin_frames()
    for anim in ('idle', 'walk', 'attack', 'hurt', 'death'):
        for i, f in enumerate(g[anim]):
            sheet.add('goblin_%s_%d' % (anim, i), f, pivot=WALKER_PIVOT,
                      new_row=(i == 0 and anim in ('idle', 'attack')))
    sc = scout_frames()
    for anim in ('idle', 'walk', 'hurt', 'death'):
        for i, f in enumerate(sc[anim]):
            sheet.add('scout_%s_%d' % (anim, i), f, pivot=WALKER_PIVOT, new_row=(i == 0 and anim == 'idle'))
    fly, death = bat_frames()
    for i, f in enumerate(fly):
        sheet.add('bat_fly_%d' % i, f, new_row=(i == 0))
    for i, f in enumerate(death):
        sheet.add('bat_death_%d' % i, f)
    sheet.add('turret_idle_0', turret(1), pivot=TURRET_PIVOT, new_row=True)
    sheet.add('turret_idle_1', turret(2), pivot=TURRET_PIVOT)
    sheet.add('turret_shoot_0', turret(3), pivot=TURRET_PIVOT)
    sheet.add('turret_shoot_1', turret(3, flash=1, recoil=1), pivot=TURRET_PIVOT)
    sheet.add('turret_shoot_2', turret(1, flash=2), pivot=TURRET_PIVOT)
    sheet.add('goblin_shield', goblin_shield())
    sheet.add('bullet', bullet())
    sheet.add('arrow', arrow())
