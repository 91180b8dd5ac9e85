"""The jungle: its animals, the snake's eyes, the soap bubble and their sounds."""
import math

from ..synth import env_ad
from ..svg import svg_doc

EMOJI = {
    "jungle": {
        "elephant": "elephant", "crocodile": "crocodile", "giraffe": "giraffe", "snake": "snake",
        "zebra": "zebra", "lion": "lion", "monkey": "monkey", "monkey_face": "monkey-face", "tiger": "tiger",
        "tiger_face": "tiger-face", "hippo": "hippopotamus", "parrot": "parrot", "bear": "bear",
        "owl": "owl", "flamingo": "flamingo", "camel": "camel",
    },
}


def snake_eye(open_eye):
    if open_eye:
        inner = ('<ellipse cx="128" cy="128" rx="110" ry="110" fill="#FFFFFF" stroke="#1F5130" stroke-width="14"/>'
                 '<circle cx="146" cy="132" r="58" fill="#1B1B1B"/>'
                 '<circle cx="166" cy="108" r="20" fill="#FFFFFF"/>')
    else:
        inner = ('<ellipse cx="128" cy="128" rx="110" ry="110" fill="#3FA35B" stroke="#1F5130" stroke-width="14"/>'
                 '<path d="M40,132 Q128,196 216,132" fill="none" stroke="#1B1B1B" stroke-width="18" stroke-linecap="round"/>')
    return svg_doc(256, 256, inner)


def soap_bubble():
    return svg_doc(128, 128, '<circle cx="64" cy="64" r="56" fill="#BFE8FF" fill-opacity="0.45" stroke="#7CC8F2" stroke-width="6"/>'
                             '<ellipse cx="44" cy="42" rx="16" ry="10" fill="#FFFFFF" opacity="0.9" transform="rotate(-35 44 42)"/>')


DRAWN = {
    "jungle/snake_eye_open": (snake_eye(True), 128), "jungle/snake_eye_closed": (snake_eye(False), 128),
    "jungle/bubble": (soap_bubble(), 128),
}


TUXPAINT_SOUNDS = {
    "elephant": "animals/mammals/elephant.ogg", "zebra": "animals/mammals/equines/zebra.ogg",
    "lion": "animals/mammals/cats/lion.ogg", "tiger": "animals/mammals/cats/tiger.ogg",
    "bear": "animals/mammals/bears/bear.ogg", "owl": "animals/birds/owl.ogg",
    "hippo": "animals/mammals/hippopotamus.ogg", "monkey": "animals/mammals/apes/chimp.ogg",
}


OPENSFX_SOUNDS = {
    "parrot": 66, "tropical_bird": 72,
}


def chomp(s):
    b = s.buf(0.9)
    for st in (0.0, 0.45):
        s.tone(b, st, 0.18, lambda t: 120 - 200 * t, 0.7, 0.003, 14, "square")
        s.noise(b, st + 0.12, 0.04, 0.8, lowpass=3500, env=lambda t: math.exp(-100 * t))
    return b


def hiss(s):
    b = s.buf(1.3)
    s.noise(b, 0, 1.3, 0.8, lowpass=9000, highpass=3000, env=env_ad(0.15, 0.4, 1.3))
    return b


SYNTH_SOUNDS = {
    "crocodile": (1007, chomp),
    "snake": (1019, hiss),
}
