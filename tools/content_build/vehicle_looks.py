"""The low-poly looks of the vehicles that are not arcade cars: the motorbike and its
rider, the one-wheeler, the tank with its tracks, the buggy and the flying car. Each
function gives a mesh renderer component; sizes are metres in the body's own space
(x right, y up, z forward, the body's centre at the origin)."""

from .looks import DARK, GLASS, HEADLIGHT, PAINT_SPECULAR, TAILLIGHT, _box, _cylinder, _hex, _renderer

CHROME = {"color": "#c9ced6", "specular": 0.9, "shininess": 90}
RUBBER = {"color": "#1b1c20", "specular": 0.05}
STEEL = {"color": "#5b6068", "specular": 0.4, "shininess": 30}
JACKET = {"color": "#2b2f3a", "specular": 0.1}
SKIN = {"color": "#d9a27a", "specular": 0.1}
GLOW = {"color": "#7fe8ff", "emission": "#44d2ff", "keywords": ["_EMISSION"]}


def _look(parts, materials):
    """A renderer of `parts`, each in the submesh its material slot gives, in any order."""
    return _renderer({"parts": sorted(parts, key=lambda p: p.get("submesh", 0))}, materials)


def _paint(color):
    return dict({"color": _hex(color)}, **PAINT_SPECULAR)


def _side_profile(points, depth, submesh=0, x=0.0):
    """An outline in the body's side view (z forward, y up), given depth across x."""
    part = {"shape": "extrusion", "outline": [[round(z, 3), round(y, 3)] for z, y in points], "depth": depth,
            "rotation": [0, -90, 0]}
    if x:
        part["offset"] = [x, 0, 0]
    if submesh:
        part["submesh"] = submesh
    return part


def tyre(radius, width, hub_color="#b9bec6", spokes=True):
    """A tyre with its hub, turning about x like every wheel mesh."""
    parts = [_cylinder(radius, width, "X"), _cylinder(radius * 0.6, width + 0.01, "X", submesh=1, segments=12)]
    if spokes:
        parts.append(_box([width + 0.015, radius * 0.95, 0.06], submesh=1))
    return _look(parts, [RUBBER, {"color": hub_color, "specular": 0.5}])


def _rider(y, z, lean):
    """A rider sitting at (0, y, z), leaning forward by `lean` degrees: torso, helmet,
    arms forward to the bars, legs down to the pegs. Submeshes: 2 suit, 3 helmet, 4 visor."""
    return [
        _box([0.36, 0.5, 0.26], [0, y + 0.24, z], submesh=2, rotation=[lean, 0, 0]),
        {"shape": "sphere", "radius": 0.15, "offset": [0, y + 0.58, z + 0.18], "segments": 10, "rings": 6,
         "submesh": 3},
        _box([0.2, 0.07, 0.05], [0, y + 0.58, z + 0.32], submesh=4),
        _box([0.08, 0.08, 0.42], [-0.2, y + 0.3, z + 0.3], submesh=2, rotation=[20, 0, 0]),
        _box([0.08, 0.08, 0.42], [0.2, y + 0.3, z + 0.3], submesh=2, rotation=[20, 0, 0]),
        _box([0.11, 0.4, 0.12], [-0.17, y - 0.12, z + 0.1], submesh=2, rotation=[-30, 0, 0]),
        _box([0.11, 0.4, 0.12], [0.17, y - 0.12, z + 0.1], submesh=2, rotation=[-30, 0, 0]),
    ]


def _rider_materials(suit, helmet):
    return [dict({"color": suit}, specular=0.1), dict({"color": helmet}, **PAINT_SPECULAR), GLASS]


# ---- motorbike ---------------------------------------------------------------------

def sportbike(color):
    """Tank, seat, fairing and tail in the paint (0), engine and frame (1), then the
    rider (2–4), the exhaust (5) and the lights (6, 7)."""
    parts = [
        _box([0.36, 0.24, 0.56], [0, 0.2, 0.14]),  # fuel tank
        _side_profile([(0.35, -0.05), (0.9, 0.1), (0.78, 0.42), (0.46, 0.42)], 0.44),  # fairing
        _side_profile([(-0.2, 0.12), (-0.2, 0.26), (-0.8, 0.34), (-0.88, 0.22)], 0.3),  # tail
        _box([0.3, 0.08, 0.5], [0, 0.2, -0.3], submesh=1),  # seat
        _box([0.34, 0.34, 0.5], [0, -0.12, 0.06], submesh=1),  # engine
        _box([0.12, 0.1, 1.0], [0, 0.06, 0.05], submesh=1, rotation=[8, 0, 0]),  # frame spine
        _box([0.1, 0.08, 0.72], [0, -0.18, -0.38], submesh=1, rotation=[-10, 0, 0]),  # swing arm
        _box([0.34, 0.2, 0.04], [0, 0.5, 0.62], submesh=4, rotation=[-35, 0, 0]),  # windscreen
    ]
    parts += _rider(0.27, -0.22, 28)
    parts += [_cylinder(0.055, 0.62, "Z", [0.17, -0.2, -0.42], submesh=5, segments=10),
              _box([0.16, 0.1, 0.05], [0, 0.3, 0.9], submesh=6),
              _box([0.14, 0.06, 0.04], [0, 0.3, -0.88], submesh=7)]
    return _look(parts, [_paint(color), STEEL] + _rider_materials("#20242e", "#f2f2f2") +
                     [CHROME, HEADLIGHT, TAILLIGHT])


def bike_fork(wheel_radius):
    """The front fork and the handlebars, which turn with the steering: from the hub up
    to the bars, in the front wheel's pivot."""
    return _look([
        _box([0.05, 0.62, 0.05], [-0.1, 0.34, -0.06], rotation=[-20, 0, 0]),
        _box([0.05, 0.62, 0.05], [0.1, 0.34, -0.06], rotation=[-20, 0, 0]),
        _box([0.62, 0.04, 0.04], [0, 0.66, -0.18]),
        _box([0.24, 0.05, wheel_radius * 1.2], [0, wheel_radius + 0.05, 0], submesh=1)],  # mudguard
        [CHROME, _paint([0.1, 0.1, 0.12, 1])])


# ---- one-wheeler -------------------------------------------------------------------

def monowheel(color):
    """A tall shell round the wheel with foot plates, a saddle and its standing rider."""
    parts = [
        _side_profile([(-0.3, -0.05), (0.3, -0.05), (0.22, 0.32), (-0.22, 0.32)], 0.14, x=-0.13),  # shell halves
        _side_profile([(-0.3, -0.05), (0.3, -0.05), (0.22, 0.32), (-0.22, 0.32)], 0.14, x=0.13),
        _box([0.18, 0.05, 0.3], [-0.24, -0.12, 0], submesh=1),  # foot plates
        _box([0.18, 0.05, 0.3], [0.24, -0.12, 0], submesh=1),
        _box([0.2, 0.08, 0.3], [0, 0.36, 0], submesh=1),  # saddle
        _box([0.42, 0.04, 0.06], [0, 0.33, 0.2], submesh=5),  # light bar
    ]
    # The rider stands on the plates, knees against the shell.
    parts += [_box([0.12, 0.5, 0.14], [-0.16, 0.12, 0.02], submesh=2), _box([0.12, 0.5, 0.14], [0.16, 0.12, 0.02], submesh=2),
              _box([0.38, 0.5, 0.24], [0, 0.62, -0.02], submesh=2, rotation=[8, 0, 0]),
              {"shape": "sphere", "radius": 0.15, "offset": [0, 1.0, 0.02], "segments": 10, "rings": 6, "submesh": 3},
              _box([0.2, 0.07, 0.05], [0, 1.0, 0.16], submesh=4),
              _box([0.08, 0.42, 0.08], [-0.24, 0.6, 0.04], submesh=2, rotation=[-15, 0, 10]),
              _box([0.08, 0.42, 0.08], [0.24, 0.6, 0.04], submesh=2, rotation=[-15, 0, -10])]
    return _look(parts, [_paint(color), STEEL] + _rider_materials("#3a2f5a", "#ffd23a") + [HEADLIGHT])


# ---- tank --------------------------------------------------------------------------

def tank_hull(color):
    """The hull with its sloped glacis, the turret, the gun and the hatch; then the
    dark trim (1) and the tracks' side skirts (2)."""
    olive = _paint(color)
    parts = [
        _side_profile([(-2.3, -0.25), (1.9, -0.25), (2.35, 0.1), (1.7, 0.45), (-2.3, 0.45)], 1.5),  # hull
        _box([2.3, 0.08, 4.2], [0, 0.45, -0.1], submesh=2),  # track guards over both tracks
        _side_profile([(-1.0, 0.45), (0.9, 0.45), (0.7, 0.95), (-0.85, 0.95)], 1.5),  # turret
        _cylinder(0.1, 2.2, "Z", [0, 0.7, 1.95], submesh=1, segments=10),  # gun
        _cylinder(0.15, 0.4, "Z", [0, 0.7, 0.95], submesh=1, segments=10),  # mantlet
        _cylinder(0.28, 0.1, "Y", [0.3, 1.0, -0.3], submesh=1, segments=10),  # hatch
        _box([0.5, 0.12, 0.3], [-0.45, 1.0, -0.55], submesh=1),  # periscope
        _box([0.3, 0.1, 0.05], [-0.55, 0.3, 2.1], submesh=3), _box([0.3, 0.1, 0.05], [0.55, 0.3, 2.1], submesh=3),
    ]
    return _look(parts, [olive, DARK, dict(olive, color="#4a5136"), HEADLIGHT])


def track_outline(wheel_y, wheel_radius, front_z, rear_z):
    """The side profile of a track round road wheels from `rear_z` to `front_z` at
    height `wheel_y`: flat along the road, rising at each end over an idler."""
    bottom = wheel_y - wheel_radius
    top = wheel_y + wheel_radius + 0.06
    end = wheel_radius + 0.18
    return [[rear_z, bottom], [front_z, bottom], [front_z + end * 0.7, bottom + 0.12],
            [front_z + end, wheel_y + 0.12], [front_z + end * 0.6, top], [rear_z - end * 0.6, top],
            [rear_z - end, wheel_y + 0.12], [rear_z - end * 0.7, bottom + 0.12]]


def track_belt(outline, width, uv_length):
    """The track itself: a band round `outline` whose tread the belt mover scrolls."""
    return _renderer({"shape": "belt", "outline": [[round(z, 3), round(y, 3)] for z, y in outline], "width": width,
                      "thickness": 0.07, "uvLength": uv_length, "rotation": [0, -90, 0]},
                     [{"texture": "trackTread", "specular": 0.25, "shininess": 20}])


# ---- buggy -------------------------------------------------------------------------

def buggy(color):
    """A low tub with side pods in the paint, a roll cage and seats (1), a rear engine
    with its pipes (2), and lights (3, 4)."""
    parts = [
        _side_profile([(-1.55, -0.12), (1.4, -0.12), (1.75, 0.12), (1.3, 0.24), (-1.55, 0.24)], 1.2),  # tub
        _box([0.3, 0.22, 2.2], [-0.72, 0.02, -0.05]), _box([0.3, 0.22, 2.2], [0.72, 0.02, -0.05]),  # side pods
        _box([0.55, 0.32, 0.1], [0, 0.4, -0.25], submesh=1), _box([0.55, 0.08, 0.55], [0, 0.26, -0.05], submesh=1),
    ]
    # The roll cage: two hoops joined along the top.
    for z in (-0.5, 0.45):
        parts += [_box([0.07, 0.85, 0.07], [-0.55, 0.62, z], submesh=1),
                  _box([0.07, 0.85, 0.07], [0.55, 0.62, z], submesh=1),
                  _box([1.17, 0.07, 0.07], [0, 1.05, z], submesh=1)]
    parts += [_box([0.07, 0.07, 1.0], [-0.55, 1.05, -0.02], submesh=1),
              _box([0.07, 0.07, 1.0], [0.55, 1.05, -0.02], submesh=1),
              _box([0.7, 0.4, 0.6], [0, 0.38, -1.2], submesh=2)]
    for x in (-0.2, 0.2):
        parts.append(_cylinder(0.06, 0.5, "Z", [x, 0.5, -1.6], submesh=2, segments=10))
    for x in (-0.4, 0.4):
        parts.append(_box([0.2, 0.12, 0.06], [x, 0.14, 1.72], submesh=3))
        parts.append(_box([0.2, 0.1, 0.06], [x, 0.18, -1.57], submesh=4))
    return _look(parts, [_paint(color), {"color": "#24262b", "specular": 0.5, "shininess": 50},
                                        CHROME, HEADLIGHT, TAILLIGHT])


# ---- flying car --------------------------------------------------------------------

def skycar(color):
    """A rounded pod in the paint with a glass canopy (1), four fan ducts at its corners
    (2) with glowing rings under them (3), and lights (4, 5)."""
    parts = [
        _side_profile([(-1.8, -0.2), (1.5, -0.2), (1.85, 0.0), (1.5, 0.25), (-1.7, 0.3)], 1.3),  # hull
        _side_profile([(-0.6, 0.28), (0.8, 0.26), (0.2, 0.75), (-0.5, 0.72)], 1.0, submesh=1),  # canopy
        _box([0.2, 0.08, 0.9], [-0.75, 0.05, -0.1], submesh=2), _box([0.2, 0.08, 0.9], [0.75, 0.05, -0.1], submesh=2),
        _box([1.2, 0.35, 0.08], [0, 0.45, -1.6]), _box([0.08, 0.4, 0.5], [0, 0.6, -1.55], submesh=2),  # tail fin
    ]
    for x in (-1.05, 1.05):
        for z in (-1.2, 1.2):
            parts += [_cylinder(0.5, 0.22, "Y", [x, 0.05, z], submesh=2, segments=16),
                      _cylinder(0.4, 0.24, "Y", [x, 0.05, z], submesh=3, segments=16)]
    for x in (-0.45, 0.45):
        parts.append(_box([0.28, 0.1, 0.05], [x, 0.05, 1.86], submesh=4))
        parts.append(_box([0.3, 0.1, 0.05], [x, 0.1, -1.76], submesh=5))
    return _look(parts, [_paint(color), GLASS, {"color": "#30343c", "specular": 0.6, "shininess": 60},
                                        GLOW, HEADLIGHT, TAILLIGHT])
