"""The forty levels, one short description each. A level is its road, piece by piece,
with the set pieces on each piece placed by their distance from that piece's start
(`at`, `first`, `last`) and their offset across the road (`x`, units right of the
centre; the asphalt runs from -5 to 5). See levels.py for the road pieces and kit.py
for the set pieces.

Each world teaches its own challenge one thing at a time and then mixes them; the
Night world mixes everything."""

from .kit import Barrier, Boulder, Canal, Cones, Coins, Crossing, Parked, Pendulum, Ramp, Slider, Tractor, Tunnel
from .levels import Bridge, Gap, Hill, L, Level, R, S, Water
from .worlds import DEEP_NIGHT_SKY

LEVELS = {}

# ---- City: noon in town ---------------------------------------------------------------

LEVELS[1] = Level(
    "First drive",  # the pedal alone: a straight main street lined with coins
    road=[S(470, Coins(30, 440, every=34))])

LEVELS[2] = Level(
    "Round the block",  # the first bends, one each way
    road=[S(150, Coins(20, 130, every=24)),
          R(90, 55, Coins(10, 80, every=24)),
          S(140, Coins(20, 120, every=24), Cones(70, 3.5, count=2)),
          L(90, 55, Coins(10, 80, every=24)),
          S(170, Coins(20, 150, every=27))])

LEVELS[3] = Level(
    "Traffic lights",  # the first crossings: wait for the green, mind the cross traffic
    road=[S(120, Coins(20, 110, every=24)),
          S(230, Crossing(50, "one_way"), Crossing(170, "standard"), Coins(75, 145, every=17),
            Coins(195, 225, every=15)),
          R(60, 60),
          S(170, Crossing(90, "t_junction"), Coins(20, 60, every=20), Coins(115, 160, every=15)),
          L(60, 60),
          S(130, Coins(20, 110, every=27))])

LEVELS[4] = Level(
    "Roadworks",  # steering round things in the road, then a street of parked cars
    road=[S(110, Coins(20, 100, every=27)),
          S(220, Barrier(30, -3), Barrier(85, 3), Barrier(140, -3), Cones(180, 3.5, count=3),
            Coins(20, 200, every=17), Coins(82, 90, every=7, x=-4.2)),
          R(90, 50),
          S(240, Parked(10, 110, 1), Parked(130, 230, -1), Coins(10, 230, every=20)),
          L(45, 70),
          S(160, Slider(80, period=4.2), Coins(20, 50, every=17), Coins(110, 150, every=17))])

LEVELS[5] = Level(
    "Demolition",  # a wrecking ball swinging over the street, and a crossing after it
    road=[S(120, Coins(20, 110, every=24)),
          L(70, 55),
          S(210, Pendulum(90, period=3.6), Barrier(165, 3), Coins(20, 70, every=17), Coins(110, 200, every=17)),
          R(110, 50),
          S(200, Crossing(60, "together"), Parked(100, 150, 1), Coins(85, 190, every=20)),
          L(40, 80),
          S(150, Coins(20, 130, every=27))])

LEVELS[6] = Level(
    "Building site",  # the first jump, over a trench in the road
    road=[S(140, Coins(20, 130, every=24)),
          S(90),
          Gap(9),
          S(170, Coins(6, 50, every=14), Cones(90, -3.5, count=3), Coins(70, 160, every=20)),
          R(90, 55),
          S(220, Slider(60, period=3.6), Pendulum(150, period=3.4), Coins(20, 40, every=14), Coins(90, 120, every=14)),
          L(60, 60),
          S(150, Crossing(60, "one_way"), Coins(85, 140, every=20))])

LEVELS[7] = Level(
    "Downtown",  # everything the city has taught, in turn
    road=[S(100, Coins(20, 90, every=24)),
          R(90, 45),
          S(170, Parked(15, 70, 1), Parked(90, 160, -1), Slider(120, period=4.0), Coins(15, 160, every=17)),
          L(90, 45),
          S(200, Crossing(40, "standard"), Pendulum(110, period=3.2), Barrier(160, -3), Coins(65, 95, every=15),
            Coins(130, 190, every=17)),
          R(60, 60),
          S(120),
          Gap(9),
          S(150, Coins(6, 60, every=14), Slider(100, period=3.4, phase=0.25)),
          L(90, 50),
          S(170, Slider(50, period=3.2), Slider(110, period=3.6, phase=0.5), Coins(20, 160, every=20)),
          R(45, 70),
          S(130, Coins(20, 110, every=27))])

LEVELS[8] = Level(
    "Rush hour",  # the city's hardest: narrow, moving, jumping, and traffic at every turn
    road=[S(120, Coins(20, 110, every=24)),
          L(60, 55),
          S(220, Parked(15, 80, 1), Slider(110, period=3.4), Pendulum(175, period=3.0), Coins(15, 210, every=17)),
          R(120, 45),
          S(110),
          Gap(11),
          S(160, Coins(6, 60, every=14), Barrier(90, 3), Barrier(130, -3), Coins(80, 150, every=17)),
          L(100, 50),
          S(230, Crossing(40, "together"), Slider(100, period=3.0), Slider(160, period=3.2, phase=0.5),
            Parked(190, 220, -1), Coins(65, 220, every=17)),
          R(60, 60),
          S(220, Crossing(40, "standard"), Pendulum(100, period=2.8), Parked(140, 200, 1), Coins(65, 210, every=17)),
          L(45, 70),
          S(130, Coins(20, 110, every=27))])

# ---- Countryside: a summer morning -------------------------------------------------------

LEVELS[9] = Level(
    "Country lane",  # hills to ride and a tractor to let past
    road=[S(150, Coins(20, 140, every=24)),
          Hill(120, 8, Coins(10, 110, every=20)),
          S(100, Coins(20, 90, every=24)),
          R(60, 80),
          Hill(140, -8, Coins(10, 130, every=20)),
          S(170, Tractor(90, period=8.0), Coins(20, 60, every=17), Coins(120, 160, every=17)),
          L(45, 90),
          S(160, Coins(20, 140, every=27))])

LEVELS[10] = Level(
    "Over the hills",  # crests, the first country jump and a bridge over the river
    road=[S(120, Coins(20, 110, every=24)),
          Hill(100, 10, Coins(10, 90, every=20)),
          Hill(100, -10, Coins(10, 90, every=20)),
          S(160, Ramp(70), Coins(20, 60, every=17), Coins(78, 106, every=7, up=2.5), Coins(120, 150, every=17)),
          R(70, 70),
          S(70),
          Bridge(80, Coins(10, 70, every=17)),
          S(100, Coins(20, 90, every=24)),
          L(70, 70),
          Hill(120, 6),
          S(150, Tractor(70, period=7.5), Coins(100, 140, every=17))])

LEVELS[11] = Level(
    "Farm tracks",  # tractors crossing, two at a time
    road=[S(150, Tractor(90, period=7.0), Coins(20, 60, every=17), Coins(110, 140, every=17)),
          R(80, 70),
          S(190, Tractor(60, period=6.5), Tractor(140, period=8.0, phase=0.5), Coins(15, 40, every=14),
            Coins(80, 120, every=14), Coins(160, 185, every=14)),
          L(80, 70),
          Hill(150, 12, Coins(10, 140, every=20)),
          S(190, Crossing(40, "t_junction"), Cones(90, -3.5, count=3), Barrier(130, 3), Coins(65, 180, every=20)),
          R(45, 90),
          S(170, Tractor(90, period=7.0, phase=0.3), Coins(20, 60, every=17), Coins(120, 160, every=17))])

LEVELS[12] = Level(
    "Jumping fields",  # gaps in the lane to jump, one after another
    road=[S(140, Coins(20, 130, every=24)),
          S(100),
          Gap(10),
          S(130, Coins(6, 120, every=17)),
          R(60, 80),
          S(170, Ramp(60), Coins(20, 55, every=17), Coins(67, 95, every=7, up=2.5), Coins(110, 160, every=17)),
          Hill(100, -6),
          S(100),
          Gap(12),
          S(160, Coins(6, 150, every=20)),
          L(70, 70),
          S(160, Tractor(80, period=7.0), Coins(20, 50, every=17), Coins(110, 150, every=17))])

LEVELS[13] = Level(
    "River bridges",  # narrow decks over the water, with bends between them
    road=[S(130, Coins(20, 120, every=24)),
          Bridge(80, Coins(10, 70, every=17)),
          S(100, Coins(20, 90, every=20)),
          L(80, 70),
          S(90),
          Bridge(100, Coins(10, 90, every=17)),
          S(120, Tractor(70, period=7.5), Coins(20, 50, every=17)),
          R(90, 65),
          S(80),
          Bridge(70, Coins(10, 60, every=17)),
          S(150, Coins(20, 140, every=24))])

LEVELS[14] = Level(
    "Harvest",  # hay in the road, tractors at work and a jump over the ditch
    road=[S(120, Coins(20, 110, every=24)),
          Hill(140, 10, Cones(40, -3.5, count=2), Cones(90, 3.5, count=2), Coins(10, 130, every=17)),
          S(230, Crossing(40, "t_junction"), Barrier(100, -3), Barrier(160, 3), Tractor(205, period=7.0),
            Coins(65, 180, every=17)),
          R(70, 70),
          Hill(160, -10, Coins(10, 150, every=20)),
          S(100),
          Gap(10),
          S(160, Coins(6, 150, every=20)),
          L(80, 70),
          S(180, Tractor(60, period=6.5), Tractor(130, period=7.5, phase=0.5), Coins(20, 40, every=14),
            Coins(85, 105, every=14), Coins(150, 175, every=14))])

LEVELS[15] = Level(
    "The long valley",  # a long run down the valley: everything so far, at speed
    road=[S(160, Coins(20, 150, every=24)),
          Hill(150, 12, Coins(10, 140, every=20)),
          L(60, 80),
          S(150, Tractor(80, period=7.0), Coins(20, 50, every=17), Coins(110, 145, every=17)),
          Bridge(90, Coins(10, 80, every=17)),
          S(130, Ramp(60), Coins(20, 55, every=17), Coins(67, 95, every=7, up=2.5)),
          R(80, 70),
          Hill(160, -14, Coins(10, 150, every=20)),
          S(110),
          Gap(11),
          S(150, Barrier(60, 3), Barrier(110, -3), Coins(6, 140, every=17)),
          L(70, 70),
          S(170, Tractor(60, period=6.5), Tractor(130, period=7.0, phase=0.5), Coins(20, 160, every=24)),
          R(45, 90),
          S(160, Coins(20, 140, every=27))])

LEVELS[16] = Level(
    "County fair",  # the countryside's hardest: hills, jumps, bridges and tractors together
    road=[S(130, Coins(20, 120, every=24)),
          Hill(130, 12),
          S(100),
          Gap(12),
          S(150, Tractor(100, period=6.5), Coins(6, 60, every=14), Coins(120, 145, every=14)),
          R(90, 60),
          Bridge(90, Coins(10, 80, every=17)),
          S(210, Crossing(40, "t_junction"), Cones(100, 3.5, count=3), Barrier(150, -3),
            Tractor(190, period=6.0, phase=0.4), Coins(65, 170, every=17)),
          L(80, 65),
          Hill(150, -12, Coins(10, 140, every=20)),
          S(110),
          Gap(12),
          S(150, Ramp(80), Coins(6, 70, every=17), Coins(92, 118, every=7, up=2.5)),
          R(60, 80),
          S(180, Tractor(50, period=6.0), Tractor(110, period=6.5, phase=0.5), Tractor(160, period=7.0, phase=0.2),
            Coins(20, 180, every=20))])

# ---- Harbour: an afternoon on the quays (open edges: the water is a long way down) ----------

LEVELS[17] = Level(
    "Quayside",  # the quay has no railings: keep to the middle
    road=[S(160, Coins(20, 150, every=24)),
          R(60, 70, Coins(10, 60, every=20)),
          S(180, Cones(50, -3.5, count=2), Cones(110, 3.5, count=2), Coins(20, 170, every=17)),
          L(90, 60, Coins(10, 85, every=20)),
          S(170, Coins(20, 150, every=27))])

LEVELS[18] = Level(
    "Container yard",  # a causeway over the first basin, then forklifts crossing between the stacks
    road=[S(120, Coins(20, 70, every=24)),
          Water(50),
          S(100, Coins(40, 90, every=24)),
          S(230, Slider(60, period=4.0, look="forklift"), Barrier(130, -3), Slider(190, period=3.6, look="forklift"),
            Coins(20, 45, every=14), Coins(85, 170, every=17)),
          R(90, 55),
          S(200, Barrier(50, 3), Barrier(110, -3), Cones(160, 3.5), Coins(20, 190, every=17)),
          L(60, 70),
          S(160, Slider(80, period=3.8, phase=0.5, look="forklift"), Coins(20, 60, every=17),
            Coins(110, 150, every=17))])

LEVELS[19] = Level(
    "Swinging cargo",  # containers swinging from the cranes over the road
    road=[S(130, Coins(20, 120, every=24)),
          S(200, Pendulum(60, period=3.6, look="container"), Pendulum(150, period=3.2, phase=0.5, look="container"),
            Coins(20, 40, every=14), Coins(90, 125, every=14), Coins(175, 195, every=14)),
          L(80, 60),
          S(170, Barrier(60, 3), Slider(120, period=3.6, look="forklift"), Coins(20, 100, every=17)),
          R(80, 60),
          S(180, Pendulum(90, period=3.0, look="container"), Coins(20, 60, every=17), Coins(120, 170, every=17))])

LEVELS[20] = Level(
    "The basin",  # cars bridge and jump their way along the quay; a boat has the basin beside it
    road=[S(150, Canal(30, 780, side=1, ferries=(110, 250, 390, 540)), Coins(20, 140, every=24),
            Coins(60, 740, every=34, x=14.5, up=-0.9)),
          Bridge(80, Coins(10, 70, every=17)),
          S(110),
          Gap(10),
          S(140, Slider(100, period=3.6, look="forklift"), Coins(6, 60, every=17)),
          Bridge(70, Coins(10, 60, every=17)),
          S(170, Coins(20, 150, every=20))])

LEVELS[21] = Level(
    "Dock maze",  # over a basin, then corner after corner round the warehouses
    road=[S(110, Coins(20, 60, every=24)),
          Water(50),
          S(90, Coins(40, 80, every=24)),
          R(90, 45),
          S(110, Slider(60, period=3.4, look="forklift"), Coins(15, 35, every=14), Coins(85, 105, every=14)),
          L(90, 45),
          S(100, Cones(50, -3.5, count=2), Coins(20, 90, every=17)),
          L(90, 45),
          S(90, Coins(20, 80, every=17)),
          R(90, 45),
          S(120, Barrier(50, 3), Slider(95, period=3.2, look="forklift"), Coins(20, 60, every=17)),
          R(90, 45),
          S(100, Coins(20, 90, every=17)),
          L(90, 45),
          S(150, Coins(20, 140, every=24))])

LEVELS[22] = Level(
    "Crane alley",  # cargo swinging and forklifts crossing, one after another
    road=[S(120, Coins(20, 110, every=24)),
          S(240, Pendulum(50, period=3.2, look="container"), Slider(110, period=3.4, look="forklift"),
            Pendulum(170, period=2.9, phase=0.5, look="container"), Slider(220, period=3.0, phase=0.25,
                                                                          look="forklift"),
            Coins(15, 30, every=14), Coins(75, 90, every=14), Coins(135, 150, every=14), Coins(190, 205, every=14)),
          L(70, 60),
          S(180, Barrier(50, -3), Barrier(100, 3), Pendulum(150, period=3.0, look="container"),
            Coins(20, 120, every=17)),
          R(90, 55),
          S(160, Slider(70, period=3.2, look="forklift"), Coins(20, 50, every=17), Coins(100, 150, every=17))])

LEVELS[23] = Level(
    "Channel crossing",  # two long jumps over the shipping channels; a boat runs the basin past the ferries
    road=[S(160, Canal(30, 880, side=-1, ferries=(110, 250, 390, 530, 680)), Coins(20, 150, every=24),
            Coins(60, 840, every=34, x=-14.5, up=-0.9)),
          S(100),
          Gap(12),
          S(160, Pendulum(110, period=3.2, look="container"), Coins(6, 60, every=14)),
          Bridge(90, Coins(10, 80, every=17)),
          S(120),
          Gap(13),
          S(200, Slider(100, period=3.4, look="forklift"), Coins(6, 60, every=14), Coins(130, 190, every=17))])

LEVELS[24] = Level(
    "Harbour master",  # the harbour's hardest: cargo, forklifts, jumps, a basin, no railings
    road=[S(130, Coins(20, 80, every=24)),
          Water(50),
          S(100, Coins(40, 90, every=24)),
          S(200, Pendulum(60, period=3.0, look="container"), Slider(130, period=3.2, look="forklift"),
            Cones(175, -3.5, count=2), Coins(15, 40, every=14), Coins(85, 110, every=14)),
          R(80, 55),
          S(110),
          Gap(12),
          S(140, Barrier(60, 3), Barrier(100, -3), Coins(6, 130, every=17)),
          L(90, 50),
          Bridge(100, Coins(10, 90, every=17)),
          S(200, Slider(50, period=3.0, look="forklift"), Pendulum(120, period=2.8, phase=0.5, look="container"),
            Slider(175, period=3.2, phase=0.3, look="forklift"), Coins(15, 35, every=14), Coins(80, 100, every=14)),
          R(60, 70),
          S(120),
          Gap(13),
          S(160, Coins(6, 150, every=20))])

# ---- Mountain: cold clear air, rock on one side and a drop on the other ----------------------

LEVELS[25] = Level(
    "Mountain road",  # the climb begins; a tunnel through the shoulder
    road=[S(130, Coins(20, 120, every=24)),
          Hill(160, 14, Coins(10, 150, every=20)),
          R(70, 60),
          S(180, Tunnel(40, 130), Coins(20, 170, every=20)),
          L(80, 55),
          Hill(160, 10, Coins(10, 150, every=20)),
          S(150, Coins(20, 140, every=27))])

LEVELS[26] = Level(
    "Hairpins",  # switchbacks up the face
    road=[S(130, Coins(20, 120, every=24)),
          Hill(120, 10),
          R(170, 30, Coins(10, 80, every=17)),
          Hill(140, 10, Coins(10, 130, every=20)),
          L(170, 30, Coins(10, 80, every=17)),
          Hill(140, 10, Coins(10, 130, every=20)),
          R(90, 40),
          S(150, Coins(20, 140, every=24))], uphill=1)

LEVELS[27] = Level(
    "Rock fall",  # boulders rolling across the road
    road=[S(130, Coins(20, 120, every=24)),
          S(200, Boulder(60, period=4.2), Boulder(150, period=3.8, phase=0.5), Coins(20, 40, every=14),
            Coins(95, 125, every=14), Coins(175, 195, every=14)),
          L(70, 60),
          Hill(160, 12, Coins(10, 150, every=20)),
          S(170, Boulder(90, period=3.6), Coins(20, 60, every=17), Coins(120, 160, every=17)),
          R(80, 55),
          S(160, Coins(20, 150, every=24))])

LEVELS[28] = Level(
    "Tunnel run",  # logs swinging at the tunnel mouths
    road=[S(130, Coins(20, 120, every=24)),
          S(200, Pendulum(30, period=3.4, look="log"), Tunnel(60, 180), Coins(70, 170, every=17)),
          R(80, 55),
          S(150, Boulder(80, period=4.0), Coins(20, 50, every=17), Coins(110, 140, every=17)),
          L(80, 55),
          S(220, Tunnel(20, 120), Pendulum(160, period=3.0, look="log"), Coins(30, 110, every=17),
            Coins(185, 210, every=14)),
          Hill(150, 12, Coins(10, 140, every=24))])

LEVELS[29] = Level(
    "The climb",  # up the long ridge: steep, bending and narrow
    road=[S(120, Coins(20, 110, every=24)),
          Hill(160, 16, Coins(10, 150, every=20)),
          L(150, 32, Coins(10, 75, every=17)),
          Hill(160, 16, Boulder(80, period=4.2), Coins(10, 50, every=17), Coins(110, 150, every=17)),
          R(150, 32, Coins(10, 75, every=17)),
          Hill(160, 14, Pendulum(80, period=3.2, look="log"), Coins(10, 50, every=17), Coins(110, 150, every=17)),
          L(90, 45),
          S(160, Coins(20, 150, every=24))], uphill=-1)

LEVELS[30] = Level(
    "The descent",  # down the far side with the rocks coming after you
    road=[S(120, Coins(20, 110, every=24)),
          Hill(180, -18, Boulder(90, period=4.0), Coins(10, 60, every=17), Coins(120, 170, every=17)),
          R(120, 40, Coins(10, 75, every=17)),
          Hill(180, -16, Boulder(60, period=3.6), Boulder(130, period=4.2, phase=0.5), Coins(10, 40, every=17),
            Coins(85, 110, every=14)),
          L(120, 40, Coins(10, 75, every=17)),
          S(110),
          Gap(11),
          S(170, Slider(90, period=3.4), Coins(6, 60, every=17), Coins(120, 160, every=17))], uphill=1)

LEVELS[31] = Level(
    "Cliff edge",  # the drop on the right, jumps over the ravines
    road=[S(130, Coins(20, 120, every=24)),
          S(100),
          Gap(12),
          S(160, Boulder(100, period=3.8), Coins(6, 60, every=14), Coins(125, 150, every=14)),
          L(80, 55),
          Hill(150, 12, Coins(10, 140, every=20)),
          S(150, Tunnel(30, 110), Pendulum(130, period=3.0, look="log"), Coins(40, 100, every=17)),
          R(80, 55),
          S(110),
          Gap(12),
          S(170, Slider(100, period=3.2), Coins(6, 60, every=14), Coins(130, 160, every=17))], uphill=-1)

LEVELS[32] = Level(
    "Summit",  # the mountains' hardest: switchbacks, rock falls, logs and a last jump
    road=[S(120, Coins(20, 110, every=24)),
          Hill(150, 14, Boulder(80, period=3.8), Coins(10, 50, every=17), Coins(110, 140, every=17)),
          R(160, 32, Coins(10, 80, every=17)),
          Hill(160, 14, Pendulum(60, period=3.0, look="log"), Boulder(120, period=3.4, phase=0.5),
            Coins(10, 40, every=17), Coins(85, 100, every=14)),
          L(160, 32, Coins(10, 80, every=17)),
          S(200, Tunnel(20, 120), Slider(160, period=3.0), Coins(30, 110, every=17)),
          R(90, 45),
          S(110),
          Gap(12),
          S(170, Boulder(100, period=3.6), Coins(6, 60, every=14), Coins(125, 160, every=17))], uphill=1)

# ---- Night: sunset, then night in the lit city (the hardest mixes) ---------------------------

LEVELS[33] = Level(
    "Sunset boulevard",  # the lit city at dusk: lights, parked cars and barriers on rails
    road=[S(150, Crossing(60, "standard"), Coins(85, 140, every=24)),
          S(220, Parked(15, 90, 1), Slider(130, period=3.4), Parked(160, 210, -1), Coins(15, 210, every=17)),
          L(90, 50),
          S(200, Pendulum(70, period=3.0), Barrier(140, 3), Coins(20, 50, every=17), Coins(100, 190, every=17)),
          R(90, 50),
          S(110),
          Gap(10),
          S(170, Slider(100, period=3.2, phase=0.5), Coins(6, 60, every=14), Coins(130, 160, every=17))])

LEVELS[34] = Level(
    "Neon strip",  # between the signs: swinging, sliding and jumping
    road=[S(150, Crossing(60, "together"), Coins(85, 140, every=24)),
          S(200, Slider(40, period=3.0), Pendulum(110, period=2.9), Slider(170, period=3.2, phase=0.5),
            Coins(60, 95, every=14), Coins(130, 155, every=14)),
          R(100, 45),
          S(110),
          Gap(11),
          S(150, Parked(60, 140, -1), Coins(6, 140, every=17)),
          L(100, 45),
          S(210, Pendulum(60, period=2.8), Pendulum(140, period=3.2, phase=0.5), Coins(15, 40, every=14),
            Coins(90, 115, every=14), Coins(170, 200, every=14))])

LEVELS[35] = Level(
    "Overpass",  # the ring road: long bends, two jumps and a slip road joining
    road=[S(150, Crossing(60, "t_junction"), Coins(85, 140, every=24)),
          R(120, 60, Coins(10, 120, every=20)),
          S(120),
          Gap(12),
          S(170, Slider(100, period=3.0), Barrier(140, -3), Coins(6, 60, every=14)),
          L(120, 60, Coins(10, 120, every=20)),
          S(160, Parked(20, 100, 1), Pendulum(140, period=3.0), Coins(20, 110, every=17)),
          R(60, 70),
          S(110),
          Gap(12),
          S(160, Coins(6, 150, every=20))])

LEVELS[36] = Level(
    "Last light",  # the sun sets on the busiest streets
    road=[S(150, Crossing(60, "one_way"), Coins(85, 140, every=24)),
          L(70, 50),
          S(230, Parked(15, 80, -1), Slider(110, period=3.0), Slider(160, period=3.2, phase=0.5),
            Pendulum(205, period=2.9), Coins(15, 90, every=17)),
          R(110, 45),
          S(110),
          Gap(11),
          S(160, Barrier(60, 3), Barrier(100, -3), Cones(130, 3.5, count=2), Coins(6, 150, every=17)),
          L(80, 50),
          S(200, Pendulum(50, period=2.8), Slider(120, period=3.0), Parked(150, 190, 1), Coins(20, 30, every=14),
            Coins(75, 100, every=14)),
          R(45, 70),
          S(140, Coins(20, 130, every=27))])

LEVELS[37] = Level(
    "Midnight run",  # night falls: the streets are lit by their lamps alone; cross traffic wrecks
    road=[S(150, Crossing(60, "standard", hazards=True), Coins(85, 140, every=24)),
          S(210, Slider(50, period=3.0), Parked(80, 150, 1), Pendulum(180, period=2.8),
            Coins(15, 40, every=14), Coins(90, 150, every=17)),
          R(90, 45),
          S(110),
          Gap(12),
          S(170, Slider(100, period=2.9, phase=0.5), Barrier(140, -3), Coins(6, 60, every=14), Coins(115, 160, every=17)),
          L(120, 45),
          S(220, Pendulum(50, period=2.7), Pendulum(110, period=3.0, phase=0.5), Slider(170, period=2.8),
            Coins(15, 30, every=14), Coins(75, 95, every=14), Coins(135, 150, every=14)),
          R(60, 60),
          S(150, Coins(20, 140, every=24))], sky=DEEP_NIGHT_SKY)

LEVELS[38] = Level(
    "Night market",  # stalls, parked vans and wrecking balls in the old town
    road=[S(150, Crossing(60, "together", hazards=True), Coins(85, 140, every=24)),
          L(90, 45),
          S(220, Parked(15, 100, 1), Parked(120, 210, -1), Slider(110, period=3.0), Coins(15, 210, every=17)),
          R(90, 45),
          S(200, Pendulum(50, period=2.8), Barrier(100, 3), Pendulum(150, period=2.9, phase=0.5),
            Coins(15, 30, every=14), Coins(120, 130, every=8), Coins(180, 195, every=14)),
          L(60, 60),
          S(120),
          Gap(12),
          S(160, Slider(100, period=2.8), Coins(6, 60, every=14), Coins(120, 150, every=14)),
          R(90, 45),
          S(150, Coins(20, 140, every=24))], sky=DEEP_NIGHT_SKY)

LEVELS[39] = Level(
    "Blackout",  # the longest night: every trick of every world
    road=[S(150, Crossing(60, "standard", hazards=True), Coins(85, 140, every=24)),
          S(220, Slider(40, period=2.9), Pendulum(100, period=2.8), Boulder(160, period=3.4), Parked(190, 215, 1),
            Coins(60, 80, every=14), Coins(120, 140, every=14)),
          R(100, 45),
          S(110),
          Gap(12),
          S(150, Barrier(60, -3), Barrier(100, 3), Coins(6, 140, every=17)),
          L(100, 45),
          S(230, Pendulum(40, period=2.7), Slider(100, period=2.8, phase=0.5), Pendulum(160, period=3.0, phase=0.25),
            Slider(210, period=2.9), Coins(10, 25, every=14), Coins(65, 80, every=14), Coins(125, 140, every=14)),
          R(70, 55),
          S(120),
          Gap(12),
          S(160, Parked(40, 120, -1), Coins(6, 150, every=20))], sky=DEEP_NIGHT_SKY)

LEVELS[40] = Level(
    "Grand finale",  # the last level: the whole game in one drive
    road=[S(150, Crossing(60, "together", hazards=True), Coins(85, 140, every=24)),
          S(230, Parked(15, 80, 1), Slider(110, period=2.8), Pendulum(160, period=2.8), Slider(210, period=3.0,
                                                                                              phase=0.5),
            Coins(15, 90, every=17)),
          L(110, 45),
          S(110),
          Gap(12),
          S(170, Boulder(100, period=3.4), Barrier(140, 3), Coins(6, 60, every=14), Coins(115, 160, every=17)),
          R(110, 45),
          S(230, Pendulum(40, period=2.7), Pendulum(100, period=2.9, phase=0.5), Slider(160, period=2.8),
            Parked(190, 220, -1), Coins(10, 25, every=14), Coins(125, 140, every=14)),
          L(70, 55),
          S(120),
          Gap(13),
          S(200, Slider(100, period=2.8, phase=0.25), Pendulum(150, period=2.8), Coins(6, 60, every=14),
            Coins(115, 135, every=14), Coins(170, 190, every=14))], sky=DEEP_NIGHT_SKY)
