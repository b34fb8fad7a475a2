"""The knight's gear outside his own sheet: the sword waiting in the ground to be taken up,
the bare-handed knight's jab (before he has a sword), and the HUD face icons, the knight's
helmet alive (visor aglow) and fallen (dark, cracked).
"""
from knight import CX, HELMET, HELMET_PAL, PLUMES, PLUME_PAL, Pose, render
from palette import OUTLINE, STEEL, EMBER, YELLOW, STONE, MOSS, WHITE
from pixel import Canvas, mix, with_alpha


def sword_item():
    """A sword stuck point-down in the earth, hilt up, with a glint on the blade."""
    c = Canvas(11, 24)
    # Blade: a bright edge, a body and a shaded edge, narrowing into the ground.
    for y in range(8, 21):
        c.set(4, y, STEEL[5])
        c.set(5, y, STEEL[4])
        c.set(6, y, STEEL[2])
    c.set(5, 21, STEEL[3])
    # Cross-guard, grip and pommel.
    c.hline(1, 9, 7, YELLOW[2])
    c.hline(2, 8, 6, YELLOW[3])
    for y in range(2, 6):
        c.set(5, y, EMBER[1] if y % 2 else EMBER[2])
        c.set(4, y, EMBER[0])
    c.rect(4, 0, 3, 2, YELLOW[3])
    c.set(5, 0, YELLOW[4])
    sword = c.outlined(OUTLINE)
    # A tuft of grass where the blade meets the ground, and a glint.
    for x, h in ((2, 2), (3, 3), (7, 3), (8, 2)):
        sword.vline(x, 23 - h + 1, 23, MOSS[3])
    sword.hline(1, 9, 23, MOSS[2])
    sword.set(4, 10, WHITE)
    sword.set(3, 10, with_alpha(WHITE, 140))
    return sword


def bow_item():
    """A hunting bow lying on the ground: a curved yew stave, its string and a leather grip."""
    c = Canvas(22, 10)
    # The stave, bending up at both tips, and its string straight beneath.
    stave = [(1, 2), (2, 3), (3, 4), (4, 5), (6, 6), (8, 6), (10, 6), (12, 6), (14, 6), (16, 5),
             (18, 4), (19, 3), (20, 2)]
    for x, y in stave:
        c.set(x, y, YELLOW[1])
        c.set(x, y + 1, YELLOW[0])
    for x in range(5, 17, 2):
        c.set(x, 6, YELLOW[2])
    c.hline(1, 20, 8, STEEL[4])
    c.rect(10, 5, 2, 3, EMBER[0])  # the grip
    c.set(1, 1, STONE[5])
    c.set(20, 1, STONE[5])
    bow = c.outlined(OUTLINE)
    bow.hline(0, 21, 9, MOSS[2])
    return bow


def face(fallen):
    """The helmet with its crest, doubled to icon size; the fallen one loses its colour and glow."""
    c = Canvas(14, 14)
    c.stamp(1, 1, PLUMES[0], PLUME_PAL)
    c.stamp(2, 4, HELMET, HELMET_PAL)
    if fallen:
        grey = STONE[3]
        c = c.map_colours(lambda col: with_alpha(mix(col, grey, 0.6), col[3]))
        for x in range(8, 12):
            c.set(x, 8, STONE[1])  # the visor gone dark
        for x, y in ((5, 5), (6, 6), (6, 7), (7, 8)):
            c.set(x, y, STONE[0])  # a crack across the helm
    return c.scaled(2).outlined(OUTLINE)


def jab_streak(c):
    for x in range(CX + 3, CX + 9):
        c.set(x, 18, with_alpha(EMBER[4], int(40 + 140 * (x - CX - 3) / 6)))


def punch_frames():
    """A bare-handed jab: pull back, strike with a streak of speed, recover."""
    frames = []
    p = Pose(plume=2, cape=1, sh=(CX - 1, 20), hip=(CX - 1, 27))
    p.front_hand = (CX + 1, 22)
    p.front_elbow = (CX - 1, 24)
    p.back_hand = (CX + 3, 19)
    p.back_elbow = (CX + 1, 22)
    p.back_foot = (CX - 4, 33)
    p.front_foot = (CX + 3, 33)
    frames.append(render(p))
    p = Pose(plume=0, cape=3, sh=(CX + 2, 21), hip=(CX, 27), head=(CX - 2, 13))
    p.front_hand = (CX + 10, 20)
    p.front_elbow = (CX + 6, 21)
    p.back_hand = (CX - 1, 24)
    p.back_foot = (CX - 5, 33)
    p.front_foot = (CX + 4, 33)
    p.front_knee = (CX + 4, 30)
    frames.append(render(p, jab_streak))
    p = Pose(plume=1, cape=2, sh=(CX + 1, 21))
    p.front_hand = (CX + 6, 21)
    p.front_elbow = (CX + 4, 23)
    p.back_hand = (CX - 3, 25)
    p.back_foot = (CX - 4, 33)
    p.front_foot = (CX + 3, 33)
    frames.append(render(p))
    return frames


def build(sheet):
    sheet.add('sword_item', sword_item(), pivot=(0.5, 0.5))
    sheet.add('bow_item', bow_item(), pivot=(0.5, 0.5))
    sheet.add('ui_face_knight', face(False))
    sheet.add('ui_face_knight_dead', face(True))
    for i, frame in enumerate(punch_frames()):
        sheet.add('knight_punch_%d' % i, frame, new_row=(i == 0))
