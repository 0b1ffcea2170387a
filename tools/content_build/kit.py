"""The set pieces a level places along its road, each by its distance along the road
(`at`, units from the start) and its offset across it (`x`, units to the right of the
centre line; the asphalt runs from -5 to 5).

Each piece adds its objects to the level and tells the route what it leaves free: a
static piece blocks a stretch of lanes (the autopilot's route goes round it, and the
level fails to build when nothing is left free), a moving one leaves its lanes to the
driver's timing. Coins come last, on the route's racing line unless told otherwise."""

import math
from dataclasses import dataclass

from . import looks, traffic, water, world_looks
from .objects import comp, instance, obj
from .props import COIN_HEIGHT


@dataclass
class Block:
    """Lanes a static piece takes from `first` to `last` along the road, `left` to
    `right` across it."""
    first: float
    last: float
    left: float
    right: float
    name: str


class Placement:
    """What the pieces of one level share while they are placed."""

    def __init__(self, scene, track, world, rng):
        self.scene = scene
        self.track = track
        self.world = world
        self.rng = rng
        self.blocks = []        # Block, for the route
        self.centred = []       # (first, last): stretches the route keeps to the middle on (ramps, gaps)
        self.paced = []         # (first, last, speed): stretches driven no faster than `speed`
        self.hurried = []       # (first, last, speed): stretches driven no slower than `speed` (jumps)
        self.moving = []        # (at, name): where moving hazards work across the road
        self.moving_free = []   # (first, last): stretches no moving hazard may work on
        self.kept_clear = []    # (first, last): stretches where scenery stays off the verges
        self.lanes = []         # (first, last, x): where the line had best be, past a moving hazard
        self.openings = []      # (first, last): where the road's edges open for a cross road
        self.wide = []          # (first, last): where the line may leave the asphalt (a causeway)
        self.canals = []        # Canal, for the boats' route
        self.counts = {}
        for group in ("Hazards", "Features", "Coins"):
            scene.add(obj(group))

    def next_id(self, kind):
        n = self.counts.get(kind, 0)
        self.counts[kind] = n + 1
        return f"{kind}_{n}"

    def pose_fields(self, at, x=0.0, up=0.0):
        return self.pose_of(self.track, at, x, up)

    @staticmethod
    def pose_of(track, at, x=0.0, up=0.0):
        """Position and rotation fields of the road `at` units along, `x` across, `up` over."""
        p = track.pose(at, x)
        return [p.x, p.y + up, p.z], [-p.pitch, p.heading, 0]


# ---- static hazards ------------------------------------------------------------------

@dataclass
class Barrier:
    at: float
    x: float
    width: float = 1.0  # times the prefab's 4 units

    def place(self, p):
        pos, rot = p.pose_fields(self.at, self.x)
        id = p.next_id("Barrier")
        p.scene.add(instance(id, "props/barrier", name=id, parent="Hazards", pos=pos, rot=rot,
                             scale=[self.width, 1, 1]))
        half = 2.0 * self.width
        p.blocks.append(Block(self.at - 0.5, self.at + 0.5, self.x - half, self.x + half, id))


@dataclass
class Cones:
    """A short row of cones along the road."""
    at: float
    x: float
    count: int = 3
    spacing: float = 2.5

    def place(self, p):
        for i in range(self.count):
            s = self.at + i * self.spacing
            pos, rot = p.pose_fields(s, self.x)
            id = p.next_id("Cone")
            p.scene.add(instance(id, "props/cone", name=id, parent="Hazards", pos=pos, rot=rot))
        p.blocks.append(Block(self.at - 0.5, self.at + (self.count - 1) * self.spacing + 0.5, self.x - 0.4,
                              self.x + 0.4, f"cones at {self.at:g}"))


@dataclass
class Parked:
    """Parked cars along one kerb (side -1 left, 1 right) from `first` to `last`."""
    first: float
    last: float
    side: int = 1
    every: float = 9.0

    COLORS = ["#d6d3cc", "#2c5fa8", "#b8302a", "#3a3d44", "#e6b422", "#3f8a5c", "#8c8f96"]

    def place(self, p):
        s = self.first
        x = self.side * 3.9
        while s <= self.last + 1e-6:
            pos, rot = p.pose_fields(s, x)
            id = p.next_id("Parked")
            p.scene.extend(world_looks.parked_car(id, "Hazards", pos, rot[1], p.rng.choice(self.COLORS)))
            s += self.every + p.rng.choice([0, 1.5, 3])
        p.blocks.append(Block(self.first - 2.5, self.last + 2.5, x - 1.0, x + 1.0, f"parked cars from {self.first:g}"))


# ---- features ------------------------------------------------------------------------

@dataclass
class Ramp:
    """A jump: a ramp `height` high at its far end. Driven straight and fast."""
    at: float
    height: float = 1.3
    length: float = 9.0
    x: float = 0.0
    speed: float = 24.0  # units/s the route takes it at
    must_clear: bool = False  # a gap follows: slower than `speed` falls short

    def place(self, p):
        pose = p.track.pose(self.at + self.length / 2, self.x)
        pitch = math.degrees(math.atan2(self.height, self.length))
        slope = math.hypot(self.length, self.height)
        # The top face runs from the road at its start up to `height` at its end.
        y = pose.y + self.height / 2 - 0.25 * math.cos(math.radians(pitch))
        p.scene.add(obj(p.next_id("Ramp"), parent="Features", pos=[pose.x, y, pose.z],
                        rot=[-pitch - pose.pitch, pose.heading, 0],
                        components=[comp("BoxCollider", {"size": [8, 0.5, slope]}), looks.ramp(slope)]))
        p.centred.append((self.at - 30, self.at + self.length + 25))
        p.paced.append((self.at - 60, self.at + self.length + 30, self.speed))
        if self.must_clear:
            p.hurried.append((self.at - 25, self.at + self.length, self.speed - 3))


@dataclass
class Tunnel:
    first: float
    last: float

    def place(self, p):
        length = self.last - self.first
        pos, rot = p.pose_fields((self.first + self.last) / 2)
        p.scene.add(world_looks.tunnel(p.next_id("Tunnel"), "Features", pos, rot[1], length, p.world.night))
        p.kept_clear.append((self.first - 12, self.last + 12))


@dataclass
class Crossing:
    """A signalled crossing with live traffic (a kind of traffic.CROSSINGS): its cross
    road's cars, bicycles and pedestrians go when their lights let them. With `hazards`
    the cross traffic wrecks the player's car instead of being knocked aside."""
    at: float
    kind: str = "standard"
    hazards: bool = False

    def place(self, p):
        if not traffic.fits_on(p.track, self.at, self.kind):
            raise ValueError(f"a {self.kind} crossing does not fit at {self.at:.0f} units along the road")
        pose = p.track.pose(self.at)
        entry = traffic.place_on_road(p.next_id("Crossing"), self.kind, pose.x, pose.z, pose.heading,
                                      parent="Features", hazards=self.hazards)
        entry["transform"]["position"][1] = round(pose.y, 3)
        p.scene.add(entry)
        reach = traffic.CLEAR_ALONG - 4
        p.openings.append((self.at - reach, self.at + reach))
        p.kept_clear.append((self.at - reach - 2, self.at + reach + 2))
        p.moving.append((self.at, entry["id"]))


@dataclass
class Causeway:
    """The cars' way over a water stretch (laid by levels.py with the stretch itself):
    the racing line lines up with the causeway on the road's left before the water and
    keeps to it across, a little slower."""
    first: float
    last: float

    def place(self, p):
        p.wide.append((self.first - 40, self.last + 30))
        p.blocks.append(Block(self.first - 1, self.last + 1, water.CAUSEWAY_EDGE, 11, "the basin"))
        p.paced.append((self.first - 30, self.last + 5, 20))
        p.kept_clear.append((self.first - 10, self.last + 10))
        p.moving_free.append((self.first - 60, self.last + 40))


@dataclass
class Canal:
    """A dock basin beside the quay, from `first` to `last` on `side` (1 right, -1 left),
    with ferries crossing it at the distances in `ferries`: a boat drops off the quay
    into it and runs the water to the finish, which then reaches across the basin too.
    A car that goes in sinks. It lies along a straight that runs along an axis (the
    water's volume is a box the floating body tests unturned)."""
    first: float
    last: float
    side: int = 1
    ferries: tuple = ()

    WIDTH = 16.0
    SURFACE = -0.9  # the water's top, under the quay's edge
    DEPTH = 6.0

    @property
    def middle(self):
        """The basin's middle line, units off the road's."""
        return self.side * (11 + self.WIDTH / 2)

    @property
    def lane(self):
        """Where a boat best runs the basin: its inner side, which a ferry crosses once
        a trip (in the middle it would cross it twice)."""
        return self.side * (11 + 3.5)

    def place(self, p):
        a, b = p.track.pose(self.first), p.track.pose(self.last)
        if abs(a.heading - b.heading) > 0.01 or round(a.heading) % 90:
            raise ValueError(f"the canal from {self.first:.0f} must lie along an axis-aligned straight")
        id = p.next_id("Canal")
        length = self.last - self.first
        centre = p.track.pose((self.first + self.last) / 2, self.middle)
        across = self.WIDTH if round(a.heading) % 180 == 0 else length
        along = length if round(a.heading) % 180 == 0 else self.WIDTH
        water.pool(p.scene, id, centre=[centre.x, centre.z], size=[across, self.DEPTH, along], top=self.SURFACE,
                   parent="Features")
        # The far quay that closes the basin, and the basin's floor.
        wall = p.track.pose((self.first + self.last) / 2, self.side * (11 + self.WIDTH + 4))
        p.scene.add(obj(id + "_far_quay", parent="Features", pos=[wall.x, -0.5, wall.z], rot=[0, wall.heading, 0],
                        components=[comp("BoxCollider", {"size": [8, 1, length]}),
                                    looks._renderer({"parts": [looks._box([8, 0.3, length], [0, 0.35, 0]),
                                                               looks._box([7.6, 6, length - 0.4], [0, -2.8, 0],
                                                                          submesh=1)]},
                                                    [dict(p.world.verge), dict(p.world.side)])]))
        p.scene.add(obj(id + "_floor", parent="Features", pos=[centre.x, self.SURFACE - 3.5, centre.z],
                        rot=[0, centre.heading, 0], components=[looks._renderer(
                            {"shape": "plane", "size": [self.WIDTH, length]},
                            [{"color": "#2f5f6f", "specular": 0}], shadows=False)]))
        for at in self.ferries:
            Slider(self.first + at, period=7.0, phase=p.rng.random(), amplitude=self.WIDTH / 2 - 3, look="ferry",
                   x=self.middle).place(p)
        p.canals.append(self)
        p.kept_clear.append((self.first, self.last))


# ---- moving hazards ------------------------------------------------------------------

def _hazard_body(size, center):
    return [comp("BoxCollider", {"size": size, "center": center}),
            comp("RigidBody", {"isKinematic": True, "useGravity": False, "interpolation": True}),
            comp("gameover_script")]


@dataclass
class Slider:
    """A block that slides across the road and back: a forklift on the quay, a crusher
    in the mountains, a barrier on rails in town. It leaves each side free in turn."""
    at: float
    period: float = 3.2
    phase: float = 0.0
    amplitude: float = 4.2
    look: str = "block"  # "block", "forklift", "ferry" (on the water of a canal)
    x: float = 0.0       # off the road's middle: a ferry crosses a canal beside it

    def place(self, p):
        pos, rot = p.pose_fields(self.at, self.x)
        id = p.next_id("Ferry" if self.look == "ferry" else "Slider")
        on_road = abs(self.x) < 6
        if on_road:
            p.moving.append((self.at, id))
        stripes = {"color": "#ffffff", "texture": "hazardStripes", "textureScale": [2, 1], "specular": 0.3}
        if self.look == "forklift":
            mesh = {"parts": [looks._box([2.2, 1.6, 1.6], [0, 1.0, 0]), looks._box([1.8, 1.2, 1.2], [0, 2.2, -0.1],
                                                                                   submesh=1),
                              looks._box([0.15, 2.6, 0.15], [0.9, 1.3, 0.9], submesh=2),
                              looks._box([0.15, 2.6, 0.15], [-0.9, 1.3, 0.9], submesh=2)]}
            mats = [{"color": "#f0b21a", "specular": 0.3}, looks.GLASS, looks.DARK]
        elif self.look == "ferry":
            pos[1] = Canal.SURFACE
            mesh = {"parts": [{"shape": "extrusion", "outline": [[-2.0, 0], [2.0, 0], [2.3, 0.9], [-2.3, 0.9]],
                               "depth": 2.2, "offset": [0, -0.4, 0]},
                              looks._box([1.6, 1.1, 1.4], [0, 1.05, 0], submesh=1)]}
            mats = [{"color": "#1f5fa8", "specular": 0.4}, {"color": "#f4f1ea", "specular": 0.3}]
        else:
            mesh = {"parts": [looks._box([2.6, 1.6, 1.6], [0, 0.8, 0]), looks._box([2.7, 0.3, 1.7], [0, 1.7, 0],
                                                                                    submesh=1)]}
            mats = [stripes, {"color": p.world.hazard_paint, "specular": 0.3}]
        if on_road:
            # The rail it runs on, across the road.
            p.scene.add(obj(id + "_rail", parent="Features", pos=pos, rot=rot, components=[looks._renderer(
                looks._box([self.amplitude * 2 + 3, 0.06, 0.5], [0, 0.05, 0]),
                [{"color": "#4a4d55", "specular": 0.5}], shadows=False)]))
            # Out at one side its path leaves one long gap a period; in the middle, two short ones.
            p.lanes.append((self.at - 45, self.at + 10, p.rng.choice([-3.0, 3.0])))
        size = [4.6, 1.8, 2.2] if self.look == "ferry" else [2.6, 1.8, 1.7]
        p.scene.add(obj(id, parent="Hazards", pos=pos, rot=rot, components=[
            *_hazard_body(size, [0, 0.9, 0]),
            comp("SineMover", {"axis": [1, 0, 0], "amplitude": self.amplitude, "period": self.period,
                               "phase": self.phase}),
            looks._renderer(mesh, mats)]))


@dataclass
class Pendulum:
    """A weight swinging across the road from a gantry over it: a wrecking ball in
    town, a container on a crane's hook at the harbour, a log in the mountains."""
    at: float
    period: float = 3.0
    phase: float = 0.0
    angle: float = 55.0
    look: str = "ball"  # "ball", "container", "log"

    def place(self, p):
        pos, rot = p.pose_fields(self.at)
        id = p.next_id("Pendulum")
        p.moving.append((self.at, id))
        height = 9.0
        # Out at one side the weight takes the lane once a swing, for longer; in the
        # middle it crosses it twice, each time briefly: one long gap beats two short.
        p.lanes.append((self.at - 45, self.at + 10, p.rng.choice([-3.0, 3.0])))
        p.scene.add(obj(id + "_gantry", parent="Features", pos=pos, rot=rot, components=[looks._renderer(
            {"parts": [looks._box([0.6, height + 0.6, 0.6], [-8, (height + 0.6) / 2, 0]),
                       looks._box([0.6, height + 0.6, 0.6], [8, (height + 0.6) / 2, 0]),
                       looks._box([16.6, 0.7, 0.7], [0, height + 0.6, 0], submesh=1)]},
            [{"color": "#5a5e66", "specular": 0.4}, {"color": p.world.hazard_paint, "specular": 0.3}])]))
        pivot = id + "_pivot"
        p.scene.add(obj(pivot, parent="Features", pos=[pos[0], pos[1] + height, pos[2]], rot=rot, components=[
            comp("SineRotator", {"axis": [0, 0, 1], "angle": self.angle, "period": self.period, "phase": self.phase}),
            looks._renderer(looks._box([0.08, 6.2, 0.08], [0, -3.1, 0]), [{"color": "#2b2d31"}], shadows=False)]))
        if self.look == "container":
            size, mesh, mats = [2.6, 2.6, 5.5], looks._box([2.6, 2.6, 5.5]), [
                {"color": p.rng.choice(world_looks.CONTAINER_COLORS), "texture": "planks", "textureScale": [1, 2],
                 "specular": 0.2}]
        elif self.look == "log":
            size, mesh, mats = [1.6, 1.6, 4.5], looks._cylinder(0.8, 4.5, "Z", segments=10), [
                {"color": "#7a5536", "specular": 0.02}]
        else:
            size, mesh, mats = [2.2, 2.2, 2.2], {"shape": "sphere", "radius": 1.1, "segments": 14, "rings": 8}, [
                {"color": "#2e3036", "specular": 0.7, "shininess": 60}]
        p.scene.add(obj(id, parent=pivot, pos=[0, -7.2, 0], components=[
            *_hazard_body(size, [0, 0, 0]), looks._renderer(mesh, mats)]))


@dataclass
class Boulder:
    """A boulder rolling down across the road and back up the scree: a rock fall."""
    at: float
    period: float = 4.0
    phase: float = 0.0
    amplitude: float = 6.0

    def place(self, p):
        pos, rot = p.pose_fields(self.at, up=1.3)
        id = p.next_id("Boulder")
        p.moving.append((self.at, id))
        p.scene.add(obj(id, parent="Hazards", pos=pos, rot=rot, components=[
            comp("SphereCollider", {"radius": 1.3}),
            comp("RigidBody", {"isKinematic": True, "useGravity": False, "interpolation": True}),
            comp("gameover_script"),
            comp("SineMover", {"axis": [1, 0, 0], "amplitude": self.amplitude, "period": self.period,
                               "phase": self.phase})]))
        # The rock's look turns as it rolls (its angle follows its way to and fro); the
        # collider, a sphere, does not need to.
        roll = -math.degrees(self.amplitude / 1.35)
        p.scene.add(world_looks.boulder(id + "_rock", id, 1.35, comp("SineRotator", {
            "axis": [0, 0, 1], "angle": round(roll, 1), "period": self.period, "phase": self.phase})))
        # Scree on the uphill side it comes from.
        scree_pos, _ = p.pose_fields(self.at, -11)
        p.scene.add(obj(id + "_scree", parent="Features", pos=scree_pos, rot=rot, components=[looks._renderer(
            looks._box([8, 1.2, 10], [-2, 0.3, 0], rotation=[0, 0, -8]),
            [{"color": "#8c847a", "texture": "speckle", "specular": 0.02}], shadows=False)]))


@dataclass
class Tractor:
    """A farm tractor crossing the road on its track between two fields, and back."""
    at: float
    period: float = 7.0
    phase: float = 0.0

    def place(self, p):
        pos, rot = p.pose_fields(self.at)
        id = p.next_id("Tractor")
        p.moving.append((self.at, id))
        # Turned to drive across the road; it spends part of each trip off it.
        p.scene.add(obj(id, parent="Hazards", pos=pos, rot=[rot[0], rot[1] + 90, 0], components=[
            *_hazard_body([1.9, 2.6, 3.5], [0, 1.3, 0]),
            comp("SineMover", {"axis": [0, 0, 1], "amplitude": 13, "period": self.period, "phase": self.phase})]))
        p.scene.add(world_looks.tractor(id + "_look", id))
        for side in (-1, 1):
            track_pos, _ = p.pose_fields(self.at, side * 16)
            p.scene.add(obj(f"{id}_track_{'lr'[side > 0]}", parent="Features", pos=[track_pos[0], track_pos[1] + 0.03,
                                                                                   track_pos[2]],
                            rot=rot, components=[looks._renderer(
                                {"shape": "plane", "size": [12, 4]},
                                [{"color": "#9a7a52", "texture": "speckle", "specular": 0}], shadows=False)]))
        p.kept_clear.append((self.at - 6, self.at + 6))


# ---- coins ---------------------------------------------------------------------------

@dataclass
class Coins:
    """A row of coins every `every` units from `first` to `last`: on the racing line, or
    `x` across the road (a riskier side path past a hazard earns more)."""
    first: float
    last: float
    every: float = 8.0
    x: float = None
    up: float = 0.0  # raised over the road: an arc over a jump rises by this at its middle

    def coins(self, route_x):
        s = self.first
        out = []
        while s <= self.last + 1e-6:
            x = route_x(s) if self.x is None else self.x
            middle = (self.first + self.last) / 2
            span = max(1e-6, (self.last - self.first) / 2)
            out.append((s, x, self.up * max(0.0, 1 - ((s - middle) / span) ** 2)))
            s += self.every
        return out
