"""The five worlds the forty levels are set in. A world is a look (sky and fog, the sun
for its time of day, the ground and the road surface, the scenery along the road), its
music and the way its hazards are dressed; what each level asks of the player comes
from its own description (levels.py).

    City        levels 1-8    noon in town: crossings, parked cars, narrow streets
    Countryside levels 9-16   a summer morning: hills, jumps, farm tracks, bridges
    Harbour     levels 17-24  a bright afternoon on the quays: water, bridges, ramps, cranes
    Mountain    levels 25-32  cold clear air: hairpins, drops, rock falls, tunnels
    Night       levels 33-40  sunset, then night in the lit city: the hardest mixes
"""

from dataclasses import dataclass, field


@dataclass
class Sky:
    horizon: str
    zenith: str
    fog: str
    fog_start: float
    fog_end: float
    ambient_sky: str
    ambient_ground: str
    sun_color: str
    sun_intensity: float
    sun_rotation: list  # Euler degrees: pitch down from the horizon, heading
    shadow_strength: float = 0.65

    def render_settings(self):
        return {"skyHorizon": self.horizon, "skyZenith": self.zenith, "fogColor": self.fog,
                "fogStart": self.fog_start, "fogEnd": self.fog_end, "ambientSky": self.ambient_sky,
                "ambientGround": self.ambient_ground}

    def light(self):
        return {"color": self.sun_color, "intensity": self.sun_intensity, "shadowStrength": self.shadow_strength}


@dataclass
class World:
    key: str
    title: str
    levels: range
    sky: Sky
    music: str
    road_texture: str        # the asphalt strip: one of the lane-marking textures
    road_tint: str
    verge: dict              # material of the platform's top beside the road
    side: dict               # material of the platform's sides
    below: dict              # what lies under the road: a plane's material and its depth
    edges: str               # "walls" (town fronts), "fences", "rails", "open"
    hazard_paint: str        # barrier body colour
    cruise: float            # units/s the autopilot's route asks for on open road
    night: bool = False
    extra_sky: dict = field(default_factory=dict)


CITY = World(
    "city", "City", range(1, 9),
    Sky(horizon="#d9ecf6", zenith="#4d93dd", fog="#d2e3ee", fog_start=140, fog_end=620,
        ambient_sky="#9aaac4", ambient_ground="#6b6a66", sun_color="#fff6e6", sun_intensity=1.05,
        sun_rotation=[58, 35, 0]),
    music="musicCity", road_texture="laneMarkingsWhite", road_tint="#9ea3a8",
    verge={"color": "#c9c5bd", "texture": "speckle", "specular": 0.05},
    side={"color": "#8d8a84", "texture": "speckle", "specular": 0.02},
    below={"color": "#7b7e83", "depth": 0.6},
    edges="walls", hazard_paint="#d8342c", cruise=27)

COUNTRYSIDE = World(
    "countryside", "Countryside", range(9, 17),
    Sky(horizon="#f6e7c8", zenith="#6aa8dc", fog="#efe2c4", fog_start=160, fog_end=700,
        ambient_sky="#a9b7c7", ambient_ground="#6d7a48", sun_color="#ffe2b0", sun_intensity=1.1,
        sun_rotation=[28, 70, 0], shadow_strength=0.7),
    music="musicCountry", road_texture="laneEdges", road_tint="#b5ada0",
    verge={"color": "#9fd47a", "texture": "grass", "specular": 0},
    side={"color": "#8a6a48", "texture": "speckle", "specular": 0.02},
    below={"color": "#7fb35a", "texture": "grass", "depth": 9},
    edges="fences", hazard_paint="#c8462a", cruise=30)

HARBOUR = World(
    "harbour", "Harbour", range(17, 25),
    Sky(horizon="#fbe3c2", zenith="#3a7fc9", fog="#e9dccb", fog_start=150, fog_end=720,
        ambient_sky="#9db4cf", ambient_ground="#5a6a78", sun_color="#ffe6c2", sun_intensity=1.1,
        sun_rotation=[36, -60, 0]),
    music="musicHarbour", road_texture="laneMarkings", road_tint="#a7a9ab",
    verge={"color": "#b9b6ae", "texture": "speckle", "specular": 0.05},
    side={"color": "#6f6a62", "texture": "speckle", "specular": 0.05},
    below={"color": "#236fa8", "depth": 4, "water": True},
    edges="open", hazard_paint="#f0a21a", cruise=29)

MOUNTAIN = World(
    "mountain", "Mountain", range(25, 33),
    Sky(horizon="#e6f0f7", zenith="#2a5fa8", fog="#dfe9f1", fog_start=180, fog_end=900,
        ambient_sky="#aab9d1", ambient_ground="#6c6660", sun_color="#fffaf0", sun_intensity=1.15,
        sun_rotation=[42, 150, 0], shadow_strength=0.75),
    music="musicMountain", road_texture="laneMarkings", road_tint="#8f9296",
    verge={"color": "#8ea879", "texture": "grass", "specular": 0},
    side={"color": "#8a8580", "texture": "speckle", "specular": 0.04},
    below={"color": "#5f7f4c", "texture": "grass", "depth": 60},
    edges="rails", hazard_paint="#e25a1c", cruise=28)

NIGHT = World(
    "night", "Night", range(33, 41),
    Sky(horizon="#f08a4b", zenith="#2b2356", fog="#5b3c5e", fog_start=90, fog_end=520,
        ambient_sky="#55507a", ambient_ground="#2c2733", sun_color="#ffb27a", sun_intensity=0.7,
        sun_rotation=[8, -20, 0], shadow_strength=0.5),
    music="musicNight", road_texture="laneMarkingsWhite", road_tint="#6c6f78",
    verge={"color": "#4a4c55", "texture": "speckle", "specular": 0.1},
    side={"color": "#3a3b42", "texture": "speckle", "specular": 0.05},
    below={"color": "#24232b", "depth": 14},
    edges="walls", hazard_paint="#ff2e88", cruise=28, night=True)

# Night proper for the last levels of the Night world, after the sunset ones.
DEEP_NIGHT_SKY = Sky(horizon="#3a3160", zenith="#07081a", fog="#1c1a33", fog_start=80, fog_end=460,
                     ambient_sky="#3c4270", ambient_ground="#1d1b26", sun_color="#9fb6ff", sun_intensity=0.35,
                     sun_rotation=[50, 120, 0], shadow_strength=0.35)

WORLDS = [CITY, COUNTRYSIDE, HARBOUR, MOUNTAIN, NIGHT]


def world_of(number):
    for w in WORLDS:
        if number in w.levels:
            return w
    raise ValueError(f"no world holds level {number}")
