"""The painting game: flat emoji turned into white colouring pages, the paint, bucket and paper,
and the brush."""
import math

from ..svg import svg_doc

# name -> flat emoji icon, its fills whitened and outlined
COLOURING_PAGES = {
    "cow": "cow", "pig": "pig", "sheep": "ewe", "horse": "horse", "duck": "duck", "cat": "cat", "dog": "dog",
    "rabbit": "rabbit", "elephant": "elephant", "giraffe": "giraffe", "lion": "lion", "snail": "snail",
    "butterfly": "butterfly", "tractor": "tractor", "car": "automobile", "house": "house", "sun": "sun",
    "flower": "tulip", "apple": "red-apple", "rocket": "rocket", "fish": "fish", "turtle": "turtle",
    "chick": "baby-chick", "frog": "frog",
}


def paint_dot():
    # A soft round dab, white so the canvas tints it with the brush colour.
    defs = ('<radialGradient id="d"><stop offset="0.6" stop-color="#FFFFFF" stop-opacity="1"/>'
            '<stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></radialGradient>')
    return svg_doc(64, 64, '<circle cx="32" cy="32" r="32" fill="url(#d)"/>', defs)


def paint_bucket():
    return svg_doc(512, 512, '<path d="M96,170 L416,170 L376,470 Q372,490 352,490 L160,490 Q140,490 136,470 Z" '
                             'fill="#D9DEE6" stroke="#8A93A3" stroke-width="10"/>'
                             '<path d="M120,250 L392,250 M128,330 L384,330" stroke="#B9C0CC" stroke-width="8"/>'
                             '<path d="M96,170 C120,40 392,40 416,170" fill="none" stroke="#6F7888" stroke-width="12"/>')


def paint_bucket_colors():
    # The paint's surface and a drip, white so the bucket tints it with its colour.
    return svg_doc(512, 256, '<ellipse cx="256" cy="80" rx="176" ry="46" fill="#FFFFFF" stroke="#00000030" stroke-width="6"/>'
                             '<path d="M130,90 Q128,170 150,180 Q172,170 168,100 Z" fill="#FFFFFF"/>')


def paint_paper():
    return svg_doc(800, 500, '<rect x="14" y="18" width="780" height="476" rx="22" fill="#00000028"/>'
                             '<rect x="6" y="6" width="780" height="476" rx="22" fill="#FFFFFF" stroke="#E2D8C3" stroke-width="8"/>')


DRAWN = {
    "paint/dot": (paint_dot(), 64), "paint/bucket": (paint_bucket(), 256),
    "paint/bucket_colors": (paint_bucket_colors(), 256), "paint/paper": (paint_paper(), 800),
}


def brush(s):
    b = s.buf(0.45)
    s.noise(b, 0, 0.45, 0.8, lowpass=2200, highpass=500, env=lambda t: math.sin(math.pi * t / 0.45))
    return b


SYNTH_SOUNDS = {
    "brush": (1003, brush),
}
