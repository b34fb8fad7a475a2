"""The Emberknight himself: slate armour, ember plume and visor glow, a red cape.

Frames are 48x48 with the body centred, so every animation shares the pivot [0.5, 0.5] and
the sword arc has room around him. Facing right.

The knight's position is his collider's centre; the collider reaches 0.75 unit below it. Every
frame puts his soles (the lower edge of frame row SOLE - 1, outline included) exactly there, on
the ground, in the air and on a ladder alike: the poses are drawn with the ankles near row 33
and each finished frame is moved up or down until the boots end on SOLE. Nothing of his is
drawn below the soles: a blade swung low stops short of the ground.
"""
import math

from figure import Figure, limb, blade, point_along, swoosh
from palette import STEEL, EMBER, RED, WOOD, YELLOW, WHITE
from pixel import Canvas, with_alpha

W = H = 48
CX = 24
PPU = 16
COLLIDER_BELOW = 0.75     # how far under his position his collider's bottom lies
SOLE = H // 2 + round(COLLIDER_BELOW * PPU)  # frame row just under his soles, in every frame
BOOT_DROP = 5             # from an ankle to the row under its boot: three rows of boot, the outline


HELMET = [
    "...abbb...",
    "..abbbbbb.",
    ".abbbbbbbc",
    "abbbbbbbbc",
    "bbbbbbkeee",
    "bbbbbbcccd",
    "cbbbbbbckd",
    "ccbbbbbccd",
    ".ccccdddd.",
]
HELMET_BACK = [
    "...abbb...",
    "..abbbbbc.",
    ".abbbbbbcc",
    "abbbbbbbcd",
    "bbbbccbbcd",
    "cbbbccbccd",
    "cbbbccbccd",
    "ccbbbbbcdd",
    ".cccccddd.",
]
HELMET_PAL = {'a': STEEL[5], 'b': STEEL[3], 'c': STEEL[2], 'd': STEEL[1], 'k': STEEL[0],
              'e': EMBER[4]}

# The crest rises from the crown and streams back; three sways for idle and walk.
PLUMES = [
    [".....ffee..",
     "...eeeeeed.",
     ".eeeeddddd.",
     "eeedd......",
     "eed........",
     "ed........."],
    [".....ffee..",
     "..eeeeeeed.",
     "eeeeedddd..",
     "eeddd......",
     "ed.........",
     "d.........."],
    ["....fffee..",
     "...eeeeeed.",
     ".eeeeddddd.",
     ".eeed......",
     "eed........",
     "e.d........"],
]
PLUME_PAL = {'f': EMBER[4], 'e': EMBER[2], 'd': EMBER[1]}

TORSO = [
    ".cbbbbbc.",
    "cbbaabbbb",
    "cbbaaebbb",
    "dcbbbbbbc",
    "dccbbbbc.",
    "wwwwwwyw.",
]
TORSO_BACK = [
    ".cbbbbbc.",
    "cbbbbbbbc",
    "dcbbbbbcd",
    "dcbbbbbcd",
    "ddccbccdd",
    "wwwwwwwww",
]
TORSO_PAL = {'a': STEEL[4], 'b': STEEL[3], 'c': STEEL[2], 'd': STEEL[1],
             'e': EMBER[3], 'w': WOOD[2], 'y': YELLOW[3]}

SKIRT = [
    "rRRRRRr.",
    "rRrRRRRr",
    "rRrRrRrr",
]
SKIRT_PAL = {'r': RED[1], 'R': RED[2]}

BOOT = [
    "bbb..",
    "bbbbb",
    "sssss",
]
PAULDRON = [
    ".aab.",
    "abbbc",
    "bbccd",
]


class Pose:
    """Joint positions for one frame, in frame pixels. Defaults are the relaxed stance."""

    def __init__(self, **kw):
        self.hip = (CX, 27)               # centre of the belt line / top of the legs
        self.sh = (CX, 20)                # top centre of the chest
        self.head = None                  # top-left of the helmet (default: on the chest)
        self.back_foot = (CX - 2, 33)     # ankles
        self.front_foot = (CX + 1, 33)
        self.back_knee = None
        self.front_knee = None
        self.front_hand = None
        self.front_elbow = None
        self.back_hand = None
        self.back_elbow = None
        self.cape = 0                     # flutter: 0 hangs, larger streams back, negative lifts
        self.cape_lift = 0
        self.plume = 0
        self.weapon = None                # ('sword', angle) / ('spear', angle, reach) / ('bow', draw)
        self.glow = True
        self.__dict__.update(kw)


def draw_cape(fig, pose):
    c = fig.layer()
    sx, sy = pose.sh
    hx, hy = pose.hip
    f = pose.cape
    hem_y = hy + 5 - pose.cape_lift
    pts = [(sx - 0.5, sy + 0.5), (sx - 4.5, sy + 1), (sx - 6.5 - f, hem_y - 1 - f * 0.6),
           (sx - 5 - f, hem_y + 0.5 - f * 0.4), (sx - 1.5, hem_y - 1.5)]
    c.polygon(pts, RED[1])
    # A fold catching the light along the outer edge and a darker one inside.
    c.line(sx - 4, sy + 2, sx - 6 - f, hem_y - 2 - int(f * 0.6), RED[2])
    c.line(sx - 2, sy + 4, sx - 3 - f // 2, hem_y - 2, RED[0])
    fig.add(c)


def draw_leg(fig, hip, knee, foot, near):
    c = fig.layer()
    colour = STEEL[2] if near else STEEL[1]
    light = STEEL[4] if near else STEEL[2]
    pts = [hip] + ([knee] if knee else []) + [foot]
    limb(c, pts, colour, 3)
    # Knee cop: a bright pixel where the light hits.
    k = knee if knee else ((hip[0] + foot[0]) // 2, (hip[1] + foot[1]) // 2)
    c.set(k[0], k[1], light)
    boot_pal = {'b': WOOD[3] if near else WOOD[2], 's': WOOD[1] if near else WOOD[0]}
    c.stamp(foot[0] - 1, foot[1] + 1, BOOT, boot_pal)
    fig.add(c, seam=STEEL[0] if near else None)


def draw_arm(fig, shoulder, elbow, hand, near):
    c = fig.layer()
    colour = STEEL[3] if near else STEEL[1]
    if elbow is None:
        elbow = ((shoulder[0] + hand[0]) / 2.0, (shoulder[1] + hand[1]) / 2.0)
    limb(c, [shoulder, elbow, hand], colour, 2)
    c.rect(hand[0] - 1, hand[1] - 1, 2, 2, STEEL[4] if near else STEEL[2])
    fig.add(c, seam=STEEL[0] if near else None)


def head_origin(pose):
    return pose.head if pose.head else (pose.sh[0] - 5, pose.sh[1] - 9)


def draw_head(fig, pose, back_view=False):
    c = fig.layer()
    hx, hy = head_origin(pose)
    if back_view:
        c.stamp(hx + 3, hy - 3, [".fe.", "feed", "eeed", ".ed."], PLUME_PAL)
    else:
        c.stamp(hx - 4, hy - 3, PLUMES[pose.plume % len(PLUMES)], PLUME_PAL)
    pal = dict(HELMET_PAL)
    if not pose.glow:
        pal['e'] = EMBER[1]
    c.stamp(hx, hy, HELMET_BACK if back_view else HELMET, pal)
    fig.add(c)


def draw_torso(fig, pose, back_view=False):
    c = fig.layer()
    sx, sy = pose.sh
    hx, hy = pose.hip
    c.stamp(hx - 4, hy - 1, SKIRT, SKIRT_PAL)
    # Bridge the chest and the belt when the body leans or stretches.
    top, bottom = sy + 5, hy - 1
    if (sx, top) != (hx, bottom):
        for k in (-3, -1, 1, 3):
            c.line(sx + k, top, hx + k, bottom, STEEL[2])
    c.stamp(sx - 4, sy, TORSO_BACK if back_view else TORSO, TORSO_PAL)
    fig.add(c)


def draw_weapon(c, pose):
    kind = pose.weapon[0]
    hand = pose.front_hand
    if kind == 'sword':
        draw_sword(c, hand, pose.weapon[1])
    elif kind == 'spear':
        draw_spear(c, hand, pose.weapon[1], pose.weapon[2])
    elif kind == 'bow':
        draw_bow(c, hand, pose.back_hand, pose.weapon[1])


def draw_sword(c, hand, angle):
    blade(c, point_along(hand, angle, 2), angle, 12, (STEEL[5], STEEL[4], STEEL[2]))
    # Cross-guard across the blade, grip and pommel behind the fist.
    g = point_along(hand, angle, 1.5)
    g0 = point_along(g, angle + 90, 2)
    g1 = point_along(g, angle - 90, 2)
    c.line(g0[0], g0[1], g1[0], g1[1], YELLOW[2])
    pommel = point_along(hand, angle + 180, 2)
    c.set(round(pommel[0]), round(pommel[1]), EMBER[3])


def draw_spear(c, hand, angle, reach):
    back = point_along(hand, angle + 180, 9 - reach)
    tip_base = point_along(hand, angle, 12 + reach)
    c.line(back[0], back[1], tip_base[0], tip_base[1], WOOD[3])
    tip = point_along(tip_base, angle, 4)
    c.line(tip_base[0], tip_base[1] - 1, tip[0], tip[1], STEEL[5])
    c.line(tip_base[0], tip_base[1] + 1, tip[0], tip[1], STEEL[3])
    c.line(tip_base[0], tip_base[1], tip[0], tip[1], STEEL[4])
    tassel = point_along(tip_base, angle + 180, 1)
    c.set(round(tassel[0]), round(tassel[1]) + 1, EMBER[3])
    c.set(round(tassel[0]) - 1, round(tassel[1]) + 2, EMBER[2])


def draw_bow(c, hand, string_hand, draw):
    # A recurve bow held upright in the near hand; the string runs to the far hand.
    hx, hy = hand
    bend = 2 + draw
    pts = []
    for i in range(17):
        t = (i - 8) / 8.0
        pts.append((hx + 1 - round(t * t * bend), hy + i - 8))
    for a, b in zip(pts, pts[1:]):
        c.line(a[0], a[1], b[0], b[1], WOOD[3])
    for p in pts[2:-2:3]:
        c.set(p[0] + 1, p[1], WOOD[4])
    c.set(pts[0][0] - 1, pts[0][1], YELLOW[3])
    c.set(pts[-1][0] - 1, pts[-1][1], YELLOW[3])
    nock = string_hand if draw > 0 else (pts[0][0] - 1, hy)
    string = with_alpha(WHITE, 190)
    c.line(pts[0][0] - 1, pts[0][1] + 1, nock[0], nock[1], string)
    c.line(pts[-1][0] - 1, pts[-1][1] - 1, nock[0], nock[1], string)
    if draw > 0:
        # The nocked arrow: shaft from the string hand to past the bow, fletching at the back.
        c.line(nock[0], nock[1], hx + 5, hy, WOOD[4])
        c.set(hx + 6, hy, STEEL[5])
        c.set(nock[0] - 1, nock[1] - 1, RED[3])
        c.set(nock[0] - 1, nock[1] + 1, RED[3])


def render(pose, effects=None):
    """Draw a posed knight; effects(canvas) may add unoutlined glows such as the sword arc."""
    fig = Figure(W, H)
    sx, sy = pose.sh
    back_sh = (sx - 3, sy + 2)
    front_sh = (sx + 1, sy + 2)
    pose.front_hand = pose.front_hand or (sx + 2, sy + 7)
    pose.back_hand = pose.back_hand or (sx - 3, sy + 7)

    draw_cape(fig, pose)
    draw_arm(fig, back_sh, pose.back_elbow, pose.back_hand, near=False)
    draw_leg(fig, (pose.hip[0] - 2, pose.hip[1] + 1), pose.back_knee, pose.back_foot, near=False)
    draw_torso(fig, pose)
    draw_leg(fig, (pose.hip[0] + 1, pose.hip[1] + 1), pose.front_knee, pose.front_foot, near=True)
    draw_head(fig, pose)

    if pose.weapon and pose.weapon[0] == 'bow':
        weapon = fig.layer()
        draw_weapon(weapon, pose)
        fig.add(weapon)
    arm = Figure(W, H)
    draw_arm(arm, front_sh, pose.front_elbow, pose.front_hand, near=True)
    arm.body.stamp(sx - 1, sy, PAULDRON, HELMET_PAL)
    fig.add(arm.body, seam=STEEL[0])
    if pose.weapon and pose.weapon[0] != 'bow':
        weapon = fig.layer()
        draw_weapon(weapon, pose)
        fig.add(weapon)
    out = fig.finish()
    if effects:
        effects(out)
    return on_soles(out, pose_soles(pose))


def pose_soles(pose):
    """The frame row just under a pose's lower boot, as the pose is drawn."""
    return max(pose.back_foot[1], pose.front_foot[1]) + BOOT_DROP


def on_soles(frame, soles):
    """The frame moved up or down so that the row under the boots, now `soles`, becomes SOLE."""
    return frame.crop(0, soles - SOLE, W, H)


def render_climb(phase):
    """Back view on a ladder; phase 0/1 swaps which hand and foot are higher."""
    fig = Figure(W, H)
    s = 1 if phase == 0 else -1
    sx, sy = CX, 20
    pose = Pose(sh=(sx, sy), head=(sx - 5, sy - 9))
    legs = fig.layer()
    low_ankle = 33
    for side in (-1, 1):
        up = (side == s)
        hip = (sx + side * 2, 28)
        foot = (hip[0] + side, low_ankle - 2 if up else low_ankle)
        knee = (hip[0] + side, 29 if up else 30)
        limb(legs, [hip, knee, foot], STEEL[2], 3)
        legs.stamp(foot[0] - 1, foot[1] + 1, ["bbb", "bbb", "sss"], {'b': WOOD[2], 's': WOOD[0]})
    fig.add(legs)
    draw_torso(fig, pose, back_view=True)
    cape = fig.layer()
    cape.polygon([(sx - 4.5, sy + 0.5), (sx + 4.5, sy + 0.5), (sx + 5.5, 31), (sx - 5.5, 31)], RED[1])
    cape.line(sx - 2, sy + 2, sx - 3, 30, RED[2])
    cape.line(sx + 2, sy + 2, sx + 2, 30, RED[0])
    fig.add(cape)
    arms = fig.layer()
    for side in (-1, 1):
        up = (side == s)
        shoulder = (sx + side * 4, sy + 2)
        hand = (shoulder[0] + side * 2, sy - 6 if up else sy + 1)
        limb(arms, [shoulder, hand], STEEL[3], 2)
        arms.rect(hand[0] - 1, hand[1] - 1, 2, 2, STEEL[4])
    fig.add(arms, seam=STEEL[0])
    draw_head(fig, pose, back_view=True)
    return on_soles(fig.finish(), low_ankle + BOOT_DROP)


# ----- poses -------------------------------------------------------------------------
def idle_pose(i, armed):
    b = 1 if i in (2, 3) else 0  # breathing: the upper body settles a pixel
    p = Pose(plume=(0, 1, 1, 2)[i], cape=(0, 0, 1, 1)[i])
    p.sh = (CX, 20 + b)
    if armed:
        p.front_hand = (CX + 5, 26 + b)
        p.front_elbow = (CX + 3, 24 + b)
        p.weapon = ('sword', -62 + b * 3)
    else:
        p.front_hand = (CX + 2, 27 + b)
    p.back_hand = (CX - 3, 27 + b)
    p.glow = i != 3
    return p


def walk_pose(i, n, armed):
    ph = 2 * math.pi * i / n
    p = Pose(plume=i % 3, cape=2 + (i % 2))
    bob = -1 if abs(math.cos(ph)) < 0.6 else 0
    p.sh = (CX + 1, 20 + bob)
    p.hip = (CX, 27 + bob)

    def foot(phase, base_x):
        x = base_x + round(3.2 * math.cos(phase))
        lift = max(0, round(-2.2 * math.sin(phase)))
        return (x, 33 - lift), lift

    ff, flift = foot(ph, CX + 1)
    bf, blift = foot(ph + math.pi, CX - 2)
    p.front_foot, p.back_foot = ff, bf
    hy = p.hip[1] + 1
    p.front_knee = ((CX + 1 + ff[0]) // 2 + (1 if flift else 0), hy + 3 - flift // 2)
    p.back_knee = ((CX - 2 + bf[0]) // 2 + (1 if blift else 0), hy + 3 - blift // 2)
    swing = round(2.5 * math.cos(ph))
    p.back_hand = (CX - 3 + swing, 27 + bob)
    if armed:
        p.front_hand = (CX + 5 - swing // 2, 25 + bob)
        p.front_elbow = (CX + 3, 24 + bob)
        p.weapon = ('sword', -45 + swing * 3)
    else:
        p.front_hand = (CX + 2 - swing, 27 + bob)
    return p


def jump_pose(i, armed):
    p = Pose(plume=2, cape=1, cape_lift=2)
    p.sh = (CX + (1 if i == 0 else 0), 19)
    p.hip = (CX, 26)
    if i == 0:  # springing up: near knee raised, far leg trailing
        p.front_knee = (CX + 4, 28)
        p.front_foot = (CX + 3, 31)
        p.back_knee = (CX - 2, 30)
        p.back_foot = (CX - 4, 32)
        p.back_hand = (CX - 6, 21)
        p.back_elbow = (CX - 5, 23)
    else:  # tucked at the top of the arc
        p.front_knee = (CX + 4, 28)
        p.front_foot = (CX + 2, 31)
        p.back_knee = (CX + 1, 29)
        p.back_foot = (CX - 2, 31)
        p.back_hand = (CX - 6, 24)
    if armed:
        p.front_hand = (CX + 6, 23)
        p.front_elbow = (CX + 4, 22)
        p.weapon = ('sword', -70)
    else:
        p.front_hand = (CX + 6, 21)
        p.front_elbow = (CX + 4, 23)
    return p


def fall_pose(armed):
    p = Pose(plume=1, cape=-1, cape_lift=6)
    p.front_knee = (CX + 2, 30)
    p.front_foot = (CX + 2, 34)
    p.back_knee = (CX - 2, 31)
    p.back_foot = (CX - 3, 33)
    p.back_hand = (CX - 7, 17)
    p.back_elbow = (CX - 5, 19)
    p.front_hand = (CX + 7, 17)
    p.front_elbow = (CX + 4, 20)
    if armed:
        p.weapon = ('sword', -40)
    return p


def hurt_pose():
    p = Pose(plume=1, cape=3, glow=False)
    p.sh = (CX - 2, 21)
    p.hip = (CX - 1, 27)
    p.head = (CX - 8, 13)
    p.front_hand = (CX + 4, 20)
    p.front_elbow = (CX + 2, 23)
    p.back_hand = (CX - 8, 22)
    p.front_knee = (CX + 2, 31)
    p.front_foot = (CX + 3, 33)
    p.back_foot = (CX - 4, 33)
    return p


def kneel_pose(depth):
    """Sinking down: depth 1 drops to one knee, 2 slumps forward onto a hand."""
    p = Pose(plume=1, cape=1, glow=(depth < 2))
    if depth == 1:
        p.hip = (CX - 1, 30)
        p.sh = (CX, 23)
        p.front_knee = (CX + 3, 31)
        p.front_foot = (CX + 3, 33)
        p.back_knee = (CX - 1, 34)
        p.back_foot = (CX - 5, 33)
        p.front_hand = (CX + 4, 30)
        p.front_elbow = (CX + 3, 27)
        p.back_hand = (CX - 3, 30)
    else:
        p.hip = (CX - 2, 31)
        p.sh = (CX + 2, 25)
        p.head = (CX, 17)
        p.front_knee = (CX + 2, 32)
        p.front_foot = (CX + 2, 33)
        p.back_knee = (CX - 2, 34)
        p.back_foot = (CX - 6, 33)
        p.front_hand = (CX + 7, 34)
        p.front_elbow = (CX + 5, 30)
        p.back_hand = (CX - 2, 32)
    return p


def lying_frame():
    """Flat on his back: the relaxed pose turned a quarter, helmet to the rear."""
    p = Pose(plume=0, glow=False)
    p.front_hand = (CX + 1, 27)
    p.back_hand = (CX - 2, 27)
    flat = render(p).rotated90(clockwise=False)
    out = Canvas(W, H)
    x, y, w, h = flat.bbox()
    out.blit(flat.crop(x, y, w, h), CX - w // 2, SOLE - h)
    return out


def arc(lo, hi, strength):
    def effect(c):
        a = strength
        swoosh(c, (CX + 1, 22), 12, 19, lo, hi, with_alpha(EMBER[2], int(170 * a)),
               with_alpha(EMBER[3], int(230 * a)), with_alpha(EMBER[5], int(255 * a)))
    return effect


def sword_frames():
    frames = []
    # 0: wind-up, blade raised behind the head.
    p = Pose(plume=2, cape=2, sh=(CX - 1, 20), hip=(CX - 1, 27), head=(CX - 7, 13))
    p.front_hand = (CX - 1, 15)
    p.front_elbow = (CX + 1, 18)
    p.back_hand = (CX + 1, 26)
    p.back_foot = (CX - 4, 33)
    p.front_foot = (CX + 3, 33)
    p.weapon = ('sword', -140)
    frames.append(render(p))
    # 1: the cut, high and forward.
    p = Pose(plume=0, cape=3, sh=(CX + 2, 21), hip=(CX, 27), head=(CX - 2, 14))
    p.front_hand = (CX + 8, 20)
    p.front_elbow = (CX + 5, 22)
    p.back_hand = (CX - 4, 26)
    p.back_foot = (CX - 5, 33)
    p.front_foot = (CX + 4, 33)
    p.front_knee = (CX + 4, 30)
    p.weapon = ('sword', -25)
    frames.append(render(p, arc(-150, -30, 0.9)))
    # 2: follow-through, low and forward, the whole arc blazing.
    p = Pose(plume=1, cape=4, sh=(CX + 3, 22), hip=(CX + 1, 28), head=(CX - 1, 15))
    p.front_hand = (CX + 8, 27)
    p.front_elbow = (CX + 6, 25)
    p.back_hand = (CX - 4, 25)
    p.back_foot = (CX - 5, 33)
    p.front_foot = (CX + 5, 33)
    p.front_knee = (CX + 5, 31)
    p.weapon = ('sword', 35)
    frames.append(render(p, arc(-140, 40, 1.0)))
    # 3: recover, the arc fading.
    p = Pose(plume=2, cape=2, sh=(CX + 1, 21))
    p.front_hand = (CX + 6, 28)
    p.front_elbow = (CX + 4, 25)
    p.back_hand = (CX - 3, 27)
    p.back_foot = (CX - 4, 33)
    p.front_foot = (CX + 3, 33)
    p.weapon = ('sword', sword_above_soles(p, 60))
    frames.append(render(p, arc(-10, p.weapon[1] + 10, 0.45)))
    return frames


def sword_above_soles(pose, angle):
    """The sword's angle, turned up from `angle` as far as needed that the blade, outline and
    all, ends above the pose's soles: a low follow-through stops short of the ground."""
    while angle > 0:
        c = Canvas(W, H)
        draw_sword(c, pose.front_hand, angle)
        _, y, _, h = c.bbox()
        if y + h + 1 <= pose_soles(pose):
            break
        angle -= 5
    return angle


def streaks(c):
    for (y, x0, x1) in ((22, 12, 26), (26, 14, 28)):
        for x in range(x0, x1):
            c.set(x, y, with_alpha(EMBER[4], int(30 + 150 * (x - x0) / (x1 - x0))))


def spear_frames():
    frames = []
    # 0: drawn back, both hands on the shaft.
    p = Pose(plume=2, cape=1, sh=(CX - 1, 21))
    p.front_hand = (CX + 1, 24)
    p.front_elbow = (CX + 1, 24)
    p.back_hand = (CX - 4, 24)
    p.back_foot = (CX - 4, 33)
    p.front_foot = (CX + 3, 33)
    p.weapon = ('spear', 0, 0)
    frames.append(render(p))
    # 1: full thrust with a streak of speed.
    p = Pose(plume=0, cape=4, sh=(CX + 3, 22), hip=(CX + 1, 27), head=(CX - 1, 15))
    p.front_hand = (CX + 9, 24)
    p.front_elbow = (CX + 6, 24)
    p.back_hand = (CX + 3, 24)
    p.back_foot = (CX - 5, 33)
    p.front_foot = (CX + 6, 33)
    p.front_knee = (CX + 6, 30)
    p.weapon = ('spear', 0, 6)
    frames.append(render(p, streaks))
    # 2: pulling back.
    p = Pose(plume=1, cape=2, sh=(CX + 1, 21))
    p.front_hand = (CX + 5, 24)
    p.front_elbow = (CX + 3, 24)
    p.back_hand = (CX, 24)
    p.back_foot = (CX - 4, 33)
    p.front_foot = (CX + 4, 33)
    p.weapon = ('spear', 0, 3)
    frames.append(render(p))
    return frames


def bow_frames():
    frames = []
    for draw, pull in ((1, 3), (2, 6), (0, 3)):
        p = Pose(plume=draw % 3, cape=1, sh=(CX, 21))
        p.back_foot = (CX - 4, 33)
        p.front_foot = (CX + 3, 33)
        p.front_hand = (CX + 7, 23)
        p.front_elbow = (CX + 4, 23)
        p.back_hand = (CX + 1 - pull, 23)
        p.back_elbow = (CX - 1 - pull // 2, 24)
        p.weapon = ('bow', draw)
        frames.append(render(p))
    return frames


def build(sheet):
    for armed in (False, True):
        pre = 'knight_sword_' if armed else 'knight_'
        for i in range(4):
            sheet.add('%sidle_%d' % (pre, i), render(idle_pose(i, armed)), new_row=(i == 0))
        for i in range(6):
            sheet.add('%swalk_%d' % (pre, i), render(walk_pose(i, 6, armed)), new_row=(i == 0))
        for i in range(2):
            sheet.add('%sjump_%d' % (pre, i), render(jump_pose(i, armed)), new_row=(i == 0))
        sheet.add('%sfall_0' % pre, render(fall_pose(armed)))
    sheet.add('knight_climb_0', render_climb(0), new_row=True)
    sheet.add('knight_climb_1', render_climb(1))
    sheet.add('knight_hurt_0', render(hurt_pose()))
    sheet.add('knight_death_0', render(hurt_pose()), new_row=True)
    sheet.add('knight_death_1', render(kneel_pose(1)))
    sheet.add('knight_death_2', render(kneel_pose(2)))
    sheet.add('knight_death_3', lying_frame())
    for i, f in enumerate(sword_frames()):
        sheet.add('knight_attack_sword_%d' % i, f, new_row=(i == 0))
    for i, f in enumerate(spear_frames()):
        sheet.add('knight_attack_spear_%d' % i, f, new_row=(i == 0))
    for i, f in enumerate(bow_frames()):
        sheet.add('knight_attack_bow_%d' % i, f)
