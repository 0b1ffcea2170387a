"""The look of the worlds' scenery and set pieces: buildings, fields, quays, rock and
neon, each a mesh renderer (or a few) built from the shapes of looks.py. Scenery is
made of a handful of fixed shapes used many times (the renderer draws repeats of one
mesh in one go), tinted per copy."""

import math

from . import looks
from .looks import _box, _cylinder, _renderer
from .objects import comp, obj

GLOW = ["_EMISSION"]


def lit(color, glow=None):
    """A surface that shines by itself (lamps, neon, lit windows)."""
    return {"color": color, "emission": glow or color, "keywords": GLOW}


# ---- town --------------------------------------------------------------------------

# Building blocks: width along the street, height, depth. Few sizes, so the copies batch.
BUILDING_SIZES = [(10, 12, 10), (12, 18, 10), (10, 26, 10), (14, 34, 12), (8, 9, 10)]
STOREY = 3.5  # metres per row of windows


def building(id, parent, pos, heading, size, tint, night=False, seed=0):
    """A block of flats or offices: a front of windows, a flat roof with a rim and a
    little plant room on top. At night some windows glow."""
    w, h, d = size
    wall = {"color": tint, "texture": "facade", "textureScale": [round(w / 4, 2), round(h / STOREY, 2)],
            "specular": 0.1}
    if night:
        wall.update({"emission": "#ffd9a0", "emissionMap": "facadeLit",
                     "emissionScale": [round(w / 16, 2), round(h / (STOREY * 4), 2)], "keywords": GLOW})
    roof = {"color": "#5a5d63", "specular": 0.05}
    parts = [_box([w, h, d], [0, h / 2, 0]), _box([w + 0.4, 0.6, d + 0.4], [0, h + 0.3, 0], submesh=1),
             _box([w * 0.3, 2.2, d * 0.3], [w * 0.15, h + 1.7, -d * 0.1], submesh=1)]
    return obj(id, parent=parent, pos=pos, rot=[0, heading, 0], components=[
        _renderer({"parts": parts}, [wall, roof])])


def shopfront(id, parent, pos, heading, width, color, night=False):
    """An awning and a lit sign over the ground floor of a building."""
    sign = lit(color) if night else {"color": color, "specular": 0.3}
    return obj(id, parent=parent, pos=pos, rot=[0, heading, 0], components=[_renderer(
        {"parts": [_box([width, 0.25, 1.6], [0, 3.2, 0.8], rotation=[12, 0, 0]),
                   _box([width * 0.6, 0.9, 0.2], [0, 4.3, 0.1], submesh=1)]},
        [{"color": color, "specular": 0.2}, sign], shadows=False)])


def street_lamp(id, parent, pos, heading, night=False):
    """A lamp post leaning over the road; its head glows at night."""
    head = lit("#fff2cc", "#ffe6a8") if night else {"color": "#e8e4d8", "specular": 0.4}
    return obj(id, parent=parent, pos=pos, rot=[0, heading, 0], components=[_renderer(
        {"parts": [_cylinder(0.12, 7, offset=[0, 3.5, 0], segments=8), _box([0.15, 0.15, 2.2], [0, 7, 1.0]),
                   _box([0.5, 0.18, 0.9], [0, 6.9, 2.0], submesh=1)]},
        [{"color": "#3c4048", "specular": 0.3}, head])])


def light_pool(id, parent, pos, radius=5.5, color=(1.0, 0.85, 0.55, 0.32)):
    """The patch of lamplight on the road under a street lamp at night."""
    return obj(id, parent=parent, pos=pos, components=[_renderer(
        {"shape": "plane", "size": [radius * 2, radius * 2]},
        [{"color": list(color), "texture": "softBlob", "transparent": True, "emission": list(color[:3]),
          "keywords": GLOW}], shadows=False)])


def neon_sign(id, parent, pos, heading, width, height, color):
    """A glowing sign on a building front: a frame and bars of light."""
    parts = [_box([width, height, 0.3]), _box([width + 0.3, 0.18, 0.35], [0, height / 2, 0], submesh=1),
             _box([width + 0.3, 0.18, 0.35], [0, -height / 2, 0], submesh=1)]
    for i in range(3):
        parts.append(_box([width * (0.8 - 0.2 * i), 0.22, 0.4], [0, height * (0.25 - 0.25 * i), 0], submesh=1))
    return obj(id, parent=parent, pos=pos, rot=[0, heading, 0], components=[_renderer(
        {"parts": parts}, [{"color": "#15131c", "specular": 0.2}, lit(color)], shadows=False)])


def parked_car(id, parent, pos, heading, color):
    """A parked car at the kerb: a hazard like any other, body, cabin and wheels."""
    return [obj(id, parent=parent, pos=pos, rot=[0, heading, 0], components=[
        comp("BoxCollider", {"size": [1.9, 1.5, 4.2], "center": [0, 0.75, 0]}), comp("gameover_script"),
        _renderer({"parts": [_box([1.85, 0.7, 4.2], [0, 0.6, 0]), _box([1.6, 0.55, 2.2], [0, 1.2, -0.2], submesh=1),
                             _cylinder(0.34, 0.3, "X", offset=[-0.85, 0.34, 1.35], submesh=2, segments=10),
                             _cylinder(0.34, 0.3, "X", offset=[0.85, 0.34, 1.35], submesh=2, segments=10),
                             _cylinder(0.34, 0.3, "X", offset=[-0.85, 0.34, -1.35], submesh=2, segments=10),
                             _cylinder(0.34, 0.3, "X", offset=[0.85, 0.34, -1.35], submesh=2, segments=10)]},
                  [dict({"color": color}, **looks.PAINT_SPECULAR), looks.GLASS, looks.DARK])])]


def kerb_wall(id, parent, pos, heading, length, night=False):
    """The low wall along a town street's pavement: the car cannot leave the street."""
    top = lit("#ff3fa4", "#ff2e88") if night else {"color": "#d9d4c8", "specular": 0.1}
    return obj(id, parent=parent, pos=pos, rot=[0, heading, 0], components=[
        comp("BoxCollider", {"size": [0.6, 2.0, length], "center": [0, 1.0, 0]}),
        _renderer({"parts": [_box([0.6, 0.9, length], [0, 0.45, 0]), _box([0.7, 0.12, length], [0, 0.95, 0], submesh=1)]},
                  [{"color": "#9c978d", "texture": "speckle", "specular": 0.05}, top])])


def tree_round(id, parent, pos, height, foliage="#4f9a3a"):
    """A broad-leaved tree: trunk and two lumps of leaves."""
    return obj(id, parent=parent, pos=pos, components=[_renderer(
        {"parts": [_cylinder(0.28, height * 0.5, offset=[0, height * 0.25, 0], segments=7),
                   {"shape": "sphere", "radius": height * 0.32, "segments": 9, "rings": 6,
                    "offset": [0, height * 0.68, 0], "submesh": 1},
                   {"shape": "sphere", "radius": height * 0.22, "segments": 8, "rings": 5,
                    "offset": [height * 0.18, height * 0.86, 0.2], "submesh": 1}]},
        [{"color": "#6e4a2e", "specular": 0}, {"color": foliage, "specular": 0.03}])])


# ---- country -----------------------------------------------------------------------

def field_patch(id, parent, pos, heading, size, color, rows=False):
    """A field beside the road: a flat patch of crop, ploughed rows or meadow."""
    material = {"color": color, "texture": "grass" if not rows else "planks", "specular": 0,
                "textureScale": [round(size[0] / 8, 1), round(size[1] / 8, 1)]}
    return obj(id, parent=parent, pos=pos, rot=[0, heading, 0], components=[_renderer(
        {"shape": "plane", "size": [round(size[0], 1), round(size[1], 1)]}, [material], shadows=False)])


def fence(id, parent, pos, heading, length):
    """A wooden post-and-rail fence along the road; it keeps the car on the lane."""
    posts = max(2, int(length / 3))
    parts = [_box([0.12, 0.14, length], [0, 0.75, 0]), _box([0.12, 0.14, length], [0, 0.35, 0])]
    for i in range(posts):
        parts.append(_box([0.18, 1.1, 0.18], [0, 0.55, -length / 2 + (i + 0.5) * length / posts]))
    return obj(id, parent=parent, pos=pos, rot=[0, heading, 0], components=[
        comp("BoxCollider", {"size": [0.4, 1.6, length], "center": [0, 0.8, 0]}),
        _renderer({"parts": parts}, [{"color": "#9a7650", "specular": 0.02}])])


def barn(id, parent, pos, heading):
    """A red barn with a white-trimmed pitched roof."""
    return obj(id, parent=parent, pos=pos, rot=[0, heading, 0], components=[_renderer(
        {"parts": [_box([10, 6, 14], [0, 3, 0]),
                   {"shape": "extrusion", "outline": [[-5.6, 6], [5.6, 6], [0, 10]], "depth": 14.6, "submesh": 1},
                   _box([3.2, 4.2, 0.2], [0, 2.1, 7.05], submesh=2)]},
        [{"color": "#b13a2c", "specular": 0.05}, {"color": "#4a4340", "specular": 0.05},
         {"color": "#f1ece0", "specular": 0.1}])])


def hay_bale(id, parent, pos, heading):
    return obj(id, parent=parent, pos=pos, rot=[0, heading, 0], components=[_renderer(
        _cylinder(0.8, 1.4, "X", offset=[0, 0.8, 0], segments=12), [{"color": "#e0c068", "specular": 0}])])


def windmill(id, parent, pos, heading, rotor_id):
    """A white windmill on a hill whose sails turn in the wind (a constant rotator)."""
    tower = obj(id, parent=parent, pos=pos, rot=[0, heading, 0], components=[_renderer(
        {"parts": [_cylinder(1.6, 12, offset=[0, 6, 0], segments=10), _cylinder(1.9, 2.4, offset=[0, 13.2, 0],
                                                                                 submesh=1, segments=10)]},
        [{"color": "#f0ece2", "specular": 0.1}, {"color": "#4b4a52", "specular": 0.05}])])
    sails = [_box([0.5, 0.5, 0.8])]
    for k in range(4):
        a = math.radians(k * 90)
        sails.append(_box([0.9, 6.5, 0.12], [math.sin(a) * 3.4, math.cos(a) * 3.4, 0.3], rotation=[0, 0, -k * 90],
                          submesh=1))
    rotor = obj(rotor_id, parent=id, pos=[0, 13, 2.1], components=[
        _renderer({"parts": sails}, [{"color": "#4b4a52"}, {"color": "#e9e1cf", "specular": 0.05}]),
        comp("ConstantRotator", {"axis": [0, 0, 1], "speed": 40})])
    return [tower, rotor]


def hill(id, parent, pos, radius, height, color="#86b85d"):
    """A rounded green hill in the distance."""
    return obj(id, parent=parent, pos=pos, scale=[1, round(height / radius, 3), 1], components=[_renderer(
        {"shape": "sphere", "radius": radius, "segments": 16, "rings": 8},
        [{"color": color, "texture": "grass", "textureScale": [6, 3], "specular": 0}], shadows=False)])


def tractor(id, parent):
    """A green farm tractor: body, cab and big rear wheels."""
    return obj(id, parent=parent, components=[_renderer(
        {"parts": [_box([1.8, 1.0, 3.4], [0, 1.1, 0]), _box([1.5, 1.3, 1.4], [0, 2.2, -0.6], submesh=1),
                   _cylinder(0.8, 0.5, "X", offset=[-1.05, 0.8, -0.9], submesh=2, segments=12),
                   _cylinder(0.8, 0.5, "X", offset=[1.05, 0.8, -0.9], submesh=2, segments=12),
                   _cylinder(0.45, 0.4, "X", offset=[-0.95, 0.45, 1.1], submesh=2, segments=10),
                   _cylinder(0.45, 0.4, "X", offset=[0.95, 0.45, 1.1], submesh=2, segments=10)]},
        [{"color": "#2f8f3a", "specular": 0.3}, looks.GLASS, looks.DARK])])


# ---- harbour -----------------------------------------------------------------------

CONTAINER_COLORS = ["#c23b2b", "#1f6fb2", "#e0a322", "#2f8a5a", "#8a4fb0", "#d96a1c", "#5c6570"]


def container_stack(id, parent, pos, heading, layers, colors):
    """Shipping containers stacked on the quay, 12 by 2.5 by 2.6 each."""
    parts, mats = [], []
    for level, color in enumerate(colors[:layers]):
        parts.append(_box([2.5, 2.6, 12], [0, 1.3 + level * 2.62, 0], submesh=level))
        mats.append({"color": color, "texture": "planks", "textureScale": [1, 3], "specular": 0.15})
    return obj(id, parent=parent, pos=pos, rot=[0, heading, 0], components=[_renderer({"parts": parts}, mats)])


def crane(id, parent, pos, heading, jib_id, speed):
    """A harbour crane: a tall frame with a jib that slowly swings round."""
    frame = obj(id, parent=parent, pos=pos, rot=[0, heading, 0], components=[_renderer(
        {"parts": [_box([0.8, 26, 0.8], [-2.5, 13, -2.5]), _box([0.8, 26, 0.8], [2.5, 13, -2.5]),
                   _box([0.8, 26, 0.8], [-2.5, 13, 2.5]), _box([0.8, 26, 0.8], [2.5, 13, 2.5]),
                   _box([6.6, 1.2, 6.6], [0, 26, 0], submesh=1)]},
        [{"color": "#e2a417", "specular": 0.2}, {"color": "#d13c2a", "specular": 0.2}])])
    jib = obj(jib_id, parent=id, pos=[0, 27.5, 0], components=[
        _renderer({"parts": [_box([1.4, 1.4, 30], [0, 0, 9]), _box([3, 3, 4], [0, 1.6, -1], submesh=1),
                             _box([0.1, 10, 0.1], [0, -5, 20])]},
                  [{"color": "#e2a417", "specular": 0.2}, {"color": "#f2efe6", "specular": 0.2}]),
        comp("ConstantRotator", {"axis": [0, 1, 0], "speed": speed})])
    return [frame, jib]


def bollard(id, parent, pos):
    return obj(id, parent=parent, pos=pos, components=[_renderer(
        {"parts": [_cylinder(0.28, 0.7, offset=[0, 0.35, 0], segments=10),
                   _cylinder(0.38, 0.12, offset=[0, 0.72, 0], segments=10)]},
        [{"color": "#2b2d31", "specular": 0.3}])])


def boat(id, parent, pos, heading, hull, rock_id=None, bob=True):
    """A moored boat that rocks on the swell (sine rotator) and bobs (sine mover)."""
    body = obj(id, parent=parent, pos=pos, rot=[0, heading, 0], components=[
        comp("SineMover", {"axis": [0, 1, 0], "amplitude": 0.25, "period": 3.1, "phase": (pos[0] * 0.013) % 1})]
        if bob else [])
    rocking = obj(rock_id or id + "_hull", parent=id, components=[
        comp("SineRotator", {"axis": [0, 0, 1], "angle": 4, "period": 4.3, "phase": (pos[2] * 0.017) % 1}),
        _renderer({"parts": [{"shape": "extrusion", "outline": [[-4, 0.6], [3, 0.6], [4.2, 1.6], [-4, 1.6]],
                              "depth": 2.6, "rotation": [0, -90, 0], "offset": [0, -0.6, 0]},
                             _box([2.2, 1.4, 2.6], [0, 1.7, -1.2], submesh=1),
                             _box([2.7, 0.12, 8.4], [0, 0.95, 0], submesh=2)]},
                  [{"color": hull, "specular": 0.4}, {"color": "#f4f1ea", "specular": 0.3},
                   {"color": "#b78c5a", "texture": "planks", "specular": 0.1}])])
    return [body, rocking]


def lighthouse(id, parent, pos, beam_id, night=False):
    """A striped lighthouse whose lamp room turns its beam round."""
    tower = obj(id, parent=parent, pos=pos, components=[_renderer(
        {"parts": [_cylinder(2.2, 6, offset=[0, 3, 0], segments=14),
                   _cylinder(1.9, 6, offset=[0, 9, 0], submesh=1, segments=14),
                   _cylinder(1.6, 6, offset=[0, 15, 0], segments=14),
                   _cylinder(2.2, 0.6, offset=[0, 18.3, 0], submesh=1, segments=14)]},
        [{"color": "#f3f0e8", "specular": 0.2}, {"color": "#c8322a", "specular": 0.2}])])
    beam = obj(beam_id, parent=id, pos=[0, 19.6, 0], components=[
        _renderer({"parts": [_cylinder(1.2, 2.0, segments=12), _box([0.8, 0.8, 3.0], [0, 0, 1.6], submesh=1)]},
                  [{"color": "#2a2c33"}, lit("#fff6c8")]),
        comp("ConstantRotator", {"axis": [0, 1, 0], "speed": 60})])
    return [tower, beam]


# ---- mountain ----------------------------------------------------------------------

def rock_face(id, parent, pos, heading, size, tint="#8b857d"):
    """A wall of rock rising beside the road: solid, it keeps the car off the slope."""
    w, h, d = size
    return obj(id, parent=parent, pos=pos, rot=[0, heading, 0], components=[
        comp("BoxCollider", {"size": [w, h, d], "center": [0, h / 2, 0]}),
        _renderer({"parts": [_box([w, h, d], [0, h / 2, 0]),
                             _box([w * 0.7, h * 0.35, d * 0.9], [-w * 0.2, h * 0.95, d * 0.05], rotation=[0, 0, 8],
                                  submesh=1)]},
                  [{"color": tint, "texture": "speckle", "textureScale": [round(d / 6, 1), round(h / 6, 1)],
                    "specular": 0.03},
                   {"color": "#7d8f62", "texture": "grass", "specular": 0}])])


def guard_rail(id, parent, pos, heading, length):
    """A steel guard rail on short posts at the edge of a drop."""
    posts = max(2, int(length / 4))
    parts = [_box([0.12, 0.35, length], [0, 0.65, 0])]
    for i in range(posts):
        parts.append(_box([0.14, 0.7, 0.14], [0.12, 0.35, -length / 2 + (i + 0.5) * length / posts], submesh=1))
    return obj(id, parent=parent, pos=pos, rot=[0, heading, 0], components=[
        comp("BoxCollider", {"size": [0.4, 1.4, length], "center": [0, 0.7, 0]}),
        _renderer({"parts": parts}, [{"color": "#c9ced4", "specular": 0.6, "shininess": 50},
                                     {"color": "#5a5e66", "specular": 0.2}])])


def peak(id, parent, pos, radius, height):
    """A far mountain with a snowy top."""
    return obj(id, parent=parent, pos=pos, components=[_renderer(
        {"parts": [{"shape": "extrusion", "outline": [[-radius, 0], [radius, 0], [radius * 0.18, height * 0.82],
                                                       [-radius * 0.25, height * 0.78]],
                    "depth": radius * 1.4, "rotation": [0, 30, 0]},
                   {"shape": "extrusion", "outline": [[-radius * 0.34, height * 0.7], [radius * 0.3, height * 0.72],
                                                       [radius * 0.05, height], [-radius * 0.12, height * 0.96]],
                    "depth": radius * 0.5, "rotation": [0, 30, 0], "submesh": 1}]},
        [{"color": "#7b8494", "texture": "speckle", "specular": 0.02}, {"color": "#f6f8fb", "specular": 0.2}],
        shadows=False)])


def tunnel(id, parent, pos, heading, length, night=False):
    """A rock tunnel over the road: walls, a roof and a portal, lamps along its roof."""
    lamp = lit("#ffd58a")
    parts = [_box([1.6, 7.5, length], [-7.0, 3.75, 0]), _box([1.6, 7.5, length], [7.0, 3.75, 0]),
             _box([15.6, 1.6, length], [0, 8.3, 0]),
             _box([19, 11, 1.6], [0, 5.5, -length / 2 - 0.8], submesh=1), _box([19, 11, 1.6], [0, 5.5, length / 2 + 0.8],
                                                                               submesh=1)]
    lamps = max(1, int(length / 12))
    for i in range(lamps):
        parts.append(_box([1.2, 0.15, 0.5], [0, 7.45, -length / 2 + (i + 0.5) * length / lamps], submesh=2))
    return obj(id, parent=parent, pos=pos, rot=[0, heading, 0], components=[
        comp("BoxCollider", {"size": [1.6, 7.5, length], "center": [-7.0, 3.75, 0]}),
        comp("BoxCollider", {"size": [1.6, 7.5, length], "center": [7.0, 3.75, 0]}),
        _renderer({"parts": parts},
                  [{"color": "#6d6a66", "texture": "speckle", "textureScale": [2, round(length / 8, 1)],
                    "specular": 0.03},
                   {"color": "#847d74", "texture": "speckle", "textureScale": [3, 2], "specular": 0.03}, lamp])])


def boulder(id, parent, radius, roll=None):
    """A rough round rock; `roll` (a SineRotator entry) turns it as it rolls."""
    return obj(id, parent=parent, components=[_renderer(
        {"shape": "sphere", "radius": radius, "segments": 9, "rings": 6},
        [{"color": "#7b7166", "texture": "speckle", "specular": 0.04}]), *([roll] if roll else [])])
