"""The low-poly look of things: mesh renderers with their materials, cameras, the sun
and the sky, and particle effects. Physics and game logic never depend on these; they
only give the player something to see. Sizes are metres; meshes are built in code from
the descriptions written here (boxes, cylinders, spheres, planes, road strips and
extrusions)."""

import math

from .objects import comp, obj

ROAD_HEIGHT = 0.02  # the asphalt lies just over the grass, so the two never flicker

PAINT_SPECULAR = {"specular": 0.45, "shininess": 40}
GLASS = {"color": "#2a3542", "specular": 0.8, "shininess": 80}
DARK = {"color": "#26272b", "specular": 0.05}
HEADLIGHT = {"color": "#fff6d8", "emission": "#fff1c4", "keywords": ["_EMISSION"]}
TAILLIGHT = {"color": "#c0141a", "emission": "#ff2a22", "keywords": ["_EMISSION"]}
GOLD = {"color": "#ffc629", "emission": "#3a2600", "keywords": ["_EMISSION"], "specular": 0.9, "shininess": 60}
GRASS = {"color": "#9fd47a", "texture": "grass", "specular": 0}
ROCK = {"color": "#8c7a62", "specular": 0.05}
WHITE = {"color": "#f2f2f2", "specular": 0.2}


def _hex(color):
    return "#" + "".join(f"{round(c * 255):02x}" for c in color[:3])


def _renderer(mesh, materials, shadows=True):
    fields = {"mesh": mesh, "materials": materials}
    if not shadows:
        fields["castShadows"] = False
    return comp("MeshRenderer", fields)


def _box(size, offset=None, submesh=0, rotation=None):
    p = {"shape": "box", "size": [round(v, 3) for v in size]}
    if offset:
        p["offset"] = [round(v, 3) for v in offset]
    if rotation:
        p["rotation"] = rotation
    if submesh:
        p["submesh"] = submesh
    return p


def _cylinder(radius, height, axis="Y", offset=None, submesh=0, segments=18):
    p = {"shape": "cylinder", "radius": radius, "height": height, "axis": axis, "segments": segments}
    if offset:
        p["offset"] = [round(v, 3) for v in offset]
    if submesh:
        p["submesh"] = submesh
    return p


# ---- cars ----------------------------------------------------------------------------

# Cabin outlines along the car (rear to front, as fractions of its length) at the base
# and at the roof, and the roof's height as a fraction of the body's.
CABINS = {
    "hatch": ((-0.29, 0.24), (-0.25, 0.1), 1.1),
    "coupe": ((-0.25, 0.2), (-0.14, 0.04), 1.05),
    "pickup": ((-0.06, 0.22), (-0.05, 0.1), 1.15),
    "racer": ((-0.2, 0.18), (-0.1, 0.04), 1.2),
}


def car_mesh(car):
    """The body of a car over its box collider: paint (submesh 0), glass (1), trim (2),
    head lights (3) and tail lights (4)."""
    w, h, l = car.body
    base_y, (b0, b1), (r0, r1), top = h * 0.27, *CABINS[car.key][:2], CABINS[car.key][2] * h
    parts = [_box([w * 0.81, h * 0.77, l * 1.025], [0, 0.02, 0])]
    for z in (car.wheel_z, -car.wheel_z):
        parts.append(_box([w * 0.9, h * 0.27, l * 0.25], [0, h * 0.28, z]))
    parts.append(_box([w * 0.79, 0.07, (r1 - r0) * l * 1.02], [0, top + 0.035, (r0 + r1) / 2 * l]))
    parts.append({"shape": "extrusion", "outline": [[round(b0 * l, 3), round(base_y, 3)], [round(b1 * l, 3), round(base_y, 3)],
                                                    [round(r1 * l, 3), round(top, 3)], [round(r0 * l, 3), round(top, 3)]],
                  "depth": round(w * 0.76, 3), "rotation": [0, -90, 0], "submesh": 1})
    if car.key == "pickup":
        # The load bed: side walls and a tailgate behind the cab.
        bed = (b0 * l + (-l / 2)) / 2
        for x in (-w * 0.39, w * 0.39):
            parts.append(_box([0.08, h * 0.3, l * 0.42], [x, h * 0.45, bed]))
        parts.append(_box([w * 0.8, h * 0.3, 0.08], [0, h * 0.45, -l * 0.5]))
    if car.key == "racer":
        parts.append(_box([w * 0.86, 0.06, 0.34], [0, h * 1.15, -l * 0.45], submesh=2))
        for x in (-w * 0.3, w * 0.3):
            parts.append(_box([0.06, h * 0.6, 0.12], [x, h * 0.82, -l * 0.45], submesh=2))
    for z in (l * 0.515, -l * 0.515):
        parts.append(_box([w * 0.83, 0.18, 0.14], [0, -h * 0.27, z], submesh=2))
    for x in (-w * 0.3, w * 0.3):
        parts.append(_box([0.36, 0.12, 0.06], [x, h * 0.17, l * 0.51], submesh=3))
        parts.append(_box([0.4, 0.12, 0.06], [x, h * 0.17, -l * 0.51], submesh=4))
    return {"parts": parts}


def car_materials(car):
    return [dict({"color": _hex(car.color)}, **PAINT_SPECULAR), GLASS, DARK, HEADLIGHT, TAILLIGHT]


def car_renderer(car):
    return _renderer(car_mesh(car), car_materials(car))


def tyre(id, parent):
    return [obj(id, parent=parent, components=[_renderer(
        {"parts": [_cylinder(0.35, 0.3, "X"), _cylinder(0.2, 0.31, "X", submesh=1, segments=12),
                   _box([0.315, 0.34, 0.07], submesh=1)]},
        [{"color": "#1b1c20", "specular": 0.05}, {"color": "#b9bec6", "specular": 0.5}])])]


# ---- road and scenery ----------------------------------------------------------------

def platform(length):
    """A piece of the raised road: a grass top over a rock cliff that drops into the sea.
    Its object is the piece's collider box, whose top face is the road's level."""
    return _renderer({"parts": [_box([22, 0.3, length], [0, 0.35, 0]),
                                _box([21.6, 6, length - 0.4], [0, -2.8, 0], submesh=1)]},
                     [dict(GRASS, textureScale=[4, round(length / 5.5, 1)]), ROCK])


def road_surface(id, points, width):
    """The asphalt with its lane markings along the whole road, smooth through the bends."""
    return [obj(id, components=[_renderer(
        {"shape": "roadStrip", "points": [[round(x, 3), ROAD_HEIGHT, round(z, 3)] for x, z in points],
         "width": width, "uvLength": 10},
        [{"texture": "laneMarkings", "specular": 0.05}], shadows=False)])]


def ramp(length):
    return _renderer({"parts": [_box([8, 0.5, length]), _box([0.4, 0.56, length], [-3.9, 0, 0], submesh=1),
                                _box([0.4, 0.56, length], [3.9, 0, 0], submesh=1)]},
                     [{"color": "#9aa3ad", "texture": "asphalt", "textureScale": [2, 5]},
                      {"color": "#f4b63b", "specular": 0.3}])


def sea(height):
    """Open water to the horizon, `height` above the kill zone's object."""
    return [_renderer({"shape": "plane", "size": [4000, 4000], "offset": [0, height, 0]},
                      [{"color": "#2f8fd0", "specular": 0.6, "shininess": 60}], shadows=False)]


def sky(fog_end=520):
    return comp("RenderSettings", {"skyHorizon": "#cfe8f7", "skyZenith": "#3f86d6", "fogColor": "#cfe8f7",
                                   "fogStart": 120, "fogEnd": fog_end, "ambientSky": "#8fa3bf",
                                   "ambientGround": "#4f6a58"})


def sun(id, parent, settings=None):
    return [obj(id, parent=parent, rot=[48, 28, 0], components=[
        comp("DirectionalLight", {"color": "#fff4e0", "intensity": 1.05, "shadowStrength": 0.65}),
        settings or sky()])]


def tree(id, parent, pos, height):
    """A low-poly pine: a trunk and two stacked cones of foliage (octagonal)."""
    return obj(id, parent=parent, pos=pos, components=[
        comp("BoxCollider", {"size": [0.5, height, 0.5], "center": [0, height / 2, 0]}),
        _renderer({"parts": [_cylinder(0.22, height * 0.4, offset=[0, height * 0.2, 0], segments=6),
                             _cylinder(1.3, height * 0.35, offset=[0, height * 0.5, 0], submesh=1, segments=7),
                             _cylinder(0.9, height * 0.3, offset=[0, height * 0.78, 0], submesh=1, segments=7),
                             _cylinder(0.45, height * 0.2, offset=[0, height * 0.98, 0], submesh=1, segments=7)]},
                  [{"color": "#7a5536", "specular": 0}, {"color": "#2f8f4a", "specular": 0.05}])])


# ---- props ---------------------------------------------------------------------------

def coin(id, parent):
    """A gold coin standing across the road, with a raised rim."""
    return [obj(id, parent=parent, components=[_renderer(
        {"parts": [_cylinder(0.55, 0.12, "Z", segments=20), _cylinder(0.4, 0.16, "Z", submesh=1, segments=20)]},
        [GOLD, dict(GOLD, color="#f0a818")])])]


def barrier(id, parent):
    """A red barrier with white stripes on two dark feet."""
    parts = [_box([4, 0.9, 0.5], [0, 0.8, 0])]
    parts += [_box([0.5, 0.92, 0.52], [x, 0.8, 0], submesh=1) for x in (-1.2, 0, 1.2)]
    parts += [_box([0.4, 0.35, 0.9], [x, 0.175, 0], submesh=2) for x in (-1.6, 1.6)]
    return [obj(id, parent=parent, components=[_renderer(
        {"parts": parts}, [{"color": "#d8342c", "specular": 0.3}, WHITE, DARK])])]


def cone(id, parent):
    """An orange traffic cone with a white band, stepped in three tiers."""
    return [obj(id, parent=parent, components=[_renderer(
        {"parts": [_cylinder(0.32, 0.3, offset=[0, 0.23, 0]), _cylinder(0.24, 0.3, offset=[0, 0.52, 0], submesh=1),
                   _cylinder(0.15, 0.3, offset=[0, 0.8, 0]), _box([0.8, 0.08, 0.8], [0, 0.04, 0], submesh=2)]},
        [{"color": "#ff7a1a", "specular": 0.3}, WHITE, {"color": "#c2510c", "specular": 0.1}])])]


def tyre_wall(id, parent):
    """Stacks of old tyres, the top ones painted red and white."""
    parts = []
    for i, x in enumerate(range(-10, 11, 2)):
        for level in range(4):
            submesh = (1 + i % 2) if level == 3 else 0
            parts.append(_cylinder(0.95, 0.58, offset=[x, 0.3 + level * 0.6, 0], submesh=submesh, segments=12))
    return [obj(id, parent=parent, components=[_renderer(
        {"parts": parts}, [{"color": "#202124", "specular": 0.05}, {"color": "#d8342c"}, WHITE])])]


def finish_arch(id, parent):
    """Two posts, a checkered banner between them and a checkered line on the road. The
    posts and banner are solid, so that cameras see them in their way."""
    return [obj(id, parent=parent, components=[_renderer(
        {"parts": [_box([0.8, 6.4, 0.8], [-11.4, 3.2, 0]), _box([0.8, 6.4, 0.8], [11.4, 3.2, 0]),
                   _box([23.6, 1.5, 0.5], [0, 6.2, 0], submesh=1)]},
        [{"color": "#f2f2f2", "specular": 0.3}, {"texture": "checker", "textureScale": [12, 1]}]),
        comp("BoxCollider", {"size": [0.8, 6.4, 0.8], "center": [-11.4, 3.2, 0]}),
        comp("BoxCollider", {"size": [0.8, 6.4, 0.8], "center": [11.4, 3.2, 0]}),
        comp("BoxCollider", {"size": [23.6, 1.5, 0.5], "center": [0, 6.2, 0]})]),
        obj(id + "_line", parent=parent, pos=[0, ROAD_HEIGHT * 2, 0], components=[_renderer(
            {"shape": "plane", "size": [10, 1.6]}, [{"texture": "checker", "textureScale": [6, 1]}],
            shadows=False)])]


def podium():
    """The turntable an offered car stands on, with a glowing rim."""
    return [_renderer({"parts": [_cylinder(3.2, 0.4, offset=[0, -1.0, 0], segments=32),
                                 _cylinder(3.35, 0.2, offset=[0, -1.12, 0], submesh=1, segments=32)]},
                      [{"color": "#2b3346", "specular": 0.4}, {"color": "#5ad1ff", "emission": "#2aa8e0",
                                                               "keywords": ["_EMISSION"]}])]


def showroom(id, parent):
    """The garage: a dark floor, a turntable with a glowing rim and a ring of light posts."""
    out = [obj(id, parent=parent, components=[_renderer(
        {"parts": [{"shape": "plane", "size": [120, 120]},
                   _cylinder(3.4, 0.2, offset=[0, 0.1, 0], submesh=1, segments=40),
                   _cylinder(3.55, 0.12, offset=[0, 0.06, 0], submesh=2, segments=40)]},
        [{"color": "#323a4c", "specular": 0.3}, {"color": "#4a556e", "specular": 0.6, "shininess": 50},
         {"color": "#ffb43a", "emission": "#ff9a1a", "keywords": ["_EMISSION"]}])])]
    for i in range(8):
        a = math.radians(i * 45 + 22.5)
        out.append(obj(f"{id}_post_{i}", parent=id, pos=[math.sin(a) * 9, 0, math.cos(a) * 9], components=[_renderer(
            {"parts": [_box([0.4, 3, 0.4], [0, 1.5, 0]), _box([0.5, 0.3, 0.5], [0, 3.1, 0], submesh=1)]},
            [{"color": "#1c2130"}, {"color": "#9fe3ff", "emission": "#7fd6ff", "keywords": ["_EMISSION"]}])]))
    return out


def garage_sky():
    # Only the turntable moves in the garage, slowly: while the player touches nothing,
    # 15 frames a second turn it smoothly enough and spare the battery. A touch brings
    # the full rate back at once.
    return comp("RenderSettings", {"skyHorizon": "#45577a", "skyZenith": "#141b2e", "fogColor": "#2c3650",
                                   "fogStart": 30, "fogEnd": 90, "ambientSky": "#7d8fb3",
                                   "ambientGround": "#3a3f4e", "stillFrameRate": 15})


# ---- cameras -------------------------------------------------------------------------

# The window shows the first camera tagged so, else the first camera. The chase camera
# is left untagged and the finish, crash and offer views are tagged: while one of those
# is shown it takes the screen, and hiding it gives the screen back.
MAIN_CAMERA_TAG = "MainCamera"

# Particle effects emit along their object's forward axis; this turns it to point up.
UPWARD = [-90, 0, 0]


def camera(fov=60):
    return [comp("Camera", {"fieldOfView": fov, "near": 0.3, "far": 900})]


def chase_camera(target, distance=7.0, height=2.8):
    """Behind the vehicle; the shake after the rig, so that it shakes where the rig put it."""
    return [comp("Camera", {"fieldOfView": 60, "near": 0.3, "far": 900}),
            comp("FollowCamera", {"target": target, "distance": distance, "height": height, "lookAhead": 4}),
            comp("CameraShake", {"target": target}),
            comp("AudioListener")]


def display_camera(target, radius, height, aim, start, speed, fov=60):
    """A camera circling `target` slowly, from `start` degrees round from behind it."""
    return [comp("Camera", {"fieldOfView": fov, "near": 0.3, "far": 900}),
            comp("DisplayCamera", {"target": target, "radius": radius, "height": height, "aimHeight": aim,
                                   "startAngle": start, "speed": speed, "bob": 0.4})]


def loot_box(id, parent):
    """The crate an offered vehicle arrives in: gold-trimmed boards and a glowing ribbon,
    big enough to hide a car, with its lid and the burst it opens with."""
    wood = {"color": "#c9843a", "texture": "planks", "textureScale": [2, 1], "specular": 0.2}
    trim = {"color": "#ffcf3a", "emission": "#6a4a00", "keywords": ["_EMISSION"], "specular": 0.8, "shininess": 50}
    ribbon = {"color": "#ff3a6a", "emission": "#ff2a5a", "keywords": ["_EMISSION"]}
    crate = [_box([3.6, 2.4, 5.6], [0, 0, 0])]
    for x in (-1.78, 1.78):
        for z in (-2.78, 2.78):
            crate.append(_box([0.14, 2.44, 0.14], [x, 0, z], submesh=1))
    crate += [_box([0.5, 2.46, 5.66], [0, 0, 0], submesh=2), _box([3.66, 2.46, 0.5], [0, 0, 0], submesh=2)]
    lid = [_box([3.8, 0.3, 5.8]), _box([3.86, 0.32, 0.5], submesh=1), _box([0.5, 0.32, 5.86], submesh=1),
           _box([1.2, 0.5, 1.2], [0, 0.35, 0], rotation=[0, 45, 0], submesh=1)]
    return [obj(id, parent=parent, components=[
                comp("LootBoxEffect", {"box": f"{id}_crate", "lid": f"{id}_lid", "burst": f"{id}_burst",
                                       "sound": id}),
                comp("AudioSource", {"clip": "coin", "playOnAwake": False, "volume": 0.9})]),
            obj(f"{id}_crate", parent=id, pos=[0, 0.4, 0], components=[
                _renderer({"parts": crate}, [wood, trim, ribbon])]),
            obj(f"{id}_lid", parent=id, pos=[0, 1.75, 0], components=[
                _renderer({"parts": lid}, [wood, ribbon])]),
            obj(f"{id}_burst", parent=id, pos=[0, 1.2, 0], rot=UPWARD, active=False, components=effect("burst"))]


def garage_camera(target):
    """The orbit places and spins the camera; the zoom between 50 and 60 degrees is the
    garage's own (a one-finger drag zooms in, letting go zooms out), so the orbit's
    pinch and wheel zoom are off and the two never pull the field of view apart."""
    return [comp("Camera", {"fieldOfView": 60, "near": 0.3, "far": 300}),
            comp("OrbitCamera", {"target": target, "distance": 9, "aimHeight": 0.1, "yaw": 35, "pitch": 12,
                                 "minPitch": 4, "maxPitch": 40, "idleSpin": 6, "pinchZoom": 0, "wheelZoom": 0,
                                 "minFieldOfView": 50, "maxFieldOfView": 60}),
            comp("AudioListener")]


# ---- effects -------------------------------------------------------------------------

EFFECTS = {
    # A burst of gold sparks at the finish line.
    "burst": {"emissionRate": 120, "lifetime": 1.4, "startSpeed": 9, "spreadAngle": 35, "startSize": 0.35,
              "endSize": 0.1, "startColor": [1, 0.85, 0.3, 1], "endColor": [1, 0.5, 0.1, 0],
              "acceleration": [0, -9, 0], "drag": 0.5, "texture": "softBlob", "blend": "Additive"},
    # Fountains either side of the arch.
    "fireworks": {"emissionRate": 90, "lifetime": 1.8, "startSpeed": 14, "spreadAngle": 15, "startSize": 0.5,
                  "endSize": 0.15, "startColor": [0.5, 0.85, 1, 1], "endColor": [1, 0.3, 0.8, 0],
                  "acceleration": [0, -9.8, 0], "drag": 0.3, "texture": "softBlob", "blend": "Additive"},
    # A shower of coins over the finish.
    "coins": {"emissionRate": 40, "lifetime": 2.0, "startSpeed": 2, "spreadAngle": 180, "startSize": 0.45,
              "endSize": 0.45, "startColor": [1, 0.8, 0.2, 1], "endColor": [1, 0.7, 0.1, 0.6],
              "acceleration": [0, -6, 0], "drag": 0.2, "texture": "signalGlowYellow", "blend": "Alpha"},
    # Rising sparkles round an offered car.
    "sparkle": {"emissionRate": 50, "lifetime": 1.6, "startSpeed": 1.5, "spreadAngle": 80, "startSize": 0.3,
                "endSize": 0.05, "startColor": [0.7, 0.95, 1, 1], "endColor": [1, 1, 1, 0],
                "acceleration": [0, 1.5, 0], "drag": 0.5, "texture": "softBlob", "blend": "Additive"},
    # Confetti when a car is claimed.
    "confetti": {"emissionRate": 150, "lifetime": 2.2, "startSpeed": 8, "spreadAngle": 50, "startSize": 0.25,
                 "endSize": 0.25, "startColor": [1, 0.35, 0.5, 1], "endColor": [0.3, 0.9, 1, 0.8],
                 "acceleration": [0, -5, 0], "drag": 1.0, "texture": None, "blend": "Alpha"},
    # Dark smoke drifting across the crash view.
    "smoke": {"emissionRate": 30, "lifetime": 3.0, "startSpeed": 1.2, "spreadAngle": 60, "startSize": 1.2,
              "endSize": 4.0, "startColor": [0.2, 0.2, 0.22, 0.7], "endColor": [0.4, 0.4, 0.42, 0],
              "acceleration": [0, 0.8, 0], "drag": 0.8, "texture": "softBlob", "blend": "Alpha"},
}


def effect(kind):
    fields = dict(EFFECTS[kind])
    if fields["texture"] is None:
        del fields["texture"]
    return [comp("ParticleSystem", dict(fields, playOnAwake=True))]


# ---- shared with the boats and the water -----------------------------------------------

renderer = _renderer
hex_color = _hex

WATER_EFFECTS = {
    # White water thrown up where something drops into a pool: a burst, not a stream.
    "splash": {"emissionRate": 0, "lifetime": 1.3, "startSpeed": 8, "spreadAngle": 48, "startSize": 0.5,
               "endSize": 1.3, "startColor": [0.95, 0.98, 1, 1], "endColor": [0.85, 0.93, 1, 0],
               "acceleration": [0, -11, 0], "drag": 0.7, "texture": "softBlob", "blend": "Alpha"},
    # Spray off the stern of a moving boat.
    "wake": {"emissionRate": 80, "lifetime": 0.9, "startSpeed": 4, "spreadAngle": 35, "startSize": 0.35,
             "endSize": 1.5, "startColor": [0.95, 0.98, 1, 0.8], "endColor": [0.9, 0.95, 1, 0],
             "acceleration": [0, -6, 0], "drag": 1.2, "texture": "softBlob", "blend": "Alpha"},
}
