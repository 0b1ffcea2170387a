"""A level's road as a chain of pieces along a centre line, and the poses along it.

The road is raised above the sea: each piece is a platform whose top is at y = 0 (a
grass verge with the asphalt strip along its middle), and whatever leaves the platforms
falls into the kill zone below. Headings are degrees about the up axis, 0 along +z and
positive turning right (toward +x), as the engine's rotations are."""

import math
from dataclasses import dataclass

ROAD_WIDTH = 10.0    # asphalt
GROUND_WIDTH = 22.0  # the platform: asphalt and its verges
THICKNESS = 1.0
OVERLAP = 1.2        # each piece runs on this far, so the outside of a bend has no gaps
TURN_STEP = 7.5      # degrees per piece of a bend


@dataclass
class Piece:
    """One platform box: its centre on the ground plane, heading and length."""
    x: float
    z: float
    heading: float
    length: float
    kind: str  # "straight", "bend", "runoff", "water" or "gap"


@dataclass
class Pose:
    x: float
    z: float
    heading: float

    def offset(self, forward=0.0, right=0.0):
        """The pose moved along its own axes (units)."""
        h = math.radians(self.heading)
        return Pose(self.x + forward * math.sin(h) + right * math.cos(h),
                    self.z + forward * math.cos(h) - right * math.sin(h), self.heading)


class Track:
    def __init__(self):
        self.x = 0.0
        self.z = 0.0
        self.heading = 0.0
        self.distance = 0.0
        self.pieces = []
        self.samples = [(0.0, 0.0, 0.0, 0.0)]  # distance, x, z, heading
        self.runoffs = []  # poses at the far end of each run-off pad
        self.straights = []  # (from, to): distances along the road of each straight piece
        self.crossings = []  # (from, to): distances along the road of each water stretch
        self.gaps = []  # (from, to): distances along the road of each gap

    def _advance(self, length, heading, kind):
        h = math.radians(heading)
        dx, dz = math.sin(h) * length, math.cos(h) * length
        self.pieces.append(Piece(self.x + dx / 2, self.z + dz / 2, heading, length, kind))
        self.x += dx
        self.z += dz
        self.distance += length
        self.samples.append((self.distance, self.x, self.z, heading))

    def straight(self, length):
        self.straights.append((self.distance, self.distance + length))
        self._advance(length, self.heading, "straight")
        return self

    def water(self, length):
        """A straight stretch where the road gives way to water: a harbour basin that a
        boat crosses, beside a causeway that carries the cars (water.py builds it)."""
        self.crossings.append((self.distance, self.distance + length))
        self._advance(length, self.heading, "water")
        return self

    def beside_water(self, s0, s1):
        """Whether the stretch from `s0` to `s1` runs up to a water stretch or on from one:
        the road a driver lines up on, or a boat climbs out onto, is kept clear."""
        return any(abs(w0 - s1) < 1e-6 or abs(w1 - s0) < 1e-6 for w0, w1 in self.crossings)

    def dry_runs(self):
        """(from, to) along the road of its parts on land, between the water stretches
        and the gaps."""
        runs, start = [], 0.0
        for s0, s1 in sorted(self.crossings + self.gaps):
            runs.append((start, s0))
            start = s1
        runs.append((start, self.distance))
        return runs

    def points(self, s0, s1):
        """(x, z) of the centre line from `s0` to `s1`, at both ends and every piece end between."""
        inner = [(x, z) for d, x, z, _ in self.samples if s0 < d < s1]
        first, last = self.pose(s0), self.pose(s1)
        return [(first.x, first.z)] + inner + [(last.x, last.z)]

    def bend(self, angle, radius):
        """A bend of `angle` degrees (positive: right) on a circle of `radius` units, laid
        as short chords."""
        steps = max(1, math.ceil(abs(angle) / TURN_STEP))
        step = angle / steps
        chord = 2 * radius * math.sin(math.radians(abs(step)) / 2)
        for _ in range(steps):
            self._advance(chord, self.heading + step / 2, "bend")
            self.heading += step
        return self

    def gap(self, length):
        """A stretch with no ground: the road goes on at the far side, a bridge (or a
        flyer) takes a vehicle across."""
        self.gaps.append((self.distance, self.distance + length))
        self._advance(length, self.heading, "gap")
        return self

    def runoff(self, length):
        """A pad straight on from here that the road does not follow: where a car that
        misses the next bend ends up. The far end's pose is kept for a guard."""
        h = math.radians(self.heading)
        self.pieces.append(Piece(self.x + math.sin(h) * length / 2, self.z + math.cos(h) * length / 2,
                                 self.heading, length, "runoff"))
        self.runoffs.append(Pose(self.x, self.z, self.heading).offset(forward=length))
        return self

    def pose(self, distance, right=0.0):
        """The centre line's pose `distance` units along the road, moved `right` across it."""
        distance = max(0.0, min(distance, self.distance))
        for (s0, x0, z0, h0), (s1, x1, z1, h1) in zip(self.samples, self.samples[1:]):
            if distance <= s1:
                t = 0.0 if s1 == s0 else (distance - s0) / (s1 - s0)
                heading = math.degrees(math.atan2(x1 - x0, z1 - z0)) if s1 > s0 else h1
                return Pose(x0 + (x1 - x0) * t, z0 + (z1 - z0) * t, heading).offset(right=right)
        s, x, z, h = self.samples[-1]
        return Pose(x, z, h).offset(right=right)

    def bounds(self, margin):
        xs = [p.x for p in self.pieces]
        zs = [p.z for p in self.pieces]
        return min(xs) - margin, max(xs) + margin, min(zs) - margin, max(zs) + margin

    def crosses_itself(self):
        """Whether two parts of the road far apart along it come within a platform's width."""
        points = [self.pose(s) for s in frange(0, self.distance, 4)]
        for i, a in enumerate(points):
            for j in range(i + int(GROUND_WIDTH * 2 / 4) + 1, len(points)):
                b = points[j]
                if math.hypot(a.x - b.x, a.z - b.z) < GROUND_WIDTH * 1.5:
                    return True
        return False


def frange(start, stop, step):
    v = start
    while v <= stop + 1e-9:
        yield v
        v += step
