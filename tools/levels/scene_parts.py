"""Pieces of a scene file, shared by the level builders (tools/levels, tools/maps)."""

# How high over the floor it walks a foe stands, so it is drawn standing on that floor.
# A goblin fighter or a thorn scout: its position is its collider's middle, half a unit up, and
# its frames put the soles at the collider's bottom. It walks where it is placed (its body is
# kinematic, not pushed down by gravity), so the placement decides.
WALKER_ABOVE_FLOOR = 0.5
# A rat has no collider; its frames put its paws five pixels (at 16 a unit) under its position.
RAT_ABOVE_FLOOR = 0.3125


def obj(name, position=None, components=None, children=None, **extra):
    """A scene object; a 2D position gets z 0, empty component and child lists are left out."""
    o = {'name': name}
    o.update(extra)
    if position is not None:
        o['position'] = list(position) + [0] * (3 - len(position))
    if components:
        o['components'] = components
    if children:
        o['children'] = children
    return o


def prefab(file, name, position, **extra):
    """A placed copy of data/prefabs/FILE.json."""
    o = {'prefab': 'prefabs/%s.json' % file, 'name': name, 'position': list(position) + [0] * (3 - len(position))}
    o.update(extra)
    return o


def coins(prefix, x0, y, count, step=1.0):
    """A row of coins named PREFIX1, PREFIX2, ... from x0 to the right."""
    return [prefab('coin', '%s%d' % (prefix, i + 1), (x0 + i * step, y)) for i in range(count)]
