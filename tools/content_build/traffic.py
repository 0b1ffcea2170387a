"""The traffic's prefabs and the crossings built from them.

Agents: traffic cars (a few shapes and colours, each also as a hazard that wrecks the
player's car on contact), a cyclist, walking and standing pedestrians carrying their
ragdolls. Signal heads: a car signal and a pedestrian signal. Crossings, each centred
on the origin with its first way (way A) running along +z and, where there is one, the
cross road (way B) along x; traffic drives on the right:

    traffic/crossing_one_way    a signalled pedestrian crossing of a one-way road
    traffic/crossing_standard   two roads, greens then arrows then pedestrians
    traffic/crossing_together   two roads, each green with its arrow, then pedestrians
    traffic/t_junction          a side road joining from the right (+x)

Each brings its heads, crosswalks, side gates, lanes (with straight and turning
branches), spawn points and the cross road's arms (ground and asphalt). Placing one on
a road takes one instance whose position is the middle of the junction and whose
rotation turns +z along the road (see place_on_road); the road itself must be 10 units
of asphalt running straight for CLEAR_ALONG units either side, and nothing may stand
within ARM_LENGTH of the middle across it where the cross road runs. Way A's traffic
lives under "Traffic_A", way B's under "Traffic_B" and the pedestrians under
"Traffic_people"; a level on whose road the player drives usually switches Traffic_A off
(the player is way A's traffic)."""

import math

from . import looks, traffic_looks as tl
from .objects import SceneFile, comp, instance, obj

LANE_OFFSET = 2.5    # a car lane's middle from the road's centre line
BIKE_OFFSET = 4.2    # a bicycle lane's
JUNCTION = 5.5       # half the junction box: where the crosswalks begin
CROSSWALK = 7.5      # a crosswalk's middle from the junction's middle
GATE_DEPTH = 4.0     # along the road
GATE_SPAN = 12.0     # across it: the road and a unit of kerb either side
ARM_LENGTH = 45.0    # the cross road's reach either side of the middle
CLEAR_ALONG = 16.0   # straight road needed before and after the middle
WALKWAY_CORNER = 9.5  # how far out the pedestrians' path rounds each corner

CAR_COLOURS = {"red": "#d8402f", "blue": "#2f6fd8", "white": "#e8e8e2", "yellow": "#f0c419", "green": "#3a9a5b",
               "grey": "#7d858f"}
CARS = [("sedan", "blue"), ("sedan", "white"), ("compact", "red"), ("compact", "yellow"), ("van", "grey"),
        ("van", "green")]
CAR_SPEEDS = {"sedan": 9.0, "compact": 8.0, "van": 7.0}
SHIRTS = ["#c0392b", "#2e86c1", "#27ae60", "#8e44ad", "#f39c12", "#16a085"]
TROUSERS = ["#2c3e50", "#34495e", "#5d4037", "#1b2631"]
HAIR = ["#2b1d14", "#5a3a1e", "#a0522d", "#1a1a1a", "#d4b16a"]
PEDESTRIANS = 6


def car_prefab(shape, colour):
    return f"traffic/car_{shape}_{colour}"


def hazard_prefab(shape, colour):
    return f"traffic/hazard_{shape}_{colour}"


def pedestrian_prefab(n):
    return f"traffic/pedestrian_{n}"


# ---- agents --------------------------------------------------------------------------

def traffic_car(shape, colour, hazard=False):
    """A kinematic car that drives its lanes; the hazard kind also ends the player's run."""
    w, h, l = tl.CAR_SHAPES[shape]["body"]
    height = tl.BODY_LIFT + h + tl.CAR_SHAPES[shape]["cabin"][2]
    f = SceneFile(f"{'hazard' if hazard else 'car'}_{shape}_{colour}")
    components = [
        comp("RigidBody", {"mass": 1100 if shape != "van" else 1600, "isKinematic": True}),
        comp("BoxCollider", {"size": [w, height - 0.2, l], "center": [0, (height + 0.2) / 2, 0]}),
        comp("TrafficCarAgent", {"startSpeed": CAR_SPEEDS[shape], "length": l, "stopDistance": 12}),
        comp("Animator", {"strideLength": round(2 * math.pi * tl.WHEEL_RADIUS, 3), "idleSwing": 0,
                          "bones": [{"bone": f"Wheel{n}", "axis": [1, 0, 0], "spin": True}
                                    for n in ("FL", "FR", "RL", "RR")]})]
    if hazard:
        components.append(comp("gameover_script"))
    f.add(obj("car", name=f"Traffic {shape}", tag="Car", components=components))
    f.add(obj("Body", parent="car", components=[tl.car_body(shape, CAR_COLOURS[colour])]))
    f.extend(tl.car_wheels("Wheel", "car", shape))
    return f


def bicycle():
    f = SceneFile("bicycle")
    parts, bones = tl.bicycle_parts("", "bike", "#e67e22")
    wheel_turn = round(2 * math.pi * tl.BIKE_WHEEL, 3)
    spins = [{"bone": b, "axis": [1, 0, 0], "spin": True} for b in bones["wheels"]]
    spins.append({"bone": bones["crank"], "axis": [1, 0, 0], "spin": True, "rate": 0.5})
    spins += [{"bone": leg, "axis": [1, 0, 0], "swing": 28, "rate": 0.5, "phase": 0.5 * i}
              for i, leg in enumerate(bones["legs"])]
    f.add(obj("bike", name="Cyclist", tag="Bcycle", components=[
        comp("RigidBody", {"mass": 90, "isKinematic": True}),
        comp("BoxCollider", {"size": [0.6, 1.6, 1.8], "center": [0, 0.9, 0]}),
        comp("BicycleAgent", {"startSpeed": 4.5, "acceleration": 1.5, "braking": 3, "safeDistance": 1.5,
                              "length": 1.8}),
        comp("Animator", {"strideLength": wheel_turn, "idleSwing": 0, "bones": spins})]))
    f.extend(parts)
    return f


def _ragdoll_part(name, pivot, mesh, materials):
    """A body part: a kinematic body following the animation until the hit, then jointed
    to the torso (the torso itself has no joint) within a person's range of motion."""
    colliders = {
        "Torso": comp("BoxCollider", {"size": [0.42, 0.56, 0.24], "center": [0, 0.3, 0]}),
        "Head": comp("SphereCollider", {"radius": 0.14, "center": [0, 0.14, 0]}),
    }
    collider = colliders.get(name) or comp("CapsuleCollider", {
        "radius": 0.065 if name.startswith("Arm") else 0.085, "height": 0.62 if name.startswith("Arm") else 0.92,
        "center": [0, -0.28 if name.startswith("Arm") else -0.44, 0]})
    components = [comp("RigidBody", {"isKinematic": True, "drag": 0.05, "angularDrag": 0.8}), collider,
                  comp("MeshRenderer", {"mesh": mesh, "materials": materials})]
    limits = {"Head": (-35, 35, 40, 25), "ArmL": (-100, 60, 25, 70), "ArmR": (-100, 60, 25, 70),
              "LegL": (-80, 30, 15, 30), "LegR": (-80, 30, 15, 30)}
    if name in limits:
        low, high, twist, swing = limits[name]
        components.append(comp("ConfigurableJoint", {
            "connectedBody": "Torso", "xMotion": "Locked", "yMotion": "Locked", "zMotion": "Locked",
            "angularXMotion": "Limited", "angularYMotion": "Limited", "angularZMotion": "Limited",
            "lowAngularXLimit": {"limit": low}, "highAngularXLimit": {"limit": high},
            "angularYLimit": {"limit": twist}, "angularZLimit": {"limit": swing}}))
    return obj(name, parent="person", pos=pivot, components=components)


def pedestrian(n, walking=True):
    """A pedestrian: a trigger round the whole body tagged "People" (what gates and cars
    meet), its agent or standing controller, its animator and the ragdoll's parts."""
    shirt, trousers = SHIRTS[n % len(SHIRTS)], TROUSERS[n % len(TROUSERS)]
    skin, hair = tl.SKIN_TONES[n % len(tl.SKIN_TONES)], HAIR[n % len(HAIR)]
    f = SceneFile(f"pedestrian_{n}" if walking else "standing_pedestrian")
    ai = (comp("PedestrianAgent", {"walkSpeed": round(1.2 + 0.08 * n, 2), "runSpeed": 3.6})
          if walking else comp("StandingPedestrianController"))
    f.add(obj("person", name="Pedestrian", tag="People", components=[
        comp("RigidBody", {"isKinematic": True}),
        comp("CapsuleCollider", {"radius": 0.75, "height": 1.9, "center": [0, 0.95, 0], "isTrigger": True},
             id="hitbox"),
        ai,
        comp("Animator", {"strideLength": 1.3, "referenceSpeed": 1.4, "bones": [
            {"bone": "LegL", "axis": [1, 0, 0], "swing": 26},
            {"bone": "LegR", "axis": [1, 0, 0], "swing": 26, "phase": 0.5},
            {"bone": "ArmL", "axis": [1, 0, 0], "swing": 22, "phase": 0.5},
            {"bone": "ArmR", "axis": [1, 0, 0], "swing": 22},
            {"bone": "Torso", "axis": [0, 1, 0], "swing": 4},
            {"bone": "Head", "axis": [0, 1, 0], "swing": 6, "phase": 0.25, "rate": 0.5}]}),
        comp("NPCStats", {"destroy": True, "timeToDestroy": 6, "boundsMass": 8, "col": ["hitbox"]})]))
    for name, pivot, mesh, materials in tl.pedestrian_part_meshes(shirt, trousers, skin, hair):
        f.add(_ragdoll_part(name, pivot, mesh, materials))
    return f


# ---- signal heads --------------------------------------------------------------------

def car_signal():
    f = SceneFile("car_signal")
    f.add(obj("head", name="Car signal", components=[comp("ViewCarSemaphore", {
        "mshR": "Red", "mshY": "Yellow", "mshG": "Green", "mshA": "Arrow", "redG": "signalGlowRed",
        "yellowG": "signalGlowYellow", "greenG": "signalGlowGreen", "arrowG": "signalGlowGreen"})]))
    f.extend(tl.car_signal())
    return f


def people_signal():
    f = SceneFile("people_signal")
    f.add(obj("head", name="Pedestrian signal", components=[comp("ViewPeopleSemaphore", {
        "mshR": "Red", "mshG": "Green", "redG": "signalGlowRed", "greenG": "signalGlowGreen"})]))
    f.extend(tl.people_signal())
    return f


# ---- crossings -----------------------------------------------------------------------

def _turned(heading, x, z):
    """Local point (x, z) of an approach heading `heading` degrees, in the crossing's frame."""
    h = math.radians(heading)
    return round(x * math.cos(h) + z * math.sin(h), 3), round(-x * math.sin(h) + z * math.cos(h), 3)


def _points(heading, local):
    return [[px, 0, pz] for px, pz in (_turned(heading, x, z) for x, z in local)]


def _arc(centre, radius, a0, a1, steps=8):
    return [(centre[0] + radius * math.cos(math.radians(a)), centre[1] + radius * math.sin(math.radians(a)))
            for a in (a0 + (a1 - a0) * i / steps for i in range(steps + 1))]


APPROACH = {"nb": 0, "eb": 90, "sb": 180, "wb": 270}
ROAD_OF = {"nb": "A", "sb": "A", "eb": "B", "wb": "B"}


class Crossing:
    """The entries of one crossing prefab as they are made."""

    def __init__(self, kind):
        self.kind = kind
        self.f = SceneFile(kind if kind == "t_junction" else f"crossing_{kind}")
        for group in ("Heads", "Gates", "Lanes", "Traffic_A", "Traffic_B", "Traffic_people", "Markings"):
            self.f.add(obj(group, parent="crossing"))

    def lane(self, id, points, next=(), turning=False, limit=10):
        fields = {"points": points, "speedLimit": limit}
        if turning:
            fields["turning"] = True
        if next:
            fields["next"] = list(next)
        self.f.add(obj(id, parent="Lanes", components=[comp("TrafficLane", fields)]))
        return id

    def approach(self, a, straight=True, right=False, left=False, bikes=True):
        """Lanes of one approach: in to the junction's edge, then its branches."""
        h = APPROACH[a]
        x, far = LANE_OFFSET, ARM_LENGTH
        branches = []
        if straight:
            branches.append(self.lane(f"Lane_{a}_straight", _points(h, [(x, -JUNCTION), (x, JUNCTION)]),
                                      [f"Lane_{a}_out"]))
        if right:
            target = {"nb": "eb", "eb": "sb", "sb": "wb", "wb": "nb"}[a]
            arc = _arc((JUNCTION, -JUNCTION), JUNCTION - x, 180, 90)
            branches.append(self.lane(f"Lane_{a}_right", _points(h, arc), [f"Lane_{target}_out"], turning=True,
                                      limit=6))
        if left:
            target = {"nb": "wb", "eb": "nb", "sb": "eb", "wb": "sb"}[a]
            arc = _arc((-JUNCTION, -JUNCTION), JUNCTION + x, 0, 90)
            branches.append(self.lane(f"Lane_{a}_left", _points(h, arc), [f"Lane_{target}_out"], turning=True,
                                      limit=6))
        self.lane(f"Lane_{a}_in", _points(h, [(x, -far), (x, -JUNCTION)]), branches)
        self.spawn(f"Spawn_{a}", f"Lane_{a}_in", [car_prefab(*c) for c in CARS], ROAD_OF[a], count=3, interval=3,
                   clearance=10)
        if bikes and straight:
            b = BIKE_OFFSET
            self.lane(f"Bike_{a}_out", _points(h, [(b, JUNCTION), (b, far)]), limit=5)
            self.lane(f"Bike_{a}_straight", _points(h, [(b, -JUNCTION), (b, JUNCTION)]), [f"Bike_{a}_out"], limit=5)
            self.lane(f"Bike_{a}_in", _points(h, [(b, -far), (b, -JUNCTION)]), [f"Bike_{a}_straight"], limit=5)
            self.spawn(f"SpawnBike_{a}", f"Bike_{a}_in", ["traffic/bicycle"], ROAD_OF[a], count=1, interval=8,
                       clearance=6)

    def exit(self, a):
        self.lane(f"Lane_{a}_out", _points(APPROACH[a], [(LANE_OFFSET, JUNCTION), (LANE_OFFSET, ARM_LENGTH)]))

    def spawn(self, id, lane, agents, road, count, interval, clearance):
        parent = "Traffic_people" if road == "people" else f"Traffic_{road}"
        self.f.add(obj(id, parent=parent, components=[comp("SpawnPoint", {
            "lane": lane, "agents": agents, "count": count, "interval": interval, "clearance": clearance})]))

    def head(self, id, prefab, heading, x, z):
        """A signal head at (x, z) of an approach's frame, facing the traffic it governs."""
        px, pz = _turned(heading, x, z)
        self.f.add(instance(id, prefab, parent="Heads", pos=[px, 0, pz], rot=[0, (heading + 180) % 360, 0]))
        return id

    def crosswalk_heads(self, a, at=-CROSSWALK):
        h = APPROACH[a]
        out = []
        for side, face in ((1, -90), (-1, 90)):
            px, pz = _turned(h, side * 6.9, at - 2.4)
            id = f"Walk_{a}_{'r' if side > 0 else 'l'}"
            self.f.add(instance(id, "traffic/people_signal", parent="Heads", pos=[px, 0, pz],
                                rot=[0, (h + face) % 360, 0]))
            out.append(id)
        return out

    def gate(self, a, cars, people, at=-CROSSWALK):
        h = APPROACH[a]
        px, pz = _turned(h, 0, at)
        self.f.add(obj(f"Gate_{a}", parent="Gates", tag="PeopleSemaphore", pos=[px, 0, pz], rot=[0, h, 0],
                       components=[comp("BoxCollider", {"size": [GATE_SPAN, 2, GATE_DEPTH], "center": [0, 1, 0],
                                                        "isTrigger": True}),
                                   comp("SemaphoreMovementSide", {"carSemaphores": cars,
                                                                  "peopleSemaphores": people})]))

    def markings(self, a, at=-CROSSWALK, stop_line=True):
        """Zebra stripes over a crosswalk and the stop line before it, on the asphalt."""
        h = APPROACH[a]
        px, pz = _turned(h, 0, at)
        parts = [looks._box([0.5, 0.01, GATE_DEPTH - 0.4], [x, 0, 0]) for x in (-4.25, -3.25, -2.25, -1.25, -0.25,
                                                                                 0.75, 1.75, 2.75, 3.75)]
        if stop_line:
            parts.append(looks._box([4.6, 0.01, 0.35], [LANE_OFFSET, 0, -GATE_DEPTH / 2 - 0.9]))
        self.f.add(obj(f"Zebra_{a}", parent="Markings", pos=[px, 0.035, pz], rot=[0, h, 0], components=[
            looks._renderer({"parts": parts}, [{"color": "#f4f4f0", "specular": 0.1}], shadows=False)]))

    def arm(self, side):
        """The cross road's ground and asphalt from the main road's verge outward."""
        length = ARM_LENGTH - 11
        x = side * (11 + length / 2)
        self.f.add(obj(f"Arm_{'east' if side > 0 else 'west'}", parent="crossing", pos=[x, -0.5, 0], rot=[0, 90, 0],
                       components=[comp("BoxCollider", {"size": [22, 1, length]}), looks.platform(length)]))
        self.f.add(obj(f"Arm_{'east' if side > 0 else 'west'}_road", parent="crossing", components=[
            looks._renderer({"shape": "roadStrip", "points": [[side * 5.0, looks.ROAD_HEIGHT, 0],
                                                              [side * ARM_LENGTH, looks.ROAD_HEIGHT, 0]],
                             "width": 10, "uvLength": 10},
                            [{"texture": "laneMarkings", "specular": 0.05}], shadows=False)]))

    def walkway(self, points, loop=True, count=6):
        fields = {"points": [[round(x, 3), 0, round(z, 3)] for x, z in points]}
        if not loop:
            fields["loop"] = False
        self.f.add(obj("Walkway", parent="Lanes", components=[comp("PedestrianLane", fields)]))
        self.spawn("Spawn_people", "Walkway", [pedestrian_prefab(n) for n in range(PEDESTRIANS)], "people",
                   count=count, interval=2, clearance=2.5)

    def bystander(self, x, z, heading):
        self.f.add(instance("Bystander", "traffic/standing_pedestrian", parent="Traffic_people", pos=[x, 0, z],
                            rot=[0, heading, 0]))


def _loop_walkway():
    """Round the junction over every crosswalk, bulging out at each corner so that a
    pedestrian leaving one crosswalk walks a few seconds before it meets the next."""
    c, k, e = CROSSWALK, WALKWAY_CORNER, 7.0
    return [(c, -e), (c, e), (k, k), (e, c), (-e, c), (-k, k), (-c, e), (-c, -e), (-k, -k), (-e, -c), (e, -c), (k, -k)]


def two_way(kind):
    """A crossing of two roads with a standard or a together-arrow controller."""
    x = Crossing(kind)
    for a in APPROACH:
        x.exit(a)
    for a in APPROACH:
        x.approach(a, straight=True, right=True)
    heads = {a: x.head(f"Signal_{a}", "traffic/car_signal", APPROACH[a], 6.6, -11.2) for a in APPROACH}
    walks = {a: x.crosswalk_heads(a) for a in APPROACH}
    for a in APPROACH:
        x.gate(a, [heads[a]], walks[a])
        x.markings(a)
    x.arm(1)
    x.arm(-1)
    x.walkway(_loop_walkway())
    x.bystander(11.5, -12.5, 225)
    controller = "StandardSemaphoreSystem" if kind == "standard" else "TogetherArrowSemaphoreSystem"
    fields = {"firstWayCarLights": [heads["nb"], heads["sb"]], "secondWayCarLights": [heads["eb"], heads["wb"]],
              "allPeopleLights": [w for a in APPROACH for w in walks[a]], "blockFirstWay": True,
              "greenTime": 9, "yellowTime": 2, "redTime": 2, "peopleTime": 7, "flickRate": 0.4, "maxFlickCount": 3}
    if kind == "standard":
        fields["arrowTime"] = 4
    _root(x, kind, controller, fields, zone=[13, 3, 13])
    return x.f


def t_junction():
    x = Crossing("t_junction")
    for a in ("nb", "sb", "eb"):
        x.exit(a)
    x.approach("nb", straight=True, right=True)
    x.approach("sb", straight=True)
    x.approach("wb", straight=False, right=True, left=True, bikes=False)
    heads = {a: x.head(f"Signal_{a}", "traffic/car_signal", APPROACH[a], 6.6, -11.2) for a in ("nb", "sb", "wb")}
    walks = {a: x.crosswalk_heads(a) for a in ("nb", "sb", "wb")}
    for a in ("nb", "sb", "wb"):
        x.gate(a, [heads[a]], walks[a])
        x.markings(a)
    x.arm(1)
    x.walkway(_loop_walkway())
    x.bystander(-11.5, 12.5, 45)
    fields = {"mainRoadLights": [heads["nb"], heads["sb"]], "sideRoadLights": [heads["wb"]],
              "peopleLights": [w for a in ("nb", "sb", "wb") for w in walks[a]], "greenTime": 9, "yellowTime": 2,
              "redTime": 2, "peopleTime": 7, "flickRate": 0.4, "maxFlickCount": 3}
    _root(x, "t_junction", "TJunctionSignalController", fields, zone=[13, 3, 13])
    return x.f


def one_way():
    """A signalled pedestrian crossing of a one-way road: both lanes run along +z."""
    x = Crossing("one_way")
    for lane_x, id in ((LANE_OFFSET, "Lane_nb"), (-LANE_OFFSET, "Lane_nb2")):
        x.lane(id, [[lane_x, 0, -ARM_LENGTH], [lane_x, 0, ARM_LENGTH]])
        x.spawn(f"Spawn_{id[5:]}", id, [car_prefab(*c) for c in CARS], "A", count=3, interval=3, clearance=10)
    heads = [x.head("Signal_r", "traffic/car_signal", 0, 6.6, -3.7), x.head("Signal_l", "traffic/car_signal", 0, -6.6, -3.7)]
    walks = x.crosswalk_heads("nb", at=0)
    x.gate("nb", heads, walks, at=0)
    x.markings("nb", at=0)
    c = CROSSWALK
    x.walkway([(-c, -16), (-c, -3), (-6.5, 0), (6.5, 0), (c, 3), (c, 16)], loop=False, count=4)
    x.bystander(9.5, -6, 300)
    fields = {"firstWayCarLights": heads, "allPeopleLights": walks, "greenTime": 10, "yellowTime": 2, "redTime": 2,
              "peopleTime": 7, "flickRate": 0.4, "maxFlickCount": 3}
    _root(x, "one_way", "OneWaySemaphoreSystem", fields, zone=[13, 3, GATE_DEPTH])
    return x.f


def _root(x, kind, controller, fields, zone):
    """The crossing's root object, first in the file: its marker, its controller and the
    signal zone (the controller's own trigger volume over the junction)."""
    root = obj("crossing", name=f"Crossing {kind.replace('_', ' ')}", components=[
        comp("LightManager", {"TCrossroad": kind == "t_junction", "standardCrossroad": kind == "standard"}),
        comp("BoxCollider", {"size": zone, "center": [0, zone[1] / 2, 0], "isTrigger": True}),
        comp(controller, fields)])
    x.f.objects.insert(0, root)
    x.f._ids.add("crossing")


CROSSINGS = {"one_way": "traffic/crossing_one_way", "standard": "traffic/crossing_standard",
             "together": "traffic/crossing_together", "t_junction": "traffic/t_junction"}


# The spawn points of each kind's cross road (way B).
CROSS_TRAFFIC_SPAWNS = {"one_way": (), "standard": ("Spawn_eb", "Spawn_wb"), "together": ("Spawn_eb", "Spawn_wb"),
                        "t_junction": ("Spawn_wb",)}


def place_on_road(id, kind, x, z, heading, parent=None, way_a_traffic=False, hazards=False):
    """An instance of the crossing `kind` whose junction is at (x, z) of a road heading
    `heading` degrees. With way_a_traffic false the road's own traffic stays off (the
    player drives it); with hazards the cross road's cars end the player's run on
    contact instead of being knocked aside."""
    overrides = {}
    if not way_a_traffic:
        overrides["Traffic_A"] = {"active": False}
    if hazards:
        for spawn in CROSS_TRAFFIC_SPAWNS[kind]:
            overrides[spawn] = {"components": {"SpawnPoint": {"agents": [hazard_prefab(*c) for c in CARS]}}}
    return instance(id, CROSSINGS[kind], parent=parent, pos=[round(x, 3), 0, round(z, 3)], rot=[0, round(heading, 3), 0],
                    overrides=overrides)


def fits_on(track, at, kind, platform_width=22.0):
    """Whether a crossing of `kind` can stand `at` units along `track` (a track.Track):
    the road runs straight CLEAR_ALONG units either side, and the cross road's arms keep
    a platform's width away from every other part of the road."""
    straight = [(s0, s1) for s0, s1 in track.straights if s0 + CLEAR_ALONG <= at <= s1 - CLEAR_ALONG]
    if not straight:
        return False
    (s0, s1), middle = straight[0], track.pose(at)
    sides = (1,) if kind == "t_junction" else (1, -1) if kind != "one_way" else ()
    # The straight itself runs square to the arms, its platform ending where they begin.
    others = [track.pose(s) for s in range(0, int(track.distance), 3) if not s0 <= s <= s1]
    for side in sides:
        for reach in range(11, int(ARM_LENGTH) + 1, 3):
            p = middle.offset(right=side * reach)
            if any(math.hypot(p.x - q.x, p.z - q.z) < platform_width for q in others):
                return False
    return True


def all_files():
    files = [(car_prefab(*c), traffic_car(*c)) for c in CARS]
    files += [(hazard_prefab(*c), traffic_car(*c, hazard=True)) for c in CARS]
    files.append(("traffic/bicycle", bicycle()))
    files += [(pedestrian_prefab(n), pedestrian(n)) for n in range(PEDESTRIANS)]
    files.append(("traffic/standing_pedestrian", pedestrian(0, walking=False)))
    files += [("traffic/car_signal", car_signal()), ("traffic/people_signal", people_signal())]
    files += [(CROSSINGS["one_way"], one_way()), (CROSSINGS["standard"], two_way("standard")),
              (CROSSINGS["together"], two_way("together")), (CROSSINGS["t_junction"], t_junction())]
    return files
