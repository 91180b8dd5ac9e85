"""What several scenes use: toys and celebrations, the common effects, the game music."""
import math

EMOJI = {
    "toys": {
        "balloon": "balloon", "kite": "kite", "ball": "soccer-ball", "beach_ball": "volleyball",
        "teddy": "teddy-bear", "fireworks": "fireworks", "sparkler": "sparkler", "confetti": "confetti-ball",
        "party_popper": "party-popper", "sparkles": "sparkles", "bubbles": "bubbles", "gift": "wrapped-gift",
    },
}


TUXPAINT_SOUNDS = {
    "thunder": "naturalforces/lightningbolt.ogg", "fireworks": "seasonal/newyears/fireworks.ogg",
    "crunch": "food/fruit/apple_red.ogg", "rubber_duck": "household/rubberduck.ogg",
    "drum": "hobbies/music/percussion/drum_tomtom_floor.ogg",
    "cymbal": "hobbies/music/percussion/cymbal_crash.ogg",
}


OPENSFX_SOUNDS = {
    "splash": 2, "applause": 29, "bubbles": 46, "plop": 47, "lick": 49, "wind": 52, "shaker": 41, "ooh": 30,
}


def appear(s):
    b = s.buf(0.45)
    s.tone(b, 0, 0.45, lambda t: 400 + 1400 * t, 0.5, 0.02, 6, "sine", (14, 0.04))
    return b


def bell(s):
    b = s.buf(2.0)
    for ratio, amp in ((1, 0.5), (2.76, 0.25), (5.4, 0.12), (8.9, 0.05)):
        s.tone(b, 0, 2.0, 880 * ratio, amp, 0.002, 2.2 * ratio ** 0.5)
    return b


def boing(s):
    b = s.buf(0.8)
    s.tone(b, 0, 0.8, lambda t: 160 + 140 * math.exp(-4 * t) * math.sin(2 * math.pi * 11 * t) + 60 * t,
           0.7, 0.002, 3.5, "soft")
    return b


def buzz(s):
    b = s.buf(1.2)
    s.tone(b, 0, 1.2, lambda t: 210 + 15 * math.sin(2 * math.pi * 3 * t), 0.5, 0.05, None, "saw", (28, 0.02))
    for i in range(len(b)):
        t = i / s.rate
        b[i] *= (0.7 + 0.3 * math.sin(2 * math.pi * 31 * t)) * min(1, (1.2 - t) / 0.2)
    return b


def click(s):
    b = s.buf(0.05)
    s.noise(b, 0, 0.02, 0.9, lowpass=5000, env=lambda t: math.exp(-400 * t))
    s.tone(b, 0, 0.03, 1500, 0.4, 0.0005, 150)
    return b


def jump(s):
    b = s.buf(0.3)
    s.tone(b, 0, 0.3, lambda t: 260 + 2400 * t * t * 10, 0.6, 0.004, 5, "soft")
    return b


def shutter(s):
    b = s.buf(0.25)
    s.noise(b, 0, 0.04, 0.9, lowpass=6000, env=lambda t: math.exp(-120 * t))
    s.noise(b, 0.11, 0.05, 0.7, lowpass=4000, env=lambda t: math.exp(-90 * t))
    return b


def pop(s):
    b = s.buf(0.16)
    s.tone(b, 0, 0.12, lambda t: 900 * math.exp(-18 * t) + 180, 0.8, 0.001, 30)
    s.noise(b, 0, 0.03, 0.5, lowpass=3000, env=lambda t: math.exp(-150 * t))
    return b


def slide(s):
    b = s.buf(0.7)
    s.tone(b, 0, 0.7, lambda t: 1200 - 1200 * t, 0.5, 0.02, 2, "sine", (6, 0.02))
    return b


def sparkle(s):
    b = s.buf(1.4)
    for k, f in enumerate((1568, 2093, 2637, 3136, 4186)):
        s.tone(b, k * 0.09, 1.0, f, 0.3, 0.002, 5)
    return b


def splash(s):
    b = s.buf(0.9)
    s.noise(b, 0, 0.9, 1.0, lowpass=lambda t: 5000 * math.exp(-4 * t) + 300, highpass=100,
            env=lambda t: math.exp(-5 * t))
    for _ in range(12):
        st = s.rnd.uniform(0.05, 0.6)
        s.tone(b, st, 0.05, lambda t, f=s.rnd.uniform(900, 1800): f + 6000 * t, 0.15, 0.001, 60)
    return b


def squeak(s):
    b = s.buf(0.35)
    s.tone(b, 0, 0.35, lambda t: 1200 + 900 * math.sin(math.pi * t / 0.35), 0.5, 0.01, 3, "soft")
    return b


def squish(s):
    b = s.buf(0.5)
    s.tone(b, 0, 0.5, lambda t: 140 + 80 * math.sin(2 * math.pi * 7 * t) * math.exp(-5 * t), 0.7, 0.01, 5, "soft")
    s.noise(b, 0, 0.25, 0.2, lowpass=700, env=lambda t: math.exp(-10 * t))
    return b


def tada(s):
    b = s.buf(1.8)
    for k, f in enumerate((523.25, 659.25, 783.99)):
        s.tone(b, k * 0.12, 0.3, f, 0.35, 0.005, 4, "soft")
    for f in (523.25, 659.25, 783.99, 1046.5):
        s.tone(b, 0.4, 1.35, f, 0.25, 0.01, 2.2, "soft")
    return b


def whoosh(s):
    b = s.buf(0.6)
    s.noise(b, 0, 0.6, 0.9, lowpass=lambda t: 300 + 2600 * math.sin(math.pi * t / 0.6), highpass=150,
            env=lambda t: math.sin(math.pi * t / 0.6) ** 2)
    return b


SYNTH_SOUNDS = {
    "appear": (1000, appear),
    "bell": (1001, bell),
    "boing": (1002, boing),
    "buzz": (1004, buzz),
    "click": (1006, click),
    "jump": (1012, jump),
    "photo": (1014, shutter),
    "pop": (1015, pop),
    "slide": (1017, slide),
    "sparkle": (1020, sparkle),
    "splash_synth": (1021, splash),
    "squeak": (1022, squeak),
    "squish": (1023, squish),
    "tada": (1025, tada),
    "whoosh": (1027, whoosh),
}


MUSIC = {
    "game": {"tempo": 116, "bars": 16, "seed": 6,
             "chords": [("G3", "B3", "D4"), ("C4", "E4", "G4"), ("D4", "F#4", "A4"), ("G3", "B3", "D4")],
             "melody": [("G4", 0.5), ("A4", 0.5), ("B4", 1), ("D5", 1), ("B4", 1), ("C5", 0.5), ("B4", 0.5),
                        ("A4", 1), ("G4", 2), ("E4", 1), ("G4", 1), ("A4", 1), ("B4", 0.5), ("A4", 0.5),
                        ("G4", 1), ("D4", 1), ("G4", 2), ("-", 1), ("B4", 1), ("D5", 1), ("E5", 1), ("D5", 1),
                        ("B4", 1), ("A4", 2), ("G4", 2)]},
}
