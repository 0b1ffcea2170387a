"""What a world puts along the road: the edges that keep the car on it (town walls,
fences, guard rails, open quays), the ground or water under and beside it, and the
scenery that says where the player is (buildings, fields, cranes, peaks, neon).

Scenery never stands on the road: every piece keeps its distance from every part of
the road, also where the road comes back near itself."""

import math

from . import looks, world_looks
from .objects import comp, obj
from .track import GROUND_WIDTH

EDGE = GROUND_WIDTH / 2


class RoadProximity:
    """How far a point is from the road's centre line, on a coarse grid of the road's
    points so that a level's hundreds of scenery pieces are checked quickly."""

    CELL = 40.0

    def __init__(self, track):
        self.grid = {}
        s = 0.0
        while s <= track.distance:
            p = track.pose(s)
            key = (int(math.floor(p.x / self.CELL)), int(math.floor(p.z / self.CELL)))
            self.grid.setdefault(key, []).append((p.x, p.z))
            s += 3.0

    def distance(self, x, z):
        cx, cz = int(math.floor(x / self.CELL)), int(math.floor(z / self.CELL))
        best = 1e9
        for dx in (-1, 0, 1):
            for dz in (-1, 0, 1):
                for px, pz in self.grid.get((cx + dx, cz + dz), ()):
                    best = min(best, math.hypot(px - x, pz - z))
        return best

    def clear(self, x, z, radius):
        return self.distance(x, z) > EDGE + radius


class Dresser:
    """Lays one world's scenery along a level's road."""

    def __init__(self, scene, track, world, placement, rng, night):
        self.scene = scene
        self.track = track
        self.world = world
        self.placement = placement
        self.rng = rng
        self.night = night
        self.near = RoadProximity(track)
        self.n = 0
        scene.add(obj("Scenery"))

    def id(self, kind):
        self.n += 1
        return f"{kind}_{self.n}"

    def kept_clear(self, s, margin=0.0):
        return any(a - margin <= s <= b + margin for a, b in self.placement.kept_clear)

    def stations(self, every, start=8.0, end=None, jitter=0.0):
        s = start
        end = self.track.distance - 2 if end is None else end
        while s < end:
            yield s + (self.rng.uniform(-jitter, jitter) if jitter else 0.0)
            s += every

    def beside(self, s, side, out, radius, up=0.0):
        """The pose `out` units beyond the road's edge on `side`, if it is clear of the road
        and of the stretches kept clear (a cross road, a tunnel's mouth)."""
        if self.kept_clear(s, radius):
            return None
        pose = self.track.pose(s, side * (EDGE + out))
        if not self.near.clear(pose.x, pose.z, radius - 0.01):
            return None
        return [pose.x, pose.y + up, pose.z], pose.heading

    # ---- edges ---------------------------------------------------------------------

    def edges(self, kind_left, kind_right):
        """Along every platform piece, at both edges: a wall, a fence, a rail or nothing;
        open where a cross road joins."""
        for i, piece in enumerate(self.track.pieces):
            if piece.kind in ("bridge", "runoff"):
                continue
            for k, (a, b) in enumerate(self._edge_runs(piece)):
                for side, kind in ((-1, kind_left), (1, kind_right)):
                    if kind != "open":
                        self._edge(f"Edge_{i}_{k}_{'lr'[side > 0]}", kind, piece, a, b, side)

    def _edge_runs(self, piece):
        """The stretches of a piece, as shares of its length (0..1), left of the openings."""
        runs = [(0.0, 1.0)]
        for first, last in self.placement.openings:
            a, b = (first - piece.start) / piece.length, (last - piece.start) / piece.length
            runs = [part for lo, hi in runs
                    for part in ((lo, min(hi, a)), (max(lo, b), hi)) if part[1] - part[0] > 1e-3]
        return runs

    def _edge(self, id, kind, piece, a, b, side):
        h = math.radians(piece.heading)
        along = (a + b - 1) / 2 * piece.length  # from the piece's middle
        flat = along * math.cos(math.radians(piece.pitch))
        off = side * (EDGE - 0.35)
        pos = [piece.x + off * math.cos(h) + flat * math.sin(h), piece.y + along * math.sin(math.radians(piece.pitch)),
               piece.z - off * math.sin(h) + flat * math.cos(h)]
        length = (b - a) * piece.length + (1.2 if (a, b) == (0.0, 1.0) else 0.0)
        if kind == "walls":
            entry = world_looks.kerb_wall(id, "Scenery", pos, piece.heading, length, self.night)
        elif kind == "fences":
            entry = world_looks.fence(id, "Scenery", pos, piece.heading, length)
        else:
            entry = world_looks.guard_rail(id, "Scenery", pos, piece.heading, length)
        entry["transform"]["rotation"] = [-piece.pitch, piece.heading, 0]
        self.scene.add(entry)

    def ground(self, y, material, margin=400):
        """The plane everything stands on beside (or far below) the road."""
        x0, x1, z0, z1 = self.track.bounds(margin)
        m = dict(material)
        m.pop("depth", None)
        water = m.pop("water", False)
        size = [round(x1 - x0), round(z1 - z0)]
        if "texture" in m:
            m["textureScale"] = [round(size[0] / 12), round(size[1] / 12)]
        if water:
            m.update({"specular": 0.7, "shininess": 70})
        self.scene.add(obj("Ground", parent="Scenery", pos=[(x0 + x1) / 2, y, (z0 + z1) / 2], components=[
            looks._renderer({"shape": "plane", "size": size}, [m], shadows=False)]))

    # ---- town ----------------------------------------------------------------------

    def city(self, lamps_every=32):
        palette = ["#e8d9c4", "#cfd8dc", "#f0e0b0", "#d9b8a8", "#b8c8b0", "#c9c2d8", "#e6e2da", "#a9bccb"]
        signs = ["#ff3b6b", "#27d3ff", "#ffe14a", "#7dff5a", "#ff8a1f", "#c05cff"]
        for side in (-1, 1):
            s = 6.0
            while s < self.track.distance - 4:
                size = self.rng.choice(world_looks.BUILDING_SIZES)
                w, h, d = size
                if self.night:
                    h = h + 10
                    size = (w, h, d)
                spot = self.beside(s + w / 2, side, 1.5 + d / 2, max(w, d) / 2 + 0.5, up=-0.6 if not self.night else -14)
                if spot:
                    pos, heading = spot
                    self.scene.add(world_looks.building(self.id("Building"), "Scenery", pos, heading, size,
                                                        self.rng.choice(palette), self.night))
                    if self.rng.random() < 0.45:
                        front = self.beside(s + w / 2, side, 1.2, 1.0, up=-0.6 if not self.night else 0)
                        if front:
                            fpos, fh = front
                            self.scene.add(world_looks.shopfront(self.id("Shop"), "Scenery", fpos,
                                                                 fh + (180 if side < 0 else 0), w * 0.7,
                                                                 self.rng.choice(signs), self.night))
                    if self.night and self.rng.random() < 0.5:
                        sign = self.beside(s + w / 2, side, 0.6, 1.0, up=4 + self.rng.uniform(0, 6))
                        if sign:
                            spos, sh = sign
                            self.scene.add(world_looks.neon_sign(self.id("Neon"), "Scenery", spos,
                                                                 sh + (90 if side < 0 else -90) + 90,
                                                                 self.rng.choice([4, 5, 6]), 2.0,
                                                                 self.rng.choice(signs)))
                s += w + self.rng.choice([0.5, 1.0, 2.0])
        self.lamps(lamps_every)

    def lamps(self, every):
        for k, s in enumerate(self.stations(every, start=12)):
            side = 1 if k % 2 == 0 else -1
            pose = self.track.pose(s, side * (EDGE - 1.6))
            if self.track.in_gap(s, 4) or self.track.on_bridge(s, 2):
                continue
            # The arm reaches out over the road from the kerb.
            self.scene.add(world_looks.street_lamp(self.id("Lamp"), "Scenery", [pose.x, pose.y, pose.z],
                                                   pose.heading + (90 if side < 0 else -90), self.night))
            if self.night:
                pool = self.track.pose(s, side * (EDGE - 3.8))
                self.scene.add(world_looks.light_pool(self.id("Pool"), "Scenery", [pool.x, pool.y + 0.04, pool.z]))

    # ---- country -------------------------------------------------------------------

    def countryside(self):
        crops = ["#d9c45a", "#9cc95a", "#b88f5a", "#7fb85a", "#e0d27a", "#a7c46a"]
        for side in (-1, 1):
            for s in self.stations(46, start=10, jitter=4):
                spot = self.beside(s, side, 24, 22, up=-0.27)
                if spot:
                    pos, heading = spot
                    self.scene.add(world_looks.field_patch(self.id("Field"), "Scenery", pos, heading,
                                                           (40, 44), self.rng.choice(crops),
                                                           rows=self.rng.random() < 0.4))
        for side in (-1, 1):
            for s in self.stations(23, start=14, jitter=6):
                roll = self.rng.random()
                if roll < 0.45:
                    spot = self.beside(s, side, self.rng.uniform(3, 9), 3)
                    if spot:
                        pos, _ = spot
                        pos[1] -= 0.25
                        self.scene.add(world_looks.tree_round(self.id("Tree"), "Scenery", pos,
                                                              self.rng.uniform(6, 9),
                                                              self.rng.choice(["#4f9a3a", "#5aa845", "#3f8a34"])))
                elif roll < 0.6:
                    spot = self.beside(s, side, self.rng.uniform(6, 16), 2)
                    if spot:
                        pos, heading = spot
                        pos[1] -= 0.27
                        for k in range(self.rng.choice([1, 2, 3])):
                            self.scene.add(world_looks.hay_bale(self.id("Hay"), "Scenery",
                                                                [pos[0] + k * 1.7, pos[1], pos[2] + k * 0.4],
                                                                heading + 90))
                elif roll < 0.68:
                    spot = self.beside(s, side, 22, 12)
                    if spot:
                        pos, heading = spot
                        pos[1] -= 0.27
                        self.scene.add(world_looks.barn(self.id("Barn"), "Scenery", pos, heading + 90))
                elif roll < 0.74:
                    spot = self.beside(s, side, 30, 6)
                    if spot:
                        pos, heading = spot
                        pos[1] -= 0.27
                        mill = self.id("Windmill")
                        self.scene.extend(world_looks.windmill(mill, "Scenery", pos, heading + side * 90,
                                                               mill + "_sails"))
        self.far_hills(["#86b85d", "#7aa955", "#93c068"])

    def far_hills(self, colors, count=10, distance=(180, 320), size=(60, 130), height=(18, 45)):
        x0, x1, z0, z1 = self.track.bounds(0)
        cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
        reach = max(x1 - x0, z1 - z0) / 2
        for k in range(count):
            a = 2 * math.pi * (k + self.rng.random() * 0.6) / count
            r = reach + self.rng.uniform(*distance)
            x, z = cx + math.sin(a) * r, cz + math.cos(a) * r
            radius = self.rng.uniform(*size)
            if self.near.clear(x, z, radius):
                self.scene.add(world_looks.hill(self.id("Hill"), "Scenery", [x, -0.4, z], radius,
                                                self.rng.uniform(*height), self.rng.choice(colors)))

    # ---- harbour -------------------------------------------------------------------

    def harbour(self):
        for side in (-1, 1):
            for s in self.stations(4 * 3, start=6):
                spot = self.beside(s, side, -0.6, 0.2)
                if spot and not self.track.on_bridge(s, 1):
                    pos, _ = spot
                    self.scene.add(world_looks.bollard(self.id("Bollard"), "Scenery", pos))
        for side in (-1, 1):
            for s in self.stations(28, start=18, jitter=6):
                roll = self.rng.random()
                if roll < 0.4:
                    spot = self.beside(s, side, 9 + self.rng.uniform(0, 6), 7, up=-3.6)
                    if spot:
                        pos, heading = spot
                        hull = self.rng.choice(["#f2efe6", "#c8322a", "#1f4f8a", "#2f7a5a"])
                        b = self.id("Boat")
                        self.scene.extend(world_looks.boat(b, "Scenery", pos, heading + self.rng.choice([0, 180]),
                                                           hull))
                elif roll < 0.75:
                    spot = self.beside(s, side, 14, 8, up=-4.0)
                    if spot:
                        pos, heading = spot
                        self.scene.add(self._pier(self.id("Pier"), pos, heading))
                        for k in range(self.rng.choice([2, 3, 4])):
                            c = self.rng.sample(world_looks.CONTAINER_COLORS, 3)
                            self.scene.add(world_looks.container_stack(
                                self.id("Containers"), "Scenery", [pos[0], pos[1] + 4.4, pos[2]],
                                heading + (k - 1.5) * 2, self.rng.choice([1, 2, 3]), c))
                            pos = [pos[0] + math.cos(math.radians(heading)) * 2.8 * side,
                                   pos[1], pos[2] - math.sin(math.radians(heading)) * 2.8 * side]
                elif roll < 0.88:
                    spot = self.beside(s, side, 20, 9, up=-4.0)
                    if spot:
                        pos, heading = spot
                        self.scene.add(self._pier(self.id("Pier"), pos, heading))
                        crane = self.id("Crane")
                        self.scene.extend(world_looks.crane(crane, "Scenery", [pos[0], pos[1] + 4.4, pos[2]], heading,
                                                            crane + "_jib", self.rng.choice([-6, 5, 8])))
        # A lighthouse out on the water near the end of the level.
        end = self.track.pose(self.track.distance * 0.8, 60)
        if self.near.clear(end.x, end.z, 10):
            self.scene.add(obj("Lighthouse_rock", parent="Scenery", pos=[end.x, -4.5, end.z], components=[
                looks._renderer({"shape": "sphere", "radius": 7, "segments": 10, "rings": 5},
                                [{"color": "#6d655c", "texture": "speckle"}])]))
            self.scene.extend(world_looks.lighthouse("Lighthouse", "Scenery", [end.x, 1, end.z], "Lighthouse_lamp",
                                                     self.night))

    def _pier(self, id, pos, heading):
        """A concrete pad on piles standing out of the water, for cranes and containers."""
        return obj(id, parent="Scenery", pos=pos, rot=[0, heading, 0], components=[looks._renderer(
            {"parts": [looks._box([14, 0.8, 16], [0, 4.0, 0]), looks._box([13.6, 4.0, 15.6], [0, 1.8, 0], submesh=1)]},
            [{"color": "#b9b6ae", "texture": "speckle", "specular": 0.05},
             {"color": "#5f5a52", "texture": "speckle", "specular": 0.05}])])

    # ---- mountain ------------------------------------------------------------------

    def mountain(self, uphill=-1):
        """Rock rising on the uphill side, pines, and peaks all round."""
        for s in self.stations(12, start=4):
            if self.kept_clear(s, 4) or self.track.on_bridge(s, 4):
                continue
            height = self.rng.uniform(10, 26)
            depth = self.rng.uniform(8, 14)
            spot = self.beside(s, uphill, depth / 2 - 0.2, depth / 2, up=-2)
            if spot:
                pos, heading = spot
                self.scene.add(world_looks.rock_face(self.id("Rock"), "Scenery", pos, heading,
                                                     (depth, height, 14), self.rng.choice(["#8b857d", "#7e7a74",
                                                                                           "#958d82"])))
        for side in (-1, 1):
            for s in self.stations(15, start=10, jitter=5):
                if self.rng.random() < 0.5 and not self.kept_clear(s):
                    spot = self.beside(s, side, -self.rng.uniform(1.5, 3.5), 0.4)
                    if spot and not self.track.on_bridge(s, 2):
                        pos, _ = spot
                        self.scene.add(looks.tree(self.id("Pine"), "Scenery", pos, self.rng.uniform(4.5, 7.5)))
        x0, x1, z0, z1 = self.track.bounds(0)
        cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
        reach = max(x1 - x0, z1 - z0) / 2
        for k in range(12):
            a = 2 * math.pi * (k + self.rng.random() * 0.5) / 12
            r = reach + self.rng.uniform(220, 420)
            x, z = cx + math.sin(a) * r, cz + math.cos(a) * r
            self.scene.add(world_looks.peak(self.id("Peak"), "Scenery", [x, self.track.lowest() - 62, z],
                                            self.rng.uniform(90, 160), self.rng.uniform(140, 260)))
        # Pines far below on the valley floor.
        for k in range(40):
            s = self.rng.uniform(0, self.track.distance)
            side = self.rng.choice([-1, 1])
            spot = self.beside(s, side, self.rng.uniform(25, 90), 3)
            if spot:
                pos, _ = spot
                pos[1] = self.track.lowest() - 60
                self.scene.add(looks.tree(self.id("Pine"), "Scenery", pos, self.rng.uniform(10, 16)))

    # ---- night ---------------------------------------------------------------------

    def night_city(self):
        self.city(lamps_every=24)


def dress(scene, track, world, placement, rng, level):
    night = world.night
    d = Dresser(scene, track, world, placement, rng, night)
    key = world.key
    below = world.below
    if key == "city":
        d.edges("walls", "walls")
        d.ground(-0.6, below)
        d.city()
    elif key == "countryside":
        d.edges("fences", "fences")
        d.ground(-0.3, below)
        d.countryside()
    elif key == "harbour":
        d.ground(-4.0, below, margin=900)
        d.harbour()
    elif key == "mountain":
        uphill = level.uphill
        d.edges("open" if uphill < 0 else "rails", "rails" if uphill < 0 else "open")
        d.ground(track.lowest() - 60, below, margin=900)
        d.mountain(uphill)
    else:
        d.edges("walls", "walls")
        d.ground(-14, below)
        d.night_city()
    return d
