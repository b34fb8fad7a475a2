#!/usr/bin/env python3
"""Writes data/maps/forest.tmj, the forest's terrain, from the height profile below.

One tile is one world unit; the map's top-left corner sits at world (ORIGIN_X, ORIGIN_Y), so
the tile of column c and row r covers x in [ORIGIN_X + c, ORIGIN_X + c + 1) and y in
(ORIGIN_Y - r - 1, ORIGIN_Y - r]. A column whose ground top is at height h has grass in row
ORIGIN_Y - h and dirt below it. Run it from the repository root after changing the profile.
"""
import json
import pathlib

ORIGIN_X, ORIGIN_Y = -11, 12
WIDTH, HEIGHT = 126, 19

GRASS_LEFT, GRASS, GRASS_RIGHT, DIRT, STONE, PLANK, BRIDGE, LADDER, SPIKES = range(1, 10)

# (first world x, last world x, ground height); None is a pit down to the pit floor.
PROFILE = [
    (-11, -2, None),    # the wall at the start, drawn below; thick, as the camera looks past it
    (-1, 13, 0),        # the clearing where the knight wakes
    (14, 29, 1),        # the first rise, a goblin's beat
    (30, 32, None),     # the ravine under the crumbling bridge
    (33, 49, 1),        # the bat's hollow
    (50, 69, 0),        # the turret's glade
    (70, 76, 1),
    (77, 84, 2),        # the high meadow
    (85, 89, 1),
    (90, 103, 0),       # the last stretch to the flag
    (104, 114, None),   # the wall at the end, drawn below; thick for the same reason
]
PIT_FLOOR = -4
WALLS = [(-11, -2), (104, 114)]
LEDGES = [(55, 61, 4, PLANK)]          # the coin cache above the glade
LADDERS = [(32, PIT_FLOOR, 1), (54, 0, 4)]  # (x, from height, to height): climbable tiles


def row_of(height):
    """The row whose tile has its top at `height`."""
    return ORIGIN_Y - height


def heights():
    h = {}
    for first, last, height in PROFILE:
        for x in range(first, last + 1):
            h[x] = height
    return h


def build():
    ground = [[0] * WIDTH for _ in range(HEIGHT)]
    ladders = [[0] * WIDTH for _ in range(HEIGHT)]
    h = heights()

    def put(layer, x, row, tile):
        c = x - ORIGIN_X
        if 0 <= c < WIDTH and 0 <= row < HEIGHT:
            layer[row][c] = tile

    def top_of(x):
        height = h.get(x, 0)
        return PIT_FLOOR if height is None else height

    for x in h:
        top = top_of(x)
        # A grass edge faces a drop; the floor of a pit is level from wall to wall.
        edge = GRASS
        if top_of(x - 1) < top:
            edge = GRASS_LEFT
        if top_of(x + 1) < top:
            edge = GRASS_RIGHT
        put(ground, x, row_of(top), edge)
        for row in range(row_of(top) + 1, HEIGHT):
            put(ground, x, row, DIRT)
    for first, last in WALLS:
        for x in range(first, last + 1):
            for row in range(HEIGHT):
                put(ground, x, row, STONE)
    for first, last, height, tile in LEDGES:
        for x in range(first, last + 1):
            put(ground, x, row_of(height), tile)
    for x, low, high in LADDERS:
        for height in range(low, high):
            put(ladders, x, row_of(height + 1), LADDER)
    # Thorns along the ravine floor; the thorn trigger in the scene hurts.
    put(ladders, 30, row_of(PIT_FLOOR + 1), SPIKES)
    put(ladders, 31, row_of(PIT_FLOOR + 1), SPIKES)
    return ground, ladders


def layer(layer_id, name, rows, solid):
    out = {
        "id": layer_id, "name": name, "type": "tilelayer", "visible": True, "opacity": 1,
        "x": 0, "y": 0, "width": WIDTH, "height": HEIGHT,
        "data": [tile for row in rows for tile in row],
    }
    if solid:
        out["properties"] = [{"name": "solid", "type": "bool", "value": True}]
    return out


def main():
    ground, ladders = build()
    tmj = {
        "type": "map", "version": "1.10", "tiledversion": "1.10.2", "orientation": "orthogonal",
        "renderorder": "right-down", "infinite": False, "width": WIDTH, "height": HEIGHT,
        "tilewidth": 16, "tileheight": 16, "nextlayerid": 3, "nextobjectid": 1,
        "properties": [{"name": "note", "type": "string",
                        "value": f"Forest terrain, written by tools/maps/forest_map.py. The map's top-left corner "
                                 f"sits at world ({ORIGIN_X}, {ORIGIN_Y}); one tile is one unit."}],
        # The shared terrain tiles, with their collision shapes.
        "tilesets": [{"firstgid": 1, "source": "tiles.tsx"}],
        "layers": [layer(1, "Decor", ladders, False), layer(2, "Ground", ground, True)],
    }
    out = pathlib.Path(__file__).resolve().parents[2] / "data" / "maps" / "forest.tmj"
    out.write_text(json.dumps(tmj, separators=(",", ":")) + "\n")
    print(f"wrote {out.name}: {WIDTH} x {HEIGHT} tiles")


if __name__ == "__main__":
    main()
