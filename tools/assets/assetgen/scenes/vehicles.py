"""The road: vehicles and their sounds."""
from ..synth import env_ad

EMOJI = {
    "vehicles": {
        "tractor": "tractor", "car": "automobile", "truck": "delivery-truck", "bus": "bus",
        "plane": "airplane", "helicopter": "helicopter", "train": "locomotive", "boat": "sailboat",
        "fire_truck": "fire-engine", "police_car": "police-car", "ambulance": "ambulance",
        "motorbike": "motorcycle", "bicycle": "bicycle", "rocket": "rocket", "taxi": "taxi",
    },
}


TUXPAINT_SOUNDS = {
    "siren": "vehicles/emergency/firetruck.ogg",
}


OPENSFX_SOUNDS = {
    "horn": 35, "truck": 25, "bus": 27, "plane": 8, "jet": 61, "helicopter": 24, "train": 10,
    "steam_train": 4, "ship": 6, "beep": 21, "tractor": 28, "comedy_bus": 62,
}


def engine(s):
    b = s.buf(1.6)
    s.tone(b, 0, 1.6, lambda t: 40 + 35 * min(1, t / 0.8), 0.6, 0.05, None, "saw")
    s.noise(b, 0, 1.6, 0.2, lowpass=600, env=env_ad(0.1, 0.3, 1.6))
    return b


def honk(s):
    b = s.buf(0.75)
    for st in (0.0, 0.4):
        s.tone(b, st, 0.28, 370, 0.4, 0.01, 1, "square")
        s.tone(b, st, 0.28, 466, 0.3, 0.01, 1, "square")
    return b


SYNTH_SOUNDS = {
    "engine_start": (1009, engine),
    "honk": (1010, honk),
}
