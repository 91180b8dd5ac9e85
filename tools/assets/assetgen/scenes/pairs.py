"""The pair game: the card back, the box, and the match chime."""
from ..svg import svg_doc

def card_back():
    return svg_doc(512, 512, '<rect x="16" y="16" width="480" height="480" rx="60" fill="#5BB5F0" stroke="#FFFFFF" stroke-width="20"/>'
                             '<circle cx="256" cy="256" r="110" fill="#FFE066"/>')


def pair_box():
    # White so the pair game can flash it red and fade it.
    return svg_doc(512, 512, '<rect x="24" y="40" width="464" height="448" rx="70" fill="#00000026"/>'
                             '<rect x="24" y="24" width="464" height="448" rx="70" fill="#FFFFFF" stroke="#D5DCE6" stroke-width="14"/>')


DRAWN = {"ui/card_back": (card_back(), 256), "ui/pair_box": (pair_box(), 256)}


def wrong_free_chime(s):  # soft two-note "match" chime for the pair game
    b = s.buf(1.0)
    s.tone(b, 0, 0.9, 987.77, 0.35, 0.003, 4)
    s.tone(b, 0.14, 0.85, 1318.5, 0.35, 0.003, 4)
    return b


SYNTH_SOUNDS = {
    "match": (1013, wrong_free_chime),
}
