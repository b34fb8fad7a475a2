#!/usr/bin/env python3
"""Builds the village, the first level: its Tiled terrain (data/maps/village.tmj) and its scene
(data/scenes/village.json).

Run from the repository root:  python3 tools/levels/village.py
Deterministic: the same code always writes byte-identical files.

The route, west to east: the squire's home and the opening thoughts; the old knight who hands
over his sword; the straw dummy; the forge (upgrades); the well with the green one and the task
board; a house whose roof hides a chest and a star; the trader's stall (the shop); the
peasant's fields with his lost tools, a ditch and a coin cache; the hill steps with the last
star and a ledge of coins above them; the forest road and the flag.

Every word the village shows comes from the text tables in the player's language: filled in by the
game's translating components, or named by identifier on the label itself (the weapons, the arrows,
the Close buttons). The widgets hold no words of their own; numbers are marked literal. A talk once finished is not
started again on a later visit, and the old knight's sword, once taken, stays taken.
"""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'levels'))
from scene_parts import coins, obj, prefab  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))

# ---- terrain ------------------------------------------------------------------------------
# One tile is one unit. The map's top-left corner sits at world (ORIGIN_X, ORIGIN_Y), so the
# top of row r is at y = ORIGIN_Y - r and column c starts at x = ORIGIN_X + c. Row 11 is the
# village ground, whose top is y = 0.
WIDTH, HEIGHT = 126, 14
ORIGIN_X, ORIGIN_Y = -11, 11
# The stone walls at both ends are drawn thick: at the ends the camera looks up to 7 units past
# the level's bounds (-4 to 108), to keep the squire clear of the on-screen controls.
WALL_THICKNESS = 8
GROUND_ROW = 11
GRASS_LEFT, GRASS, GRASS_RIGHT, DIRT, STONE, PLANK, LADDER = 1, 2, 3, 4, 5, 6, 8


def col(x):
    return int(x - ORIGIN_X)


def row_of_top(y):
    """The row whose top is at height y."""
    return ORIGIN_Y - y


class Terrain:
    def __init__(self):
        self.ground = [0] * (WIDTH * HEIGHT)
        self.ladders = [0] * (WIDTH * HEIGHT)
        self.top = [0] * WIDTH  # height of the walkable surface of each column

    def put(self, layer, c, r, tile):
        if 0 <= c < WIDTH and 0 <= r < HEIGHT:
            layer[r * WIDTH + c] = tile

    def column(self, c, top):
        """Solid ground in column c up to height `top`, grass on its top tile."""
        self.top[c] = top
        first = row_of_top(top)
        for r in range(first, HEIGHT):
            self.put(self.ground, c, r, GRASS if r == first else DIRT)

    def floor(self, x0, x1, top):
        for c in range(col(x0), col(x1)):
            self.column(c, top)

    def ledge(self, x0, x1, top, tile=PLANK):
        for c in range(col(x0), col(x1)):
            self.put(self.ground, c, row_of_top(top), tile)

    def wall(self, c):
        for r in range(HEIGHT):
            self.put(self.ground, c, r, STONE)

    def ladder(self, x, y0, y1):
        for y in range(y0, y1):
            self.put(self.ladders, col(x), row_of_top(y + 1), LADDER)

    def grass_edges(self):
        """Rounded grass where a surface ends at a drop."""
        for c in range(1, WIDTH - 1):
            r = row_of_top(self.top[c])
            if self.ground[r * WIDTH + c] != GRASS:
                continue
            if self.top[c - 1] < self.top[c]:
                self.ground[r * WIDTH + c] = GRASS_LEFT
            elif self.top[c + 1] < self.top[c]:
                self.ground[r * WIDTH + c] = GRASS_RIGHT


def terrain():
    t = Terrain()
    t.floor(-4, 26, 0)
    t.floor(26, 41, 1)  # the rise by the well
    t.floor(41, 63, 0)
    t.floor(63, 66, -1)  # the ditch in the fields
    t.floor(66, 75, 0)
    t.floor(75, 79, 1)  # the hill steps
    t.floor(79, 83, 2)
    t.floor(83, 87, 3)
    t.floor(87, 90, 2)
    t.floor(90, 108, 0)
    t.ledge(32, 39, 4)  # the roof walk of the blue house
    t.ladder(40.5, 1, 4)
    for c in range(WALL_THICKNESS):
        t.wall(c)
        t.wall(WIDTH - 1 - c)
    t.grass_edges()
    return t


def tile_map(t):
    return {
        'type': 'map', 'version': '1.10', 'tiledversion': '1.10.2', 'orientation': 'orthogonal',
        'renderorder': 'right-down', 'infinite': False, 'width': WIDTH, 'height': HEIGHT,
        'tilewidth': 16, 'tileheight': 16, 'nextlayerid': 4, 'nextobjectid': 2,
        'properties': [{'name': 'note', 'type': 'string',
                        'value': 'Village terrain, made by tools/levels/village.py. The top-left corner sits '
                                 'at world (%d, %d); one tile is one unit.' % (ORIGIN_X, ORIGIN_Y)}],
        # The shared terrain tiles, with their collision shapes.
        'tilesets': [{'firstgid': 1, 'source': 'tiles.tsx'}],
        'layers': [
            {'type': 'tilelayer', 'id': 1, 'name': 'Ladders', 'width': WIDTH, 'height': HEIGHT, 'x': 0, 'y': 0,
             'opacity': 1, 'visible': True, 'data': t.ladders},
            {'type': 'tilelayer', 'id': 2, 'name': 'Ground', 'width': WIDTH, 'height': HEIGHT, 'x': 0, 'y': 0,
             'opacity': 1, 'visible': True, 'data': t.ground,
             'properties': [{'name': 'solid', 'type': 'bool', 'value': True}]},
            {'type': 'objectgroup', 'id': 3, 'name': 'Markers', 'x': 0, 'y': 0, 'opacity': 1, 'visible': True,
             'objects': [{'id': 1, 'name': 'PlayerStart', 'class': 'Spawn', 'x': (0 - ORIGIN_X) * 16,
                          'y': (ORIGIN_Y - 0.75) * 16, 'width': 0, 'height': 0, 'point': True}]},
        ],
    }


# ---- scene pieces ---------------------------------------------------------------------------

def sprite(name, sprite_name, position, order=1, **extra):
    return obj(name, position, [{'type': 'SpriteRenderer', 'sprite': sprite_name, 'sortingOrder': order}], **extra)




def home_door(x):
    """The area at the home's door: while the squire stands in it, a button looks inside the house (its
    front wall taken away: Enter) or back out (Leave). One ChangeFrame swaps the views, another the buttons;
    each button calls both, so they turn together."""
    return [
        obj('HomeDoor', (x, 1), [
            {'type': 'BoxCollider', 'size': [1.2, 2], 'isTrigger': True},
            {'type': 'TriggerAction'},
            {'type': 'ActivObgect', '_triggerAction': '@HomeDoor#TriggerAction', '_loginButton': '@Dialogs/HomeButtons'},
            {'type': 'ChangeFrame', '_levelDecor': '@HomeHouse', '_hom': '@HomeInside'}]),
    ]


def home_buttons():
    """The home door's buttons on the dialogs' screen canvas, above the knight."""
    calls = [{'target': '@HomeDoor#ChangeFrame', 'call': 'FrameChange'},
             {'target': '@Dialogs/HomeButtons#ChangeFrame', 'call': 'FrameChange'}]

    def door_button(name, label_id, **extra):
        b = button(name, label_id, None, None, (0, 250), (200, 64), (0.5, 0), (0.5, 0))
        b['components'][0]['onClick'] = calls
        b.update(extra)
        return b
    return obj('HomeButtons', active=False, layer='UI', components=[
        {'type': 'ChangeFrame', '_levelDecor': '@Dialogs/HomeButtons/EnterButton',
         '_hom': '@Dialogs/HomeButtons/LeaveButton'}], children=[
        door_button('EnterButton', 'EnterID'),
        door_button('LeaveButton', 'LeaveID', active=False),
    ])


def star(name, position):
    return prefab('star', name, position)


def villager(name, position, clip_set=None):
    animator = {'type': 'Animator', 'controller': 'animations/villager.json'}
    if clip_set:
        animator['clipSet'] = clip_set
    first = (clip_set or 'old_knight') + '_idle_0'
    return obj(name, position, [{'type': 'SpriteRenderer', 'sprite': first, 'sortingOrder': 6}, animator])


def talk_area(name, dialog, x, y=1, width=1.2):
    """The area in front of someone: walking into it opens `dialog` (a window of Dialogs)."""
    return obj(name, (x, y), [
        {'type': 'BoxCollider', 'size': [width, 2.5], 'isTrigger': True},
        {'type': 'TriggerAction'},
        {'type': 'PlayDialog', '_trigger': '@%s#TriggerAction' % name, '_dialogPanel': '@Dialogs/%s' % dialog,
         '_uiButton': '@HUD/Controls'},
    ])


def talk(name, dialog, x, key, animator, y=1, keeper='GameObgectKey'):
    """A talk with someone: its area and its end, which remembers it under `key`. A talk once finished is not
    started again on a later visit: the area's keeper (a remembered-state component) puts it away as the
    village loads."""
    area = talk_area(name + 'Talk', dialog, x, y)
    area['components'].append({'type': keeper, '_nameKey': key, '_obgect': '@%sTalk' % name, '_isOpen': False})
    return [area, finish(name + 'End', dialog, key, animator)]


# ---- the old knight's gift -------------------------------------------------------------------
KNIGHT_LOOKS = ('unarmed', 'sword', 'spear')  # the knight's animation sets, by the index SetAnimation takes
SWORD_KEY = 'Sword'  # remembers that the sword was taken


def knight_gift(position):
    """What the old knight leaves when his words end: his sword, coins and an elixir. Taking the sword arms
    the squire and is remembered ("Sword"), so he carries it from then on, in every level. Should he leave
    before taking it, the gift waits for him on his next visit (the talk itself is not repeated); once the
    sword is taken the gift is gone for good."""
    sword_trigger = '@KnightGift/Gift/SwordPlace#TriggerAction'
    return obj('KnightGift', position, [
        {'type': 'BonusPlus', '_bonus': '@KnightGift/Gift', '_dialog': '@Dialogs/KnightDialog#ChangeDialog'},
        {'type': 'GameObgectKey', '_nameKey': 'DialogVillageKnight', '_obgect': '@KnightGift/Gift', '_isOpen': True},
        {'type': 'Sword', '_nameKey': SWORD_KEY, '_obgect': '@KnightGift', '_isOpen': False},
    ], children=[obj('Gift', components=[{'type': 'SaveKeyValue', '_trigger': sword_trigger, '_keyValue': SWORD_KEY}],
                     active=False, children=[
        prefab('take_sword', 'SwordPlace', (0, 0.3), set={'TakeSword._setAnimation': '@PlayerLooks#SetAnimation',
                                                         'TakeSword._numberAnimation': KNIGHT_LOOKS.index('sword')}),
        prefab('reward_coins', 'GiftCoins', (0.6, 0.4)),
        prefab('reward_red_elixir', 'GiftElixir', (1.2, 0.5)),
    ])])


# ---- dialog windows -----------------------------------------------------------------------
PANEL_SIZE = [1040, 190]
# A speech panel hangs below the HUD's top row (the face, health, coins, arrows and stars reach
# down to 170 pixels), in the sky above the speakers' heads, so neither is hidden while they talk.
PANEL_TOP = -184
LINE_SIZE = [780, 110]

# Who speaks on a panel: the component that shows that name in the current language, and its field.
SPEAKERS = {
    'squire': ('PlayerTranslate', '_playerName'),
    'knight': ('KnightNameTranslate', '_playerName'),
    'smith': ('ForgeNameTranslate', '_playerName'),
    'trader': ('SellerNameTranslate', '_playerName'),
    'peasant': ('PeasantName', '_peasant'),
}
# Speakers whose name is a fixed label of the text tables, with no binding component of its own.
FIXED_SPEAKERS = {
    'herbalist': 'HerbalistID',
}


def text(name, value, offset, size, font=30, anchor=(0, 1), pivot=(0, 1), align='left', colour=(1, 0.95, 0.85, 1),
         translate=None, text_id=None):
    """A text widget. Its words come from the text tables: `translate` is a binding component and its field, which
    fill it in the current language, or `text_id` names the identifier of a fixed label. A `value` written here is
    a number or a sign, the same in every language."""
    components = [{'type': 'Text', 'text': value, 'fontSize': font, 'alignment': align, 'anchor': list(anchor),
                   'pivot': list(pivot), 'offset': list(offset), 'size': list(size), 'color': list(colour)}]
    if text_id:
        components[0]['textId'] = text_id
    elif value:
        components[0]['literal'] = True
    o = obj(name, components=components, layer='UI')
    if translate:
        component, field, path = translate
        components.append({'type': component, field: '@%s/%s#Text' % (path, name)})
    return o


def button(name, label_id, target, call, offset, size=(200, 64), anchor=(1, 0), pivot=(1, 0), translate=None):
    """A button with a label: the text of `label_id`, or bound by `translate` (a component, its field and the
    button's path)."""
    components = [{'type': 'Button', 'sprite': 'ui_button_normal', 'pressedSprite': 'ui_button_pressed',
                   'anchor': list(anchor), 'pivot': list(pivot), 'offset': list(offset), 'size': list(size),
                   'onClick': [{'target': target, 'call': call}]}]
    if translate:
        component, field, path = translate
        components.append({'type': component, field: '@%s/%s/Label#Text' % (path, name)})
    return obj(name, components=components,
               children=[text('Label', '', (0, 0), size, 26, (0.5, 0.5), (0.5, 0.5), 'center', text_id=label_id)],
               layer='UI')


def speech_panel(window, index, speaker):
    """One speech bubble: who speaks, what they say and the continue button. The line is filled in by the
    window's line component (on Dialogs), the name and the button's label by the panel's own components."""
    path = 'Dialogs/%s/Panel%d' % (window, index)
    children = []
    if speaker in FIXED_SPEAKERS:
        children.append(text('Name', '', (32, -18), (600, 40), 28, colour=(1, 0.8, 0.35, 1),
                             text_id=FIXED_SPEAKERS[speaker]))
    elif speaker:
        component, field = SPEAKERS[speaker]
        children.append(text('Name', '', (32, -18), (600, 40), 28, colour=(1, 0.8, 0.35, 1),
                             translate=(component, field, path)))
    children.append(text('Line', '', (32, -60), LINE_SIZE, 30))
    children.append(button('ContinueButton', None, '@Dialogs/%s#ChangeDialog' % window, 'ShowNextPanel', (-24, 20),
                           translate=('ContinueButtonTranslate', '_continue', path)))
    return obj('Panel%d' % index, components=[
        {'type': 'Image', 'sprite': 'ui_panel', 'anchor': [0.5, 1], 'pivot': [0.5, 1], 'offset': [0, PANEL_TOP],
         'size': PANEL_SIZE, 'raycastTarget': True}], children=children, layer='UI')


def window(name, panels, closes_itself=True, step_by_keys=True):
    """A dialog window of panels. A screen of buttons (a shop) is not stepped through by Enter or space: there
    the keys move the focus ring and press its buttons."""
    change = {'type': 'ChangeDialog'}
    if not step_by_keys:
        change['_stepByKeys'] = False
    change['_panel'] = ['@Dialogs/%s/%s' % (name, p['name']) for p in panels]
    components = [change]
    if closes_itself:
        components.append({'type': 'Animator', 'controller': 'animations/dialog_window.json'})
    return obj(name, components=components, children=panels, active=False, layer='UI')


def speech_window(name, speaker, count, closes_itself=True):
    return window(name, [speech_panel(name, i + 1, speaker) for i in range(count)], closes_itself)


def line(window_name, panel):
    return '@Dialogs/%s/Panel%d/Line#Text' % (window_name, panel)


def lines(window_name, count, field='_msg%d'):
    return {field % (i + 1): line(window_name, i + 1) for i in range(count)}


def dialog_lines():
    """The components that fill every line of every window in the current language, as the village loads,
    so a window shows its words from its first frame whichever order the squire meets the villagers in."""
    green = lines('GreenDialog', 5)
    green.update(lines('PeasantDialog', 2, '_msg2_%d'))
    return [
        dict({'type': 'StartDialog'}, **lines('StartDialog', 4)),
        dict({'type': 'KnightFirstDialog'}, **lines('KnightDialog', 5)),
        {'type': 'PlayerDialog', '_msg1': line('SwordThought', 1), '_msg2': line('RoadThought', 1)},
        dict({'type': 'ForgeFirstDialog'}, **lines('ForgeDialog', 2)),
        dict({'type': 'BlueNpcDialog'}, **green),
        dict({'type': 'SellerDialog2'}, **lines('SellerDialog', 5)),
        dict({'type': 'SellerDialog'}, **lines('SellerFarewell', 3)),
    ]


def finish(name, dialog, key, animator):
    return obj(name, components=[{'type': 'FinishDialog', '_dialog': '@Dialogs/%s#ChangeDialog' % dialog,
                                  '_animator': animator, '_keyDialog': key, '_uiButton': '@HUD/Controls'}])


# ---- the shop and the forge screens --------------------------------------------------------
def shop_row(screen, index, label_id, component, fields, y):
    """One line of a shop screen: what is for sale, how many or how strong, the price, the button."""
    name = 'Row%d' % index
    base = 'Dialogs/%s/Screen/%s' % (screen, name)
    children = [
        text('Label', '', (32, 0), (300, 48), 28, (0, 0.5), (0, 0.5), text_id=label_id),
        text('Count', '', (320, 0), (120, 48), 30, (0, 0.5), (0, 0.5)),
        obj('Coin', components=[{'type': 'Image', 'sprite': 'ui_icon_coin', 'anchor': [0, 0.5], 'pivot': [0, 0.5],
                                 'offset': [440, 0], 'size': [40, 40]}], layer='UI'),
        text('Price', '', (490, 0), (110, 48), 30, (0, 0.5), (0, 0.5)),
    ]
    is_upgrade = component.startswith('Upgrade')
    action = 'Upgrade' if is_upgrade else 'Buy'
    children.append(button('%sButton' % action, None, '@%s#%s' % (base, component), action, (-24, 0),
                           (190, 60), (1, 0.5), (1, 0.5)))
    refs = dict(fields)
    refs['_coins'] = '@Dialogs/%s/Screen#CoinsShop' % screen
    refs['_priceText'] = '@%s/Price#Text' % base
    if is_upgrade:
        children.append(obj('Maximum', components=[{'type': 'Image', 'sprite': 'ui_button_disabled', 'anchor': [1, 0.5],
                                                    'pivot': [1, 0.5], 'offset': [-24, 0], 'size': [190, 60],
                                                    'raycastTarget': True}],
                            children=[text('Label', '', (0, 0), (190, 60), 26, (0.5, 0.5), (0.5, 0.5),
                                           'center')], active=False, layer='UI'))
        refs['_currentDamage'] = '@%s/Count#Text' % base
        refs['_maximumText'] = '@%s/Maximum' % base
    else:
        refs['_scoreText'] = '@%s/Count#Text' % base
    comp = {'type': component}
    comp.update(refs)
    return obj(name, components=[{'type': 'Image', 'sprite': 'ui_panel', 'anchor': [0.5, 1], 'pivot': [0.5, 1],
                                  'offset': [0, y], 'size': [840, 72], 'color': [1, 1, 1, 0.35]}, comp],
               children=children, layer='UI')


def shop_labels(name, rows, title_field):
    """ShopUiTranslate for one screen: its title (when it names a section), the goods the game has a word for
    (a row's label field) and every Buy, Upgrade and Maximum label, in the current language."""
    base = '@Dialogs/%s/Screen' % name
    labels = {'type': 'ShopUiTranslate'}
    if title_field:
        labels[title_field] = base + '/Title#Text'
    for i, (_, label_field, component, _fields) in enumerate(rows):
        row = '%s/Row%d' % (base, i + 1)
        if label_field:
            labels[label_field] = row + '/Label#Text'
        if component.startswith('Upgrade'):
            labels.setdefault('_upgrade', []).append(row + '/UpgradeButton/Label#Text')
            labels.setdefault('_maximum', []).append(row + '/Maximum/Label#Text')
        else:
            labels.setdefault('_buy', []).append(row + '/BuyButton/Label#Text')
    return labels


def shop_window(name, rows, title_field=None, title_name=None):
    """A shop screen. Its title is a section of the shop (`title_field` of ShopUiTranslate) or the name of the
    one who keeps it (`title_name`: a name component and its field). A row is (the label's text identifier or None,
    the ShopUiTranslate field that translates the label or None, the buying or upgrading component, its fields)."""
    # Up to three rows spread out; more are set closer on a taller screen.
    step = 88 if len(rows) <= 3 else 80
    height = 520 if len(rows) <= 3 else 200 + step * len(rows)
    title = text('Title', '', (0, -20), (600, 56), 40, (0.5, 1), (0.5, 1), 'center', (1, 0.8, 0.35, 1),
                 translate=title_name and title_name + ('Dialogs/%s/Screen' % name,))
    screen = obj('Screen', components=[
        {'type': 'Image', 'sprite': 'ui_panel', 'anchor': [0.5, 0.5], 'pivot': [0.5, 0.5], 'size': [920, height],
         'raycastTarget': True},
        {'type': 'CoinsShop', '_text': ['@Dialogs/%s/Screen/Total/Count#Text' % name]},
        shop_labels(name, rows, title_field),
    ], children=[
        title,
        obj('Total', components=[{'type': 'Image', 'sprite': 'ui_icon_coin', 'anchor': [0, 1], 'pivot': [0, 1],
                                  'offset': [40, -28], 'size': [44, 44]}],
            children=[text('Count', '0', (56, 0), (160, 44), 32, (0, 0.5), (0, 0.5))], layer='UI'),
    ] + [shop_row(name, i + 1, label, component, fields, y=-100 - i * step)
         for i, (label, _, component, fields) in enumerate(rows)] + [
        button('CloseButton', 'CloseID', '@Dialogs/%s#ChangeDialog' % name, 'ShowNextPanel', (-56, 56)),
        # A first visit is no mystery: the shop spends the coins saved at a level's end, not the HUD's.
        text('CoinsNote', '', (56, 130), (808, 34), 20, (0, 0), (0, 0), colour=(1, 0.93, 0.8, 0.85),
             text_id='PaidWithSavedCoinsID'),
    ], layer='UI')
    return window(name, [screen], step_by_keys=False)


# ---- the task board -------------------------------------------------------------------------
BOARD_SIZE = [440, 252]
BOARD_FRAME = 40  # the frame and its corner bolts, with a margin: the rows stay inside it


def task_board(position):
    """A notice board by the well: one line per task, read when the village is loaded, its title and task
    names in the current language (TaskTranslate)."""
    # A line's title comes from TaskTranslate (its field) or, for the stars, names its identifier itself.
    # Every star the knight takes, in any level, counts into "TaskStar".
    lines = [('TaskCampFire', '_campFire', 'TaskCampFire', 3), ('TaskSheet', '_sheet', 'TaskSheet', 1),
             ('TaskChest', '_chest', 'TaskChest', 3), ('TaskTools', '_tools', 'TaskTools', 3),
             ('TaskStar', None, 'TaskStar', 3)]
    names = {'type': 'TaskTranslate', '_task': '@TaskBoard/Title#Text'}
    children = [text('Title', '', (0, -4), (BOARD_SIZE[0] - 20, 32), 24, (0.5, 1), (0.5, 1), 'center',
                     (1, 0.8, 0.35, 1))]
    for i, (component, field, key, maximum) in enumerate(lines):
        name = 'Line%d' % (i + 1)
        base = 'TaskBoard/%s' % name
        if field:
            names[field] = '@%s/Label#Text' % base
        children.append(obj(name, components=[
            {'type': 'Image', 'sprite': 'ui_panel', 'anchor': [0.5, 1], 'pivot': [0.5, 1], 'offset': [0, -BOARD_FRAME - i * 34],
             'size': [BOARD_SIZE[0] - 2 * BOARD_FRAME, 32], 'color': [1, 1, 1, 0.35]},
            {'type': component, '_nameTask': key, '_text': '@%s/Count#Text' % base, '_maxTaskElement': maximum,
             '_completedSprite': '@%s/Done#Image' % base},
        ], children=[
            text('Label', '', (10, 0), (266, 28), 16, (0, 0.5), (0, 0.5), text_id=None if field else 'TaskStarsID'),
            text('Count', '', (278, 0), (56, 28), 17, (0, 0.5), (0, 0.5)),
            obj('Done', components=[{'type': 'Image', 'sprite': 'ui_star_full', 'anchor': [1, 0.5], 'pivot': [1, 0.5],
                                     'offset': [-4, 0], 'size': [22, 22]}], active=False, layer='UI'),
        ], layer='UI'))
    return obj('TaskBoard', position, [{'type': 'Canvas', 'mode': 'world', 'size': BOARD_SIZE, 'sortingOrder': 2},
                                        {'type': 'Image', 'sprite': 'ui_panel', 'size': BOARD_SIZE}, names],
               children=children, layer='UI')


# ---- the HUD: the game's own, with its counters, panels and the level's flow ----------------
def hud():
    return {'prefab': 'prefabs/hud.json', 'name': 'HUD'}


# ---- the level ------------------------------------------------------------------------------
def scene():
    # Keys and pads work the shop and forge screens: a focus ring on their buttons while one is open.
    focus = {'type': 'FocusNavigator', '_ring': '@Dialogs/FocusRing#Image',
             '_within': ['@Dialogs/ShopScreen', '@Dialogs/ForgeScreen']}
    dialogs = obj('Dialogs', components=[{'type': 'Canvas', 'mode': 'screen', 'sortingOrder': 20}, focus] +
                  dialog_lines(),
                  layer='UI', children=[
        home_buttons(),
        speech_window('StartDialog', 'squire', 4),
        speech_window('KnightDialog', 'knight', 5, closes_itself=False),
        speech_window('SwordThought', 'squire', 1),
        speech_window('ForgeDialog', 'smith', 2, closes_itself=False),
        shop_window('ForgeScreen', [
            ('SwordID', None, 'UpgradeSword', {'_damageScoreWeaponName': 'SwordDamage',
                                             '_priceUpgrade': 'SwordPriceUpgrade', '_maxUpgradeCount': 5}),
            ('SpearID', None, 'UpgradeSpear', {'_damageScoreWeaponName': 'SpearDamage',
                                             '_priceUpgrade': 'SpearPriceUpgrade', '_maxUpgradeCount': 9}),
            ('BowID', None, 'UpgradeBow', {'_damageScoreWeaponName': 'ArrowDamage', '_priceUpgrade': 'BowPriceUpgrade',
                                         '_maxUpgradeCount': 7})], title_field='_weapons'),
        speech_window('GreenDialog', 'herbalist', 5, closes_itself=False),
        speech_window('SellerDialog', 'trader', 5, closes_itself=False),
        shop_window('ShopScreen', [
            ('ArrowsID', None, 'BuyArrow', {'_nameInventory': 'CountArrow', '_priceInventory': 'PriceArrow',
                                          '_maxCount': 20}),
            (None, '_redElexir', 'BuyRedElixir', {'_nameInventory': 'RedElixir', '_priceInventory': 'PriceRedElixir',
                                                '_maxCount': 5}),
            (None, '_greenElexir', 'BuyGreenElixir', {'_nameInventory': 'GreenElixir',
                                                    '_priceInventory': 'PriceGreenElixir', '_maxCount': 3}),
            ('BlueElexirID', None, 'BuyBlueElexir', {'_nameInventory': 'BlueElexir',
                                                   '_priceInventory': 'PriceBlueElexir', '_maxCount': 5}),
            ('YellowElexirID', None, 'BuyYellowInventory', {'_nameInventory': 'YellowElexir',
                                                          '_priceInventory': 'PriceYellowElexir', '_maxCount': 5})],
            title_name=SPEAKERS['trader']),
        speech_window('SellerFarewell', 'trader', 3, closes_itself=False),
        speech_window('PeasantDialog', 'peasant', 2, closes_itself=False),
        speech_window('RoadThought', 'squire', 1),
        obj('FocusRing', components=[{'type': 'Image', 'sprite': 'ui_focus_ring', 'anchor': [0, 0], 'size': [100, 100],
                                      'raycastTarget': False}], layer='UI'),
    ])

    window_animator = lambda name: '@Dialogs/%s#Animator' % name
    objects = [
        obj('StartParamets', components=[{'type': 'StartParamets'}]),
        obj('Main Camera', (0, 3, -10), [{'type': 'Camera', 'target': '@Player', 'size': 5.625, 'smoothing': 0.12,
                                          'min': [ORIGIN_X + WALL_THICKNESS - 1, -2.5],
                                          'max': [ORIGIN_X + WIDTH - WALL_THICKNESS + 1, 11], 'targetClearance': [7, 0],
                                          'backgroundColor': [0.2, 0.16, 0.3, 1],
                                          # A lead ahead of the knight keeps who he is sent to clear of the buttons.
                                          'targetOffset': [3, 0]}]),
        # The far hills and the near ones drift behind the village at their own pace.
        prefab('parallax_background', 'Background', (0, 3.0)),
        obj('Terrain', (ORIGIN_X, ORIGIN_Y, 0), [{'type': 'TileMap', 'map': 'maps/village.tmj', 'sortingOrder': -10}],
            tag='Ground', layer='Ground'),

        # Home: the squire steps out of the door, and the opening thoughts. At the door a button
        # looks inside the house (its front wall taken away) and back out again.
        sprite('HomeHouse', 'house_red', (-1, 0), -5),
        sprite('HomeInside', 'house_red_inside', (-1, 0), -5, active=False),
    ] + home_door(-1) + [
        prefab('player', 'Player', (0, 0.75), set={'PlayerMover._joystick': '@HUD/Joystick#Joystick',
                                                 'PlayerEvents._faceIcon': '@HUD/FaceIcon#Image'}),
        # Bare-handed until the old knight's sword is taken; with it on every later visit.
        obj('PlayerLooks', components=[{'type': 'SetAnimation', 'overrideController': list(KNIGHT_LOOKS),
                                        '_player': '@Player#PlayerAnimation'}]),
    ] + talk('Start', 'StartDialog', 1.8, 'DialogVillageStart', window_animator('StartDialog')) + coins(
        'PathCoin', 2.5, 0.8, 3) + [

        # The old knight at the training ground hands over his sword.
        villager('Knight', (6.3, 0)),
    ] + talk('Knight', 'KnightDialog', 4.9, 'DialogVillageKnight', '@Knight#Animator') + [
        knight_gift((7.2, 0)),
    ] + talk('SwordThought', 'SwordThought', 9.2, 'DialogVillageSwordThought', window_animator('SwordThought')) + [
        prefab('training_target', 'TrainingDummy', (9.8, 0.7)),
        prefab('campfire', 'CampFire1', (13.0, 0.3), set={'CampFire._numberCampFire': 'CampFireVillage1'}),
        prefab('box', 'Crate', (14.7, 0.45)),

        # The forge: a word with the blacksmith, then his upgrades.
        sprite('Forge', 'forge', (20, 0), -5),
        villager('Blacksmith', (22.5, 0), 'blacksmith'),
    ] + talk('Forge', 'ForgeDialog', 21.2, 'DialogVillageForge', '@Blacksmith#Animator', keeper='ForgeTrigger') + [
        talk_area('ForgeScreenTalk', 'ForgeScreen', 23.8),
        finish('ForgeScreenEnd', 'ForgeScreen', 'ShopVillageForge', window_animator('ForgeScreen')),
    ] + coins('RiseCoin', 25, 1.3, 2, 0.8) + [
        # The last coin of the rise hangs over the step, where a jump up takes it.
        prefab('coin', 'RiseCoin3', (26.3, 1.6)),

        # The well, the green one and the task board on the rise.
        sprite('Well', 'well', (30, 1), -4),
        villager('GreenOne', (31.5, 1), 'green_one'),
    ] + talk('Green', 'GreenDialog', 29.6, 'DialogVillageGreen', '@GreenOne#Animator', y=2) + [
        task_board((25.2, 3.9)),

        # The blue house: a ladder behind it to the roof walk, where the wind left the page.
        sprite('BlueHouse', 'house_blue', (35.5, 1), -5),
        prefab('herb_page', 'HerbPage', (33, 4.5)),
        prefab('task_chest', 'RoofChest', (37.5, 4.4)),
        star('Star1', (35, 5.3)),
        obj('RoofLadder', (40.5, 2.8), [{'type': 'BoxCollider', 'size': [0.8, 3.6], 'isTrigger': True}, {'type': 'Ladder'}]),
        prefab('campfire', 'CampFire2', (42.5, 0.3), set={'CampFire._numberCampFire': 'CampFireVillage2'}),

        # The trader: a word, his shop, and a farewell on the far side of the stall.
        sprite('Stall', 'stall', (46.5, 0), -5),
        villager('Trader', (47.5, 0), 'trader'),
    ] + talk('Seller', 'SellerDialog', 45.1, 'DialogVillageSeller', '@Trader#Animator', keeper='SellerTrigger') + [
        talk_area('ShopScreenTalk', 'ShopScreen', 47.3),
        finish('ShopScreenEnd', 'ShopScreen', 'ShopVillageStall', window_animator('ShopScreen')),
    ] + talk('SellerFarewell', 'SellerFarewell', 49.5, 'DialogVillageSellerFarewell', '@Trader#Animator',
             keeper='SellerTrigger') + [
        star('Star2', (52, 2.4)),

        # The peasant's fields: his tools lie about, one of them down in the ditch.
        sprite('Fence1', 'fence', (51.5, 0), -3),
        sprite('Fence2', 'fence', (52.5, 0), -3),
        villager('Peasant', (54.5, 0), 'peasant'),
    ] + talk('Peasant', 'PeasantDialog', 53.2, 'DialogVillagePeasant', '@Peasant#Animator') + [
        prefab('quest_tool', 'Hammer', (57, 0.5)),
        prefab('quest_tool', 'Rake', (60.5, 0.5), set={'SpriteRenderer.sprite': 'tool_rake'}),
        prefab('quest_tool', 'Saw', (64.5, -0.6), set={'SpriteRenderer.sprite': 'tool_saw'}),
    ] + coins('DitchCoin', 63.3, -0.2, 3, 0.7) + [
        prefab('campfire', 'CampFire3', (69, 0.3), set={'CampFire._numberCampFire': 'CampFireVillage3'}),
        prefab('task_chest', 'FieldChest', (72, 0.4)),

        # The hill steps, the last star, and the coin cache on the ledge above.
        prefab('task_chest', 'HillChest', (86.2, 3.4)),
        star('Star3', (81, 4.3)),
        obj('CacheLedge', (90.5, 4.25), [{'type': 'BoxCollider', 'size': [3, 0.5]}], tag='Ground', layer='Ground',
            children=[sprite('Plank%d' % (i + 1), 'tile_bridge', (i - 1, -0.25), 1) for i in range(3)]),
    ] + coins('LedgeCoin', 89.5, 5.1, 3) + [
    ] + talk('RoadThought', 'RoadThought', 96, 'DialogVillageRoadThought', window_animator('RoadThought')) + [
        prefab('finish_zone', 'FinishZone', (101, 0)),
        obj('FinishPlace', (101, 0), children=[
            obj('Flag', (0, 2), [{'type': 'SpriteRenderer', 'sprite': 'flag_0', 'sortingOrder': 2},
                                 {'type': 'Animator', 'controller': 'animations/flag.json'}])]),
        hud(),
        dialogs,
    ]
    return {'name': 'Village',
            'layers': ['Default', 'Ground', 'Player', 'Enemy', 'Box', 'Lever', 'Training', 'CampFire', 'UI'],
            'objects': objects}


def write_json(path, data, indent=None):
    with open(path, 'w', encoding='utf-8') as f:
        json.dump(data, f, ensure_ascii=False, indent=indent)
        f.write('\n')


def main():
    write_json(os.path.join(ROOT, 'data', 'maps', 'village.tmj'), tile_map(terrain()))
    write_json(os.path.join(ROOT, 'data', 'scenes', 'village.json'), scene(), indent=1)
    print('data/maps/village.tmj, data/scenes/village.json')


if __name__ == '__main__':
    main()
