"""A level's road as a chain of pieces along a centre line, and the poses along it.

The road is a chain of platforms: each piece is a box whose top is the road surface (a
verge with the asphalt strip along its middle), and whatever leaves the platforms falls
into the kill zone below. Headings are degrees about the up axis, 0 along +z and
positive turning right (toward +x), as the engine's rotations are; the road climbs and
falls on hills, and breaks off at gaps that a car jumps (or a flyer flies over)."""

import math
from dataclasses import dataclass

ROAD_WIDTH = 10.0    # asphalt
GROUND_WIDTH = 22.0  # the platform: asphalt and its verges
BRIDGE_WIDTH = 13.0  # a bridge deck: the asphalt and a walkway each side
THICKNESS = 1.0
OVERLAP = 1.2        # each piece runs on this far, so the outside of a bend has no gaps
TURN_STEP = 7.5      # degrees per piece of a bend
HILL_STEP = 10.0     # units of road per piece of a hill


@dataclass
class Piece:
    """One platform box: the middle of its top face, heading, pitch (degrees, positive
    climbing) and length along the slope."""
    x: float
    y: float
    z: float
    heading: float
    length: float
    kind: str  # "straight", "bend", "hill", "bridge", "water" or "runoff"
    pitch: float = 0.0
    start: float = 0.0  # distance along the road where the piece begins


@dataclass
class Pose:
    x: float
    z: float
    heading: float
    y: float = 0.0
    pitch: float = 0.0

    def offset(self, forward=0.0, right=0.0):
        """The pose moved along its own level axes (units); the height stays."""
        h = math.radians(self.heading)
        return Pose(self.x + forward * math.sin(h) + right * math.cos(h),
                    self.z + forward * math.cos(h) - right * math.sin(h), self.heading, self.y, self.pitch)


class Track:
    def __init__(self):
        self.x = 0.0
        self.y = 0.0
        self.z = 0.0
        self.heading = 0.0
        self.distance = 0.0
        self.pieces = []
        self.samples = [(0.0, 0.0, 0.0, 0.0, 0.0)]  # distance, x, z, heading, y
        self.runoffs = []    # poses at the far end of each run-off pad
        self.straights = []  # (from, to): distances along the road of each straight piece
        self.bends = []      # (from, to, degrees, radius)
        self.gaps = []       # (from, to): stretches with no road under them
        self.bridges = []    # (from, to)
        self.hills = []      # (from, to, rise)
        self.waters = []     # (from, to): stretches where the road gives way to a harbour basin

    def _advance(self, length, heading, kind, rise=0.0):
        h = math.radians(heading)
        flat = math.sqrt(max(length * length - rise * rise, 1e-6))
        dx, dz = math.sin(h) * flat, math.cos(h) * flat
        pitch = math.degrees(math.atan2(rise, flat))
        if kind not in ("gap", "water"):
            self.pieces.append(Piece(self.x + dx / 2, self.y + rise / 2, self.z + dz / 2, heading, length, kind,
                                     pitch, self.distance))
        self.x += dx
        self.y += rise
        self.z += dz
        self.distance += length
        self.samples.append((self.distance, self.x, self.z, heading, self.y))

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
        """(from, to) along the road of its parts on land, between the water stretches."""
        runs, start = [], 0.0
        for s0, s1 in self.crossings:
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
        start = self.distance
        for _ in range(steps):
            self._advance(chord, self.heading + step / 2, "bend")
            self.heading += step
        self.bends.append((start, self.distance, angle, radius))
        return self

    def hill(self, length, rise):
        """`length` units of road that climb `rise` units (negative: fall) on a smooth
        S-curve, so the car meets no sudden kink at either end."""
        steps = max(2, math.ceil(length / HILL_STEP))
        start = self.distance
        heights = [rise * (1 - math.cos(math.pi * i / steps)) / 2 for i in range(steps + 1)]
        for a, b in zip(heights, heights[1:]):
            self._advance(math.hypot(length / steps, b - a), self.heading, "hill", b - a)
        self.hills.append((start, self.distance, rise))
        return self

    def gap(self, length):
        """A break in the road: nothing under it but the kill zone."""
        self.gaps.append((self.distance, self.distance + length))
        self._advance(length, self.heading, "gap")
        return self

    def water(self, length):
        """A straight stretch where the road gives way to water: a harbour basin that a
        boat crosses, beside a causeway that carries the cars (water.py builds it)."""
        self.waters.append((self.distance, self.distance + length))
        self._advance(length, self.heading, "water")
        return self

    def in_water(self, distance, margin=0.0):
        return any(a - margin <= distance <= b + margin for a, b in self.waters)

    def bridge(self, length):
        """A narrow deck on piers, over water or a valley."""
        self.bridges.append((self.distance, self.distance + length))
        self._advance(length, self.heading, "bridge")
        return self

    def runoff(self, length):
        """A pad straight on from here that the road does not follow: where a car that
        misses the next bend ends up. The far end's pose is kept for a guard."""
        h = math.radians(self.heading)
        self.pieces.append(Piece(self.x + math.sin(h) * length / 2, self.y, self.z + math.cos(h) * length / 2,
                                 self.heading, length, "runoff", 0.0, self.distance))
        self.runoffs.append(Pose(self.x, self.z, self.heading, self.y).offset(forward=length))
        return self

    def pose(self, distance, right=0.0):
        """The centre line's pose `distance` units along the road, moved `right` across it."""
        distance = max(0.0, min(distance, self.distance))
        for (s0, x0, z0, h0, y0), (s1, x1, z1, h1, y1) in zip(self.samples, self.samples[1:]):
            if distance <= s1:
                t = 0.0 if s1 == s0 else (distance - s0) / (s1 - s0)
                heading = math.degrees(math.atan2(x1 - x0, z1 - z0)) if s1 > s0 else h1
                pitch = math.degrees(math.atan2(y1 - y0, math.hypot(x1 - x0, z1 - z0))) if s1 > s0 else 0.0
                return Pose(x0 + (x1 - x0) * t, z0 + (z1 - z0) * t, heading, y0 + (y1 - y0) * t,
                            pitch).offset(right=right)
        s, x, z, h, y = self.samples[-1]
        return Pose(x, z, h, y).offset(right=right)

    def in_gap(self, distance, margin=0.0):
        return any(a - margin <= distance <= b + margin for a, b in self.gaps)

    def on_bridge(self, distance, margin=0.0):
        return any(a - margin <= distance <= b + margin for a, b in self.bridges)

    def in_bend(self, distance, margin=0.0):
        return any(a - margin <= distance <= b + margin for a, b, _, _ in self.bends)

    def bounds(self, margin):
        xs = [p.x for p in self.pieces]
        zs = [p.z for p in self.pieces]
        return min(xs) - margin, max(xs) + margin, min(zs) - margin, max(zs) + margin

    def lowest(self):
        return min(p.y - abs(math.sin(math.radians(p.pitch))) * p.length / 2 for p in self.pieces)

    def highest(self):
        return max(p.y + abs(math.sin(math.radians(p.pitch))) * p.length / 2 for p in self.pieces)

    def crosses_itself(self, clearance=GROUND_WIDTH * 1.5):
        """Whether two parts of the road far apart along it come within `clearance`."""
        points = [self.pose(s) for s in frange(0, self.distance, 4)]
        skip = int(clearance * 1.4 / 4) + 1
        for i, a in enumerate(points):
            for j in range(i + skip, len(points)):
                b = points[j]
                if math.hypot(a.x - b.x, a.z - b.z) < clearance:
                    return True
        return False


def frange(start, stop, step):
    v = start
    while v <= stop + 1e-9:
        yield v
        v += step
