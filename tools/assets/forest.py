"""The forest's own creatures and things: a brown hare that hops about the high meadow, and the
fallen tree that lies across the ravine once the knight has crossed it.

Frames face right, 16x12, with the body's centre as the pivot; the hare's feet rest on the
frame's bottom row, so it stands on the grass when placed 0.375 above it.
"""
from palette import OUTLINE, WOOD, BONE, STONE, MOSS
from pixel import Canvas

W, H = 16, 12

PAL = {'f': WOOD[3], 'l': WOOD[4], 'd': WOOD[2], 'w': BONE[4], 'p': BONE[2], 'e': OUTLINE,
       'n': STONE[1]}

# Frames 0 and 1 hop (stretched out, then gathered up), frame 2 sits up with its ears raised.
HARE = [
    [   # the long leap: ears laid back, fore and hind legs reaching
        "................",
        "...........dd...",
        ".........ddf....",
        "........dfpff...",
        "........fffef...",
        "..ffffffffffffn.",
        ".wfffffffffffl..",
        ".wffffffffflll..",
        "..fllllllll.....",
        ".dd.........dd..",
        "dd...........dd.",
        "................",
    ],
    [   # gathered: the body bunched, the hind feet under the chest
        "................",
        "..........dd....",
        "........ddf.....",
        ".......dfpff....",
        ".....ffffffef...",
        "...ffffffffffn..",
        "..wffffffffffl..",
        "..wfffffffflll..",
        "...ffllllllll...",
        "....dd..ddd.....",
        "....ddd..dd.....",
        "................",
    ],
    [   # sitting up, ears upright, looking about
        "...........d.d..",
        "...........fpf..",
        "...........fpf..",
        "...........fff..",
        "..........fffef.",
        "....fffff.fffffn",
        "...ffffffffffll.",
        "..wfffffffffll..",
        "..wffffffffll...",
        "...fflllllll....",
        "...dddd..ddd....",
        "................",
    ],
]


def hare(frame):
    c = Canvas(W, H)
    c.stamp(0, 0, HARE[frame], PAL)
    return c.outlined(OUTLINE)


def fallen_log():
    """A trunk lying on its side, 72x12 (4.5 units): bark ridges, a moss cap, cut rings at the ends."""
    c = Canvas(72, 12)
    c.rect(3, 1, 66, 10, WOOD[2])
    c.hline(3, 68, 1, WOOD[3])
    c.hline(3, 68, 10, WOOD[1])
    for x in range(6, 66, 5):
        c.vline(x, 3, 8, WOOD[1])           # the bark's ridges
        c.set(x + 2, 5, WOOD[3])
    for x in range(10, 60, 11):
        c.hline(x, x + 5, 1, MOSS[3])       # moss on its back
        c.set(x + 2, 0, MOSS[4])
    for x0 in (0, 67):                      # the cut ends and their rings
        c.rect(x0, 2, 5, 8, BONE[2])
        c.rect(x0 + 1, 4, 3, 4, WOOD[4])
        c.set(x0 + 2, 5, WOOD[2])
    return c.outlined(OUTLINE)


def build(sheet):
    for i in range(3):
        sheet.add('hare_%d' % i, hare(i), new_row=(i == 0))
    sheet.add('fallen_log', fallen_log(), new_row=True)
