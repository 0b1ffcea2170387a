"""Two scenes for trying vehicles out, outside the build list (start them with
`scripts/play --scene content/scenes/vehicles.json`):

- vehicles.json: every template of the catalogue on an open field with a road, ramps,
  a slalom of posts and a bumpy stretch; NEXT swaps the vehicle for the next one, and a
  bare test car circles beside the road, steered by the on-screen wheel;
- air.json: the flying car on flat ground, with towers to judge its height by."""

from . import looks, ui
from .catalogue import VEHICLES, car_prefab
from .objects import SceneFile, binding, comp, instance, obj

FIELD = 1000  # metres each way of flat ground


def _ground(f):
    f.add(obj("Ground", pos=[0, -0.5, 0], components=[comp("BoxCollider", {"size": [FIELD, 1, FIELD]})]))
    f.add(obj("Grass", parent="Ground", pos=[0, 0.5, 0], components=[comp("MeshRenderer", {
        "castShadows": False, "mesh": {"shape": "plane", "size": [FIELD, FIELD]},
        "materials": [dict(looks.GRASS, textureScale=[160, 160])]})]))
    f.extend(looks.road_surface("Road", [(0, -300), (0, 300)], 10))
    f.extend(looks.sun("Sun", parent=None))


def _chase_camera(f, target=None):
    """Behind the vehicle; without a target, behind whatever carries the player's tag."""
    fields = {"distance": 7.0, "height": 2.8, "lookAhead": 4}
    fields.update({"target": target} if target else {"targetTag": "ignoreSensor"})
    f.add(obj("Main_camera", tag=looks.MAIN_CAMERA_TAG, pos=[0, 3.6, -7], components=[
        comp("Camera", {"fieldOfView": 60, "near": 0.3, "far": 900}), comp("FollowCamera", fields),
        comp("AudioListener")]))


def _driving(f):
    f.add(obj("Keyboard", components=[comp("ArrowKeyDriving")]))
    f.add(instance("Hud", "driving_hud"))


def _course(f):
    """Things to drive at: two jumps, a slalom of posts and a strip of bumps."""
    for i, (z, height) in enumerate([(60, 1.2), (140, 2.0)]):
        f.add(obj(f"Ramp_{i}", pos=[0, height / 2 - 0.2, z], rot=[-8, 0, 0], components=[
            comp("BoxCollider", {"size": [8, 0.5, 14]}), looks.ramp(14)]))
    for i in range(8):
        x = -3 if i % 2 else 3
        f.add(obj(f"Post_{i}", pos=[x - 30, 0.6, 20 + i * 14], components=[
            comp("BoxCollider", {"size": [0.5, 1.2, 0.5]}),
            comp("MeshRenderer", {"mesh": {"shape": "box", "size": [0.5, 1.2, 0.5]},
                                  "materials": [{"color": "#ff7a1a", "specular": 0.3}]})]))
    for i in range(10):
        f.add(obj(f"Bump_{i}", pos=[30, 0, 20 + i * 5], rot=[0, 0, 90], components=[
            comp("BoxCollider", {"size": [0.3, 8, 0.3]}),
            comp("MeshRenderer", {"mesh": {"shape": "box", "size": [0.3, 8, 0.3]},
                                  "materials": [{"color": "#9aa3ad", "specular": 0.1}]})]))


def _switcher_buttons(f):
    f.add(ui.canvas("Test_canvas", sorting=12))
    f.add(ui.label("Test_title", "Test_canvas", "VEHICLE TEST", "top", (0, 16), (420, 48), font=32, bold=True))
    for i, (id, text, op, key) in enumerate([("Next_vehicle", "NEXT (N)", "changeCarNumber", "n"),
                                             ("Restart_scene", "RESTART", "Restart", None),
                                             ("Quit_test", "QUIT", "Quit", None)]):
        f.extend(ui.button(id, "Test_canvas", text, [binding("Changer", op)], "top_right", (-20, 16 + i * 76),
                           (220, 64), ui.GREEN if i == 0 else ui.GREY, key=key))


def _test_car(f):
    """A toy car without physics that the on-screen wheel turns by its axis every step."""
    f.add(obj("Test_car", pos=[-12, 0.3, -20], components=[comp("CarExample"), comp("MeshRenderer", {
        "mesh": {"parts": [{"shape": "box", "size": [1.0, 0.4, 1.8]},
                           {"shape": "box", "size": [0.8, 0.3, 0.8], "offset": [0, 0.35, -0.2], "submesh": 1}]},
        "materials": [{"color": "#e23a2c", "specular": 0.4}, looks.GLASS]})]))


def vehicles():
    f = SceneFile("vehicles")
    _ground(f)
    _course(f)
    f.add(obj("Changer", pos=[0, 0.8, 0], components=[
        comp("carChanger", {"cars": [car_prefab(v) for v in VEHICLES]})]))
    _chase_camera(f)
    _driving(f)
    _switcher_buttons(f)
    _test_car(f)
    return f


def air():
    f = SceneFile("air")
    _ground(f)
    # Towers of known height beside the road: 5, 10 and 20 units.
    for i, (x, z, height) in enumerate([(-12, 30, 5), (14, 60, 10), (-16, 110, 20)]):
        f.add(obj(f"Tower_{i}", pos=[x, height / 2, z], components=[
            comp("BoxCollider", {"size": [3, height, 3]}),
            comp("MeshRenderer", {"mesh": {"parts": [{"shape": "box", "size": [3, height, 3]},
                                                     {"shape": "box", "size": [3.2, 0.4, 3.2],
                                                      "offset": [0, height / 2, 0], "submesh": 1}]},
                                  "materials": [{"color": "#c9ced6", "specular": 0.2},
                                                {"color": "#ff7a1a", "specular": 0.3}]})]))
    f.add(instance("Flyer", "vehicles/skycar", pos=[0, 0.8, 0]))
    _chase_camera(f, target="Flyer")
    _driving(f)
    return f


def all_scenes():
    """(scene file name, SceneFile) for both."""
    return [("vehicles", vehicles()), ("air", air())]
