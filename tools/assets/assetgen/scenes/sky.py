"""The sky: sun, moon, stars, weather, the sky gradients and rain and thunder."""
import math

from ..synth import env_ad
from ..svg import svg_doc

EMOJI = {
    "sky": {
        "sun": "sun", "sun_face": "sun-with-face", "moon": "crescent-moon", "moon_face": "full-moon-face",
        "star": "star", "star_glowing": "glowing-star", "cloud": "cloud", "cloud_rain": "cloud-with-rain",
        "cloud_lightning": "cloud-with-lightning", "rainbow": "rainbow", "droplet": "droplet",
        "snowflake": "snowflake",
    },
}


def sky_gradient(top, bottom):
    defs = (f'<linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="1" stop-color="{bottom}"/></linearGradient>')
    return svg_doc(64, 512, '<rect width="64" height="512" fill="url(#g)"/>', defs)


# Stretched across a whole scene, so kept lossless.
DRAWN_SMOOTH = {
    "sky/sky_day": (sky_gradient("#5BB8F5", "#CDEBFF"), 64),
    "sky/sky_night": (sky_gradient("#0B1440", "#3A4A8C"), 64),
    "sky/sky_sunset": (sky_gradient("#F58B5B", "#FFE1A8"), 64),
}


def rain(s):
    b = s.buf(8.0)
    s.noise(b, 0, 8.0, 0.25, lowpass=2500, highpass=300, env=env_ad(0.8, 0.8, 8.0))
    for _ in range(140):
        st = s.rnd.uniform(0.2, 7.6)
        s.tone(b, st, 0.04, s.rnd.uniform(1800, 3800), 0.12, 0.001, 90)
    return b


def thunder(s):
    b = s.buf(4.0)
    s.noise(b, 0, 0.2, 1.0, lowpass=3000, env=lambda t: math.exp(-20 * t))
    s.noise(b, 0.05, 3.9, 1.6, lowpass=lambda t: 400 * math.exp(-0.6 * t) + 60,
            env=lambda t: (1 - math.exp(-8 * t)) * math.exp(-0.9 * t) * (1 + 0.4 * math.sin(7 * t)))
    return b


SYNTH_SOUNDS = {
    "rain": (1016, rain),
    "thunder_synth": (1026, thunder),
}
