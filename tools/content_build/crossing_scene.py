"""content/scenes/crossing.json: a scene for checking and playing with traffic. The
player's car stands at the origin facing +z on a long straight road; 60 units ahead a
two-way crossing with the standard controller has traffic on both roads and
pedestrians on all four crosswalks; 25 units ahead a pedestrian stands on the road."""

from . import looks
from .objects import SceneFile, comp, instance, obj
from .traffic import place_on_road

CROSSING_AT = 60.0
BYSTANDER_AT = 25.0


def build():
    f = SceneFile("crossing")
    f.add(obj("Ground", pos=[0, -0.5, 0], components=[comp("BoxCollider", {"size": [1000, 1, 1000]})]))
    # A hair below the crossing's own ground, so the two never flicker where they meet.
    f.add(obj("Grass", parent="Ground", pos=[0, 0.48, 0], components=[comp("MeshRenderer", {
        "castShadows": False, "mesh": {"shape": "plane", "size": [1000, 1000]},
        "materials": [{"color": "#c9dcb6", "texture": "grass", "textureScale": [160, 160], "specular": 0}]})]))
    f.extend(looks.road_surface("Road", [(0, -100), (0, 300)], 10))
    f.add(instance("Car", "arcade_car", pos=[0, 0.8, 0]))
    f.add(obj("Main_camera", tag="MainCamera", pos=[0, 3.4, -6.5], components=looks.chase_camera("Car")))
    f.extend(looks.sun("Sun", None))
    f.add(obj("Keyboard", components=[comp("ArrowKeyDriving")]))
    f.add(instance("Hud", "driving_hud"))
    crossing = place_on_road("Crossing", "standard", 0, CROSSING_AT, 0, way_a_traffic=True)
    # A brisk cycle, so that a short visit sees every phase: the pedestrians cross from
    # about 27 s to 34 s after the start.
    crossing.setdefault("overrides", {})["crossing"] = {"components": {"StandardSemaphoreSystem": {
        "greenTime": 4, "yellowTime": 1, "redTime": 1, "arrowTime": 2.5, "peopleTime": 7, "flickRate": 0.35,
        "maxFlickCount": 2}}}
    f.add(crossing)
    f.add(instance("Standing_pedestrian", "traffic/standing_pedestrian", pos=[0, 0, BYSTANDER_AT], rot=[0, 90, 0],
                   overrides={"person": {"components": {"NPCStats": {"destroy": True, "timeToDestroy": 3}}}}))
    return f
