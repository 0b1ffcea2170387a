"""Builds a level scene from its description (level_list.py) and its world (worlds.py):
the level template placed at the start and finish of the road, the road itself with
its platforms, bridges and gaps, the set pieces (kit.py), the racing line with its
coins and the autopilot's route (route.py), the world's scenery (scenery.py), and the
kill zone under it all."""

import math
import random
from dataclasses import dataclass, field, replace

from . import kit, level_template, level_ui, looks, scenery, water
from .objects import SceneFile, comp, instance, obj
from .props import COIN_HEIGHT
from .route import NoFreeLane, RacingLine, route_object, water_route_object
from .track import BRIDGE_WIDTH, GROUND_WIDTH, OVERLAP, ROAD_WIDTH, THICKNESS, Track
from .worlds import world_of

START = 6.0        # the car's distance along the road at the start
CAR_HEIGHT = 0.8   # the body's height above the road at the start
KILL_DEPTH = 10.0  # top of the kill zone below the lowest road
# Road past the finish, ending at a tyre wall: a car still going when its level is over
# runs into the wall, not off the edge (which would be a crash).
RUNOUT = 110.0
FINISH_BEFORE_RUNOUT = 14.0
GAP_RAMP = 9.0     # length of the ramp a gap's jump starts from
WATER_LENGTH = 50.0  # a water stretch of the test scene


# ---- a level's description -------------------------------------------------------------

@dataclass
class RoadPiece:
    """A piece of road and the set pieces on it, placed from the piece's own start."""
    kind: str
    args: tuple
    things: tuple = ()


def S(length, *things):
    return RoadPiece("straight", (length,), things)


def R(degrees, radius, *things):
    """A bend to the right."""
    return RoadPiece("bend", (degrees, radius), things)


def L(degrees, radius, *things):
    """A bend to the left."""
    return RoadPiece("bend", (-degrees, radius), things)


def Hill(length, rise, *things):
    return RoadPiece("hill", (length, rise), things)


def Gap(length):
    """A break in the road that the car jumps from a ramp laid before it."""
    return RoadPiece("gap", (length,))


def Water(length):
    """A stretch where the road gives way to a harbour basin: cars keep to the causeway
    on its left, a boat crosses the basin and climbs its slipway (water.py)."""
    return RoadPiece("water", (length,))


def Bridge(length, *things):
    return RoadPiece("bridge", (length,), things)


def Runoff(length):
    """A pad straight on where the road turns, for a car that misses the bend."""
    return RoadPiece("runoff", (length,))


def _shifted(thing, offset):
    """A copy of a set piece with its distances counted from the road's start."""
    moved = {k: getattr(thing, k) + offset for k in ("at", "first", "last") if hasattr(thing, k)}
    return replace(thing, **moved)


@dataclass
class Level:
    title: str
    road: list                  # pieces: S, R, L, Hill, Gap, Bridge, Runoff, with their set pieces
    finish: float = None        # distance of the finish line; near the end of the road when None
    cruise: float = None        # the route's pace on open road; the world's when None
    sky: object = None          # a Sky of worlds.py instead of the world's
    uphill: int = -1            # mountain levels: the side the rock rises on (-1 left, 1 right)
    gap_ramp: float = 1.5       # height of the ramps before the gaps

    def track(self):
        t = Track()
        for piece in self.road:
            getattr(t, piece.kind)(*piece.args)
        t.straight(RUNOUT)
        return t

    def placed(self):
        """Every set piece and coin row, at its distance from the road's start."""
        things, at = [], 0.0
        probe = Track()
        for piece in self.road:
            things += [_shifted(thing, at) for thing in piece.things]
            getattr(probe, piece.kind)(*piece.args)
            at = probe.distance
        return things

    def finish_distance(self, track):
        return self.finish if self.finish is not None else track.distance - RUNOUT - FINISH_BEFORE_RUNOUT


# ---- building ---------------------------------------------------------------------------

def _platform(f, i, piece, world):
    """One piece of the road: its collider box and its look (verge top over the world's
    sides, down to what lies below)."""
    length = piece.length + (OVERLAP if piece.kind != "runoff" else 0)
    bridge = piece.kind == "bridge"
    width = BRIDGE_WIDTH if bridge else GROUND_WIDTH
    depth = 1.0 if bridge else world.below["depth"] + 1.0 + abs(math.sin(math.radians(piece.pitch))) * length / 2
    verge = dict(world.verge)
    if "texture" in verge:
        verge["textureScale"] = [round(width / 5.5, 1), round(length / 5.5, 1)]
    side = dict(world.side)
    if "texture" in side:
        side["textureScale"] = [round(length / 6, 1), round(depth / 6, 1)]
    parts = [looks._box([width, 0.3, length], [0, 0.35, 0]),
             looks._box([width - 0.4, depth, length - 0.4], [0, 0.2 - depth / 2, 0], submesh=1)]
    materials = [verge, side]
    components = [comp("BoxCollider", {"size": [width, THICKNESS, length]})]
    if bridge:
        # Railings each side and a pier under the middle.
        for x in (-width / 2 + 0.2, width / 2 - 0.2):
            parts.append(looks._box([0.3, 1.1, length], [x, 1.05, 0], submesh=2))
            components.append(comp("BoxCollider", {"size": [0.4, 2.0, length], "center": [x, 1.5, 0]}))
        parts.append(looks._box([2.2, world.below["depth"] + 6, 2.2], [0, -(world.below["depth"] + 6) / 2, 0],
                                submesh=1))
        materials.append({"color": "#d8d4cc", "specular": 0.3})
    components.append(looks._renderer({"parts": parts}, materials))
    f.add(obj(f"Road_{i}", parent="Road", pos=[piece.x, piece.y - THICKNESS / 2, piece.z],
              rot=[-piece.pitch, piece.heading, 0], components=components))


def _road(f, track, world):
    f.add(obj("Road"))
    for i, piece in enumerate(track.pieces):
        _platform(f, i, piece, world)
    # The asphalt strip, broken where the road is.
    runs, run = [], []
    s = 0.0
    while s <= track.distance + 1e-6:
        if track.in_gap(s) or track.in_water(s):
            if len(run) > 1:
                runs.append(run)
            run = []
        else:
            p = track.pose(s)
            run.append((p.x, p.y, p.z))
        s += 4.0
    if len(run) > 1:
        runs.append(run)
    for i, (s0, s1) in enumerate(track.waters):
        water.crossing(f, f"Water_{i}", track.pose(s0), s1 - s0)
    for k, points in enumerate(runs):
        f.add(obj(f"Road_surface_{k}", components=[looks._renderer(
            {"shape": "roadStrip", "points": [[round(x, 3), round(y + looks.ROAD_HEIGHT, 3), round(z, 3)]
                                              for x, y, z in points],
             "width": ROAD_WIDTH, "uvLength": 10},
            [{"texture": world.road_texture, "color": world.road_tint, "specular": 0.05}], shadows=False)]))


def _coins(f, rows, placement, line):
    n = 0
    for row in rows:
        for s, x, up in row.coins(line.x):
            pos, rot = placement.pose_fields(s, x, COIN_HEIGHT + up)
            f.add(instance(f"Coin_{n}", "props/coin", parent="Coins", pos=pos, rot=[0, rot[1], 0]))
            n += 1
    return n


def _kill_zone(f, track):
    """Whatever leaves the road falls into this and is wrecked."""
    x0, x1, z0, z1 = track.bounds(120)
    depth = 8.0
    y = track.lowest() - KILL_DEPTH - depth / 2
    f.add(obj("Kill_zone", pos=[(x0 + x1) / 2, y, (z0 + z1) / 2], components=[
        comp("BoxCollider", {"size": [x1 - x0, depth, z1 - z0], "isTrigger": True}), comp("gameover_script")]))


def _crash_view(track):
    """Where the game over's camera looks from: high behind the middle of the level."""
    x0, x1, z0, z1 = track.bounds(0)
    extent = max(x1 - x0, z1 - z0)
    return {"transform": {"position": [(x0 + x1) / 2, track.highest() + 25 + extent * 0.45, z0 - extent * 0.25],
                          "rotation": [42, 0, 0]}}


def _water_way(f, placement, track, finish, time_limit):
    """A canal that runs past the finish gives boats their own way: their route, and
    the finish line reaching across the basin so that a boat finishes on the water."""
    canals = [c for c in placement.canals if c.first < finish < c.last - 20]
    if not canals:
        return
    canal = canals[0]
    # A boat crawls ashore and waits for the ferries: its drive is allowed longer.
    f.add(water_route_object(track, canal, START, finish + 20, max(time_limit, finish / 6 + 30)))
    level = f.objects[0]
    width = 22 + canal.WIDTH + 2
    # Down to below the water, for a boat sits lower than a car on the quay.
    level["overrides"]["Finish_line"]["components"] = {"BoxCollider": {
        "size": [width, 9, 1.5], "center": [canal.side * (width - 22) / 2, 1.5, 0]}}


def _time_limit(track, cruise):
    return max(45.0, 2.2 * track.distance / cruise + 25)


def _water_stretches(track):
    """Over each water stretch the car keeps to the causeway, lining up for it before."""
    return [kit.Causeway(a, b) for a, b in track.waters]


def _auto_ramps(level, track):
    """A ramp before each gap, so that the car jumps it."""
    return [kit.Ramp(a - GAP_RAMP, height=level.gap_ramp, length=GAP_RAMP, speed=26, must_clear=True)
            for a, _ in track.gaps]


# Room, in units of road, between a jump's landing and a moving hazard: a driver who has
# just landed needs time to see the hazard and time it.
LANDING_ROOM = 80.0


def _check_landings(number, track, placement):
    for _, landing in track.gaps:
        for at, name in placement.moving:
            if landing - 40 <= at <= landing + LANDING_ROOM:
                raise ValueError(f"level {number}: {name} at {at:.0f} is too near the jump landing at {landing:.0f}")
    for first, last in placement.moving_free:
        for at, name in placement.moving:
            if first <= at <= last:
                raise ValueError(f"level {number}: {name} at {at:.0f} is on the way to or from a water stretch")


def crossing_scene():
    """content/scenes/water_crossing.json: a water stretch on a straight harbour road, with
    three vehicles that Up and W drive straight at it at once: a car lined up with the
    causeway, a car on the road's centre line, which drives into the basin, and the
    speedboat lined up with the basin."""
    from .worlds import HARBOUR
    level = Level("water crossing", road=[S(60), Water(WATER_LENGTH), S(60)])
    track = level.track()
    f = SceneFile("water_crossing")
    _road(f, track, HARBOUR)
    pos, rot = kit.Placement.pose_of(track, track.distance - 1)
    f.add(instance("End_wall", "props/tyre_wall", pos=pos, rot=[0, rot[1], 0]))
    _kill_zone(f, track)
    for id, prefab, right, height in [("Causeway_car", "cars/hatch", water.CAUSEWAY_LANE, CAR_HEIGHT),
                                      ("Straight_car", "cars/coupe", 0.0, CAR_HEIGHT),
                                      ("Basin_boat", "boats/speedboat", water.BASIN_LANE, 0.45)]:
        pos, rot = kit.Placement.pose_of(track, 20, right, height)
        f.add(instance(id, prefab, name=id, pos=pos, rot=rot))
    f.add(obj("Main_camera", tag=looks.MAIN_CAMERA_TAG, pos=[14, 9, 45], rot=[20, -60, 0],
              components=looks.camera()))
    f.extend(looks.sun("Sun", parent=None))
    f.add(obj("Keyboard", components=[comp("ArrowKeyDriving")]))
    return f


def build(number, description):
    level = description
    world = world_of(number)
    track = level.track()
    if track.crosses_itself():
        raise ValueError(f"level {number}: the road comes back too near itself")
    rng = random.Random(number * 7919)
    f = SceneFile(f"level_{number:02d}")
    sky = level.sky or world.sky
    start_pose = track.pose(START)
    finish = level.finish_distance(track)
    finish_pose = track.pose(finish)
    f.add(instance("level", "level/level_template", name=f"Level {number}", overrides={
        "Selected_car": {"transform": {"position": [start_pose.x, start_pose.y + CAR_HEIGHT, start_pose.z],
                                       "rotation": [0, start_pose.heading, 0]}},
        "Finish_line": {"transform": {"position": [finish_pose.x, finish_pose.y, finish_pose.z],
                                      "rotation": [0, finish_pose.heading, 0]}},
        "After_Finish_camera_1": _crash_view(track),
        "Sun": {"transform": {"rotation": sky.sun_rotation},
                "components": {"DirectionalLight": sky.light(), "RenderSettings": sky.render_settings()}},
        "Music": {"components": {"AudioSource": {"clip": world.music}}},
        # The finish's stars count this level's coins.
        level_ui.STARS: {"components": {"StarEffect": {"collectables": "Coins"}}},
        # The template's floor of last resort, kept under the deepest road of the level.
        "Fall_out_floor": {"transform": {"position": [0, min(level_template.FALL_OUT_TOP, track.lowest() - 40) - 5,
                                                      0]}}}))
    _road(f, track, world)
    placement = kit.Placement(f, track, world, rng)
    placed = level.placed()
    coin_rows = [t for t in placed if isinstance(t, kit.Coins)]
    for thing in _auto_ramps(level, track) + _water_stretches(track) + [t for t in placed if not isinstance(t, kit.Coins)]:
        thing.place(placement)
    _check_landings(number, track, placement)
    cruise = level.cruise or world.cruise
    try:
        line = RacingLine(track, placement, 0, track.distance)
    except NoFreeLane as e:
        raise ValueError(f"level {number}: {e}") from None
    _coins(f, coin_rows, placement, line)
    f.add(route_object(track, line, placement, cruise, START, min(track.distance, finish + 25),
                       _time_limit(track, cruise)))
    _water_way(f, placement, track, finish, _time_limit(track, cruise))
    scenery.dress(f, track, world, placement, rng, level)
    pos, rot = placement.pose_fields(track.distance - 1)
    f.add(instance("End_wall", "props/tyre_wall", pos=pos, rot=[0, rot[1], 0]))
    _kill_zone(f, track)
    if number == 1:
        f.extend(level_ui.first_level_hint())
    return f
