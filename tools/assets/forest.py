"""The forest's own creatures: a brown hare that hops about the high meadow.

Frames face right, 16x12, with the body's centre as the pivot; the hare's feet rest on the
frame's bottom row, so it stands on the grass when placed 0.375 above it.
"""
from palette import OUTLINE, WOOD, BONE, STONE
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


def build(sheet):
    for i in range(3):
        sheet.add('hare_%d' % i, hare(i), new_row=(i == 0))
