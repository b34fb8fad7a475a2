"""The village's people, buildings and props: the old knight, the blacksmith, the trader, the
peasant and the little green one by the well; houses, the forge, the stall, the well; the
lost page, the peasant's tools and the knight's sword lying in the grass."""
from palette import OUTLINE, STEEL, EMBER, MOSS, WOOD, STONE, SKIN, RED, BLUE, GREEN, YELLOW, BONE, PURPLE, WHITE  # noqa: F401
from pixel import Canvas


def villager(frame, tunic, trim, hair, legs, extra=None):
    """A standing villager in a 24x32 frame, breathing on two frames; `extra` adds the trade."""
    c = Canvas(24, 32)
    bob = 1 if frame == 1 else 0
    # legs and boots
    c.rect(9, 24, 2, 6, legs[1])
    c.rect(13, 24, 2, 6, legs[1])
    c.rect(8, 29, 3, 2, WOOD[1])
    c.rect(13, 29, 3, 2, WOOD[1])
    # tunic with a belt
    c.rect(7, 14 + bob, 10, 11 - bob, tunic[2])
    c.rect(7, 14 + bob, 2, 11 - bob, tunic[1])
    c.rect(15, 14 + bob, 2, 11 - bob, tunic[3])
    c.hline(7, 16, 20, trim)
    # arms
    c.rect(5, 15 + bob, 2, 8, tunic[1])
    c.rect(17, 15 + bob, 2, 8, tunic[3])
    c.rect(5, 23 + bob, 2, 2, SKIN[2])
    c.rect(17, 23 + bob, 2, 2, SKIN[2])
    # head
    c.rect(8, 5 + bob, 8, 9, SKIN[2])
    c.rect(8, 5 + bob, 2, 9, SKIN[1])
    c.set(13, 9 + bob, OUTLINE)
    c.set(15, 9 + bob, OUTLINE)
    c.hline(8, 15, 4 + bob, hair)
    c.hline(8, 15, 5 + bob, hair)
    c.vline(8, 5 + bob, 9 + bob, hair)
    if extra:
        extra(c, bob)
    return c.outlined(OUTLINE)


def knight_gear(c, bob):
    """Grey beard, a steel helm and a blue cloak: the old knight who hands on his sword."""
    c.rect(8, 2 + bob, 8, 4, STEEL[3])
    c.hline(8, 15, 2 + bob, STEEL[4])
    c.rect(11, 11 + bob, 5, 4, BONE[4])
    c.rect(6, 14 + bob, 2, 12, BLUE[1])


def smith_gear(c, bob):
    """A leather apron and a hammer over the shoulder."""
    c.rect(9, 16 + bob, 6, 10, WOOD[2])
    c.rect(19, 10 + bob, 2, 12, WOOD[3])
    c.rect(18, 8 + bob, 5, 3, STEEL[2])


def trader_gear(c, bob):
    """A wide hat with a feather and a coin purse at the belt."""
    c.hline(5, 18, 4 + bob, RED[2])
    c.rect(8, 1 + bob, 8, 3, RED[3])
    c.vline(16, 0 + bob, 3 + bob, YELLOW[4])
    c.rect(15, 20, 3, 3, YELLOW[2])


def peasant_gear(c, bob):
    """A straw hat, rolled sleeves and a patched knee."""
    c.hline(4, 19, 4 + bob, YELLOW[3])
    c.rect(8, 1 + bob, 8, 3, YELLOW[2])
    c.rect(13, 26, 2, 2, WOOD[4])


def green_one(frame):
    """The little green one: a round moss creature with a leaf sprout that sways."""
    c = Canvas(20, 20)
    bob = 1 if frame == 1 else 0
    c.ellipse(10, 13 + bob, 7, 6, GREEN[2])
    c.ellipse(8, 11 + bob, 4, 3, GREEN[3])
    c.set(7, 12 + bob, OUTLINE)
    c.set(12, 12 + bob, OUTLINE)
    c.set(7, 11 + bob, WHITE)
    c.set(12, 11 + bob, WHITE)
    c.hline(9, 11, 15 + bob, GREEN[0])
    lean = -1 if frame == 1 else 1
    c.line(10, 7 + bob, 10 + lean, 3 + bob, MOSS[2])
    c.ellipse(10 + 2 * lean, 3 + bob, 2, 1, MOSS[4])
    c.rect(6, 18, 3, 2, GREEN[1])
    c.rect(12, 18, 3, 2, GREEN[1])
    return c.outlined(OUTLINE)


def house(roof):
    """A timber house, 48x44: plastered walls, a framed door, a window with a warm light."""
    c = Canvas(48, 44)
    c.rect(4, 18, 40, 26, BONE[3])
    for x in (4, 20, 27, 43):
        c.vline(x, 18, 43, WOOD[2])
    c.hline(4, 43, 30, WOOD[2])
    c.polygon([(0, 19), (24, 2), (48, 19)], roof[2])
    c.polygon([(4, 17), (24, 5), (24, 17)], roof[3])
    c.rect(32, 4, 5, 9, STONE[3])
    c.rect(21, 31, 6, 13, WOOD[1])
    c.set(25, 37, YELLOW[3])
    c.rect(8, 22, 8, 6, YELLOW[3])
    c.rect(11, 22, 1, 6, WOOD[2])
    c.hline(8, 15, 25, WOOD[2])
    c.rect(32, 33, 8, 6, YELLOW[2])
    return c.outlined(OUTLINE)


def house_inside(roof):
    """The same house with its front wall taken away, 48x44: the squire's room under the roof
    beams, a bed, a table with a candle, a hearth with a fire and a chest, lit warm."""
    c = Canvas(48, 44)
    c.rect(4, 18, 40, 26, WOOD[1])                  # the back wall, in shadow
    for x in (10, 18, 26, 34):
        c.vline(x, 18, 43, WOOD[0])                 # its planks
    c.polygon([(0, 19), (24, 2), (48, 19)], roof[2])
    c.polygon([(6, 17), (24, 7), (42, 17)], WOOD[0])  # the loft under the roof
    c.hline(6, 41, 17, WOOD[2])                     # the tie beam
    c.rect(32, 4, 5, 9, STONE[3])
    c.hline(4, 43, 43, WOOD[3])                     # the floor boards
    # The hearth on the left with its fire, and the chimney going up.
    c.rect(5, 30, 10, 13, STONE[3])
    c.rect(7, 35, 6, 8, STONE[0])
    c.rect(8, 39, 4, 4, EMBER[2])
    c.rect(9, 37, 2, 3, EMBER[4])
    c.set(9, 36, YELLOW[4])
    # The bed by the back wall: frame, straw mattress, a red blanket and a pillow.
    c.rect(17, 37, 13, 6, WOOD[3])
    c.rect(17, 36, 13, 2, BONE[3])
    c.rect(20, 36, 10, 3, roof[3])
    c.rect(17, 35, 3, 2, BONE[4])
    c.vline(17, 33, 42, WOOD[2])
    # A table with a candle, and a chest under the window.
    c.rect(33, 36, 8, 2, WOOD[4])
    c.vline(34, 38, 42, WOOD[2])
    c.vline(40, 38, 42, WOOD[2])
    c.vline(37, 33, 35, BONE[4])
    c.set(37, 32, YELLOW[4])
    c.rect(28, 23, 8, 6, YELLOW[1])                 # the window, the evening outside
    c.rect(31, 23, 1, 6, WOOD[2])
    return c.outlined(OUTLINE)


def forge():
    """The smithy: an open stone shed with a glowing hearth, a chimney and an anvil."""
    c = Canvas(56, 44)
    c.rect(4, 16, 48, 28, STONE[3])
    for y in range(18, 44, 5):
        for x in range(4 + (y // 5 % 2) * 4, 52, 8):
            c.hline(x, x + 6, y, STONE[2])
    c.polygon([(0, 17), (10, 6), (46, 6), (56, 17)], WOOD[2])
    c.hline(0, 55, 16, WOOD[1])
    c.rect(40, 0, 8, 10, STONE[4])
    c.rect(10, 24, 20, 20, STONE[1])
    c.rect(12, 34, 16, 10, EMBER[2])
    c.rect(14, 37, 12, 7, EMBER[4])
    c.rect(17, 40, 6, 4, EMBER[5])
    c.rect(36, 34, 12, 3, STEEL[3])
    c.rect(39, 37, 6, 4, STEEL[1])
    c.rect(37, 41, 10, 3, STEEL[2])
    return c.outlined(OUTLINE)


def stall():
    """The trader's stall: a striped awning over a counter with jars of elixir."""
    c = Canvas(44, 36)
    for i, x in enumerate(range(2, 42, 5)):
        c.rect(x, 2, 5, 8, RED[3] if i % 2 == 0 else BONE[4])
    c.hline(2, 41, 10, RED[1])
    c.vline(4, 10, 35, WOOD[2])
    c.vline(39, 10, 35, WOOD[2])
    c.rect(2, 22, 40, 14, WOOD[3])
    c.hline(2, 41, 22, WOOD[4])
    for x, col in ((8, RED), (15, GREEN), (22, BLUE), (29, YELLOW)):
        c.rect(x, 16, 4, 6, col[3])
        c.rect(x + 1, 14, 2, 2, WOOD[1])
    return c.outlined(OUTLINE)


def well():
    """The village well with its little roof and bucket."""
    c = Canvas(24, 28)
    c.polygon([(1, 9), (12, 1), (23, 9)], WOOD[2])
    c.vline(4, 9, 18, WOOD[3])
    c.vline(19, 9, 18, WOOD[3])
    c.hline(4, 19, 11, WOOD[1])
    c.vline(12, 11, 15, BONE[2])
    c.rect(10, 15, 5, 3, WOOD[4])
    c.rect(2, 18, 20, 10, STONE[4])
    c.hline(2, 21, 22, STONE[3])
    c.hline(2, 21, 18, STONE[5])
    return c.outlined(OUTLINE)


def page():
    """The lost page of the herb book, curled at a corner."""
    c = Canvas(10, 12)
    c.rect(1, 1, 8, 10, BONE[4])
    c.rect(6, 8, 3, 3, BONE[2])
    for y in (3, 5, 7):
        c.hline(2, 6, y, BONE[1])
    c.set(3, 9, GREEN[2])
    return c.outlined(OUTLINE)


def hammer():
    c = Canvas(10, 12)
    c.rect(4, 4, 2, 8, WOOD[3])
    c.rect(1, 1, 8, 3, STEEL[3])
    c.hline(1, 8, 1, STEEL[4])
    return c.outlined(OUTLINE)


def rake():
    c = Canvas(10, 14)
    c.vline(5, 3, 13, WOOD[3])
    c.hline(1, 8, 2, STEEL[2])
    for x in (1, 3, 5, 7, 8):
        c.set(x, 3, STEEL[3])
    return c.outlined(OUTLINE)


def saw():
    c = Canvas(14, 8)
    c.rect(4, 2, 9, 3, STEEL[3])
    for x in range(4, 13, 2):
        c.set(x, 5, STEEL[2])
    c.rect(0, 1, 4, 5, WOOD[3])
    return c.outlined(OUTLINE)


def fence():
    c = Canvas(16, 12)
    for x in (1, 7, 13):
        c.rect(x, 1, 2, 11, WOOD[3])
    c.hline(0, 15, 4, WOOD[2])
    c.hline(0, 15, 8, WOOD[2])
    return c.outlined(OUTLINE)


FEET = (0.5, 1.0)  # people and buildings stand on their position


def build(sheet):
    people = {
        'old_knight': (STEEL, STEEL[4], BONE[3], STEEL, knight_gear),
        'blacksmith': (WOOD, STEEL[2], OUTLINE, STONE, smith_gear),
        'trader': (PURPLE, YELLOW[3], WOOD[1], WOOD, trader_gear),
        'peasant': (MOSS, WOOD[4], WOOD[3], WOOD, peasant_gear),
    }
    for name, (tunic, trim, hair, legs, gear) in people.items():
        for f in (0, 1):
            sheet.add('%s_idle_%d' % (name, f), villager(f, tunic, trim, hair, legs, gear), FEET)
    for f in (0, 1):
        sheet.add('green_one_idle_%d' % f, green_one(f), FEET)
    sheet.add('house_red', house(RED), FEET, new_row=True)
    sheet.add('house_blue', house(BLUE), FEET)
    sheet.add('house_red_inside', house_inside(RED), FEET)
    sheet.add('forge', forge(), FEET)
    sheet.add('stall', stall(), FEET)
    sheet.add('well', well(), FEET, new_row=True)
    sheet.add('fence', fence(), FEET)
    sheet.add('herb_page', page())
    sheet.add('tool_hammer', hammer())
    sheet.add('tool_rake', rake())
    sheet.add('tool_saw', saw())
