"""The speedboat: a carController on a hull that floats (FloatingPhysicSystem) instead
of riding on wheels, and the same boat alone as the garage's display model.

On water the hull carries no contact: the boat's four sample points hold it up, the
water's friction slows it, and its ground ray lands on the pool's ray surface (see
water.py), so the controller drives and steers it. Pushed from low at the stern, the
drive lifts the bow: the boat planes, and with the bow out of the water the friction
lets go and it runs faster. On land the hull scrapes along the ground on a grippy
material: slow, but it gets anywhere a car does."""

from . import looks
from .catalogue import BOATS, display_prefab, car_prefab
from .objects import SceneFile, comp, obj

# The hull, in the boat's axes: its box collider and the outline the look is built on.
HULL = [2.0, 0.75, 5.0]         # width, height, length
HULL_CENTRE = [0, -0.025, 0]    # the box's centre: the bottom is 0.4 below the origin
# Plan outline of the hull (x across, z along), stern to bow.
PLAN = [[-1.0, -2.5], [1.0, -2.5], [1.0, 1.0], [0.7, 1.9], [0.0, 2.6], [-0.7, 1.9], [-1.0, 1.0]]




def _rounded(values):
    return [round(v, 3) for v in values]


def _plan_part(scale, height, y, submesh=0):
    """The hull's plan outline grown by `scale`, `height` tall, its middle at `y`."""
    return {"shape": "extrusion", "outline": [_rounded([x * scale, z * scale]) for x, z in PLAN],
            "depth": height, "rotation": [90, 0, 0], "offset": [0, y, 0], "submesh": submesh}


def hull_mesh():
    """White hull (submesh 0) over a dark bottom (1), a painted rub rail and stripes (2),
    the windscreen (3), the console (4) and the seats (5)."""
    parts = [
        _plan_part(1.0, 0.6, 0.0),
        _plan_part(1.012, 0.2, -0.3, submesh=1),
        _plan_part(1.035, 0.06, 0.22, submesh=2),
        # The foredeck rises from the gunwale to the windscreen's foot.
        {"shape": "extrusion", "outline": [[0.2, 0.3], [2.35, 0.3], [0.2, 0.57]], "depth": 1.7,
         "rotation": [0, -90, 0]},
        {"shape": "extrusion", "outline": [[0.2, 0.57], [0.32, 0.57], [0.02, 1.0], [-0.08, 1.0]], "depth": 1.64,
         "rotation": [0, -90, 0], "submesh": 3},
        {"shape": "box", "size": [0.5, 0.4, 0.4], "offset": [0.4, 0.5, -0.35], "submesh": 4},
        {"shape": "box", "size": [0.5, 0.3, 0.45], "offset": [-0.4, 0.45, -0.45], "submesh": 5},
        {"shape": "box", "size": [1.6, 0.26, 0.55], "offset": [0, 0.43, -1.5], "submesh": 5},
        {"shape": "box", "size": [1.6, 0.36, 0.14], "offset": [0, 0.61, -1.78], "submesh": 5},
    ]
    for x in (-1.01, 1.01):
        parts.append({"shape": "box", "size": [0.02, 0.07, 3.2], "offset": [x, 0.08, -0.5], "submesh": 2})
    return {"parts": parts}


MOTOR_PIVOT = [0, 0.35, -2.62]  # where the outboard turns on the transom


def motor_mesh():
    """The outboard, about its pivot: cowl (submesh 0), leg and cavitation plate (1)."""
    return {"parts": [{"shape": "box", "size": [0.42, 0.5, 0.5], "offset": [0, 0.26, -0.16]},
                      {"shape": "box", "size": [0.16, 0.73, 0.24], "offset": [0, -0.365, -0.22], "submesh": 1},
                      {"shape": "box", "size": [0.34, 0.04, 0.4], "offset": [0, -0.62, -0.24], "submesh": 1}]}


def propeller_mesh():
    """Three blades round a hub, in the plane across the boat (its own right axis
    points along the boat, so the controller's wheel spin turns it)."""
    parts = [{"shape": "cylinder", "radius": 0.06, "height": 0.18, "axis": "X", "segments": 8}]
    for angle in (0, 120, 240):
        parts.append({"shape": "box", "size": [0.05, 0.3, 0.1], "offset": [0, 0, 0], "rotation": [angle, 0, 0],
                      "submesh": 1})
    return {"parts": parts}


def motor(boat, parent):
    """The outboard motor: it swings with the steering (the controller's TurnTires) and
    its propeller spins with the speed (its TireMeshes)."""
    return [
        obj("TurnTires_0", name="Motor_pivot", parent=parent, pos=MOTOR_PIVOT),
        obj("Motor_mesh", parent="TurnTires_0", components=[looks.renderer(motor_mesh(), [
            {"color": "#2b2f36", "specular": 0.6, "shininess": 50}, looks.DARK])]),
        obj("Propeller_pivot", parent="TurnTires_0", pos=[0, -0.6, -0.34], rot=[0, 90, 0]),
        obj("TireMeshes_0", name="Propeller", parent="Propeller_pivot", components=[looks.renderer(
            propeller_mesh(), [looks.DARK, {"color": "#c9ced6", "specular": 0.7, "shininess": 60}])]),
    ]


def hull_materials(boat):
    return [{"color": "#f4f6f8", "specular": 0.5, "shininess": 50}, {"color": "#1d2b4a", "specular": 0.3},
            {"color": looks.hex_color(boat.color), "specular": 0.45, "shininess": 40}, looks.GLASS, looks.DARK,
            {"color": "#e8dcc0", "specular": 0.1}]


def _sounds():
    return [
        obj("engineSounds_0", parent="body", components=[
            comp("AudioSource", {"clip": "outboard", "loop": True, "playOnAwake": True, "volume": 0.6})]),
        obj("engineSounds_1", parent="body", components=[
            comp("AudioSource", {"clip": "spray", "loop": True, "playOnAwake": True, "volume": 0.7})]),
    ]


def drivable(boat):
    f = SceneFile(boat.key)
    controller = {
        "groundCheck": "groundCheck", "fricAt": "fricAt", "CentreOfMass": "CentreOfMass",
        "TireMeshes": ["TireMeshes_0"], "TurnTires": ["TurnTires_0"],
        "engineSounds": ["engineSounds_0", "engineSounds_1"], "TurnAngle": 25, "airDrag": True}
    controller.update(boat.controller)
    f.add(obj("body", name=boat.title, tag="ignoreSensor", components=[
        comp("RigidBody", {"mass": boat.mass, "drag": 0.1, "angularDrag": 1, "collisionDetection": "Continuous",
                           "interpolation": True}),
        # Hard plastic on tarmac: the hull scrapes rather than slides.
        comp("BoxCollider", {"size": HULL, "center": HULL_CENTRE,
                             "material": {"friction": 0.8, "frictionCombine": "Maximum"}}),
        comp("carController", controller),
        comp("FloatingPhysicSystem", boat.floating)]))
    f.add(obj("Hull_mesh", parent="body", components=[looks.renderer(hull_mesh(), hull_materials(boat))]))
    f.extend(motor(boat, "body"))
    # Low at the stern, under the centre of mass: the drive lifts the bow.
    f.add(obj("groundCheck", parent="body", pos=[0, -0.22, -0.9]))
    f.add(obj("fricAt", parent="body", pos=[0, -0.2, -0.6]))
    f.add(obj("CentreOfMass", parent="body", pos=[0, -0.25, -0.2]))
    f.extend(_sounds())
    f.add(obj("Wake", parent="body", pos=[0, -0.25, -2.7], rot=[-30, 180, 0], components=[
        comp("ParticleSystem", dict(looks.WATER_EFFECTS["wake"], playOnAwake=False)),
        comp("BoatWake", {"boat": "body", "spray": "Wake"})]))
    return f


def display(boat):
    """Shown where the garage stands a car on its wheels: the hull sits lower, on its keel."""
    f = SceneFile(f"{boat.key}_display")
    f.add(obj("model", name=boat.title, tag="ignoreSensor"))
    f.add(obj("Hull_mesh", parent="model", pos=[0, -0.4, 0], components=[
        looks.renderer(hull_mesh(), hull_materials(boat))]))
    f.extend(motor(boat, "Hull_mesh"))
    return f


def all_files():
    """(prefab name, SceneFile) for every boat."""
    out = []
    for boat in BOATS:
        out.append((car_prefab(boat), drivable(boat)))
        out.append((display_prefab(boat), display(boat)))
    return out
