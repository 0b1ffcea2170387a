"""Water: pools that floating bodies find, and the test lake of content/scenes/water.json.

A pool is a WaterPool on a trigger box whose top face is the water's surface, with
three things inside it:
  - the surface a player sees (a translucent sheet of moving waves);
  - the ray surface: a thin solid on the "Water" layer, RAY_SURFACE_DEPTH under the
    top. Every body passes through it, but ray casts land on it, so a boat's ground
    ray, which starts a little below the waterline, finds "ground" while the boat
    floats and the controller drives and steers it. A car that drives in sinks past
    it and gets nothing from it;
  - the splash: spray and a sound where something enters fast.

`pool(...)` adds one to a scene file, so a level places water with one call."""

import math

from . import looks
from .objects import SceneFile, comp, instance, obj
from .props import COIN_HEIGHT
from .track import GROUND_WIDTH

RAY_SURFACE_DEPTH = 0.6  # units under the water's top; a boat's ground ray ends below it
RAY_SURFACE_THICKNESS = 0.2

# Clear blue-green where shallow, dark blue where deep; the sun glints off the swell.
WATER = {"color": [0.22, 0.62, 0.72, 0.45], "keywords": ["_WATER"], "transparent": True, "specular": 1.2,
         "shininess": 120, "deepColor": [0.03, 0.17, 0.3, 0.94], "clearDepth": 2.5, "waveHeight": 0.12}


def pool(f, id, centre, size, top, parent=None):
    """A pool `size` = [width, depth, length] whose surface is at height `top`, centred
    on `centre` = [x, z]. Returns the pool object's id."""
    width, depth, length = size
    f.add(obj(id, parent=parent, pos=[centre[0], top - depth / 2, centre[1]], components=[
        comp("BoxCollider", {"size": [width, depth, length], "isTrigger": True}),
        comp("WaterPool"),
        comp("WaterSplash", {"spray": f"{id}_spray", "sound": f"{id}_spray", "particlesPerSpeed": 5})]))
    f.add(obj(f"{id}_surface", parent=id, pos=[0, depth / 2, 0], components=[
        looks.renderer({"shape": "plane", "size": [width, length],
                        "segments": [max(1, round(width / 3)), max(1, round(length / 3))]}, [WATER], shadows=False)]))
    f.add(obj(f"{id}_ray_surface", parent=id, layer="Water",
              pos=[0, depth / 2 - RAY_SURFACE_DEPTH - RAY_SURFACE_THICKNESS / 2, 0],
              components=[comp("BoxCollider", {"size": [width, RAY_SURFACE_THICKNESS, length]})]))
    f.add(obj(f"{id}_spray", name="spray", parent=id, pos=[0, depth / 2, 0], rot=looks.UPWARD, components=[
        comp("ParticleSystem", dict(looks.WATER_EFFECTS["splash"], playOnAwake=False, maxParticles=300)),
        comp("AudioSource", {"clip": "splash", "playOnAwake": False, "volume": 1.0})]))
    return id


def _buoys(f):
    """A line of buoys either side of the course, so speed shows against something."""
    f.add(obj("Buoys"))
    for i in range(12):
        for side in (-1, 1):
            f.add(obj(f"Buoy_{i}_{'L' if side < 0 else 'R'}", parent="Buoys", pos=[side * 14, 0, 20 + i * 18],
                      components=[looks.renderer(
                          {"parts": [{"shape": "cylinder", "radius": 0.45, "height": 0.9, "segments": 10},
                                     {"shape": "cylinder", "radius": 0.47, "height": 0.25, "segments": 10,
                                      "offset": [0, 0.15, 0], "submesh": 1}]},
                          [{"color": "#e0382b", "specular": 0.4}, looks.WHITE])]))


def _shore(f):
    """Grass banks round the lake and a jetty beside the start."""
    f.add(obj("Shore"))
    banks = [("North", [0, 275], [400, 50]), ("South", [0, -75], [400, 50]),
             ("East", [175, 100], [50, 300]), ("West", [-175, 100], [50, 300])]
    for name, (x, z), (w, l) in banks:
        f.add(obj(f"Bank_{name}", parent="Shore", pos=[x, -1, z], components=[
            comp("BoxCollider", {"size": [w, 3, l]}),
            looks.renderer({"shape": "box", "size": [w, 3, l]},
                           [dict(looks.GRASS, textureScale=[round(w / 6), round(l / 6)])])]))
    f.add(obj("Lake_bed", parent="Shore", pos=[0, -7, 100], components=[
        looks.renderer({"shape": "plane", "size": [300, 300]},
                       [{"color": "#c9b48a", "texture": "grass", "textureScale": [30, 30], "specular": 0}],
                       shadows=False)]))
    f.add(obj("Jetty", parent="Shore", pos=[-4.5, 0.6, 4], components=[looks.renderer(
        {"parts": [{"shape": "box", "size": [2.4, 0.2, 26]},
                   *[{"shape": "cylinder", "radius": 0.15, "height": 3, "offset": [x, -1.3, z], "submesh": 1}
                     for x in (-1.1, 1.1) for z in (-12, -4, 4, 12)]]},
        [{"color": "#a8794e", "specular": 0.1}, {"color": "#5b4330", "specular": 0.05}])]))


def scene():
    """The test lake: a 300 × 300 pool with its surface at y = 0 and the speedboat at the
    origin, facing +z, 3 units above it."""
    f = SceneFile("water")
    pool(f, "Lake", centre=[0, 100], size=[300, 12, 300], top=0)
    f.add(instance("Boat", "boats/speedboat", pos=[0, 3, 0]))
    f.add(obj("Main_camera", tag=looks.MAIN_CAMERA_TAG, pos=[0, 5, -7], components=[
        comp("Camera", {"fieldOfView": 60, "near": 0.3, "far": 900}),
        comp("FollowCamera", {"target": "Boat", "distance": 8.0, "height": 3.0, "lookAhead": 5}),
        comp("AudioListener")]))
    f.extend(looks.sun("Sun", parent=None))
    _shore(f)
    _buoys(f)
    f.add(obj("Keyboard", components=[comp("ArrowKeyDriving")]))
    f.add(instance("Hud", "driving_hud"))
    return f


# ---- a water stretch on a level's road -------------------------------------------------
#
# In the stretch's own axes (x across the road to the right, z along it from where the
# water begins), with the road platform GROUND_WIDTH wide:
#   - the causeway for cars runs along the left, x from -11 to CAUSEWAY_EDGE, at road
#     level, with a railing on its water side;
#   - the basin fills the rest, its surface WATER_TOP under the road: a boat drops in off
#     the road's end and climbs out up the slipway at the far end;
#   - a car that drives in sinks into the depths, a hazard, and the run is over.

WATER_TOP = -1.0       # the basin's surface, under the road at 0
BASIN_DEPTH = 4.0
CAUSEWAY_EDGE = -2.0   # x of the causeway's water side
SLIPWAY_LENGTH = 10.0
SLIPWAY_FOOT = -1.9    # height where the slipway starts, under the water
DEPTHS_TOP = -3.0      # below a floating boat's hull, even one that dropped in hard and planes
CONCRETE = {"color": "#b9b4aa", "specular": 0.1}
# Units right of the road's centre line of the two ways across.
CAUSEWAY_LANE = (-GROUND_WIDTH / 2 + CAUSEWAY_EDGE) / 2
BASIN_LANE = (GROUND_WIDTH / 2 + CAUSEWAY_EDGE) / 2


def _causeway(f, id, length):
    half = GROUND_WIDTH / 2
    width = CAUSEWAY_EDGE + half
    x = -half + width / 2
    f.add(obj(f"{id}_causeway", parent=id, pos=[x, -0.5, length / 2], components=[
        comp("BoxCollider", {"size": [width, 1, length + 1.2]}),
        looks.renderer({"parts": [{"shape": "box", "size": [width, 0.3, length], "offset": [0, 0.35, 0]},
                                  {"shape": "box", "size": [width - 0.4, 6, length], "offset": [0, -2.8, 0],
                                   "submesh": 1}]},
                       [dict(CONCRETE, textureScale=[2, round(length / 5, 1)]), looks.ROCK])]))
    f.add(obj(f"{id}_causeway_road", parent=id, components=[looks.renderer(
        {"shape": "roadStrip", "points": [[round(x, 3), looks.ROAD_HEIGHT, 0], [round(x, 3), looks.ROAD_HEIGHT, length]],
         "width": width - 1.4, "uvLength": 10},
        [{"texture": "laneMarkings", "specular": 0.05}], shadows=False)]))
    # The railing keeps cars on the causeway; its red end faces the oncoming traffic.
    rail_x = CAUSEWAY_EDGE - 0.2
    f.add(obj(f"{id}_railing", parent=id, pos=[rail_x, 0, length / 2], components=[
        comp("BoxCollider", {"size": [0.4, 1.1, length], "center": [0, 0.55, 0]}),
        looks.renderer({"parts": [{"shape": "box", "size": [0.3, 0.5, length], "offset": [0, 0.85, 0]},
                                  *[{"shape": "box", "size": [0.25, 0.6, 0.25], "offset": [0, 0.3, z - length / 2],
                                     "submesh": 1} for z in range(2, int(length), 4)],
                                  {"shape": "box", "size": [0.45, 1.2, 0.45], "offset": [0, 0.6, -length / 2],
                                   "submesh": 2}]},
                       [looks.WHITE, {"color": "#6b6f76", "specular": 0.2}, {"color": "#d8342c"}])]))


def _basin(f, id, length):
    half = GROUND_WIDTH / 2
    width = half - CAUSEWAY_EDGE
    x = CAUSEWAY_EDGE + width / 2
    pool(f, f"{id}_water", centre=[x, length / 2], size=[width, BASIN_DEPTH, length], top=WATER_TOP, parent=id)
    # A quay wall on the open side, so the basin holds its boat.
    f.add(obj(f"{id}_quay", parent=id, pos=[half + 0.5, -3, length / 2], components=[
        comp("BoxCollider", {"size": [1.0, 6.6, length]}),
        looks.renderer({"parts": [{"shape": "box", "size": [1.0, 6.6, length]}]}, [CONCRETE])]))
    # The slipway out: from under the water up to the road at the far end.
    rise = -SLIPWAY_FOOT
    pitch = math.degrees(math.atan2(rise, SLIPWAY_LENGTH))
    slope = math.hypot(SLIPWAY_LENGTH, rise)
    thickness = 0.5
    centre_y = SLIPWAY_FOOT / 2 - thickness / 2 * math.cos(math.radians(pitch))
    f.add(obj(f"{id}_slipway", parent=id, pos=[x, centre_y, length - SLIPWAY_LENGTH / 2], rot=[-pitch, 0, 0],
              components=[comp("BoxCollider", {"size": [width, thickness, slope]}),
                          looks.renderer({"shape": "box", "size": [width, thickness, slope]},
                                         [dict(CONCRETE, texture="asphalt", textureScale=[3, 3])])]))
    # Deep down the water takes whatever sank: the hazard a car drives into. It stops
    # short of the slipway, which a boat climbs from just above it.
    bottom = WATER_TOP - BASIN_DEPTH
    f.add(obj(f"{id}_depths", parent=id, pos=[x, (DEPTHS_TOP + bottom) / 2, (length - SLIPWAY_LENGTH) / 2],
              components=[comp("BoxCollider", {"size": [width, DEPTHS_TOP - bottom, length - SLIPWAY_LENGTH],
                                               "isTrigger": True}),
                          comp("gameover_script")]))
    f.add(obj(f"{id}_bed", parent=id, pos=[x, WATER_TOP - BASIN_DEPTH, length / 2], components=[
        looks.renderer({"shape": "plane", "size": [width, length]},
                       [{"color": "#b8a27a", "specular": 0}], shadows=False)]))


def _coins(f, id, length):
    """Coins for both ways across: along the causeway and just over the water, and a
    line on the road before it that bends over to the causeway, showing a car the way."""
    n = 0
    for z in range(-28, 0, 7):
        share = (z + 28) / 28
        f.add(instance(f"{id}_coin_{n}", "props/coin", parent=id, pos=[round(CAUSEWAY_LANE * share, 3), COIN_HEIGHT, z]))
        n += 1
    for z in range(6, int(length) - 4, 8):
        for x, y in ((CAUSEWAY_LANE, COIN_HEIGHT), (BASIN_LANE, WATER_TOP + 0.6)):
            f.add(instance(f"{id}_coin_{n}", "props/coin", parent=id, pos=[x, y, z]))
            n += 1


def crossing(f, id, pose, length):
    """The water stretch that starts at `pose` (a track pose) and runs `length` along it."""
    f.add(obj(id, pos=[pose.x, 0, pose.z], rot=[0, pose.heading, 0]))
    _causeway(f, id, length)
    _basin(f, id, length)
    _coins(f, id, length)
