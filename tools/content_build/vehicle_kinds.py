"""The vehicle templates that are not arcade cars, each a whole prefab: a body with its
controller and helpers, its wheels on their joints, its low-poly model (vehicle_looks)
and its own engine sound; and a display model of the same look for the garage.

All of them share the arcade car's layout, which the controller's per-frame feedback
and the content tools expect: a wheel container under the body, each wheel a body on a
configurable joint with a pivot and a mesh two levels below it. The body sits 0.8 above
the road where a level places it, so every wheel is set to touch the road there.

How each one is tuned, and why:
- the motorbike's side grip acts above its centre of mass, so that turning leans it
  into the turn (some 5–15 degrees in a bend, 30 and more when thrown into one), and its
  balancer, well stronger than gravity's pull on a tilted bike, stands it up again; its
  grip acts only a little behind the centre, enough to run straight at full speed and
  little enough to turn in briskly;
- the one-wheeler rights itself in every direction; it rocks back as it pulls away;
- the tank is three times a car's mass with a quarter of its pull per kilogram, and
  its two tracks scroll with its speed;
- the buggy falls at 30 units/s² on stiff springs, so it hugs the road and comes down
  hard and early off a jump; its wheels are laid out by its VehicleEditor;
- the flying car has no gravity once it moves: it lifts and sinks with the mouse
  buttons (or the on-screen buttons) and thrusts while W or S is held (the on-screen
  pedal holds it for a touch player); a balancer keeps it level after knocks."""

from dataclasses import dataclass, field

from . import vehicle_looks
from .catalogue import SPECIALS, display_prefab, speed_curve
from .objects import SceneFile, comp, obj

SPAWN_HEIGHT = 0.8  # the body's height over the road where a level places it
ROAD_GAP = 0.02     # wheels start this far above the road

# The arcade car's response curves, which every template starts from.
FRICTION_CURVE = [[0, 0.6, 0, 4], [0.1, 1, 4, 1.67], [0.4, 1.5, 1.67, 0]]
TURN_CURVE = [[0, 1, 0, -1.83], [0.3, 0.45, -1.83, 0]]
# Steering that fades less with speed, for the nimble ones: a bike flicks through a
# chicane at 25 units/s where a car has to slow down.
AGILE_TURN_CURVE = [[0, 1, 0, -1], [0.3, 0.7, -1, 0]]
DRIFT_CURVE = [[0, 1, 0, -0.67], [0.3, 0.8, -0.67, 0]]
ENGINE_CURVE = [[0, 0.4, 0, 1.71], [0.35, 1, 1.71, 0]]


def wheel_height(radius):
    """A wheel's height under the body (in a container at the body's origin) that puts
    its bottom ROAD_GAP above the road."""
    return round(radius + ROAD_GAP - SPAWN_HEIGHT, 4)


@dataclass
class Wheel:
    name: str                # its objects: Wheel_<name>, its pivot and its mesh
    position: list           # in the wheel container
    radius: float
    mass: float
    steers: bool = False     # its pivot is in TurnTires and shows the steering angle
    tyre: dict = None        # the tyre's renderer; None for a wheel nobody sees
    skids: bool = True       # lays skid marks with smoke
    body: dict = field(default_factory=dict)  # RigidBody fields over the defaults
    components: list = field(default_factory=list)
    pivot_parts: list = field(default_factory=list)  # (id, renderer) that turn with the pivot


@dataclass
class Part:
    """A further object under the body: a balancer, a track."""
    id: str
    components: list
    position: list = None
    in_garage: bool = False  # the garage's model shows its renderer too


@dataclass
class Template:
    key: str
    title: str
    mass: float
    collider: dict           # BoxCollider fields of the body
    look: dict               # the body's renderer
    wheels: list
    controller: dict         # carController fields over the common ones
    engine: str              # the engine clip
    ground_check: list
    fric_at: list
    centre_of_mass: list
    container_y: float = 0.0
    body: dict = field(default_factory=dict)        # RigidBody fields over the defaults
    components: list = field(default_factory=list)  # more components on the body
    parts: list = field(default_factory=list)       # Parts under the body
    engine_volume: float = 0.6
    editor: dict = None      # the VehicleEditor's fields, when one lays the wheels out


def _suspension(t):
    c = t.controller
    return c.get("suspensionForce", 30000), c.get("suspensionDamper", 200), c.get("SuspensionDistance", 0.2)


def _ray_length(t):
    """The ground ray as the content tool works it out (tools/vehicle_setup checks it):
    the editor's, from its own numbers, where one lays the wheels out; otherwise 0.05
    below the first steering wheel at rest."""
    if t.editor:
        e = t.editor
        return round(e["wheelRadious"] + e["DeltaRayLength"] + (t.ground_check[1] - e["wheelYPosition"]), 4)
    wheel = next(w for w in t.wheels if w.steers)
    return round(wheel.radius + 0.05 + (t.ground_check[1] - (t.container_y + wheel.position[1])), 4)


def _wheel_objects(t, f, wheel, mesh_index, pivot_id):
    spring, damper, limit = _suspension(t)
    body = dict({"mass": wheel.mass, "angularDrag": 0.05, "collisionDetection": "Continuous", "interpolation": True},
                **wheel.body)
    f.add(obj(f"Wheel_{wheel.name}", parent="Wheels", tag="ignoreSensor", pos=wheel.position, components=[
        comp("RigidBody", body),
        comp("SphereCollider", {"radius": wheel.radius, "material": {
            "friction": 0, "bounciness": 0, "frictionCombine": "Minimum", "bounceCombine": "Minimum"}}),
        comp("ConfigurableJoint", {
            "connectedBody": "body", "xMotion": "Locked", "yMotion": "Limited", "zMotion": "Locked",
            "angularXMotion": "Locked", "angularYMotion": "Locked", "angularZMotion": "Locked",
            "linearLimit": {"limit": limit}, "yDrive": {"positionSpring": spring, "positionDamper": damper}}),
        *wheel.components]))
    f.add(obj(pivot_id, parent=f"Wheel_{wheel.name}"))
    f.add(obj(f"TireMeshes_{mesh_index}", parent=pivot_id, components=[wheel.tyre] if wheel.tyre else []))
    for part_id, renderer in wheel.pivot_parts:
        f.add(obj(part_id, parent=pivot_id, components=[renderer]))
    if wheel.skids:
        f.add(obj(f"SkidMarks_{wheel.name}", parent=pivot_id, components=[
            comp("TrailRenderer", {"emitting": False, "time": 6, "startWidth": 0.12, "endWidth": 0.12}),
            comp("ParticleSystem", {"playOnAwake": False, "emissionRate": 30, "lifetime": 1.1, "startSpeed": 0.8,
                                    "spreadAngle": 60, "startSize": 0.35, "endSize": 1.4}),
            comp("SkidMarks", {"wheel": f"Wheel_{wheel.name}", "carController": "body"})]))


def _pivot_ids(t):
    steering = 0
    ids = []
    for w in t.wheels:
        if w.steers:
            ids.append(f"TurnTires_{steering}")
            steering += 1
        else:
            ids.append(f"Pivot_{w.name}")
    return ids


def drivable(t):
    f = SceneFile(t.key)
    spring, damper, limit = _suspension(t)
    pivots = _pivot_ids(t)
    controller = {
        "SuspensionDistance": limit, "suspensionForce": spring, "suspensionDamper": damper,
        "groundCheck": "groundCheck", "fricAt": "fricAt", "CentreOfMass": "CentreOfMass",
        "speed": 600, "turn": 550, "brake": 400, "friction": 600, "dragAmount": 4, "TurnAngle": 30,
        "maxRayLength": _ray_length(t), "slerpTime": 0.2,
        "TireMeshes": [f"TireMeshes_{i}" for i in range(len(t.wheels))],
        "TurnTires": [p for p in pivots if p.startswith("TurnTires_")],
        "frictionCurve": FRICTION_CURVE, "turnCurve": TURN_CURVE, "driftCurve": DRIFT_CURVE,
        "engineCurve": ENGINE_CURVE, "engineSounds": ["engineSounds_0", "engineSounds_1"],
        "airDrag": False, "AirVehicle": False, "UpForce": 0, "SkidEnable": 6, "skidWidth": 0.12}
    controller.update(t.controller)
    body = dict({"mass": t.mass, "drag": 0.1, "angularDrag": 0.1, "collisionDetection": "Continuous",
                 "interpolation": True}, **t.body)
    f.add(obj("body", name=t.title, tag="ignoreSensor", components=[
        comp("RigidBody", body), comp("BoxCollider", t.collider), comp("carController", controller), *t.components]))
    # The front bumper: a trigger tagged "Car", so that pedestrians the vehicle hits fall
    # as ragdolls, as they do before a car.
    (width, height, length), centre = t.collider["size"], t.collider.get("center", [0, 0, 0])
    f.add(obj("Bumper", parent="body", tag="Car", pos=[0, centre[1], centre[2] + length / 2], components=[
        comp("BoxCollider", {"size": [width, height, 0.8], "center": [0, 0, 0.2], "isTrigger": True})]))
    f.add(obj("Body_mesh", parent="body", components=[t.look]))
    f.add(obj("groundCheck", parent="body", pos=t.ground_check))
    f.add(obj("fricAt", parent="body", pos=t.fric_at))
    f.add(obj("CentreOfMass", parent="body", pos=t.centre_of_mass))
    f.add(obj("engineSounds_0", parent="body", components=[
        comp("AudioSource", {"clip": t.engine, "loop": True, "playOnAwake": True, "volume": t.engine_volume})]))
    f.add(obj("engineSounds_1", parent="body", components=[
        comp("AudioSource", {"clip": "skid", "loop": True, "playOnAwake": True, "volume": 0.8})]))
    f.add(obj("Wheels", parent="body", pos=[0, t.container_y, 0] if t.container_y else None))
    for i, (wheel, pivot) in enumerate(zip(t.wheels, pivots)):
        _wheel_objects(t, f, wheel, i, pivot)
    for part in t.parts:
        f.add(obj(part.id, parent="body", pos=part.position, components=part.components))
    return f


def display(t):
    """The look alone, tagged for the garage to find and take away."""
    f = SceneFile(f"{t.key}_display")
    f.add(obj("model", name=t.title, tag="ignoreSensor", components=[t.look]))
    for wheel in t.wheels:
        position = [wheel.position[0], wheel.position[1] + t.container_y, wheel.position[2]]
        pivot = f.add(obj(f"{wheel.name}_pivot", parent="model", pos=position))
        if wheel.tyre:
            f.add(obj(f"{wheel.name}_tyre", parent=pivot, components=[wheel.tyre]))
        for part_id, renderer in wheel.pivot_parts:
            f.add(obj(f"{wheel.name}_{part_id}", parent=pivot, components=[renderer]))
    for part in t.parts:
        if part.in_garage:
            f.add(obj(part.id, parent="model", pos=part.position,
                      components=[c for c in part.components if c["type"] == "MeshRenderer"]))
    return f


# ---- the templates -----------------------------------------------------------------

def sportbike():
    r = 0.34
    y = wheel_height(r)
    tyre = vehicle_looks.tyre(r, 0.16)
    return Template(
        "sportbike", "SPORT BIKE", mass=230,
        collider={"size": [0.46, 1.1, 1.7], "center": [0, 0.3, 0]},
        look=vehicle_looks.sportbike([0.9, 0.12, 0.18, 1]),
        wheels=[Wheel("F", [0, y, 0.72], r, 18, steers=True, tyre=tyre,
                      pivot_parts=[("Fork", vehicle_looks.bike_fork(r))]),
                Wheel("R", [0, y, -0.68], r, 18, tyre=tyre)],
        controller={"suspensionForce": 14000, "suspensionDamper": 1800, "SuspensionDistance": 0.2,
                    "speed": 150, "turn": 50, "brake": 90, "friction": 170, "TurnAngle": 25,
                    "speedCurve": speed_curve(46), "turnCurve": AGILE_TURN_CURVE},
        engine="engine_twin", ground_check=[0, -0.25, 0], fric_at=[0, 0.35, -0.25], centre_of_mass=[0, -0.1, 0],
        parts=[Part("Balance", [comp("BalenceTwoWheeler", {
            "Bike": "body", "LeanTorqueAmount": 90, "AlwaysAddTorque": True,
            "BalanceTorqueCurve": [[0, 1.3, 0, -0.04], [8, 1, -0.04, 0], [40, 1, 0, 0]]})])])


def monowheel():
    r = 0.45
    return Template(
        "monowheel", "MONO WHEEL", mass=100,
        collider={"size": [0.4, 1.1, 0.5], "center": [0, 0.45, 0]},
        look=vehicle_looks.monowheel([0.15, 0.75, 0.85, 1]),
        wheels=[Wheel("W", [0, wheel_height(r), 0], r, 15, steers=True,
                      tyre=vehicle_looks.tyre(r, 0.2, hub_color="#ffd23a"))],
        controller={"suspensionForce": 12000, "suspensionDamper": 700, "SuspensionDistance": 0.2,
                    "speed": 52, "turn": 5, "brake": 38, "friction": 58, "TurnAngle": 0,
                    "speedCurve": speed_curve(34)},
        engine="engine_electric", engine_volume=0.45, ground_check=[0, -0.2, 0], fric_at=[0, 0.3, -0.1],
        centre_of_mass=[0, -0.1, 0],
        parts=[Part("Balance", [comp("BalenceOneWheeler", {"Bike": "body", "LeanTorqueAmount": 2200})])])


TANK_WHEEL_Z = (1.5, 0.0, -1.5)
TANK_TRACK_X = 0.85
TANK_TREAD_REPEAT = 1.0  # units of track per repeat of the tread texture (four links)


def tank():
    r = 0.4
    y = wheel_height(r)
    wheel_look = vehicle_looks.tyre(r, 0.3, hub_color="#6b7356", spokes=False)
    wheels = []
    for side, x in (("L", -TANK_TRACK_X), ("R", TANK_TRACK_X)):
        for i, z in enumerate(TANK_WHEEL_Z):
            wheels.append(Wheel(f"{side}{i}", [x, y, z], r, 40, steers=(i == 0 and side == "L"), tyre=wheel_look,
                                skids=False))
    # The track's bottom a little above the wheels' at rest, so that it meets the road
    # when the springs take the hull's weight.
    outline = vehicle_looks.track_outline(y + 0.05, r + 0.02, TANK_WHEEL_Z[0], TANK_WHEEL_Z[-1])
    belt = vehicle_looks.track_belt(outline, 0.5, TANK_TREAD_REPEAT)
    # The tread moves TANK_TREAD_REPEAT units round the loop per texture repeat; at the
    # game's 60 frames a second this makes the track's top run move forward over the
    # hull as fast as the tank drives.
    belt_speed = round(-1000 / 60 / TANK_TREAD_REPEAT, 2)
    return Template(
        "tank", "IRON TANK", mass=3500,
        collider={"size": [2.2, 1.1, 4.6], "center": [0, 0.2, 0]},
        look=vehicle_looks.tank_hull([0.42, 0.47, 0.28, 1]),
        wheels=wheels,
        controller={"suspensionForce": 90000, "suspensionDamper": 7000, "SuspensionDistance": 0.15,
                    "speed": 1050, "turn": 1300, "brake": 1250, "friction": 1870, "TurnAngle": 0,
                    "SkidEnable": 30, "speedCurve": speed_curve(22)},
        engine="engine_diesel", engine_volume=0.8, ground_check=[0, -0.2, 0], fric_at=[0, 0, -0.3],
        centre_of_mass=[0, -0.3, 0],
        parts=[Part(f"Belt_{side}", [belt, comp("TankBeltMover", {"vehicle": "body", "BeltSpeed": belt_speed})],
                    position=[x, 0, 0], in_garage=True)
               for side, x in (("L", -TANK_TRACK_X), ("R", TANK_TRACK_X))])


BUGGY_EDITOR = {"wheelRadious": 0.46, "wheelYPosition": wheel_height(0.46), "FrontWheelsZPosition": 1.35,
                "RearWheelsZPosition": -1.3, "GapBetweenWheels": 1.0, "SuspentionForce": 70000, "Damper": 4000,
                "DeltaRayLength": 0.05}


def editor_layout(editor):
    """Where the VehicleEditor puts the four wheels (FL, FR, RL, RR) in their container,
    which itself sits at wheelYPosition (tools/vehicle_setup checks that they agree)."""
    gap, front, rear = editor["GapBetweenWheels"], editor["FrontWheelsZPosition"], editor["RearWheelsZPosition"]
    return {"FL": [-gap, 0, front], "FR": [gap, 0, front], "RL": [-gap, 0, rear], "RR": [gap, 0, rear]}


def buggy():
    e = BUGGY_EDITOR
    r = e["wheelRadious"]
    tyre = vehicle_looks.tyre(r, 0.34, hub_color="#f0a818")
    heavy = comp("GravityCustom", {"gravity": -30})
    places = editor_layout(e)
    wheels = [Wheel(name, places[name], r, 25, steers=name.startswith("F"), tyre=tyre, components=[heavy])
              for name in ("FL", "FR", "RL", "RR")]
    ground_check = [0, -0.15, 0]
    return Template(
        "buggy", "GRAVITY BUGGY", mass=850,
        collider={"size": [1.6, 0.5, 3.4], "center": [0, 0.05, 0]},
        look=vehicle_looks.buggy([0.98, 0.55, 0.1, 1]),
        wheels=wheels, container_y=e["wheelYPosition"],
        controller={"suspensionForce": e["SuspentionForce"], "suspensionDamper": e["Damper"],
                    "SuspensionDistance": 0.25, "speed": 570, "turn": 354, "brake": 315, "friction": 475,
                    "speedCurve": speed_curve(48), "turnCurve": AGILE_TURN_CURVE},
        engine="engine_v8", ground_check=ground_check, fric_at=[0, -0.05, -0.4], centre_of_mass=[0, -0.3, 0.05],
        editor=e,
        components=[heavy, comp("VehicleEditor", dict(e)),
                    comp("References", {"GroundRayPt": "groundCheck", "wheels": "Wheels", "wheelFL": "Wheel_FL",
                                        "wheelFR": "Wheel_FR", "wheelRL": "Wheel_RL", "wheelRR": "Wheel_RR"},
                         enabled=False)])


def skycar():
    r = 0.25
    y = wheel_height(r)
    tyre = vehicle_looks.tyre(r, 0.16)
    floating = {"useGravity": False}
    return Template(
        "skycar", "SKY CAR", mass=650,
        collider={"size": [2.6, 0.6, 3.7], "center": [0, 0.05, 0]},
        look=vehicle_looks.skycar([0.95, 0.95, 0.97, 1]),
        wheels=[Wheel(name, [x, y, z], r, 6, steers=(z > 0), tyre=tyre, skids=False, body=floating)
                for name, x, z in (("FL", -0.8, 1.2), ("FR", 0.8, 1.2), ("RL", -0.8, -1.2), ("RR", 0.8, -1.2))],
        controller={"suspensionForce": 8000, "suspensionDamper": 600, "SuspensionDistance": 0.15,
                    "AirVehicle": True, "UpForce": 235000, "speed": 1400, "turn": 175, "brake": 220,
                    "friction": 337, "TurnAngle": 20, "speedCurve": speed_curve(60)},
        body={"angularDrag": 3},
        engine="engine_turbine", engine_volume=0.5, ground_check=[0, 0, 0], fric_at=[0, 0, -0.5],
        centre_of_mass=[0, 0, 0],
        parts=[Part("Balance", [comp("BalenceOneWheeler", {"Bike": "body", "LeanTorqueAmount": 3000})])])


TEMPLATES = {"sportbike": sportbike, "monowheel": monowheel, "tank": tank, "buggy": buggy, "skycar": skycar}


def all_files():
    """(prefab name, SceneFile) for every special vehicle of the catalogue."""
    out = []
    for special in SPECIALS:
        t = TEMPLATES[special.key]()
        out.append((f"vehicles/{special.key}", drivable(t)))
        out.append((display_prefab(special), display(t)))
    return out
