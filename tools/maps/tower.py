#!/usr/bin/env python3
"""Builds the tower, the last level: its Tiled map (data/maps/tower.tmj) and its scene
(data/scenes/tower.json), from one description so the two always agree.

Run from the repository root:  python3 tools/maps/tower.py
Deterministic: the same code always writes the same files.

World units: one tile is one unit; the map's top-left corner sits at world (0, H). Row r covers
y from H - r - 1 to H - r, column c covers x from c to c + 1.

The tower is climbed storey by storey, each one a screen high, the way turning at every floor:
  the gatehouse   (east)  a sign, a crate, a rat, a goblin, the gate lever (remembered once
                          passed), the first elevator
  the planks      (west)  vanishing planks over a spike pit (a chest waits at the bottom of the
                          gap beside them), a star over the planks, a stone spitter, a ladder up
  the gap         (east)  a bat, fire from the floor, a lever that brings a bridge over a spike
                          pit, a chest whose coins leap out, the second elevator
  the armoury     (west)  an arrow trap, falling spikes, a goblin, a star on a ledge, a ladder up
  the roof        (east)  a last spitter; the Ashen Warden: his talk, his fading, the great
                          ember lit again, the last star, the closing words and the finish
The boss's talk is remembered (TowerZone): on a later visit he is gone and the roof is lit.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', 'levels'))
from scene_parts import RAT_ABOVE_FLOOR, WALKER_ABOVE_FLOOR, coins, obj, prefab  # noqa: E402
import map_parts  # noqa: E402
from village import LINE_SIZE, PANEL_SIZE, button, talk_area, text, window  # noqa: E402

W, H = 44, 58
# The walkable top of each storey's floor, bottom to top, and the slab under it.
FLOORS = [2, 12, 22, 32, 42]
SLAB = 4        # how thick the floor between two storeys is
ROOF = 54       # underside of the roof

# Tile ids: the shared tile sheet first (96 tiles), then the tower's own row.
LADDER, SPIKES = 8, 9
TOWER = 97
BRICK, FLOOR, BACK, WINDOW, BANNER = range(TOWER, TOWER + 5)

# Where the storeys leave room for the way up: the elevator shafts on the east side and the
# ladder wells on the west side (x from, x to).
SHAFT = (36, 42)
WELL = (2, 6)
# The elevators' centre x and speed. Each rests on the floor it starts from, its deck a hop high:
# there is no recess for a knight to drop into while it is away, and a hop catches it whenever
# the deck is low, not only at the instant it turns.
LIFT_X = 37.5
LIFT_SPEED = 1.6
LIFT_OVERSHOOT = 0.6   # how far above the upper floor an elevator's deck turns back
# The spike pit under the planks (storey 1) and the one under the lever's bridge (storey 2).
PLANK_PIT = (18, 27)
BRIDGE_PIT = (25, 31)
# The armoury's trench by the ladder, one deep, under a bridge that crumbles behind the knight.
TRENCH = (8, 11)
# The second secret: a niche in the wall of the well, halfway up its ladder (x from, x to, floor y).
NICHE = (6, 9, FLOORS[2] - 3)
# Ladders as (column, bottom y, top y): out of the planks' pit, up the two wells.
LADDERS = [(26, FLOORS[1] - 3, FLOORS[1]), (4, FLOORS[1] - 1, FLOORS[2]), (4, FLOORS[3], FLOORS[4])]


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
    g.fill(0, W, 0, FLOORS[0])          # the ground floor
    g.fill(0, W, ROOF, H)               # the roof
    g.fill(0, 2, 0, H)                  # the west wall
    g.fill(W - 2, W, 0, H)              # the east wall
    for i, top in enumerate(FLOORS[1:], start=1):
        # Odd storeys are entered from the east (an elevator), even ones from the west (a ladder).
        x0, x1 = (2, SHAFT[0]) if i % 2 else (WELL[1], W - 2)
        g.fill(x0, x1, top - SLAB, top)
    # The pits: three deep under the planks, two deep under the bridge.
    g.fill(PLANK_PIT[0], PLANK_PIT[1], FLOORS[1] - 3, FLOORS[1], False)
    # West of the planks the floor lies a step lower: a knight running off the last plank steps
    # down, never against an edge.
    g.fill(2, PLANK_PIT[0], FLOORS[1] - 1, FLOORS[1], False)
    g.fill(BRIDGE_PIT[0], BRIDGE_PIT[1], FLOORS[2] - 2, FLOORS[2], False)
    # The armoury's ledge with the second star, and the trench by its ladder.
    g.fill(13, 16, FLOORS[3], FLOORS[3] + 1)
    g.fill(TRENCH[0], TRENCH[1], FLOORS[3] - 1, FLOORS[3], False)
    # The niche, two high, opening onto the well beside the ladder.
    g.fill(NICHE[0], NICHE[1], NICHE[2], NICHE[2] + 2, False)
    return g


def tile_layers(g):
    ground, back, ladders, spikes = ([0] * (W * H) for _ in range(4))
    for r in range(H):
        for c in range(W):
            i = r * W + c
            if g.solid[r][c]:
                open_above = r > 0 and not g.solid[r - 1][c]
                ground[i] = FLOOR if open_above else BRICK
            else:
                back[i] = BACK
                y = H - 1 - r
                if y % 10 in (6, 7) and c % 8 == 4:
                    back[i] = WINDOW
                elif y % 10 == 8 and c % 12 == 9:
                    back[i] = BANNER
    for x, y0, y1 in LADDERS:
        for y in range(y0, y1):
            ladders[(H - 1 - y) * W + x] = LADDER
    for x0, x1, bottom in ((PLANK_PIT[0], PLANK_PIT[1] - 1, FLOORS[1] - 3), (BRIDGE_PIT[0], BRIDGE_PIT[1], FLOORS[2] - 2),
                           (TRENCH[0], TRENCH[1], FLOORS[3] - 1)):
        for c in range(x0, x1):
            spikes[(H - 1 - bottom) * W + c] = SPIKES
    return ground, back, ladders, spikes


def write_map(g):
    ground, back, ladders, spikes = tile_layers(g)
    map_parts.write_tmj(
        'tower.tmj', W, H,
        'Tower terrain, written by tools/maps/tower.py. The map\'s top-left corner sits at world (0, %d); '
        'one tile is one unit.' % H,
        {'firstgid': TOWER, 'name': 'tower', 'image': '../sprites/tower.png', 'imagewidth': 294,
         'imageheight': 420, 'tilewidth': 16, 'tileheight': 16, 'spacing': 2, 'margin': 0,
         'columns': 5, 'tilecount': 5},
        (back, spikes, ladders, ground))


# ----- the scene -------------------------------------------------------------------------


def point(name, x, y):
    return obj(name, (x, y))


def ladder_objects():
    return map_parts.ladder_objects(obj, LADDERS)


def area(name, position, size):
    return map_parts.area(obj, name, position, size)


def spike_floor(name, x0, x1, bottom):
    """The harm of a pit's spikes: every entry into them hurts."""
    return obj(name, ((x0 + x1) / 2.0, bottom + 0.3), [
        {'type': 'BoxCollider', 'size': [x1 - x0 - 0.2, 0.5], 'isTrigger': True},
        {'type': 'TriggerHit', '_damage': 20}])


def elevator(name, lever, x, bottom, top):
    """An elevator standing on its floor, and the lever beside its deck that starts it: struck
    from the deck, so the ride starts with the knight on board. The lever stands on the deck's
    west side, the middle of the view: east of the deck, by the wall the view stops at, the
    on-screen buttons would cover it. The elevator turns back the moment it arrives, so at the top
    its deck rises a little above the floor: a knight holding towards the floor steps down onto it
    during the deck's turn instead of having to catch an instant."""
    return [
        prefab('lever', lever, (x - 1.75, bottom + 0.5)),
        obj(name + 'Track', children=[point('Bottom', x, bottom + 0.25), point('Top', x, top - 0.25 + LIFT_OVERSHOOT)]),
        prefab('elevator', name, (x, bottom + 0.25),
               set={'Elevator._lever': '@%s#Lever' % lever, 'Elevator._movePoint1': '@%sTrack/Bottom' % name,
                    'Elevator._movePoint2': '@%sTrack/Top' % name, 'Elevator._speed': LIFT_SPEED}),
    ]


def player():
    return prefab('player', 'Player', (4.5, FLOORS[0] + 0.75),
                  set={'PlayerMover._joystick': '@HUD/Joystick#Joystick', 'PlayerEvents._faceIcon': '@HUD/FaceIcon#Image'})


def gatehouse():
    """Storey 0, walked east: the first foes and the gate, then the first elevator."""
    f = FLOORS[0]
    out = [
        prefab('sign_panel', 'SignAttack', (7.5, f + 0.5), set={'Image.sprite': 'ui_btn_attack'}),
        prefab('torch', 'Torch1', (9.5, f + 3.5)),
        prefab('box', 'Crate1', (12.5, f + 0.45), set={'Box._maxHealth': 3, 'BonusSmall._reward': 'prefabs/reward_red_elixir.json'}),
        prefab('rat', 'Rat1', (16.5, f + RAT_ABOVE_FLOOR), set={'Animals._movePoint': ['@RatRoute/A', '@RatRoute/B']}),
        obj('RatRoute', children=[point('A', 16.5, f + RAT_ABOVE_FLOOR), point('B', 13.8, f + RAT_ABOVE_FLOOR)]),
        obj('GoblinRoute1', children=[point('A', 19, f + WALKER_ABOVE_FLOOR), point('B', 24, f + WALKER_ABOVE_FLOOR)]),
        prefab('goblin_fighter', 'Goblin1', (22, f + WALKER_ABOVE_FLOOR), rotation=[0, 180, 0],
               set={'EnemyMover._movePoint': ['@GoblinRoute1/A', '@GoblinRoute1/B']}),
        prefab('lever', 'Lever1', (27.5, f + 0.5)),
        prefab('gate', 'Gate1', (29.5, f + 1.5), set={'Finish._lever': '@Lever1#Lever'}),
        # Once the knight has passed the gate, it and its lever stay gone on later visits.
        area('GatePassed', (31.5, f + 1), [1, 2]),
        obj('GateMemory', components=[
            {'type': 'SaveKeyValue', '_trigger': '@GatePassed#TriggerAction', '_keyValue': 'TowerGate'},
            {'type': 'TowerZone', '_nameKey': 'TowerGate', '_obgect': '@Gate1', '_isOpen': False},
            {'type': 'GameObgectKey', '_nameKey': 'TowerGate', '_obgect': '@Lever1', '_isOpen': False}]),
        prefab('reward_arrows', 'GateArrows', (33, f + 0.5)),
        prefab('torch', 'Torch2', (33.5, f + 3.5)),
    ]
    out += coins('HallCoin', 9, f + 0.8, 3)
    out += elevator('Elevator1', 'LiftLever1', LIFT_X, f, FLOORS[1])
    return out


def planks():
    """Storey 1, walked west: the planks over the spikes, the star above them, the spitter."""
    f = FLOORS[1]
    pit_bottom = f - 3
    # Each plank sits a hair below the one east of it, so a knight running west steps down at
    # every seam instead of catching on the next plank's edge. The pit's easternmost column is
    # left open for its ladder.
    out = [prefab('vanishing_platform', 'Plank%d' % (i + 1), (PLANK_PIT[1] - 1.5 - i, f - 0.5 - 0.01 * (i + 1)))
           for i in range(PLANK_PIT[1] - 1 - PLANK_PIT[0])]
    out += [
        spike_floor('PlankSpikes', PLANK_PIT[0], PLANK_PIT[1] - 1, pit_bottom),
        prefab('star', 'Star1', (21, f + 1.9)),
        # The gap by the ladder: whoever climbs down finds a chest at the bottom. It comes out
        # only when he is down there, by the ladder's foot: crossing over the gap shows nothing.
        area('PitMouth', (PLANK_PIT[1] - 0.5, pit_bottom + 1.0), [1, 1]),
        prefab('chest', 'PitChest', (PLANK_PIT[1] - 1, pit_bottom + 0.4), active=False,
               set={'Chest.__reward': ['prefabs/push_coin.json', 'prefabs/push_random_coin.json',
                                       'prefabs/reward_green_elixir.json']}),
        obj('PitSecret', components=[{'type': 'OpenObgect', '_trigger': '@PitMouth#TriggerAction',
                                      '_gameObgect': ['@PitChest']}]),
        prefab('turret', 'Spitter1', (9.5, f - 1 + 0.45)),
        prefab('torch', 'Torch3', (14.5, f + 2.5)),
        prefab('torch', 'Torch4', (30.5, f + 3.5)),
    ]
    out += coins('PlankCoin', 29, f + 0.8, 3)
    out += coins('WellCoin', 6.5, f - 1 + 0.8, 2)
    out += well_niche()
    return out


def well_niche():
    """The second secret: halfway up the well a dark niche opens beside the ladder. A knight who
    steps off the ladder into it finds a chest; it comes out only once he is inside."""
    x0, x1, floor = NICHE
    return [
        area('NicheMouth', (x0 + 0.5, floor + 1), [1, 2]),
        prefab('chest', 'NicheChest', (x1 - 1, floor + 0.4), active=False,
               set={'Chest.__reward': ['prefabs/push_random_coin.json', 'prefabs/push_random_coin.json',
                                       'prefabs/reward_red_elixir.json']}),
        obj('NicheSecret', components=[{'type': 'OpenObgect', '_trigger': '@NicheMouth#TriggerAction',
                                        '_gameObgect': ['@NicheChest']}]),
    ]


def gap():
    """Storey 2, walked east: the bat, the fire, the lever's bridge over the spikes, a chest."""
    f = FLOORS[2]
    bridge = [obj('Span%d' % (i + 1), (BRIDGE_PIT[0] + 0.5 + i, f - 0.2), [
        {'type': 'SpriteRenderer', 'sprite': 'tile_plank', 'sortingOrder': 2},
        {'type': 'BoxCollider', 'size': [1, 0.4]}], tag='Ground', layer='Ground')
        for i in range(BRIDGE_PIT[1] - BRIDGE_PIT[0])]
    out = [
        obj('BatHome', (13, f + 3.2)),
        prefab('bat', 'Bat1', (13, f + 3.2), set={'EnemyFly._startPosition': '@BatHome'}),
        prefab('fire_trap', 'Fire1', (18.5, f + 0.2)),
        prefab('sign_panel', 'SignLever', (21.5, f + 0.5), set={'Image.sprite': 'ui_icon_flag'}),
        prefab('lever', 'Lever2', (23.5, f + 0.5)),
        # Hidden until the lever is struck: then a bridge of planks lies over the spikes.
        obj('Bridge', children=bridge, active=False),
        obj('BridgeLever', components=[{'type': 'LeverPlatform', '_lever': '@Lever2#Lever', '_platform': '@Bridge'}]),
        spike_floor('BridgeSpikes', BRIDGE_PIT[0], BRIDGE_PIT[1], f - 2),
        # Beyond the bridge a goblin keeps the chest and the elevator.
        obj('GoblinRoute3', children=[point('A', 32, f + WALKER_ABOVE_FLOOR), point('B', 35, f + WALKER_ABOVE_FLOOR)]),
        prefab('goblin_fighter', 'Goblin3', (34, f + WALKER_ABOVE_FLOOR), rotation=[0, 180, 0],
               set={'EnemyMover._movePoint': ['@GoblinRoute3/A', '@GoblinRoute3/B']}),
        # Coins that leap out of the chest, straight up or anywhere.
        prefab('chest', 'GapChest', (33.5, f + 0.5),
               set={'Chest.__reward': ['prefabs/push_coin.json', 'prefabs/push_random_coin.json',
                                       'prefabs/push_random_coin.json']}),
        prefab('torch', 'Torch5', (10.5, f + 3.5)),
        prefab('torch', 'Torch6', (28.5, f + 3.5)),
    ]
    out += coins('BatCoin', 11, f + 0.8, 4)
    out += elevator('Elevator2', 'LiftLever2', LIFT_X, f, FLOORS[3])
    return out


def armoury():
    """Storey 3, walked west: spikes from the ceiling, a goblin, a star on a ledge and arrows
    along the floor by the ladder."""
    f = FLOORS[3]
    out = [
        # By the ladder's foot, shooting along the floor at whoever comes for the ledge and the
        # ladder (its area reaches past the ledge); the ledge shelters, a jump clears an arrow.
        prefab('arrow_trap', 'ArrowTrap1', (2.6, f + 0.8),
               set={'ArrowTrap._spawnTime': 1.6, 'BoxCollider.size': [16, 2.5], 'BoxCollider.offset': [8, 0]}),
        prefab('falling_spikes', 'Spikes1', (27.5, f + SLAB + 2 - 0.6)),
        obj('GoblinRoute2', children=[point('A', 17.5, f + WALKER_ABOVE_FLOOR), point('B', 23, f + WALKER_ABOVE_FLOOR)]),
        prefab('goblin_fighter', 'Goblin2', (21, f + WALKER_ABOVE_FLOOR), rotation=[0, 180, 0],
               set={'EnemyMover._movePoint': ['@GoblinRoute2/A', '@GoblinRoute2/B']}),
        prefab('star', 'Star2', (14.5, f + 2.2)),
        # Between the ledge and the ladder, under the arrows, a bridge that crumbles once trodden:
        # a knight who stops on it drops into the trench's spikes.
        prefab('bridge', 'Crumbling1', ((TRENCH[0] + TRENCH[1]) / 2.0, f - 0.4)),
        spike_floor('TrenchSpikes', TRENCH[0], TRENCH[1], f - 1),
        prefab('reward_red_elixir', 'LedgeElixir', (13.5, f + 1.5)),
        prefab('torch', 'Torch7', (11.5, f + 3.5)),
        prefab('torch', 'Torch8', (31.5, f + 3.5)),
    ]
    out += coins('ArmouryCoin', 30, f + 0.8, 3)
    return out


BOSS_X = 31.5
# The Warden is drawn from the goblin's frames at half as large again, soles 21 px (at 16 a unit)
# under his middle: placed this high he stands on the roof.
WARDEN_ABOVE_FLOOR = 21 / 16
BEACON_DX = 4   # the great ember stands this far east of the Warden
# How near the knight comes to the Warden before his name shows: with the camera keeping the
# knight in the middle of the 20-unit-wide screen (a little behind him as he walks), the plate,
# 200 px (3.1 units) wide over the Warden, is then wholly on the screen.
NAME_SIGHT = 6.5


def boss_panel(index):
    """One of the Warden's lines. On the roof the camera keeps the knight in the middle of the
    screen with the floor below him, so the panel lies over the floor, at the bottom, leaving
    both speakers in sight (his name hangs over his head)."""
    path = 'Dialogs/BossDialog/Panel%d' % index
    return obj('Panel%d' % index, components=[
        {'type': 'Image', 'sprite': 'ui_panel', 'anchor': [0.5, 0], 'pivot': [0.5, 0], 'offset': [0, 24],
         'size': PANEL_SIZE, 'raycastTarget': True}], children=[
        text('Line', '', (32, -40), LINE_SIZE, 30),
        button('ContinueButton', None, '@Dialogs/BossDialog#ChangeDialog', 'ShowNextPanel', (-24, 20),
               translate=('ContinueButtonTranslate', '_continue', path)),
    ], layer='UI')


def boss_talk():
    """The Ashen Warden's seven lines, one panel each."""
    return window('BossDialog', [boss_panel(i + 1) for i in range(7)], closes_itself=False)


def closing_words(shown):
    """The closing words over the ember lit again: the story's end, read before the last steps.
    The waking ember shows them once it has caught (its animation); the one already lit, at once.
    Large, as the story's last page: the flag only opens the way out once they have been read."""
    # Between the HUD's stars above and the knight's head below.
    return obj('Scroll', (-BEACON_DX, 3.7 - 1.35), [
        {'type': 'Canvas', 'mode': 'world', 'size': [620, 250], 'sortingOrder': 15},
        {'type': 'Image', 'sprite': 'ui_panel', 'size': [620, 250]}], children=[
        text('Title', '', (0, -12), (520, 42), 32, (0.5, 1), (0.5, 1), 'center', (1, 0.8, 0.35, 1), text_id='TheEndID'),
        text('Words', '', (0, -52), (500, 150), 24, (0.5, 1), (0.5, 1), 'center', text_id='EpilogueID'),
    ], active=shown, layer='UI')


def roof():
    """Storey 4: the Warden, and what is left when his words end."""
    f = FLOORS[4]
    name_plate = obj('NamePlate', (0, 1.9), [{'type': 'Canvas', 'mode': 'world', 'size': [200, 28], 'sortingOrder': 12},
                                            {'type': 'UiFollow'}],
                     children=[text('Name', '', (0, 0), (200, 28), 20, (0.5, 0.5), (0.5, 0.5), 'center',
                                    (1, 0.75, 0.45, 1))], layer='UI', active=False)
    # His name shows once the knight has come near enough that the whole plate is on the screen,
    # not while the Warden is still coming in at its edge. The area is the Warden's child, so
    # it goes with him (his fading puts it away: animations/boss.json); he faces west, so its
    # local x counts westwards.
    name_sight = obj('NameSight', (NAME_SIGHT / 2, 1.25 - WARDEN_ABOVE_FLOOR), [
        {'type': 'BoxCollider', 'size': [NAME_SIGHT, 2.5], 'isTrigger': True},
        {'type': 'TriggerAction'},
        {'type': 'OpenObgect', '_trigger': '@Boss/NameSight#TriggerAction', '_gameObgect': ['@Boss/NamePlate']}])
    boss = obj('Boss', (BOSS_X, f + WARDEN_ABOVE_FLOOR), [
        {'type': 'SpriteRenderer', 'sprite': 'warden_idle_0', 'sortingOrder': 5},
        {'type': 'Animator', 'controller': 'animations/boss.json'},
        {'type': 'AudioSource', 'clip': 'warden_fade', 'volume': 0.9},
        {'type': 'BossEvent', '_finishDialog': '@Dialogs/BossDialog#ChangeDialog'}],
        rotation=[0, 180, 0], children=[name_plate, name_sight])
    # The flag waits until the closing words have had their time (animations/dawn.json), so the
    # win panel never opens over them half read.
    dawn = obj('Dawn', components=[{'type': 'Animator', 'controller': 'animations/dawn.json'}], active=False, children=[
        # The ember that catches as the Warden fades. On a later visit the one already burning
        # stands in its place, so the cold start is seen once, when the story closes.
        obj('Beacon', (BOSS_X + BEACON_DX, f + 1.0), [
            {'type': 'SpriteRenderer', 'sprite': 'beacon_cold', 'sortingOrder': 4},
            {'type': 'Animator', 'controller': 'animations/beacon.json'},
            {'type': 'AudioSource', 'clip': 'ember_wakes', 'volume': 0.9}], children=[closing_words(False)]),
        obj('LitBeacon', (BOSS_X + BEACON_DX, f + 1.0), [
            {'type': 'SpriteRenderer', 'sprite': 'beacon_0', 'sortingOrder': 4},
            {'type': 'Animator', 'controller': 'animations/beacon_lit.json'}],
            children=[closing_words(True)], active=False),
        prefab('star', 'Star3', (BOSS_X - 1, f + 1.2)),
        obj('FinishPlace', (W - 4.5, f + 1), [
            {'type': 'SpriteRenderer', 'sprite': 'flag_0', 'sortingOrder': 2},
            {'type': 'Animator', 'controller': 'animations/flag.json'}]),
        prefab('finish_zone', 'FinishZone', (W - 4.5, f)),
    ])
    talk = talk_area('BossTalk', 'BossDialog', BOSS_X - 4.5, f + 1)
    out = [
        prefab('torch', 'Torch9', (12.5, f + 4)),
        prefab('torch', 'Torch10', (24.5, f + 4)),
        prefab('reward_red_elixir', 'RoofElixir', (9.5, f + 0.5)),
        # The Warden's last guards: a bat over the roof, fire from the floor under its roost that
        # catches a knight who stays to fight it there, and a spitter facing the ladder.
        prefab('fire_trap', 'Fire2', (14.5, f + 0.2)),
        obj('Bat2Home', (16, f + 3)),
        prefab('bat', 'Bat2', (16, f + 3), set={'EnemyFly._startPosition': '@Bat2Home'}),
        prefab('turret', 'Spitter2', (21.5, f + 0.45), rotation=[0, 180, 0]),
        talk, boss, dawn,
        obj('BossEnd', components=[{'type': 'FinishDialog', '_dialog': '@Dialogs/BossDialog#ChangeDialog',
                                    '_keyDialog': 'DialogTowerBoss', '_uiButton': '@HUD/Controls'}]),
        # When the Warden's words end, the roof wakes: the ember, the last star, the way out.
        obj('DawnBreaks', components=[{'type': 'BonusPlus', '_bonus': '@Dawn', '_dialog': '@Dialogs/BossDialog#ChangeDialog'}]),
        # On a later visit the talk is over: the Warden is gone and the roof is already lit.
        obj('RoofMemory', components=[
            {'type': 'TowerZone', '_nameKey': 'DialogTowerBoss', '_obgect': '@Boss', '_isOpen': False},
            {'type': 'TowerZone', '_nameKey': 'DialogTowerBoss', '_obgect': '@BossTalk', '_isOpen': False},
            {'type': 'TowerZone', '_nameKey': 'DialogTowerBoss', '_obgect': '@Dawn', '_isOpen': True},
            {'type': 'TowerZone', '_nameKey': 'DialogTowerBoss', '_obgect': '@Dawn/Beacon', '_isOpen': False},
            {'type': 'TowerZone', '_nameKey': 'DialogTowerBoss', '_obgect': '@Dawn/LitBeacon', '_isOpen': True}]),
    ]
    out += coins('RoofCoin', 14, f + 0.8, 5)
    return out


def hud():
    """The shared HUD; the tower is the last level, so its Next leads home to the menu."""
    return {'prefab': 'prefabs/hud.json', 'name': 'HUD', 'set': {'LevelNavigator._nextLevel': 0}}


def dialogs():
    lines = {'_msg%d' % (i + 1): '@Dialogs/BossDialog/Panel%d/Line#Text' % (i + 1) for i in range(7)}
    lines['_name'] = '@Boss/NamePlate/Name#Text'
    return obj('Dialogs', components=[{'type': 'Canvas', 'mode': 'screen', 'sortingOrder': 20},
                                      dict({'type': 'BossDialog'}, **lines)],
               layer='UI', children=[boss_talk()])


def scene_objects():
    objects = [
        obj('StartParamets', components=[{'type': 'StartParamets'}]),
        obj('Main Camera', (8, 7, -10), [{'type': 'Camera', 'target': '@Player', 'size': 5.625, 'smoothing': 0.12,
                                          # No nearer the bounds than the walls let the knight come,
                                          # so the view never shows beyond the tower.
                                          'min': [0, 0], 'max': [W, H], 'targetClearance': [2.375, 0],
                                          'backgroundColor': [0.07, 0.07, 0.13, 1]}]),
        # Each floor is one collider from wall to wall: no seam for a landing knight to catch on.
        obj('Terrain', (0, H), [{'type': 'TileMap', 'map': 'maps/tower.tmj', 'sortingOrder': -10,
                                 'maxColliderLength': W}],
            tag='Ground', layer='Ground'),
        player(),
    ]
    objects += ladder_objects()
    objects += gatehouse() + planks() + gap() + armoury() + roof()
    objects += [dialogs(), hud(), obj('SceneSwitcher', components=[{'type': 'SceneSwitcher'}])]
    return objects


def write_scene():
    map_parts.write_scene('Tower', 'tower.json', scene_objects())


def main():
    write_map(terrain())
    write_scene()


if __name__ == '__main__':
    main()
