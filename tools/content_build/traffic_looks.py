"""The look of the traffic, in the game's low-poly style: traffic cars of a few shapes
and colours, a cyclist on a bicycle, pedestrians built of jointed body parts, and the
signal heads whose lenses glow when lit. Lamps keep their housing in material slot 0
and their lens in slot 1, the slot the lamp views switch."""

from .looks import DARK, GLASS, HEADLIGHT, PAINT_SPECULAR, TAILLIGHT, _box, _cylinder, _renderer
from .objects import obj

# ---- traffic cars --------------------------------------------------------------------

# Body (width, height, length), cabin (from, to along the car as fractions, roof height
# over the body's top) and the wheels' distance from the middle, for each shape.
CAR_SHAPES = {
    "sedan": {"body": (1.76, 0.62, 4.4), "cabin": (-0.3, 0.18, 0.55), "wheel_z": 1.35},
    "compact": {"body": (1.66, 0.66, 3.7), "cabin": (-0.42, 0.2, 0.6), "wheel_z": 1.12},
    "van": {"body": (1.9, 1.1, 4.8), "cabin": (-0.5, 0.3, 0.55), "wheel_z": 1.55},
}
WHEEL_RADIUS = 0.33
BODY_LIFT = 0.32  # the body's underside above the road


def car_length(shape):
    return CAR_SHAPES[shape]["body"][2]


def car_body(shape, colour):
    """Paint (submesh 0), glass (1), trim (2), head lights (3) and tail lights (4)."""
    w, h, l = CAR_SHAPES[shape]["body"]
    c0, c1, roof = CAR_SHAPES[shape]["cabin"]
    y = BODY_LIFT + h / 2
    top = BODY_LIFT + h
    parts = [_box([w, h, l], [0, y, 0]),
             _box([w * 0.86, roof, (c1 - c0) * l], [0, top + roof / 2, (c0 + c1) / 2 * l], submesh=1),
             _box([w * 0.88, 0.06, (c1 - c0) * l * 0.92], [0, top + roof + 0.03, (c0 + c1) / 2 * l]),
             _box([w + 0.04, 0.16, 0.12], [0, BODY_LIFT + 0.1, l / 2], submesh=2),
             _box([w + 0.04, 0.16, 0.12], [0, BODY_LIFT + 0.1, -l / 2], submesh=2)]
    for side in (-1, 1):
        parts.append(_box([0.3, 0.12, 0.05], [side * w * 0.32, top - 0.14, l / 2 + 0.01], submesh=3))
        parts.append(_box([0.3, 0.12, 0.05], [side * w * 0.34, top - 0.14, -l / 2 - 0.01], submesh=4))
    return _renderer({"parts": parts}, [dict({"color": colour}, **PAINT_SPECULAR), GLASS, DARK, HEADLIGHT,
                                        TAILLIGHT])


def car_wheels(prefix, parent, shape):
    """Four wheel pivots (the animator spins them) each with its tyre and hub."""
    w = CAR_SHAPES[shape]["body"][0]
    z = CAR_SHAPES[shape]["wheel_z"]
    out = []
    for name, sx, sz in (("FL", -1, 1), ("FR", 1, 1), ("RL", -1, -1), ("RR", 1, -1)):
        out.append(obj(f"{prefix}{name}", parent=parent, pos=[sx * (w / 2 - 0.12), WHEEL_RADIUS, sz * z],
                       components=[_renderer({"parts": [_cylinder(WHEEL_RADIUS, 0.26, "X"),
                                                        _cylinder(0.18, 0.27, "X", submesh=1, segments=10),
                                                        _box([0.27, 0.3, 0.06], submesh=1)]},
                                             [{"color": "#1b1c20", "specular": 0.05},
                                              {"color": "#b9bec6", "specular": 0.5}])]))
    return out


# ---- bicycle and rider ---------------------------------------------------------------

BIKE_WHEEL = 0.34


def bicycle_parts(prefix, parent, shirt):
    """Frame, two wheels and a crank (each its own pivot, spun by the animator) and a
    rider whose thighs swing with the crank. Returns (entries, bone ids)."""
    frame = obj(f"{prefix}Frame", parent=parent, components=[_renderer({"parts": [
        _box([0.05, 0.05, 0.95], [0, 0.62, 0.0], rotation=[-12, 0, 0]),
        _box([0.05, 0.6, 0.05], [0, 0.62, -0.25], rotation=[-15, 0, 0]),
        _box([0.05, 0.55, 0.05], [0, 0.62, 0.38], rotation=[18, 0, 0]),
        _box([0.5, 0.04, 0.04], [0, 1.02, 0.46], submesh=1),
        _box([0.16, 0.05, 0.24], [0, 0.96, -0.3], submesh=1)]},
        [{"color": "#1f7a8c", "specular": 0.5, "shininess": 40}, DARK])])
    wheels = []
    for name, z in (("WheelF", 0.52), ("WheelR", -0.52)):
        wheels.append(obj(f"{prefix}{name}", parent=parent, pos=[0, BIKE_WHEEL, z], components=[_renderer(
            {"parts": [_cylinder(BIKE_WHEEL, 0.05, "X", segments=16), _box([0.04, 0.6, 0.03], submesh=1),
                       _box([0.04, 0.03, 0.6], submesh=1)]},
            [{"color": "#17181b", "specular": 0.05}, {"color": "#c9ced6", "specular": 0.5}])]))
    crank = obj(f"{prefix}Crank", parent=parent, pos=[0, 0.36, 0], components=[_renderer(
        {"parts": [_box([0.04, 0.36, 0.04]), _box([0.12, 0.04, 0.08], [0.08, 0.18, 0]),
                   _box([0.12, 0.04, 0.08], [-0.08, -0.18, 0])]}, [DARK])])
    skin = {"color": "#e0ac84", "specular": 0.05}
    rider = obj(f"{prefix}Rider", parent=parent, pos=[0, 0.98, -0.28], components=[_renderer({"parts": [
        _box([0.38, 0.55, 0.22], [0, 0.3, 0.12], rotation=[25, 0, 0]),
        {"shape": "sphere", "radius": 0.13, "offset": [0, 0.7, 0.3], "segments": 10, "rings": 6, "submesh": 1},
        _box([0.08, 0.45, 0.08], [0.2, 0.32, 0.38], rotation=[-55, 0, 0], submesh=1),
        _box([0.08, 0.45, 0.08], [-0.2, 0.32, 0.38], rotation=[-55, 0, 0], submesh=1)]},
        [{"color": shirt, "specular": 0.1}, skin])])
    legs = []
    for name, x in (("ThighL", -0.12), ("ThighR", 0.12)):
        legs.append(obj(f"{prefix}{name}", parent=parent, pos=[x, 0.96, -0.28], components=[_renderer(
            {"parts": [_box([0.12, 0.12, 0.42], [0, -0.1, 0.18], rotation=[25, 0, 0]),
                       _box([0.1, 0.42, 0.1], [0, -0.4, 0.33])]}, [{"color": "#2d3a55", "specular": 0.05}])]))
    entries = [frame, *wheels, crank, rider, *legs]
    return entries, {"wheels": [w["id"] for w in wheels], "crank": crank["id"], "legs": [l["id"] for l in legs]}


# ---- pedestrians ---------------------------------------------------------------------

# Joint pivots on the body (metres above the feet) and the parts hung from them.
HIP_HEIGHT = 0.95
SHOULDER_HEIGHT = 1.48
NECK_HEIGHT = 1.56
SKIN_TONES = ["#e8b893", "#c98e64", "#8d5a3b", "#f1c9a5"]


def pedestrian_part_meshes(shirt, trousers, skin, hair):
    """(part name, pivot, mesh, materials) of each body part, hung from its pivot."""
    s = {"color": skin, "specular": 0.05}
    return [
        ("Torso", [0, HIP_HEIGHT, 0], {"parts": [_box([0.42, 0.56, 0.24], [0, 0.3, 0]),
                                                  _box([0.4, 0.1, 0.23], [0, 0.02, 0], submesh=1)]},
         [{"color": shirt, "specular": 0.1}, {"color": trousers, "specular": 0.05}]),
        ("Head", [0, NECK_HEIGHT, 0], {"parts": [
            {"shape": "sphere", "radius": 0.13, "offset": [0, 0.13, 0], "segments": 12, "rings": 8},
            {"shape": "sphere", "radius": 0.135, "offset": [0, 0.18, -0.02], "segments": 12, "rings": 8,
             "submesh": 1}]}, [s, {"color": hair, "specular": 0.1}]),
        ("ArmL", [-0.27, SHOULDER_HEIGHT, 0], {"parts": [
            {"shape": "capsule", "radius": 0.065, "height": 0.62, "offset": [0, -0.28, 0]}]},
         [{"color": shirt, "specular": 0.1}]),
        ("ArmR", [0.27, SHOULDER_HEIGHT, 0], {"parts": [
            {"shape": "capsule", "radius": 0.065, "height": 0.62, "offset": [0, -0.28, 0]}]},
         [{"color": shirt, "specular": 0.1}]),
        ("LegL", [-0.11, HIP_HEIGHT, 0], {"parts": [
            {"shape": "capsule", "radius": 0.085, "height": 0.92, "offset": [0, -0.44, 0]},
            _box([0.12, 0.08, 0.24], [0, -0.9, 0.05], submesh=1)]},
         [{"color": trousers, "specular": 0.05}, DARK]),
        ("LegR", [0.11, HIP_HEIGHT, 0], {"parts": [
            {"shape": "capsule", "radius": 0.085, "height": 0.92, "offset": [0, -0.44, 0]},
            _box([0.12, 0.08, 0.24], [0, -0.9, 0.05], submesh=1)]},
         [{"color": trousers, "specular": 0.05}, DARK]),
    ]


# ---- signal heads --------------------------------------------------------------------

LENS_RADIUS = 0.13
HOUSING = {"color": "#2b2f33", "specular": 0.2}
POLE = {"color": "#5d646c", "specular": 0.3}


def lens(colour):
    """A dark lens whose glow the lamp view switches on with the lamp's glow texture."""
    return {"color": colour, "emission": "#ffffff", "specular": 0.6, "shininess": 50}


def lamp(id, parent, y, colour, arrow=False):
    """One lamp: a hood over a backplate (slot 0) and the lens or the arrow (slot 1)."""
    face = ({"shape": "extrusion", "outline": [[-0.09, -0.03], [0.02, -0.03], [0.02, -0.08], [0.11, 0],
                                               [0.02, 0.08], [0.02, 0.03], [-0.09, 0.03]],
             "depth": 0.03, "offset": [0, 0, 0.02], "rotation": [0, 0, 0], "submesh": 1}
            if arrow else _cylinder(LENS_RADIUS, 0.03, "Z", offset=[0, 0, 0.02], submesh=1, segments=16))
    return obj(id, parent=parent, pos=[0, y, 0.13], components=[_renderer(
        {"parts": [_box([0.34, 0.34, 0.02], [0, 0, -0.01]), _box([0.3, 0.03, 0.16], [0, 0.17, 0.08]), face]},
        [HOUSING, lens(colour)], shadows=False)])


def car_signal(parent="head", pole_height=4.0):
    """A car signal on its pole: red, yellow, green and the turn arrow below them."""
    top = pole_height
    entries = [obj("Pole", parent=parent, components=[_renderer(
        {"parts": [_cylinder(0.08, top, offset=[0, top / 2, 0], segments=8),
                   _box([0.44, 1.5, 0.24], [0, top - 0.55, 0], submesh=1)]}, [POLE, HOUSING])])]
    entries.append(lamp("Red", parent, top - 0.05, "#3d0e0c"))
    entries.append(lamp("Yellow", parent, top - 0.4, "#3d300c"))
    entries.append(lamp("Green", parent, top - 0.75, "#0c3d19"))
    entries.append(lamp("Arrow", parent, top - 1.1, "#0c3d19", arrow=True))
    return entries


def people_signal(parent="head", pole_height=2.7):
    """A pedestrian signal on a short pole: red over green."""
    top = pole_height
    entries = [obj("Pole", parent=parent, components=[_renderer(
        {"parts": [_cylinder(0.06, top, offset=[0, top / 2, 0], segments=8),
                   _box([0.4, 0.8, 0.22], [0, top - 0.25, 0], submesh=1)]}, [POLE, HOUSING])])]
    entries.append(lamp("Red", parent, top - 0.08, "#3d0e0c"))
    entries.append(lamp("Green", parent, top - 0.43, "#0c3d19"))
    return entries
