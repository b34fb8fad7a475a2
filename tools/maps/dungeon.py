#!/usr/bin/env python3
"""Builds the dungeon: its Tiled map (data/maps/dungeon.tmj) and its scene
(data/scenes/dungeon.json), from one description so the two always agree.

Run from the repository root:  python3 tools/maps/dungeon.py
Deterministic: the same code always writes the same files.

World units: one tile is one unit; the map's top-left corner sits at world (0, H). Row r covers
y from H - r - 1 to H - r, column c covers x from c to c + 1.

The route, left to right, in rising difficulty:
  entrance hall  a sign, a rat, coins, the first lever and its gate (remembered once passed),
                 a spear on a pedestal (remembered once found)
  corridor       an arrow trap, a falling rock, the first goblin
  pit            a walkway of vanishing planks over spikes; a coin cache at the bottom and a
                 ladder out
  shaft          a lever that starts the elevator up to the upper hall
  upper hall     fire from the floor, a swinging axe, a crumbling bridge over a hole (a hidden
                 chest waits at its bottom), falling spikes
  lower hall     two goblins, a lever that opens a door, sinks a column and lifts a gate, a
                 second fire, a star on a ledge, the finish
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'levels'))
from scene_parts import RAT_ABOVE_FLOOR, WALKER_ABOVE_FLOOR, coins, obj, prefab  # noqa: E402
import map_parts  # noqa: E402

W, H = 142, 22
# Solid wall drawn past each end of the level: at its ends the camera looks up to 7 units past
# the bounds (to keep the knight clear of the on-screen controls), and sees wall there.
MARGIN = 7
LOW = 4     # top of the lower floor
HIGH = 12   # top of the upper floor
ROOF = 20   # underside of the ceiling

# Tile ids: the shared tile sheet first (96 tiles), then the dungeon's own row.
LADDER, SPIKES = 8, 9
DUNGEON = 97
BRICK, FLOOR, BACK, MOSS, WINDOW, CHAIN = range(DUNGEON, DUNGEON + 6)


def row_of(y_top):
    """The map row whose cell lies just below world height y_top."""
    return H - y_top


class Grid:
    def __init__(self):
        self.solid = [[False] * W for _ in range(H)]

    def fill(self, x0, x1, y0, y1, solid=True):
        """Fills world cells with x in [x0, x1) and y in [y0, y1)."""
        for x in range(x0, x1):
            for y in range(y0, y1):
                r = H - 1 - y
                if 0 <= r < H and 0 <= x < W:
                    self.solid[r][x] = solid


def terrain():
    g = Grid()
    g.fill(0, W, 0, LOW)            # the lower floor
    g.fill(0, W, ROOF, H)           # the ceiling
    g.fill(0, 2, 0, H)              # the left wall
    g.fill(W - 2, W, 0, H)          # the right wall
    # Corridor: a low ceiling over the arrow trap's run.
    g.fill(22, 38, 9, ROOF)
    # The pit under the vanishing planks, with room for the ladder past the last plank.
    g.fill(40, 54, 1, LOW, False)
    # The elevator's recess in the floor and the shaft's far wall up to the upper hall.
    g.fill(59, 62, LOW - 1, LOW, False)
    g.fill(63, 101, LOW, HIGH)      # the upper hall's floor, solid down to the lower floor
    # A lip at the top of the shaft's far wall, flush with the elevator's edge and its top at
    # the upper floor's: the knight walks off the elevator into the upper hall.
    g.fill(62, 63, HIGH - 1, HIGH)
    # Above the shaft the ceiling is high; the upper hall's ceiling drops over the axe.
    g.fill(76, 86, 16, ROOF)
    # The hole under the crumbling bridge, down to the lower floor.
    g.fill(87, 90, LOW, HIGH, False)
    # The lower hall: a shallow spike pit that the lever bridges, a ledge with the last star.
    g.fill(LOWER_PIT[0], LOWER_PIT[1], LOW - 1, LOW, False)
    g.fill(129, 134, LOW, LOW + 1)
    return g


def tile_layers(g):
    ground, back, ladders, spikes = ([0] * (W * H) for _ in range(4))
    for r in range(H):
        for c in range(W):
            i = r * W + c
            if g.solid[r][c]:
                open_above = r > 0 and not g.solid[r - 1][c]
                ground[i] = FLOOR if open_above else (MOSS if (c * 7 + r * 3) % 11 == 0 else BRICK)
            else:
                back[i] = BACK
                if r in (5, 6) and c % 9 == 4:
                    back[i] = WINDOW
                elif r == 2 and c % 13 == 6:
                    back[i] = CHAIN
    for x, y0, y1 in LADDERS:
        for y in range(y0, y1):
            ladders[(H - 1 - y) * W + x] = LADDER
    for c in range(PIT_SPIKES[0], PIT_SPIKES[1]):
        spikes[(H - 2) * W + c] = SPIKES
    for c in range(LOWER_PIT[0], LOWER_PIT[1]):
        spikes[(H - LOW) * W + c] = SPIKES
    return [with_margin(layer, solid) for layer, solid in
            ((ground, BRICK), (back, 0), (ladders, 0), (spikes, 0))]


def with_margin(data, wall):
    """A layer widened by MARGIN columns at each end, filled with `wall` (0: nothing)."""
    out = []
    for r in range(H):
        out += [wall] * MARGIN + data[r * W:(r + 1) * W] + [wall] * MARGIN
    return out


# The spikes along the pit's floor, as columns [from, to): under the planks, not at the ladder.
PIT_SPIKES = (40, 53)
# The lower hall's spike pit, one deep, as columns [from, to): the lever's hidden bridge spans it.
LOWER_PIT = (117, 120)


# Ladders as (column, bottom y, top y): out of the pit, out of the bridge's hole.
LADDERS = [(53, 1, LOW + 1), (89, LOW, HIGH)]


def write_map(g):
    ground, back, ladders, spikes = tile_layers(g)
    map_parts.write_tmj(
        'dungeon.tmj', W + 2 * MARGIN, H,
        'Dungeon terrain, written by tools/maps/dungeon.py. The map\'s top-left corner sits at world '
        '(%d, %d); one tile is one unit.' % (-MARGIN, H),
        {'firstgid': DUNGEON, 'name': 'dungeon', 'image': '../sprites/dungeon.png', 'imagewidth': 120,
         'imageheight': 120, 'tilewidth': 16, 'tileheight': 16, 'spacing': 2, 'margin': 0,
         'columns': 6, 'tilecount': 6},
        (back, spikes, ladders, ground))


# ----- the scene -------------------------------------------------------------------------


def point(name, x, y):
    return obj(name, (x, y))



def ladder_objects():
    return map_parts.ladder_objects(obj, LADDERS)


def goblin(name, x, beat):
    """A goblin fighter walking its beat [from, to] on the lower floor, swinging at the knight
    when he comes near."""
    y = LOW + WALKER_ABOVE_FLOOR
    route = name + 'Beat'
    return [prefab('goblin_fighter', name, (x, y), rotation=[0, 180, 0],
                   set={'Enemy._maxHealth': 3, 'EnemyMover._movePoint': ['@%s/A' % route, '@%s/B' % route]}),
            obj(route, children=[point('A', beat[0], y), point('B', beat[1], y)])]


def star(name, position):
    return prefab('star', name, position)


def area(name, position, size):
    return map_parts.area(obj, name, position, size)


def hud():
    """The shared HUD; its Next leads on to the tower, the next build index."""
    return {'prefab': 'prefabs/hud.json', 'name': 'HUD'}


def scene_objects():
    stand = LOW + 0.75      # where the knight stands on the lower floor
    high = HIGH + 0.75
    objects = [
        obj('StartParamets', components=[{'type': 'StartParamets'}]),
        obj('Main Camera', (8, 7, -10), [{'type': 'Camera', 'target': '@Player', 'size': 5.625, 'smoothing': 0.12,
                                          'min': [0, 0], 'max': [W, H], 'targetClearance': [7, 0],
                                          'backgroundColor': [0.08, 0.06, 0.12, 1],
                                          # walked east: the view leads him, so a lever or a foe
                                          # ahead shows clear of the on-screen buttons
                                          'targetOffset': [3, 0]}]),
        obj('Terrain', (-MARGIN, H), [{'type': 'TileMap', 'map': 'maps/dungeon.tmj', 'sortingOrder': -10}],
            tag='Ground', layer='Ground'),
    ]
    objects += ladder_objects()

    # Entrance hall.
    objects += [
        prefab('player', 'Player', (3.5, stand), set={'PlayerMover._joystick': '@HUD/Joystick#Joystick',
                                                        'PlayerEvents._faceIcon': '@HUD/FaceIcon#Image'}),
        prefab('sign_panel', 'SignAttack', (6.5, LOW + 0.5), set={'Image.sprite': 'ui_btn_attack'}),
        prefab('torch', 'Torch1', (5.5, 7.5)),
        prefab('torch', 'Torch2', (14.5, 7.5)),
        prefab('rat', 'Rat1', (11.5, LOW + RAT_ABOVE_FLOOR), set={'Animals._movePoint': ['@RatRoute/A', '@RatRoute/B']}),
        obj('RatRoute', children=[point('A', 11.5, LOW + RAT_ABOVE_FLOOR), point('B', 7.5, LOW + RAT_ABOVE_FLOOR)]),
    ]
    objects += coins('HallCoin', 8.5, LOW + 0.8, 3)
    objects += [
        prefab('lever', 'Lever1', (13.5, LOW + 0.5)),
        prefab('gate', 'Gate1', (16.5, LOW + 1.5), set={'Finish._lever': '@Lever1#Lever'}),
        # Once the knight has passed the gate, it and its lever stay gone on later visits.
        area('GatePassed', (18.5, LOW + 1), [1, 2]),
        obj('GateMemory', components=[
            {'type': 'SaveKeyValue', '_trigger': '@GatePassed#TriggerAction', '_keyValue': 'DungeonGate1'},
            {'type': 'DungeonZone', '_nameKey': 'DungeonGate1', '_obgect': '@Gate1', '_isOpen': False},
            {'type': 'GameObgectKey', '_nameKey': 'DungeonGate1', '_obgect': '@Lever1', '_isOpen': False}]),
        # A spear on its pedestal: found once, it is not there on later visits.
        obj('SpearPedestal', (20.5, LOW + 0.5), [
            {'type': 'SpriteRenderer', 'sprite': 'spear_pickup', 'sortingOrder': 3},
            {'type': 'BoxCollider', 'size': [1.5, 1.5], 'offset': [0, 0.3], 'isTrigger': True},
            {'type': 'TriggerAction'},
            {'type': 'SaveKeyValue', '_trigger': '@SpearPedestal#TriggerAction', '_keyValue': 'DungeonSpear'}]),
        obj('SpearMemory', components=[{'type': 'Spear', '_nameKey': 'DungeonSpear', '_obgect': '@SpearPedestal',
                                        '_isOpen': False}]),
    ]

    # Corridor: the arrow trap at its far end shoots back along it; a rock hangs midway.
    objects += [
        prefab('arrow_trap', 'ArrowTrap1', (36.5, LOW + 1.0), rotation=[0, 180, 0]),
        prefab('rock', 'Rock1', (29.5, 8.4)),
        prefab('torch', 'Torch3', (25.5, 7.5)),
        star('Star1', (31.5, LOW + 2.4)),
    ]
    # The first goblin keeps the corridor's far end, where the trap's arrows fly.
    objects += goblin('Goblin1', 38.5, (33.5, 39.0))
    objects += coins('CorridorCoin', 24.5, LOW + 0.8, 3)
    objects += [prefab('reward_arrows', 'CorridorArrows', (22.5, LOW + 0.5))]

    # The pit: a walkway of vanishing planks; a coin cache and a ladder at the bottom.
    # Each plank sits a hair below the one before, so a running knight steps down at every seam
    # instead of catching on the next plank's edge.
    objects += [prefab('vanishing_platform', 'Plank%d' % (i + 1), (40.5 + i, LOW - 0.5 - 0.01 * (i + 1)))
                for i in range(12)]
    objects += coins('PitCoin', 43.5, 1.8, 5)
    # The spikes on the pit's floor hurt whoever drops onto them.
    objects += [obj('PitSpikes', ((PIT_SPIKES[0] + PIT_SPIKES[1]) / 2.0, 1.25), [
        {'type': 'BoxCollider', 'size': [PIT_SPIKES[1] - PIT_SPIKES[0], 0.5], 'isTrigger': True},
        {'type': 'TriggerHit', '_damage': 10}])]

    # The shaft: a lever starts the elevator that carries the knight to the upper hall.
    objects += [
        prefab('sign_panel', 'SignLever', (55.5, LOW + 0.5), set={'Image.sprite': 'ui_icon_flag'}),
        # Struck from the elevator itself, so the ride starts with the knight on board.
        prefab('lever', 'Lever2', (62.5, LOW + 0.5)),
        # At the top the platform rises a quarter above the upper floor, over the shaft's lip:
        # a knight walking right as it arrives steps down into the upper hall.
        obj('LiftTrack', children=[point('Bottom', 60.5, LOW - 0.25), point('Top', 60.5, HIGH)]),
        prefab('elevator', 'Elevator1', (60.5, LOW - 0.25),
               set={'Elevator._lever': '@Lever2#Lever', 'Elevator._movePoint1': '@LiftTrack/Bottom',
                    'Elevator._movePoint2': '@LiftTrack/Top', 'Elevator._speed': 2}),
        prefab('torch', 'Torch4', (58.5, 9.5)),
    ]
    objects += coins('ShaftCoin', 60.5, 8.0, 1)

    # Upper hall.
    objects += [
        prefab('fire_trap', 'Fire1', (69.5, HIGH + 0.2)),
        star('Star2', (74.5, HIGH + 0.9)),
        prefab('axe', 'Axe1', (80.5 + 1.4, 15.6)),
        # A hair above the floor and reaching under it at both ends, so no floor edge faces the
        # running knight.
        prefab('bridge', 'Bridge1', (88.5, HIGH - 0.39)),
        prefab('falling_spikes', 'Spikes1', (96.5, 19.4)),
        prefab('torch', 'Torch5', (66.5, 15.5)),
        prefab('torch', 'Torch6', (93.5, 15.5)),
    ]
    objects += coins('UpperCoin', 64.5, high + 0.05, 2)
    # A chest where the elevator lands: its coins leap out, straight up or anywhere.
    objects += [prefab('chest', 'UpperChest', (66.5, HIGH + 0.5),
                       set={'Chest.__reward': ['prefabs/push_coin.json', 'prefabs/push_random_coin.json',
                                               'prefabs/reward_arrows.json']})]
    objects += coins('AxeCoin', 78.5, high + 0.05, 3, 2.0)
    # Under the bridge: the hidden chest and its coins come out when the knight drops in.
    objects += [
        area('HoleFloor', (88.5, LOW + 1), [3, 2]),
        prefab('chest', 'HiddenChest', (88.0, LOW + 0.5), active=False,
               set={'Chest.__reward': ['prefabs/push_random_coin.json', 'prefabs/reward_coins.json',
                                       'prefabs/reward_green_elixir.json']}),
        obj('HoleSecret', components=[{'type': 'OpenObgect', '_trigger': '@HoleFloor#TriggerAction',
                                       '_gameObgect': ['@HiddenChest', '@HoleCoins']}]),
        obj('HoleCoins', active=False, children=coins('Coin', 87.5, LOW + 2.2, 3)),
    ]

    # Lower hall: the drop from the upper hall, goblins, the lever of the door, column and gate.
    objects += [
        # One lever for the door, the gate and the bridge over the spike pit; the column beside the
        # gate sinks with them. Walking through where the door stood finds the coins behind it.
        prefab('lever_door_gate', 'LowerHallLever', (109.5, LOW)),
        prefab('reward_coins', 'DoorCoins', (112.5, LOW + 0.1), active=False),
        obj('DoorPassage', components=[{'type': 'OpenObgect', '_trigger': '@LowerHallLever/Passage#TriggerAction',
                                        '_gameObgect': ['@DoorCoins']}]),
        # Sunk, its top lies a hair below the floor: the knight steps down onto it, not into its edge.
        prefab('column', 'Column1', (114.3, LOW + 1.5 - 0.02),
               set={'Column._lever': '@LowerHallLever/Lever#Lever'}),
        prefab('fire_trap', 'Fire2', (121.5, LOW + 0.2)),
        star('Star3', (131.5, LOW + 2.2)),
        prefab('reward_red_elixir', 'LedgeElixir', (133.0, LOW + 1.5)),
        prefab('torch', 'Torch7', (118.5, 7.5)),
        prefab('torch', 'Torch8', (135.5, 7.5)),
        prefab('rat', 'Rat2', (124.0, LOW + RAT_ABOVE_FLOOR), set={'Animals._movePoint': ['@RatRoute2/A', '@RatRoute2/B']}),
        obj('RatRoute2', children=[point('A', 124.0, LOW + RAT_ABOVE_FLOOR), point('B', 119.0, LOW + RAT_ABOVE_FLOOR)]),
        obj('FinishPlace', (137.5, LOW + 1), [
            {'type': 'SpriteRenderer', 'sprite': 'flag_0', 'sortingOrder': 2},
            {'type': 'Animator', 'controller': 'animations/flag.json'}]),
        prefab('finish_zone', 'FinishZone', (137.5, LOW)),
    ]
    objects += goblin('Goblin2', 106.5, (103.5, 108.5))
    objects += goblin('Goblin3', 126.5, (123.0, 128.5))
    objects += coins('HallEndCoin', 102.5, LOW + 0.8, 3)
    objects += [obj('LowerPitSpikes', ((LOWER_PIT[0] + LOWER_PIT[1]) / 2.0, LOW - 0.75), [
        {'type': 'BoxCollider', 'size': [LOWER_PIT[1] - LOWER_PIT[0], 0.5], 'isTrigger': True},
        {'type': 'TriggerHit', '_damage': 10}])]
    objects += [hud(), obj('SceneSwitcher', components=[{'type': 'SceneSwitcher'}])]
    return objects


def write_scene():
    map_parts.write_scene('Dungeon', 'dungeon.json', scene_objects())


def main():
    write_map(terrain())
    write_scene()


if __name__ == '__main__':
    main()
