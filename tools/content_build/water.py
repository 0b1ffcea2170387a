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

from . import looks
from .objects import SceneFile, comp, instance, obj

RAY_SURFACE_DEPTH = 0.6  # units under the water's top; a boat's ground ray ends below it
RAY_SURFACE_THICKNESS = 0.2

WATER = {"color": "#2a86c9", "transparent": True, "specular": 0.9, "shininess": 90}


def pool(f, id, centre, size, top, parent=None):
    """A pool `size` = [width, depth, length] whose surface is at height `top`, centred
    on `centre` = [x, z]. Returns the pool object's id."""
    width, depth, length = size
    f.add(obj(id, parent=parent, pos=[centre[0], top - depth / 2, centre[1]], components=[
        comp("BoxCollider", {"size": [width, depth, length], "isTrigger": True}),
        comp("WaterPool"),
        comp("WaterSplash", {"spray": f"{id}_spray", "sound": f"{id}_spray"})]))
    f.add(obj(f"{id}_surface", parent=id, pos=[0, depth / 2, 0], components=[
        looks.renderer({"shape": "plane", "size": [width, length],
                        "segments": [max(1, round(width / 3)), max(1, round(length / 3))]}, [WATER], shadows=False)]))
    f.add(obj(f"{id}_ray_surface", parent=id, layer="Water",
              pos=[0, depth / 2 - RAY_SURFACE_DEPTH - RAY_SURFACE_THICKNESS / 2, 0],
              components=[comp("BoxCollider", {"size": [width, RAY_SURFACE_THICKNESS, length]})]))
    f.add(obj(f"{id}_spray", name="spray", parent=id, pos=[0, depth / 2, 0], rot=looks.UPWARD, components=[
        comp("ParticleSystem", dict(looks.WATER_EFFECTS["splash"], playOnAwake=False, maxParticles=200)),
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
