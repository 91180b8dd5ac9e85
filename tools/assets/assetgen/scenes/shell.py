"""The menus, options and their buttons: interface icons, round buttons, language flags, menu music."""
import math

from ..svg import star, stripes, svg_doc

EMOJI = {
    "ui": {
        "icon_options": "gear", "icon_lock": "locked", "icon_unlock": "unlocked", "icon_photo": "camera",
        "icon_paint": "artist-palette", "icon_brush": "paintbrush",
        "icon_language": "globe-showing-europe-africa", "icon_music": "musical-note",
        "icon_sound": "speaker-high-volume", "icon_sound_off": "muted-speaker",
        "icon_voice": "speaking-head", "icon_star": "star", "icon_check": "check-mark-button",
    },
}


def round_button(color, glyph=""):
    return svg_doc(256, 256, f'<circle cx="128" cy="132" r="116" fill="#00000033"/>'
                             f'<circle cx="128" cy="124" r="116" fill="{color}" stroke="#FFFFFF" stroke-width="10"/>'
                             f'<g fill="#FFFFFF" stroke="#FFFFFF" stroke-linejoin="round" stroke-linecap="round">{glyph}</g>')


UI_GLYPHS = {
    "play": ("#4CC44C", '<path d="M100,74 L186,124 L100,174 Z" stroke-width="14"/>'),
    "back": ("#F0A020", '<path d="M150,70 L88,124 L150,178" fill="none" stroke-width="26"/>'),
    "next": ("#F0A020", '<path d="M106,70 L168,124 L106,178" fill="none" stroke-width="26"/>'),
    "menu": ("#3D9BE9", '<path d="M66,124 L128,70 L190,124 Z M86,118 L86,180 L170,180 L170,118 Z" stroke-width="8"/>'),
    "close": ("#E94B3C", '<path d="M84,80 L172,168 M172,80 L84,168" stroke-width="26"/>'),
    "check": ("#4CC44C", '<path d="M70,126 L112,168 L186,86" fill="none" stroke-width="26"/>'),
    "options": ("#8E6BD8", '<circle cx="128" cy="124" r="46" fill="none" stroke-width="24"/>'
                           '<circle cx="128" cy="124" r="70" fill="none" stroke-width="22" stroke-dasharray="18 18" stroke-linecap="butt"/>'),
    "lock": ("#7A7A7A", '<path d="M96,116 L96,92 A32,32 0 0 1 160,92 L160,116" fill="none" stroke-width="16"/>'
                        '<rect x="78" y="112" width="100" height="80" rx="12" stroke-width="4"/>'),
    "unlock": ("#7A7A7A", '<path d="M96,116 L96,82 A32,32 0 0 1 160,82" fill="none" stroke-width="16"/>'
                          '<rect x="78" y="112" width="100" height="80" rx="12" stroke-width="4"/>'),
    "sound": ("#3D9BE9", '<path d="M66,104 L96,104 L136,70 L136,178 L96,144 L66,144 Z" stroke-width="8"/>'
                         '<path d="M158,94 A40,40 0 0 1 158,154" fill="none" stroke-width="12"/>'),
    "sound_off": ("#9A9A9A", '<path d="M66,104 L96,104 L136,70 L136,178 L96,144 L66,144 Z" stroke-width="8"/>'
                             '<path d="M154,100 L194,148 M194,100 L154,148" stroke-width="12"/>'),
    "music": ("#E9609B", '<path d="M104,78 L176,64 L176,150" fill="none" stroke-width="14"/>'
                         '<path d="M104,78 L104,164" stroke-width="14"/>'
                         '<ellipse cx="88" cy="166" rx="22" ry="16"/><ellipse cx="160" cy="152" rx="22" ry="16"/>'),
    "music_off": ("#9A9A9A", '<path d="M104,78 L176,64 L176,150" fill="none" stroke-width="14"/>'
                             '<path d="M104,78 L104,164" stroke-width="14"/>'
                             '<ellipse cx="88" cy="166" rx="22" ry="16"/><ellipse cx="160" cy="152" rx="22" ry="16"/>'
                             '<path d="M70,70 L190,190" stroke="#5A5A5A" stroke-width="14"/>'),
    "voice": ("#F0A020", '<path d="M72,78 L184,78 A16,16 0 0 1 200,94 L200,140 A16,16 0 0 1 184,156 L128,156 '
                         'L96,184 L96,156 L72,156 A16,16 0 0 1 56,140 L56,94 A16,16 0 0 1 72,78 Z" stroke-width="4"/>'),
    "voice_off": ("#9A9A9A", '<path d="M72,78 L184,78 A16,16 0 0 1 200,94 L200,140 A16,16 0 0 1 184,156 L128,156 '
                             'L96,184 L96,156 L72,156 A16,16 0 0 1 56,140 L56,94 A16,16 0 0 1 72,78 Z" stroke-width="4"/>'
                             '<path d="M70,70 L190,190" stroke="#5A5A5A" stroke-width="14"/>'),
    "empty": ("#FFB830", ""),
}


# One flag per interface language (LanguageEnum names, lower case), 3:2, simplified so that
# they read at button size.
FLAGS = {
    "english": '<rect width="60" height="40" fill="#012169"/>'
               '<path d="M0,0 L60,40 M60,0 L0,40" stroke="#FFFFFF" stroke-width="8"/>'
               '<path d="M0,0 L60,40 M60,0 L0,40" stroke="#C8102E" stroke-width="2.6"/>'
               '<path d="M30,0 V40 M0,20 H60" stroke="#FFFFFF" stroke-width="12"/>'
               '<path d="M30,0 V40 M0,20 H60" stroke="#C8102E" stroke-width="7"/>',
    "polish": stripes(["#FFFFFF", "#DC143C"]),
    "russian": stripes(["#FFFFFF", "#0039A6", "#D52B1E"]),
    "spanish": '<rect width="60" height="40" fill="#AA151B"/><rect y="10" width="60" height="20" fill="#F1BF00"/>',
    "german": stripes(["#000000", "#DD0000", "#FFCE00"]),
    "hindi": stripes(["#FF9933", "#FFFFFF", "#138808"])
             + '<circle cx="30" cy="20" r="5" fill="none" stroke="#000080" stroke-width="1.1"/>'
             + "".join(f'<path d="M30,20 L{30 + 5 * math.cos(k * math.pi / 6):.2f},{20 + 5 * math.sin(k * math.pi / 6):.2f}" '
                       'stroke="#000080" stroke-width="0.5"/>' for k in range(12)),
    "arabic": stripes(["#00732F", "#FFFFFF", "#000000"]) + '<rect width="15" height="40" fill="#FF0000"/>',
    "brazilian": '<rect width="60" height="40" fill="#009C3B"/>'
                 '<polygon points="6,20 30,4 54,20 30,36" fill="#FFDF00"/><circle cx="30" cy="20" r="8.5" fill="#002776"/>'
                 '<path d="M21.8,18 C27,16.5 33,17.5 38.3,21" stroke="#FFFFFF" stroke-width="1.4" fill="none"/>',
    "italian": stripes(["#009246", "#FFFFFF", "#CE2B37"], vertical=True),
    "french": stripes(["#0055A4", "#FFFFFF", "#EF4135"], vertical=True),
    "turkish": '<rect width="60" height="40" fill="#E30A17"/><circle cx="22" cy="20" r="10" fill="#FFFFFF"/>'
               '<circle cx="24.5" cy="20" r="8" fill="#E30A17"/>' + star(35, 20, 4.6, "#FFFFFF"),
    "swedish": '<rect width="60" height="40" fill="#006AA7"/>'
               '<path d="M20,0 V40 M0,20 H60" stroke="#FECC00" stroke-width="7"/>',
    "norwegian": '<rect width="60" height="40" fill="#BA0C2F"/>'
                 '<path d="M20,0 V40 M0,20 H60" stroke="#FFFFFF" stroke-width="9"/>'
                 '<path d="M20,0 V40 M0,20 H60" stroke="#00205B" stroke-width="4.5"/>',
    "dutch": stripes(["#AE1C28", "#FFFFFF", "#21468B"]),
    "czech": stripes(["#FFFFFF", "#D7141A"]) + '<polygon points="0,0 30,20 0,40" fill="#11457E"/>',
}


def flag(body):
    defs = '<clipPath id="c"><rect x="2" y="2" width="56" height="36" rx="5"/></clipPath>'
    inner = (f'<g clip-path="url(#c)"><g transform="translate(2 2) scale(0.9333 0.9)">{body}</g></g>'
             '<rect x="2" y="2" width="56" height="36" rx="5" fill="none" stroke="#5A5A5A" stroke-width="1.2"/>')
    return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 60 40" width="240" height="160">'
            f'<defs>{defs}</defs>{inner}</svg>')


DRAWN = {f"ui/button_{name}": (round_button(color, glyph), 256) for name, (color, glyph) in UI_GLYPHS.items()}
DRAWN.update({f"flags/{name}": (flag(body), 240) for name, body in FLAGS.items()})


MUSIC = {
    "menu": {"tempo": 100, "bars": 12, "seed": 5,
             "chords": [("C4", "E4", "G4"), ("A3", "C4", "E4"), ("F3", "A3", "C4"), ("G3", "B3", "D4")],
             "melody": [("E5", 1), ("G5", 1), ("C6", 2), ("B5", 1), ("G5", 1), ("A5", 2),
                        ("F5", 1), ("A5", 1), ("G5", 1), ("E5", 1), ("D5", 2), ("-", 2),
                        ("E5", 1), ("D5", 1), ("C5", 1), ("E5", 1), ("G5", 2), ("E5", 2),
                        ("F5", 1), ("E5", 1), ("D5", 1), ("B4", 1), ("C5", 2), ("-", 2)]},
}
