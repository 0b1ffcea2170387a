"""The catalogue's prefabs: each drivable car is an instance of the arcade car template
with its own body, mass, wheel stance and tuning; each display model is the same car's
look alone, tagged "ignoreSensor" so that the garage finds it to take it away."""

from . import looks
from .catalogue import CARS, display_prefab
from .objects import SceneFile, instance, obj

WHEEL_Y = -0.45  # the template's wheel height under the body's centre
WHEELS = {"Wheel_FL": (-1, 1), "Wheel_FR": (1, 1), "Wheel_RL": (-1, -1), "Wheel_RR": (1, -1)}


def drivable(car):
    f = SceneFile(car.key)
    overrides = {"body": {"components": {
        "RigidBody": {"mass": car.mass},
        "BoxCollider": {"size": car.body},
        "carController": car.controller}}}
    for wheel, (sx, sz) in WHEELS.items():
        overrides[wheel] = {"transform": {"position": [sx * car.wheel_x, WHEEL_Y, sz * car.wheel_z]}}
    width, height, length = car.body
    overrides["Bumper"] = {"transform": {"position": [0, 0, length / 2]},
                           "components": {"BoxCollider": {"size": [width, height, 0.8]}}}
    # The template's body mesh, reshaped to this car's body and painted its colour.
    look = looks.car_renderer(car)["fields"]
    overrides["Body_mesh"] = {"components": {"MeshRenderer": look}}
    f.add(instance("car", "arcade_car", name=car.title, overrides=overrides))
    return f


def display(car):
    f = SceneFile(display_prefab(car).split("/")[-1])
    f.add(obj("model", name=car.title, tag="ignoreSensor", components=[looks.car_renderer(car)]))
    for wheel, (sx, sz) in WHEELS.items():
        pivot = f.add(obj(f"{wheel}_pivot", parent="model", pos=[sx * car.wheel_x, WHEEL_Y, sz * car.wheel_z]))
        f.extend(looks.tyre(f"{wheel}_tyre", parent=pivot))
    return f


def all_files():
    """(prefab name, SceneFile) for every car of the catalogue."""
    out = []
    for car in CARS:
        out.append((f"cars/{car.key}", drivable(car)))
        out.append((display_prefab(car), display(car)))
    return out
