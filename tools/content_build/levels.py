"""The 40 levels. Levels 1 to 3 are described by hand; 4 to 40 are drawn from a seeded
recipe that grows harder with the level number (more bends, more hazards, ramps), so
every run of the builder writes the same files.

A description is compact: the road as pieces, then things placed by their distance
along the road (units from its start) and their offset across it (units to the right).

Water: the piece ("water", length) turns that much of the road into a harbour basin
with a causeway for cars on its left (tools/content_build/water.py). It goes on a
straight stretch, with some straight road before it so a driver can line up for the
causeway, and after it for the boat's slipway to run out onto. WATER_LEVELS lists the
generated levels that get one and where."""

import math
import random
from dataclasses import dataclass, field

from . import gaps, level_ui, looks, traffic, water
from .objects import SceneFile, comp, instance, obj
from .props import COIN_HEIGHT
from .track import GROUND_WIDTH, OVERLAP, ROAD_WIDTH, THICKNESS, Track

START = 6.0        # the car's distance along the road at the start
CAR_HEIGHT = 0.8   # the body's height above the road at the start
SEA_DEPTH = 10.0   # top of the kill zone below the road
WATER_LEVEL = -4.0  # the sea's surface, which a falling car goes through on its way down
SEA_EXTENT = 4000.0  # the sea's width and length, as far as it is drawn
# Road past the finish, ending at a tyre wall: a car still going when its level is over
# runs into the wall, not off the edge into the sea (which would be a crash).
RUNOUT = 110.0


@dataclass
class Coins:
    """A row of coins every `step` units from `first` to `last`, `right` off the centre."""
    first: float
    last: float
    step: float = 8.0
    right: float = 0.0


@dataclass
class Hazard:
    kind: str       # "barrier" or "cone"
    at: float       # distance along the road
    right: float = 0.0
    width: float = 1.0  # barriers: times the prefab's 4 units


@dataclass
class Ramp:
    at: float
    length: float = 9.0
    height: float = 1.2


@dataclass
class CrossingAt:
    """A signalled crossing (a kind of traffic.CROSSINGS) `at` units along the road; with
    hazards its cross traffic wrecks the player's car instead of being knocked aside."""
    kind: str
    at: float
    hazards: bool = False


@dataclass
class Level:
    pieces: list                      # ("straight", length), ("bend", degrees, radius), ("runoff", length),
                                      # ("water", length)
    coins: list = field(default_factory=list)
    hazards: list = field(default_factory=list)
    ramps: list = field(default_factory=list)
    # A barrier at the far end of each run-off pad, from the pad's centre line: (right, width).
    guards: list = field(default_factory=list)
    finish: float = None              # distance of the finish line; near the end when None
    crossings: list = field(default_factory=list)  # CrossingAt, on straights (see traffic.fits_on)

    def track(self):
        t = Track()
        for piece in self.pieces:
            getattr(t, piece[0])(*piece[1:])
        t.straight(RUNOUT)
        return t

    def finish_distance(self, track):
        return self.finish if self.finish is not None else track.distance - RUNOUT - 14


LEVEL_1 = Level(
    # A straight run: full pedal reaches the finish, 150 units ahead, collecting the coins.
    pieces=[("straight", 170)],
    coins=[Coins(24, 136, 8)],
    finish=START + 150)

LEVEL_2 = Level(
    # The first bend goes right; a barrier on its run-off catches a car that goes straight on.
    pieces=[("straight", 75), ("runoff", 42), ("bend", 90, 60), ("straight", 80), ("bend", -90, 60),
            ("straight", 70)],
    coins=[Coins(22, 66, 8), Coins(173, 191, 6, right=-2.5), Coins(350, 390, 8, right=-1.5)],
    hazards=[Hazard("cone", 180, 3), Hazard("cone", 190, -3.5), Hazard("barrier", 372, 3.5)],
    ramps=[Ramp(200)],
    guards=[(-3.5, 3.75)])

LEVEL_3 = Level(
    # Left, a long right and left again; a chicane of barriers and cones, and a jump.
    pieces=[("straight", 50), ("bend", -60, 65), ("straight", 80), ("bend", 110, 60), ("straight", 45),
            ("bend", -50, 70), ("straight", 85)],
    coins=[Coins(20, 44, 8), Coins(122, 146, 6, right=2.5), Coins(317, 341, 8), Coins(425, 455, 6, right=-2.5)],
    hazards=[Hazard("barrier", 134, -3.0), Hazard("cone", 152, 3.5), Hazard("barrier", 330, 3.5),
             Hazard("barrier", 440, 3.0), Hazard("cone", 474, -3.0)],
    ramps=[Ramp(160, height=1.4)])


# Generated levels with a water stretch: the level number → after which straight of its
# recipe (counted from 0, the start) the water comes.
WATER_LEVELS = {6: 1, 13: 2, 21: 1, 29: 2, 37: 1}
WATER_LENGTH = 50
# Road before the water (to line up for the causeway) and after it (for the slipway).
WATER_LEAD_IN, WATER_RUN_OUT = 40, 30


def _with_water(pieces, after_straight):
    """The pieces with a water stretch after the given straight, on straight road."""
    out, seen = [], -1
    for piece in pieces:
        out.append(piece)
        if piece[0] == "straight":
            seen += 1
            if seen == after_straight:
                out += [("straight", WATER_LEAD_IN), ("water", WATER_LENGTH), ("straight", WATER_RUN_OUT)]
    return out


def generated(number):
    """Level `number` from the recipe. The road bends left and right in turn (so it never
    winds back on itself); hazards leave one lane free; coins show the way."""
    rng = random.Random(number * 7919)
    bends = 3 + min(4, number // 8)
    hazards_per_straight = 1 + number // 12
    for _ in range(100):
        pieces = [("straight", rng.randint(50, 70))]
        heading = 0
        for _ in range(bends):
            size = rng.choice([30, 45, 60, 75, 90])
            sign = -1 if heading > 0 else 1 if heading < 0 else rng.choice([-1, 1])
            pieces.append(("bend", sign * size, rng.choice([45, 55, 65, 80])))
            heading += sign * size
            pieces.append(("straight", rng.randint(40, 75)))
        if number in WATER_LEVELS:
            pieces = _with_water(pieces, WATER_LEVELS[number])
        if number in gaps.GAP_LEVELS:
            pieces = gaps.with_gap(pieces)
        level = Level(pieces=pieces)
        track = level.track()
        if not track.crosses_itself():
            break
    else:
        raise RuntimeError(f"level {number}: no recipe road that keeps clear of itself")

    for k, (s0, s1) in enumerate(track.straights[:-1]):  # not the run-out
        if not track.beside_water(s0, s1):
            _dress_straight(level, rng, s0, s1, first_straight=(k == 0), hazards=hazards_per_straight)
    # Coins lead onto the bridge of a gap and across it.
    for start, end in track.gaps:
        level.coins.append(Coins(start - 14, end + 4, 6))
    _add_crossing(level, track, number)
    return level


CROSSING_KINDS = ["standard", "t_junction", "together", "one_way"]


def _add_crossing(level, track, number):
    """Every third level from level 4 on meets traffic: a crossing on its first straight
    (the player reaches it within seconds), or on a later straight where the first has
    no room. The kinds take turns; where a kind does not fit, the next one is tried.
    Later levels' cross traffic is a hazard."""
    if number < 4 or (number - 4) % 3:
        return
    turn = (number - 4) // 3
    kinds = [CROSSING_KINDS[(turn + k) % len(CROSSING_KINDS)] for k in range(len(CROSSING_KINDS))]
    for kind in kinds:
        for s0, s1 in track.straights[:-1]:
            if track.beside_water(s0, s1):
                continue
            at = max(s0 + traffic.CLEAR_ALONG, min(s1 - traffic.CLEAR_ALONG - 2, s0 + 40))
            clear = all(abs(h.at - at) > traffic.CLEAR_ALONG + 4 for h in level.hazards)
            clear = clear and all(not (r.at - 20 < at < r.at + r.length + 24) for r in level.ramps)
            if at >= START + 25 and clear and traffic.fits_on(track, at, kind):
                level.crossings.append(CrossingAt(kind, at, hazards=number >= 28))
                return


def _dress_straight(level, rng, s0, s1, first_straight, hazards):
    """Coins, hazards and perhaps a jump on the straight from `s0` to `s1`. Hazards keep
    clear of the bend before (a car needs room to line up), stand at least 28 units
    apart and change sides only 34 or more apart; coins keep to the free lane."""
    first = s0 + (20 if first_straight else 10)
    last = s1 - 8
    if last - first < 16:
        return
    ramp = None
    # A jump needs its ramp and some 35 units of road to land on before the next bend.
    if not first_straight and last - first > 55 and rng.random() < 0.5:
        ramp = Ramp(min((first + last) / 2, s1 - 48), height=rng.choice([1.0, 1.2, 1.5]))
        level.ramps.append(ramp)

    placed = []
    if not first_straight:
        start, end = s0 + 24, s1 - 12
        count = min(hazards, 1 + int(max(0.0, end - start) // 28)) if end > start else 0
        side = rng.choice([-1, 1])
        for h in range(count):
            at = start + (end - start) * (h + 0.5) / count
            if ramp and ramp.at - 12 < at < ramp.at + ramp.length + 36:
                continue
            if placed and at - placed[-1].at >= 34 and rng.random() < 0.5:
                side = -side
            kind = rng.choice(["barrier", "cone"])
            placed.append(Hazard(kind, at, side * (3.0 if kind == "barrier" else rng.choice([2.0, 3.5]))))
    level.hazards += placed

    lane = rng.choice([-2.5, 0.0, 2.5])
    coin_end = ramp.at - 6 if ramp else last - 4
    s = first
    while s <= coin_end:
        near = [h for h in placed if abs(h.at - s) < 14]
        right = -math.copysign(3.0, near[0].right) if near else lane
        level.coins.append(Coins(s, s, 1, right))
        s += 7


def description(number):
    return {1: LEVEL_1, 2: LEVEL_2, 3: LEVEL_3}.get(number) or generated(number)


def _pose_fields(pose, height=0.0):
    return [pose.x, height, pose.z], [0, pose.heading, 0]


def _road(f, track):
    f.add(obj("Road"))
    for i, p in enumerate(track.pieces):
        if p.kind == "water":
            continue
        if p.kind == "gap":
            f.extend(gaps.bridge(f"Bridge_{i}", "Road", p, OVERLAP))
            continue
        length = p.length + (OVERLAP if p.kind != "runoff" else 0)
        f.add(obj(f"Road_{i}", parent="Road", pos=[p.x, -THICKNESS / 2, p.z], rot=[0, p.heading, 0], components=[
            comp("BoxCollider", {"size": [GROUND_WIDTH, THICKNESS, length]}), looks.platform(length)]))
    for i, (s0, s1) in enumerate(track.dry_runs()):
        f.extend(looks.road_surface("Road_surface" + (f"_{i}" if i else ""), track.points(s0, s1), ROAD_WIDTH))
    for i, (s0, s1) in enumerate(track.crossings):
        water.crossing(f, f"Water_{i}", track.pose(s0), s1 - s0)


def _ramps(f, level, track):
    for i, r in enumerate(level.ramps):
        pose = track.pose(r.at + r.length / 2)
        pitch = math.degrees(math.atan2(r.height, r.length))
        slope = math.hypot(r.length, r.height)
        # The top face runs from the road at its start up to `height` at its end.
        y = r.height / 2 - 0.25 * math.cos(math.radians(pitch))
        f.add(obj(f"Ramp_{i}", parent="Road", pos=[pose.x, y, pose.z], rot=[-pitch, pose.heading, 0],
                  components=[comp("BoxCollider", {"size": [8, 0.5, slope]}), looks.ramp(slope)]))


def _coins(f, level, track):
    f.add(obj("Coins"))
    n = 0
    for row in level.coins:
        s = row.first
        while s <= row.last + 1e-6:
            pos, rot = _pose_fields(track.pose(s, row.right), COIN_HEIGHT)
            f.add(instance(f"Coin_{n}", "props/coin", parent="Coins", pos=pos, rot=rot))
            n += 1
            s += row.step


def _hazards(f, level, track):
    f.add(obj("Hazards"))
    for i, h in enumerate(level.hazards):
        pos, rot = _pose_fields(track.pose(h.at, h.right))
        scale = [h.width, 1, 1] if h.kind == "barrier" else None
        f.add(instance(f"Hazard_{i}", f"props/{h.kind}", parent="Hazards", pos=pos, rot=rot, scale=scale))
    for i, ((right, width), end) in enumerate(zip(level.guards, track.runoffs)):
        pose = end.offset(forward=-1.5, right=right)
        pos, rot = _pose_fields(pose)
        f.add(instance(f"Guard_{i}", "props/barrier", parent="Hazards", pos=pos, rot=rot, scale=[width, 1, 1]))


def _crossings(f, level, track):
    for i, c in enumerate(level.crossings):
        pose = track.pose(c.at)
        f.add(traffic.place_on_road(f"Crossing_{i}", c.kind, pose.x, pose.z, pose.heading, hazards=c.hazards))


def _end_wall(f, track):
    pos, rot = _pose_fields(track.pose(track.distance - 1))
    f.add(instance("End_wall", "props/tyre_wall", pos=pos, rot=rot))


def _sea(f, track):
    """The kill zone under the road: a car that drives off the edge falls into it."""
    x0, x1, z0, z1 = track.bounds(80)
    depth = 6.0
    y = -SEA_DEPTH - depth / 2
    f.add(obj("Sea", pos=[(x0 + x1) / 2, y, (z0 + z1) / 2], components=[
        comp("BoxCollider", {"size": [x1 - x0, depth, z1 - z0], "isTrigger": True}), comp("gameover_script"),
        *looks.sea(WATER_LEVEL - y)]))
    # A car that goes over any edge splashes into the sea on its way down: the surface
    # reaches as far as the water the player sees.
    f.add(obj("Sea_surface", pos=[(x0 + x1) / 2, WATER_LEVEL - 1, (z0 + z1) / 2], components=[
        comp("BoxCollider", {"size": [SEA_EXTENT, 2, SEA_EXTENT], "isTrigger": True}),
        comp("WaterSplash", {"spray": "Sea_spray", "sound": "Sea_spray"})]))
    f.add(obj("Sea_spray", parent="Sea_surface", pos=[0, 1, 0], rot=looks.UPWARD, components=[
        comp("ParticleSystem", dict(looks.WATER_EFFECTS["splash"], playOnAwake=False, maxParticles=200)),
        comp("AudioSource", {"clip": "splash", "playOnAwake": False, "volume": 1.0})]))


def _trees(f, level, track):
    """Pines along the outer edges of the verges, clear of coins and hazards."""
    f.add(obj("Trees"))
    taken = [h.at for h in level.hazards] + [r.at for r in level.ramps] + [level.finish_distance(track)]
    n = 0
    for s0, s1 in track.straights:
        s = s0 + 10
        while s < s1 - 6:
            if all(abs(s - t) > 8 for t in taken) and all(abs(s - c.at) > 14 for c in level.crossings):
                for side in (-1, 1):
                    pose = track.pose(s, side * (GROUND_WIDTH / 2 - 1.2))
                    f.add(looks.tree(f"Tree_{n}", "Trees", [pose.x, 0, pose.z], 4.5 + (n * 37 % 10) / 5))
                    n += 1
            s += 18


def _crash_view(track):
    """Where the game over's camera looks from: high behind the middle of the level."""
    x0, x1, z0, z1 = track.bounds(0)
    extent = max(x1 - x0, z1 - z0)
    return {"transform": {"position": [(x0 + x1) / 2, 25 + extent * 0.45, z0 - extent * 0.25],
                          "rotation": [42, 0, 0]}}


def crossing_scene():
    """content/scenes/water_crossing.json: a water stretch on a straight road, with three
    vehicles that Up and W drive straight at it at once: a car lined up with the
    causeway, a car on the road's centre line, which drives into the basin, and the
    speedboat lined up with the basin."""
    level = Level(pieces=[("straight", 60), ("water", WATER_LENGTH), ("straight", 60)])
    track = level.track()
    f = SceneFile("water_crossing")
    _road(f, track)
    _end_wall(f, track)
    _sea(f, track)
    for id, prefab, right, height in [("Causeway_car", "cars/hatch", water.CAUSEWAY_LANE, CAR_HEIGHT),
                                      ("Straight_car", "cars/coupe", 0.0, CAR_HEIGHT),
                                      ("Basin_boat", "boats/speedboat", water.BASIN_LANE, 0.45)]:
        pos, rot = _pose_fields(track.pose(20, right), height)
        f.add(instance(id, prefab, name=id, pos=pos, rot=rot))
    f.add(obj("Main_camera", tag=looks.MAIN_CAMERA_TAG, pos=[14, 9, 45], rot=[20, -60, 0],
              components=looks.camera()))
    f.extend(looks.sun("Sun", parent=None))
    f.add(obj("Keyboard", components=[comp("ArrowKeyDriving")]))
    return f


def build(number):
    level = description(number)
    track = level.track()
    f = SceneFile(f"level_{number:02d}")
    start_pos, start_rot = _pose_fields(track.pose(START), CAR_HEIGHT)
    finish_pos, finish_rot = _pose_fields(track.pose(level.finish_distance(track)))
    f.add(instance("level", "level/level_template", name=f"Level {number}", overrides={
        "Selected_car": {"transform": {"position": start_pos, "rotation": start_rot}},
        "Finish_line": {"transform": {"position": finish_pos, "rotation": finish_rot}},
        "After_Finish_camera_1": _crash_view(track)}))
    _road(f, track)
    _ramps(f, level, track)
    _coins(f, level, track)
    _hazards(f, level, track)
    _crossings(f, level, track)
    _end_wall(f, track)
    _trees(f, level, track)
    _sea(f, track)
    if number == 1:
        f.extend(level_ui.first_level_hint())
    return f
