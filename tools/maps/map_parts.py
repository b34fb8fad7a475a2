"""Pieces shared by the builders of the tile-map levels (the dungeon, the tower): the map file
with its four layers on the shared tile set, the ladders, trigger areas, and the scene file."""
import json
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))


def write_tmj(file, width, height, note, own_tiles, layers):
    """data/maps/FILE: the shared terrain tiles, then the level's own set (a dict of Tiled's
    tile-set fields), and the layers Back, Spikes, Ladders and a solid Ground, in that order."""
    def layer(i, name, data, solid=False):
        entry = {'type': 'tilelayer', 'id': i, 'name': name, 'width': width, 'height': height, 'x': 0, 'y': 0,
                 'opacity': 1, 'visible': True, 'data': data}
        if solid:
            entry['properties'] = [{'name': 'solid', 'type': 'bool', 'value': True}]
        return entry

    back, spikes, ladders, ground = layers
    tmj = {
        'type': 'map', 'version': '1.10', 'tiledversion': '1.10.2', 'orientation': 'orthogonal',
        'renderorder': 'right-down', 'infinite': False, 'width': width, 'height': height,
        'tilewidth': 16, 'tileheight': 16, 'nextlayerid': 5, 'nextobjectid': 1,
        'properties': [{'name': 'note', 'type': 'string', 'value': note}],
        'tilesets': [
            {'firstgid': 1, 'source': 'tiles.tsx'},  # the shared terrain tiles, with their collision shapes
            own_tiles,
        ],
        'layers': [layer(1, 'Back', back), layer(2, 'Spikes', spikes), layer(3, 'Ladders', ladders),
                   layer(4, 'Ground', ground, solid=True)],
    }
    with open(os.path.join(ROOT, 'data', 'maps', file), 'w') as f:
        json.dump(tmj, f, separators=(',', ':'))
        f.write('\n')


def ladder_objects(obj, ladders):
    """A climbable trigger over each ladder given as (column, bottom y, top y)."""
    out = []
    for i, (x, y0, y1) in enumerate(ladders):
        out.append(obj('Ladder%d' % (i + 1), (x + 0.5, (y0 + y1) / 2.0), [
            {'type': 'BoxCollider', 'size': [0.8, y1 - y0 + 0.5], 'isTrigger': True},
            {'type': 'Ladder'}]))
    return out


def area(obj, name, position, size):
    """A trigger area that tells when the knight comes in and goes out."""
    return obj(name, position, [{'type': 'BoxCollider', 'size': size, 'isTrigger': True},
                                {'type': 'TriggerAction'}])


def write_scene(name, file, objects):
    """data/scenes/FILE, with the layers every level shares (the sandbox's)."""
    with open(os.path.join(ROOT, 'data', 'scenes', 'sandbox.json')) as f:
        layers = json.load(f)['layers']
    scene = {'name': name, 'layers': layers, 'objects': objects}
    with open(os.path.join(ROOT, 'data', 'scenes', file), 'w') as f:
        json.dump(scene, f, indent=1)
        f.write('\n')
