"""The racing line of a level and the autopilot's route along it.

The line is found over stations a few units apart: at each one it may sit anywhere
from one edge of the asphalt to the other, except where a static hazard (with room for
the car beside it) takes the lanes. Among the lines that keep clear, the one chosen
changes lanes least, drifts gently, and keeps to the middle over ramps and gaps. The
coins that show the way lie on it, and the autopilot drives it."""

from .objects import comp, obj

STEP = 2.0          # units between stations
LANES = [x / 2 for x in range(-14, 15)]  # offsets from the centre line the line may take
ASPHALT = 3.5       # farther out than this only where the line may leave the asphalt
CLEARANCE = 2.3     # units from a hazard's edge to the line: half a car and some room
REACH = 7.0         # units before and after a hazard that the car's length needs clear
MAX_SHIFT = 0.5     # units across per station: a lane change over about 14 units
POINT_EVERY = 4.0   # units between the route's points


class NoFreeLane(Exception):
    pass


def racing_line(track, placement, start, end):
    """Offsets across the road, one per station from `start` to `end`."""
    stations = []
    s = start
    while s <= end + 1e-6:
        stations.append(s)
        s += STEP

    def allowed(s, x):
        if abs(x) > ASPHALT + 1e-6 and not any(a <= s <= b for a, b in placement.wide):
            return False
        for a, b in placement.centred:
            if a <= s <= b and abs(x) > 0.51:
                return False
        for block in placement.blocks:
            if block.first - REACH <= s <= block.last + REACH:
                if block.left - CLEARANCE < x < block.right + CLEARANCE:
                    return False
        return True

    def preference(s, x):
        """Cost of being at `x`: a little for leaving the middle, more for missing the
        lane a moving hazard leaves open longest."""
        for a, b, lane in placement.lanes:
            if a <= s <= b:
                return abs(x - lane) * 0.5
        return abs(x) * 0.01

    inf = float("inf")
    cost = {x: (0.0 if allowed(stations[0], x) else inf) + preference(stations[0], x) for x in LANES}
    back = []
    for s in stations[1:]:
        step_cost, step_back = {}, {}
        for x in LANES:
            if not allowed(s, x):
                step_cost[x] = inf
                step_back[x] = None
                continue
            best, arg = inf, None
            for px, c in cost.items():
                if abs(px - x) > MAX_SHIFT + 1e-6 or c == inf:
                    continue
                total = c + abs(px - x) * 0.6 + preference(s, x)
                if total < best:
                    best, arg = total, px
            step_cost[x] = best
            step_back[x] = arg
        if all(v == inf for v in step_cost.values()):
            blockers = [b.name for b in placement.blocks if b.first - REACH <= s <= b.last + REACH]
            raise NoFreeLane(f"no lane free for the car at {s:.0f} units along the road"
                             + (f" (blocked by {', '.join(blockers)})" if blockers else ""))
        cost = step_cost
        back.append(step_back)
    x = min(cost, key=cost.get)
    line = [x]
    for step_back in reversed(back):
        x = step_back[x]
        line.append(x)
    line.reverse()
    return stations, line


class RacingLine:
    def __init__(self, track, placement, start, end):
        self.stations, self.offsets = racing_line(track, placement, start, end)

    def x(self, s):
        """The line's offset at `s`, between stations by straight interpolation."""
        if s <= self.stations[0]:
            return self.offsets[0]
        for (s0, x0), (s1, x1) in zip(zip(self.stations, self.offsets), zip(self.stations[1:], self.offsets[1:])):
            if s <= s1:
                return x0 + (x1 - x0) * (s - s0) / (s1 - s0)
        return self.offsets[-1]


def water_route_object(track, canal, start, end, time_limit):
    """The boats' way: off the road to the quay's edge, down into the canal and along its
    middle to the finish (a slow crawl on land, full speed on the water)."""
    edge = canal.side * 12.0
    stations = [(start, 0.0, 10), (canal.first + 4, edge, 10), (canal.first + 14, canal.lane, 24)]
    s = canal.first + 14 + POINT_EVERY
    while s <= end:
        stations.append((s, canal.lane, 26))
        s += POINT_EVERY
    points = []
    for (s0, x0, v0), (s1, x1, _) in zip(stations, stations[1:]):
        s = s0
        while s < s1 - 1e-6:
            pose = track.pose(s, x0 + (x1 - x0) * (s - s0) / (s1 - s0))
            points.append({"position": [round(pose.x, 2), round(pose.y, 2), round(pose.z, 2)], "speed": v0})
            s += min(POINT_EVERY, s1 - s)
    return obj("Autopilot_route_water", components=[comp("AutopilotRoute", {
        "points": points, "kind": "water", "timeLimit": round(time_limit)})])


def route_object(track, line, placement, cruise, start, end, time_limit):
    """The AutopilotRoute component's object: points along the line from `start` to
    `end`, each with the speed of its stretch."""
    points = []
    s = start
    while s <= end + 1e-6:
        pose = track.pose(s, line.x(s))
        speed = cruise
        for a, b, v in placement.paced:
            if a <= s <= b:
                speed = min(speed, v)
        point = {"position": [round(pose.x, 2), round(pose.y, 2), round(pose.z, 2)], "speed": speed}
        least = max([v for a, b, v in placement.hurried if a <= s <= b], default=0)
        if least:
            point["minSpeed"] = least
        points.append(point)
        s += POINT_EVERY
    return obj("Autopilot_route", components=[comp("AutopilotRoute", {
        "points": points, "kind": "ground", "timeLimit": round(time_limit)})])
