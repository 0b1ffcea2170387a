"""The garage's vehicle catalogue. The order of VEHICLES is the vehicle number that the
progress store, the garage's `Car_prefabs` and every level's `Select_car`, `car_Claim`
and `Vehicle_Claim` lists share: the four arcade cars, then the motorbike, the
one-wheeler, the tank, the heavy-gravity buggy, the flyer and the speedboat.

Each car is the arcade car template with its own body, mass and tuning (cars.py builds
it); the motorbike, one-wheeler, tank, buggy and flyer are templates of their own
(vehicle_kinds.py); each boat a floating hull (boats.py). The four ratings are not
guessed: tools/measure_cars.py drives each vehicle headless on flat ground and the
measurements below come from it; `ratings()` turns them into the 0–100 bars. A boat is
rated on land too, where the levels' roads are: slow there, it is fast only on water."""

from dataclasses import dataclass, field


def speed_curve(cutoff):
    """Drive factor over forward speed ÷ 100: full push from rest, easing off, none at
    `cutoff` units/s, which sets the car's top speed."""
    end = cutoff / 100
    knee = end * 0.53
    return [[0, 1, 0, -1], [round(knee, 3), 0.8, -1, round(-0.8 / (end - knee), 2)],
            [round(end, 3), 0, round(-0.8 / (end - knee), 2), 0]]


@dataclass
class Measured:
    """What tools/measure_cars.py measured on flat ground, full pedal from rest."""
    top_speed: float      # units/s after 12 s
    to_20: float          # seconds from rest to 20 units/s (12: never)
    mid_15_to_25: float   # seconds from 15 to 25 units/s (the push when already fast)
    brake_from_25: float  # units travelled under the brake from 25 units/s to rest (scaled from
                          # its top speed for a vehicle slower than that)


@dataclass
class Car:
    folder = "cars"  # prefabs: cars/<key>, cars/<key>_display

    key: str
    title: str      # shown in the garage
    price: int      # coins
    color: list     # body paint
    body: list      # box collider size [width, height, length]
    mass: float
    wheel_x: float  # wheel offsets from the body's centre
    wheel_z: float
    controller: dict = field(default_factory=dict)  # carController fields over the template's
    measured: Measured = None


CARS = [
    Car("hatch", "CITY HATCH", 0, [0.16, 0.47, 0.9, 1], [1.8, 0.6, 4.0], 1200, 0.85, 1.35,
        {"speedCurve": speed_curve(38)},
        Measured(top_speed=29.4, to_20=2.8, mid_15_to_25=2.0, brake_from_25=40.7)),
    Car("coupe", "STREET COUPE", 1500, [0.88, 0.17, 0.2, 1], [1.85, 0.55, 4.3], 1150, 0.86, 1.45,
        {"speed": 700, "turn": 600, "brake": 450, "speedCurve": speed_curve(45)},
        Measured(top_speed=35.2, to_20=2.2, mid_15_to_25=1.3, brake_from_25=35.7)),
    Car("pickup", "RANCH PICKUP", 3000, [0.2, 0.62, 0.32, 1], [2.0, 0.8, 4.6], 1500, 0.92, 1.6,
        {"speed": 800, "turn": 650, "brake": 800, "friction": 750, "speedCurve": speed_curve(42)},
        Measured(top_speed=32.5, to_20=2.5, mid_15_to_25=1.6, brake_from_25=26.8)),
    Car("racer", "GT RACER", 6000, [1.0, 0.76, 0.1, 1], [1.95, 0.45, 4.2], 1100, 0.9, 1.4,
        {"speed": 850, "turn": 650, "brake": 650, "friction": 700, "speedCurve": speed_curve(54)},
        Measured(top_speed=42.6, to_20=1.7, mid_15_to_25=1.0, brake_from_25=25.1)),
]


@dataclass
class Special:
    """A vehicle that is neither an arcade car nor a boat: vehicle_kinds builds it."""
    folder = "vehicles"  # prefabs: vehicles/<key>, vehicles/<key>_display

    key: str
    title: str
    price: int
    measured: Measured = None
    camera: tuple = (7.0, 2.8)  # the chase camera's distance behind and height above it


SPECIALS = [
    Special("sportbike", "SPORT BIKE", 2500,
            Measured(top_speed=36.0, to_20=2.2, mid_15_to_25=1.3, brake_from_25=39.2), camera=(5.0, 2.1)),
    Special("monowheel", "MONO WHEEL", 1000,
            Measured(top_speed=28.5, to_20=3.0, mid_15_to_25=2.5, brake_from_25=39.1), camera=(4.6, 2.1)),
    Special("tank", "IRON TANK", 3500,
            Measured(top_speed=17.4, to_20=12.0, mid_15_to_25=12.0, brake_from_25=41.3), camera=(9.0, 3.8)),
    Special("buggy", "GRAVITY BUGGY", 5000,
            Measured(top_speed=37.5, to_20=2.0, mid_15_to_25=1.2, brake_from_25=39.1)),
    Special("skycar", "SKY CAR", 9000,
            Measured(top_speed=33.0, to_20=0.8, mid_15_to_25=0.6, brake_from_25=15.4), camera=(8.0, 3.2)),
]


@dataclass
class Boat:
    folder = "boats"  # prefabs: boats/<key>, boats/<key>_display

    key: str
    title: str
    price: int
    color: list  # hull stripe, rub rail and motor
    mass: float
    controller: dict = field(default_factory=dict)  # carController fields
    floating: dict = field(default_factory=dict)    # FloatingPhysicSystem fields
    measured: Measured = None


SPEEDBOAT = Boat(
    "speedboat", "SPEEDBOAT", 2500, [0.95, 0.3, 0.12, 1], 800,
    controller={
        "speed": 600, "turn": 380, "brake": 300, "friction": 260, "dragAmount": 2.5,
        # The push fades with speed: on land the hull's friction matches it at about 8
        # units/s; on water, whose friction is far gentler at speed, it runs to 20 and on.
        "speedCurve": [[0, 1, 0, -6], [0.08, 0.52, -6, -1.3], [0.21, 0.35, -1.3, -3.2], [0.32, 0, -3.2, 0]],
        "turnCurve": [[0, 1, 0, -1.2], [0.35, 0.55, -1.2, 0]],
        "frictionCurve": [[0, 0.5, 0, 2], [0.2, 0.9, 2, 0]],
        "driftCurve": [[0, 1, 0, -0.5], [0.4, 0.8, -0.5, 0]],
        "engineCurve": [[0, 0.45, 0, 1.8], [0.3, 0.95, 1.8, 0]],
        "maxRayLength": 0.85, "SkidEnable": 5},
    floating={
        "boatCenterOffset": [0, -0.2, 0], "boatLenght": 4.0, "boatWidth": 1.8,
        "waterFriction": 0.995, "floatCoefficent": 0.9,
        # Only the pools are water: a level's ground lies at height 0.
        "waterLevel": -1000, "waveScale": 0.12, "waveSpeed": 0.7},
    # On land: it never reaches 20 units/s there, and the hull scrapes to a stop at once
    # (what it needs from 6 units/s, scaled to 25).
    measured=Measured(top_speed=6.6, to_20=12.0, mid_15_to_25=12.0, brake_from_25=19.2))

BOATS = [SPEEDBOAT]

# The garage's order: the vehicle numbers.
VEHICLES = CARS + SPECIALS + BOATS


def _scale(value, worst, best):
    """0..100 for a value between `worst` and `best` (either may be the larger)."""
    share = (value - worst) / (best - worst)
    return max(5, min(100, round(share * 100)))


def ratings(car):
    """The rating bars: speed from top speed, engine from the start, nitro from
    the push at speed, brake from the stopping distance."""
    m = car.measured
    return {"speed": _scale(m.top_speed, 20, 45), "engine": _scale(m.to_20, 4.0, 1.5),
            "nitro": _scale(m.mid_15_to_25, 3.0, 0.8), "Break": _scale(m.brake_from_25, 50, 20)}


def car_prefab(vehicle):
    return f"{vehicle.folder}/{vehicle.key}"


def display_prefab(vehicle):
    return f"{vehicle.folder}/{vehicle.key}_display"
