#!/usr/bin/env python3
"""Builds every shipped picture, sound, voice clip and font under assets/.

Run from anywhere: python3 tools/assets/generate.py
Downloads and scratch files go to $TAPFARM_ASSET_WORK (default /tmp/tapfarm-assets-work),
never into the repository. Output is byte-identical across runs on the same tool versions.
"""
import gzip
import json
import math
import os
import random
import re
import shutil
import struct
import subprocess
import sys
import wave

import speech

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
ASSETS = os.path.join(REPO, "assets")
WORK = os.environ.get("TAPFARM_ASSET_WORK", "/tmp/tapfarm-assets-work")
NAMES = speech.load_names()

APT_TOOLS = {
    "rsvg-convert": "librsvg2-bin", "pngquant": "pngquant", "sox": "sox",
    "espeak-ng": "espeak-ng", "oggenc": "vorbis-tools",
}
FONT_PACKAGES = ["fonts-comfortaa", "fonts-lemonada", "fonts-noto-core", "libsox-fmt-all"]
# Pinned so a re-run renders the same emoji artwork.
NPM_PACKAGES = ["@iconify-json/fluent-emoji@1.2.7", "@iconify-json/fluent-emoji-flat@1.2.6"]
FETCHED_DEBS = ["tuxpaint-stamps-default", "openttd-opensfx"]

SPRITE_PX = 512
LETTER_PX = 256
OGG_SERIAL = "20240501"
EFFECT_RATE = 32000
VOICE_RATE = 22050
MAX_CLIP_S = 9.5

manifest = {}

LIC_MIT = "MIT"
LIC_GPL2 = "GPL-2.0-or-later"
LIC_CCBYSA3 = "CC-BY-SA-3.0"
LIC_CC0 = "CC0-1.0"
LIC_OFL = "OFL-1.1"
OURS = "tapfarm developers"


def run(cmd, **kw):
    subprocess.run(cmd, check=True, **kw)


def out(cmd):
    return subprocess.run(cmd, check=True, capture_output=True, text=True).stdout


def record(path, source, original, license_id, author):
    rel = os.path.relpath(path, ASSETS)
    manifest[rel] = {"source": source, "original": original, "license": license_id, "author": author}


# ---------------------------------------------------------------- tools and downloads

def ensure_tools():
    missing = [pkg for tool, pkg in APT_TOOLS.items() if shutil.which(tool) is None]
    fonts = ["/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
             "/usr/share/fonts/opentype/lemonada/Lemonada-Bold.otf",
             "/usr/share/fonts/truetype/noto/NotoSansDevanagari-Bold.ttf"]
    if not all(os.path.exists(f) for f in fonts) or missing:
        missing += FONT_PACKAGES
    if missing:
        run(["apt-get", "update", "-qq"])
        run(["apt-get", "install", "-y", "-qq"] + sorted(set(missing + FONT_PACKAGES)))


def fetch():
    debdir = os.path.join(WORK, "deb")
    xdir = os.path.join(WORK, "x")
    os.makedirs(debdir, exist_ok=True)
    for pkg in FETCHED_DEBS:
        if not any(f.startswith(pkg + "_") for f in os.listdir(debdir)):
            run(["apt-get", "download", pkg], cwd=debdir)
    if not os.path.isdir(xdir):
        os.makedirs(xdir)
        for f in sorted(os.listdir(debdir)):
            run(["dpkg-deb", "-x", os.path.join(debdir, f), xdir])
    npmdir = os.path.join(WORK, "npm")
    if not os.path.isdir(os.path.join(npmdir, "node_modules", "@iconify-json", "fluent-emoji-flat")):
        os.makedirs(npmdir, exist_ok=True)
        with open(os.path.join(npmdir, "package.json"), "w") as f:
            f.write('{"name":"tapfarm-asset-tools","private":true}\n')
        run(["npm", "install", "--silent", "--no-audit", "--no-fund"] + NPM_PACKAGES, cwd=npmdir)
    return xdir, npmdir


# ---------------------------------------------------------------- pictures

def tmp(name):
    d = os.path.join(WORK, "tmp")
    os.makedirs(d, exist_ok=True)
    return os.path.join(d, name)


def render_svg(svg_text, dest, width, height=None, quantize=True):
    os.makedirs(os.path.dirname(dest), exist_ok=True)
    src = tmp("r.svg")
    raw = tmp("r.png")
    with open(src, "w", encoding="utf-8") as f:
        f.write(svg_text)
    cmd = ["rsvg-convert", "-w", str(width)]
    if height:
        cmd += ["-h", str(height)]
    if not quantize:
        # A gradient stretched across a scene shows every lost shade as a band.
        run(cmd + ["-o", dest, src])
        return
    run(cmd + ["-o", raw, src])
    # pngquant exits 99 when it cannot meet the quality floor; keep the lossless picture then.
    r = subprocess.run(["pngquant", "--strip", "--force", "--speed", "1", "--quality", "50-90",
                        "--output", dest, raw])
    if r.returncode != 0:
        shutil.copyfile(raw, dest)


class Emoji:
    def __init__(self, npmdir, pkg):
        self.pkg = pkg
        d = json.load(open(os.path.join(npmdir, "node_modules", "@iconify-json", pkg, "icons.json")))
        self.icons, self.aliases = d["icons"], d.get("aliases", {})
        self.w, self.h = d.get("width", 16), d.get("height", 16)
        self.version = json.load(open(os.path.join(npmdir, "node_modules", "@iconify-json", pkg,
                                                   "package.json")))["version"]

    def get(self, name):
        while name not in self.icons:
            name = self.aliases[name]["parent"]
        ic = self.icons[name]
        return ic["body"], ic.get("left", 0), ic.get("top", 0), ic.get("width", self.w), ic.get("height", self.h)

    def svg(self, name, body_filter=None):
        body, l, t, w, h = self.get(name)
        if body_filter:
            body = body_filter(body)
        return (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
                f'viewBox="{l} {t} {w} {h}" width="{w * 16}" height="{h * 16}">{body}</svg>')

    def credit(self, name):
        return f"npm @iconify-json/{self.pkg}@{self.version}", f"icons.json: {name}"


# category -> sprite name -> fluent emoji icon
EMOJI_SPRITES = {
    "animals": {
        "cow": "cow", "cow_face": "cow-face", "goat": "goat", "sheep": "ewe", "ram": "ram",
        "horse": "horse", "horse_face": "horse-face", "pig": "pig", "pig_face": "pig-face",
        "duck": "duck", "chick": "baby-chick", "chick_hatching": "hatching-chick",
        "chick_front": "front-facing-baby-chick", "hen": "chicken", "rooster": "rooster",
        "turkey": "turkey", "donkey": "donkey", "dog": "dog", "dog_face": "dog-face",
        "cat": "cat", "cat_face": "cat-face", "rabbit": "rabbit", "rabbit_face": "rabbit-face",
        "fox": "fox", "mouse": "mouse", "mouse_face": "mouse-face", "frog": "frog", "bird": "bird",
        "goose": "goose", "dove": "dove", "swan": "swan",
    },
    "jungle": {
        "elephant": "elephant", "crocodile": "crocodile", "giraffe": "giraffe", "snake": "snake",
        "zebra": "zebra", "lion": "lion", "monkey": "monkey", "monkey_face": "monkey-face",
        "tiger": "tiger", "tiger_face": "tiger-face", "hippo": "hippopotamus", "parrot": "parrot",
        "bear": "bear", "owl": "owl", "flamingo": "flamingo", "camel": "camel",
    },
    "critters": {
        "bee": "honeybee", "spider": "spider", "snail": "snail", "worm": "worm",
        "butterfly": "butterfly", "ladybug": "lady-beetle",
    },
    "vegetables": {
        "carrot": "carrot", "cucumber": "cucumber", "onion": "onion", "tomato": "tomato",
        "watermelon": "watermelon", "potato": "potato", "corn": "ear-of-corn",
        "eggplant": "eggplant", "broccoli": "broccoli", "mushroom": "mushroom",
    },
    "fruit": {
        "apple": "red-apple", "pear": "pear", "cherry": "cherries", "banana": "banana",
        "orange": "tangerine", "strawberry": "strawberry", "lemon": "lemon", "grapes": "grapes",
        "peach": "peach",
    },
    "vehicles": {
        "tractor": "tractor", "car": "automobile", "truck": "delivery-truck", "bus": "bus",
        "plane": "airplane", "helicopter": "helicopter", "train": "locomotive", "boat": "sailboat",
        "fire_truck": "fire-engine", "police_car": "police-car", "ambulance": "ambulance",
        "motorbike": "motorcycle", "bicycle": "bicycle", "rocket": "rocket", "taxi": "taxi",
    },
    "sky": {
        "sun": "sun", "sun_face": "sun-with-face", "moon": "crescent-moon",
        "moon_face": "full-moon-face", "star": "star", "star_glowing": "glowing-star",
        "cloud": "cloud", "cloud_rain": "cloud-with-rain", "cloud_lightning": "cloud-with-lightning",
        "rainbow": "rainbow", "droplet": "droplet", "snowflake": "snowflake",
    },
    "scenery": {
        "tree": "deciduous-tree", "tree_pine": "evergreen-tree", "tree_palm": "palm-tree",
        "flower_tulip": "tulip", "flower_sunflower": "sunflower", "flower_blossom": "blossom",
        "flower_hibiscus": "hibiscus", "flower_rose": "rose", "house": "house",
        "house_garden": "house-with-garden", "hut": "hut", "clover": "four-leaf-clover",
        "herb": "herb", "seedling": "seedling",
    },
    "toys": {
        "balloon": "balloon", "kite": "kite", "ball": "soccer-ball", "beach_ball": "volleyball",
        "teddy": "teddy-bear", "fireworks": "fireworks", "sparkler": "sparkler",
        "confetti": "confetti-ball", "party_popper": "party-popper", "sparkles": "sparkles",
        "bubbles": "bubbles", "gift": "wrapped-gift",
    },
    "ui": {
        "icon_options": "gear", "icon_lock": "locked", "icon_unlock": "unlocked",
        "icon_photo": "camera", "icon_paint": "artist-palette", "icon_brush": "paintbrush",
        "icon_language": "globe-showing-europe-africa", "icon_music": "musical-note",
        "icon_sound": "speaker-high-volume", "icon_sound_off": "muted-speaker",
        "icon_voice": "speaking-head", "icon_star": "star", "icon_check": "check-mark-button",
    },
}

# Flat emoji turned into white colouring pages.
PAINT_PAGES = ["cow", "pig", "ewe", "horse", "duck", "cat", "dog", "rabbit", "elephant", "giraffe",
               "lion", "snail", "butterfly", "tractor", "automobile", "house", "sun", "tulip",
               "red-apple", "rocket", "fish", "turtle", "baby-chick", "frog"]
PAINT_NAMES = {"ewe": "sheep", "automobile": "car", "tulip": "flower", "red-apple": "apple",
               "baby-chick": "chick"}


def colouring_page(body):
    body = re.sub(r'fill="(?!none)[^"]*"', 'fill="#FFFFFF"', body)
    body = re.sub(r'stroke="(?!none)[^"]*"', 'stroke="#2B2B2B"', body)
    body = re.sub(r'opacity="[^"]*"', '', body)
    return ('<g stroke="#2B2B2B" stroke-width="0.45" stroke-linejoin="round" stroke-linecap="round">'
            + body + '</g>')


def build_emoji_sprites(npmdir):
    color = Emoji(npmdir, "fluent-emoji")
    flat = Emoji(npmdir, "fluent-emoji-flat")
    for cat, table in EMOJI_SPRITES.items():
        for name, icon in table.items():
            dest = os.path.join(ASSETS, "sprites", cat, name + ".png")
            render_svg(color.svg(icon), dest, SPRITE_PX)
            src, orig = color.credit(icon)
            record(dest, src, orig, LIC_MIT, "Microsoft Corporation (Fluent Emoji)")
    for icon in PAINT_PAGES:
        name = PAINT_NAMES.get(icon, icon.replace("-", "_"))
        dest = os.path.join(ASSETS, "sprites", "paint", name + ".png")
        render_svg(flat.svg(icon, colouring_page), dest, SPRITE_PX)
        src, orig = flat.credit(icon)
        record(dest, src, orig + " (fills whitened, outlined)", LIC_MIT, "Microsoft Corporation (Fluent Emoji)")


def svg_doc(w, h, inner, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {w} {h}" width="{w}" height="{h}">'
            f'<defs>{defs}</defs>{inner}</svg>')


def grass_strip():
    # Blade tips repeat exactly every 512 px so the strip tiles horizontally.
    pts = ["M0,128 L0,40"]
    rnd = random.Random(7)
    x = 0
    while x < 512:
        step = 512 / 64
        h = 22 + rnd.random() * 18
        pts.append(f"L{x + step / 2:.1f},{40 - h:.1f} L{x + step:.1f},40")
        x += step
    pts.append("L512,128 Z")
    inner = (f'<path d="{" ".join(pts)}" fill="#5DBB3F"/>'
             '<rect x="0" y="60" width="512" height="68" fill="#4CA236"/>'
             '<rect x="0" y="100" width="512" height="28" fill="#8B5A2B"/>')
    return svg_doc(512, 128, inner)


def hills():
    inner = ('<path d="M0,256 L0,150 C80,90 160,90 256,140 C350,190 430,110 512,150 L512,256 Z" fill="#7CCB5A"/>'
             '<path d="M0,256 L0,200 C120,160 200,170 256,200 C320,230 420,170 512,200 L512,256 Z" fill="#66B84A"/>')
    return svg_doc(512, 256, inner)


def sky_gradient(top, bottom):
    defs = (f'<linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="1" stop-color="{bottom}"/></linearGradient>')
    return svg_doc(64, 512, '<rect width="64" height="512" fill="url(#g)"/>', defs)


# Whole-body animals the emoji sets only have as heads (or not at all), drawn side on and
# facing left like the emoji animals, standing on the picture's bottom edge as they do.
def soft(id_, light, dark):
    return (f'<linearGradient id="{id_}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{light}"/>'
            f'<stop offset="1" stop-color="{dark}"/></linearGradient>')


def stork():
    defs = soft("w", "#FFFFFF", "#DCDDE8") + soft("r", "#FF7A45", "#D9441C")
    inner = ('<path d="M250,420 L236,486 M300,420 L318,486" stroke="url(#r)" stroke-width="13" stroke-linecap="round"/>'
             '<path d="M224,486 L250,486 M306,486 L334,486" stroke="#D9441C" stroke-width="10" stroke-linecap="round"/>'
             '<path d="M392,292 L470,334 L452,352 L380,330 Z" fill="#2B2B35"/>'
             '<ellipse cx="290" cy="330" rx="122" ry="96" fill="url(#w)"/>'
             '<path d="M250,280 C300,250 380,262 420,300 C390,340 330,350 270,330 Z" fill="#2B2B35"/>'
             '<path d="M190,312 C168,262 160,200 168,150" stroke="url(#w)" stroke-width="44" fill="none" stroke-linecap="round"/>'
             '<circle cx="172" cy="126" r="42" fill="url(#w)"/>'
             '<path d="M142,118 L40,150 L44,162 L144,140 Z" fill="url(#r)"/>'
             '<circle cx="164" cy="116" r="9" fill="#2B2B35"/><circle cx="161" cy="112" r="3" fill="#FFFFFF"/>')
    return svg_doc(512, 512, inner, defs)


def fox_body():
    defs = soft("o", "#FF9A3C", "#E0601A") + soft("t", "#FF9A3C", "#D9541A")
    inner = ('<path d="M350,300 C430,250 500,280 496,350 C494,400 440,420 400,392 C380,378 366,340 350,320 Z" fill="url(#t)"/>'
             '<path d="M470,330 C500,350 496,395 460,404 C470,380 472,356 470,330 Z" fill="#FFFFFF"/>'
             '<path d="M170,380 L166,478 M210,384 L214,478 M320,380 L318,478 M356,374 L364,478" stroke="#4A2A1A" '
             'stroke-width="26" stroke-linecap="round"/>'
             '<ellipse cx="265" cy="340" rx="120" ry="72" fill="url(#o)"/>'
             '<path d="M170,350 C200,400 260,410 300,392 C250,396 210,380 190,340 Z" fill="#FFF4E8"/>'
             '<path d="M110,176 L118,96 L168,150 Z M196,150 L226,84 L240,166 Z" fill="url(#o)"/>'
             '<path d="M118,104 L124,136 L146,140 Z M222,96 L216,132 L236,150 Z" fill="#3A2418"/>'
             '<path d="M96,196 C96,150 150,130 200,140 C250,150 260,200 240,240 C220,280 170,300 150,350 '
             'C130,300 96,250 96,196 Z" fill="url(#o)"/>'
             '<path d="M40,236 C70,214 110,214 150,226 C170,260 150,290 120,290 C90,290 60,266 40,236 Z" fill="#FFF4E8"/>'
             '<circle cx="42" cy="236" r="14" fill="#2B2B35"/>'
             '<ellipse cx="138" cy="196" rx="11" ry="14" fill="#2B2B35"/><circle cx="134" cy="190" r="4" fill="#FFFFFF"/>')
    return svg_doc(512, 512, inner, defs)


def frog_body():
    defs = soft("g", "#7EE06A", "#3FA93A") + soft("b", "#FFF6B8", "#E8D870")
    inner = ('<path d="M300,330 C380,300 450,340 440,420 C436,460 400,480 360,482 L250,482 C280,440 270,380 300,330 Z" '
             'fill="url(#g)"/>'
             '<path d="M330,470 L420,486 L300,486 Z" fill="#3FA93A"/>'
             '<path d="M120,300 C110,220 170,170 250,170 C340,170 390,230 380,310 C372,390 300,440 230,440 '
             'C160,440 126,380 120,300 Z" fill="url(#g)"/>'
             '<path d="M140,330 C150,400 200,436 250,436 C210,420 176,380 170,320 Z" fill="url(#b)"/>'
             '<path d="M150,390 L120,470 L90,486 L190,486 L168,470 L180,400 Z" fill="#3FA93A"/>'
             '<circle cx="170" cy="170" r="50" fill="url(#g)"/><circle cx="270" cy="160" r="50" fill="url(#g)"/>'
             '<circle cx="168" cy="166" r="30" fill="#FFFFFF"/><circle cx="268" cy="156" r="30" fill="#FFFFFF"/>'
             '<circle cx="160" cy="168" r="16" fill="#2B2B35"/><circle cx="260" cy="158" r="16" fill="#2B2B35"/>'
             '<circle cx="155" cy="162" r="5" fill="#FFFFFF"/><circle cx="255" cy="152" r="5" fill="#FFFFFF"/>'
             '<path d="M128,262 C160,292 210,296 250,280" stroke="#2E7A2A" stroke-width="8" fill="none" stroke-linecap="round"/>'
             '<ellipse cx="200" cy="300" rx="20" ry="9" fill="#F07A8A" opacity="0.6"/>')
    return svg_doc(512, 512, inner, defs)


def fence():
    posts = "".join(f'<rect x="{x}" y="20" width="26" height="108" rx="6" fill="#C98B4E" stroke="#7A4B22" stroke-width="4"/>'
                    f'<path d="M{x},26 L{x + 13},6 L{x + 26},26 Z" fill="#C98B4E" stroke="#7A4B22" stroke-width="4"/>'
                    for x in range(19, 512, 64))
    rails = ('<rect x="0" y="44" width="512" height="16" fill="#B8763A" stroke="#7A4B22" stroke-width="3"/>'
             '<rect x="0" y="90" width="512" height="16" fill="#B8763A" stroke="#7A4B22" stroke-width="3"/>')
    return svg_doc(512, 128, rails + posts)


def barn():
    inner = ('<path d="M56,220 L256,70 L456,220 Z" fill="#8E2C22" stroke="#4A1510" stroke-width="8" stroke-linejoin="round"/>'
             '<rect x="86" y="210" width="340" height="260" fill="#C7392B" stroke="#4A1510" stroke-width="8"/>'
             '<rect x="186" y="300" width="140" height="170" fill="#F4E1C1" stroke="#4A1510" stroke-width="8"/>'
             '<path d="M186,300 L326,470 M326,300 L186,470" stroke="#C7392B" stroke-width="12"/>'
             '<circle cx="256" cy="170" r="30" fill="#F4E1C1" stroke="#4A1510" stroke-width="6"/>')
    return svg_doc(512, 512, inner)


def mill_tower():
    inner = ('<path d="M196,500 L226,170 L286,170 L316,500 Z" fill="#EFE3CF" stroke="#6B4B2E" stroke-width="8" stroke-linejoin="round"/>'
             '<path d="M206,175 L256,110 L306,175 Z" fill="#B54A32" stroke="#6B4B2E" stroke-width="8" stroke-linejoin="round"/>'
             '<rect x="236" y="400" width="40" height="100" rx="18" fill="#8B5A2B"/>'
             '<circle cx="256" cy="260" r="16" fill="#7FC6F0" stroke="#6B4B2E" stroke-width="5"/>')
    return svg_doc(512, 512, inner)


def mill_sails():
    sail = ('<g><rect x="244" y="24" width="24" height="232" fill="#8B5A2B"/>'
            '<rect x="268" y="40" width="56" height="190" fill="#F7F1E3" stroke="#8B5A2B" stroke-width="6"/></g>')
    inner = "".join(f'<g transform="rotate({a} 256 256)">{sail}</g>' for a in (0, 90, 180, 270))
    return svg_doc(512, 512, inner + '<circle cx="256" cy="256" r="22" fill="#6B4B2E"/>')


def pumpkin():
    inner = ('<ellipse cx="256" cy="300" rx="200" ry="160" fill="#F28C1C" stroke="#A24F06" stroke-width="8"/>'
             '<ellipse cx="256" cy="300" rx="110" ry="160" fill="#F7A035" stroke="#A24F06" stroke-width="6"/>'
             '<ellipse cx="256" cy="300" rx="40" ry="160" fill="#FBB04A" stroke="#A24F06" stroke-width="6"/>'
             '<path d="M246,150 C240,110 250,90 276,70 L290,86 C272,100 266,120 270,150 Z" fill="#5C8A2E" stroke="#35531A" stroke-width="6"/>')
    return svg_doc(512, 512, inner)


def bush():
    blobs = [(150, 330, 120), (270, 290, 140), (380, 340, 110), (256, 380, 150)]
    inner = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#4E9F3D" stroke="#2E6B22" stroke-width="8"/>' for x, y, r in blobs)
    inner += "".join(f'<circle cx="{x - r / 3}" cy="{y - r / 3}" r="{r / 3}" fill="#6DBE55"/>' for x, y, r in blobs)
    return svg_doc(512, 512, inner)


def dog_house():
    inner = ('<path d="M76,230 L256,90 L436,230 Z" fill="#C0392B" stroke="#5E1B14" stroke-width="8" stroke-linejoin="round"/>'
             '<rect x="106" y="220" width="300" height="240" fill="#E3A857" stroke="#7A4B22" stroke-width="8"/>'
             '<path d="M196,460 L196,340 A60,60 0 0 1 316,340 L316,460 Z" fill="#3B2A1E"/>')
    return svg_doc(512, 512, inner)


# The farm house: the barn with a dark doorway and window, and the door and shutters that
# open in front of them.
def farm_house():
    inner = ('<path d="M56,220 L256,70 L456,220 Z" fill="#8E2C22" stroke="#4A1510" stroke-width="8" stroke-linejoin="round"/>'
             '<rect x="86" y="210" width="340" height="260" fill="#C7392B" stroke="#4A1510" stroke-width="8"/>'
             '<rect x="186" y="300" width="140" height="170" fill="#3B2414" stroke="#4A1510" stroke-width="8"/>'
             '<circle cx="256" cy="170" r="34" fill="#3B2414" stroke="#4A1510" stroke-width="6"/>'
             '<rect x="110" y="250" width="50" height="40" fill="#F4E1C1" stroke="#4A1510" stroke-width="5"/>'
             '<rect x="352" y="250" width="50" height="40" fill="#F4E1C1" stroke="#4A1510" stroke-width="5"/>')
    return svg_doc(512, 512, inner)


def barn_door():
    inner = ('<rect x="4" y="4" width="132" height="162" fill="#F4E1C1" stroke="#4A1510" stroke-width="8"/>'
             '<path d="M8,8 L132,162 M132,8 L8,162" stroke="#C7392B" stroke-width="12"/>')
    return svg_doc(140, 170, inner)


def barn_window():
    inner = ('<circle cx="40" cy="40" r="35" fill="#F4E1C1" stroke="#4A1510" stroke-width="6"/>'
             '<path d="M40,6 L40,74 M6,40 L74,40" stroke="#8E2C22" stroke-width="8"/>')
    return svg_doc(80, 80, inner)


def question_mark():
    inner = ('<circle cx="64" cy="64" r="58" fill="#FFD23F" stroke="#B7791F" stroke-width="6"/>'
             '<path d="M44,48 Q44,26 64,26 Q86,26 86,46 Q86,60 70,66 L66,80" fill="none" stroke="#5A3A0A" '
             'stroke-width="12" stroke-linecap="round"/><circle cx="66" cy="100" r="8" fill="#5A3A0A"/>')
    return svg_doc(128, 128, inner)


def mud():
    return svg_doc(512, 256, '<ellipse cx="256" cy="150" rx="240" ry="80" fill="#7A5230"/>'
                             '<ellipse cx="220" cy="140" rx="150" ry="40" fill="#8E6440"/>')


def pond():
    return svg_doc(512, 256, '<ellipse cx="256" cy="140" rx="240" ry="90" fill="#3FA7E0" stroke="#2A7DB0" stroke-width="8"/>'
                             '<ellipse cx="200" cy="120" rx="120" ry="30" fill="#7FCBF2"/>')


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


def cloud_shape(seed):
    rnd = random.Random(seed)
    circles = [(140 + i * 80 + rnd.randint(-10, 10), 150 + rnd.randint(-40, 10), 70 + rnd.randint(0, 40)) for i in range(4)]
    inner = '<rect x="100" y="150" width="320" height="80" rx="40" fill="#FFFFFF"/>'
    inner += "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#FFFFFF"/>' for x, y, r in circles)
    return svg_doc(512, 256, f'<g opacity="0.97">{inner}</g>')


def balloon_shape(kind):
    # Light grey body: the game tints it, so the picture itself stays neutral.
    if kind == 0:
        body = '<ellipse cx="256" cy="220" rx="150" ry="185"/>'
    elif kind == 1:
        body = '<path d="M256,420 C90,300 60,170 150,100 C200,60 240,80 256,120 C272,80 312,60 362,100 C452,170 422,300 256,420 Z"/>'
    elif kind == 2:
        body = '<circle cx="256" cy="230" r="175"/>'
    else:
        body = '<path d="M256,410 C150,380 96,250 120,160 C140,80 200,40 256,40 C312,40 372,80 392,160 C416,250 362,380 256,410 Z"/>'
    inner = (f'<g fill="#F2F2F2" stroke="#9A9A9A" stroke-width="6">{body}</g>'
             '<path d="M240,430 L256,405 L272,430 Z" fill="#D8D8D8"/>'
             '<path d="M256,432 C236,470 276,480 256,512" stroke="#777" stroke-width="4" fill="none"/>'
             '<ellipse cx="196" cy="140" rx="30" ry="50" fill="#FFFFFF" opacity="0.8" transform="rotate(25 196 140)"/>')
    return svg_doc(512, 512, inner)


def card_back():
    return svg_doc(512, 512, '<rect x="16" y="16" width="480" height="480" rx="60" fill="#5BB5F0" stroke="#FFFFFF" stroke-width="20"/>'
                             '<circle cx="256" cy="256" r="110" fill="#FFE066"/>')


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


def pair_box():
    # White so the pair game can flash it red and fade it.
    return svg_doc(512, 512, '<rect x="24" y="40" width="464" height="448" rx="70" fill="#00000026"/>'
                             '<rect x="24" y="24" width="464" height="448" rx="70" fill="#FFFFFF" stroke="#D5DCE6" stroke-width="14"/>')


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


def stripes(colors, vertical=False):
    n = len(colors)
    if vertical:
        return "".join(f'<rect x="{60 * i / n:.3f}" y="0" width="{60 / n + 0.01:.3f}" height="40" fill="{c}"/>'
                       for i, c in enumerate(colors))
    return "".join(f'<rect x="0" y="{40 * i / n:.3f}" width="60" height="{40 / n + 0.01:.3f}" fill="{c}"/>'
                   for i, c in enumerate(colors))


def star(cx, cy, r, fill):
    pts = []
    for k in range(10):
        a = math.pi / 2 + k * math.pi / 5
        rr = r if k % 2 == 0 else r * 0.4
        pts.append(f"{cx + rr * math.cos(a):.2f},{cy - rr * math.sin(a):.2f}")
    return f'<polygon points="{" ".join(pts)}" fill="{fill}" transform="rotate(-90 {cx} {cy})"/>'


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


def build_drawn_sprites():
    drawn = {
        "scenery/grass_strip": (grass_strip(), 512), "scenery/hills": (hills(), 512),
        "scenery/fence": (fence(), 512), "scenery/barn": (barn(), SPRITE_PX),
        "scenery/mill_tower": (mill_tower(), SPRITE_PX), "scenery/mill_sails": (mill_sails(), SPRITE_PX),
        "scenery/bush": (bush(), SPRITE_PX), "scenery/dog_house": (dog_house(), SPRITE_PX),
        "scenery/farm_house": (farm_house(), SPRITE_PX), "scenery/barn_door": (barn_door(), 140),
        "scenery/barn_window": (barn_window(), 80), "ui/question_mark": (question_mark(), 128),
        "scenery/mud": (mud(), 512), "scenery/pond": (pond(), 512),
        "scenery/cloud1": (cloud_shape(1), 512), "scenery/cloud2": (cloud_shape(2), 512),
        "scenery/cloud3": (cloud_shape(3), 512),
        "vegetables/pumpkin": (pumpkin(), SPRITE_PX),
        "jungle/snake_eye_open": (snake_eye(True), 128), "jungle/snake_eye_closed": (snake_eye(False), 128),
        "jungle/bubble": (soap_bubble(), 128),
        "animals/stork": (stork(), SPRITE_PX), "animals/fox_body": (fox_body(), SPRITE_PX),
        "animals/frog_body": (frog_body(), SPRITE_PX),
        "ui/card_back": (card_back(), 256), "ui/pair_box": (pair_box(), 256),
        "paint/dot": (paint_dot(), 64), "paint/bucket": (paint_bucket(), 256),
        "paint/bucket_colors": (paint_bucket_colors(), 256), "paint/paper": (paint_paper(), 800),
    }
    for k in range(4):
        drawn[f"balloons/balloon{k + 1}"] = (balloon_shape(k), 256)
    for name, (color, glyph) in UI_GLYPHS.items():
        drawn[f"ui/button_{name}"] = (round_button(color, glyph), 256)
    for name, body in FLAGS.items():
        drawn[f"flags/{name}"] = (flag(body), 240)
    for name, (svg, px) in drawn.items():
        dest = os.path.join(ASSETS, "sprites", name + ".png")
        render_svg(svg, dest, px)
        record(dest, "tools/assets/generate.py", "drawn SVG", LIC_CC0, OURS)
    skies = {"sky/sky_day": ("#5BB8F5", "#CDEBFF"), "sky/sky_night": ("#0B1440", "#3A4A8C"),
             "sky/sky_sunset": ("#F58B5B", "#FFE1A8")}
    for name, (top, bottom) in skies.items():
        dest = os.path.join(ASSETS, "sprites", name + ".png")
        render_svg(sky_gradient(top, bottom), dest, 64, quantize=False)
        record(dest, "tools/assets/generate.py", "drawn SVG", LIC_CC0, OURS)


# photo name -> pictures (sprite paths under assets/sprites) standing on the photo's meadow; the
# photo frame of the farm picks a photo by the start of an object's name, so the names follow
# the farm's object names ("Sheeps Family" -> "sheeps").
PHOTOS = {
    "cow": ["animals/cow"], "pig": ["animals/pig"], "horse": ["animals/horse"], "goat": ["animals/goat"],
    "sheeps": ["animals/sheep", "animals/sheep", "animals/sheep"], "turkey": ["animals/turkey"],
    "frog": ["animals/frog"], "rabbit": ["animals/rabbit"], "dog": ["animals/dog"], "cat": ["animals/cat"],
    "duck": ["animals/duck"], "hen": ["animals/hen"], "mouse": ["animals/mouse"], "donkey": ["animals/donkey"],
    "watermelons": ["vegetables/watermelon", "vegetables/watermelon"],
    "onions": ["vegetables/onion", "vegetables/onion", "vegetables/onion"],
    "barn": ["scenery/farm_house"], "bush": ["scenery/bush"], "doghouse": ["scenery/dog_house"],
}
PHOTO_W, PHOTO_H = 400, 300


def photo(pictures):
    import base64
    inner = ('<rect width="400" height="300" fill="url(#sky)"/>'
             '<path d="M0,210 Q200,180 400,210 L400,300 L0,300 Z" fill="#7CC456"/>')
    # One picture large in the middle; a group stands side by side, the middle one in front.
    n = len(pictures)
    size = 230 if n == 1 else 150
    xs = [200] if n == 1 else [200 + (i - (n - 1) / 2) * (300 / n) for i in range(n)]
    order = sorted(range(n), key=lambda i: -abs(i - (n - 1) / 2))
    for i in order:
        with open(os.path.join(ASSETS, "sprites", pictures[i] + ".png"), "rb") as f:
            data = base64.b64encode(f.read()).decode()
        s = size * (1.1 if n > 1 and i == (n - 1) // 2 else 1)
        inner += (f'<image x="{xs[i] - s / 2}" y="{255 - s}" width="{s}" height="{s}" '
                  f'href="data:image/png;base64,{data}"/>')
    defs = '<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#6EC3F2"/><stop offset="1" stop-color="#D6F0FF"/></linearGradient>'
    return svg_doc(PHOTO_W, PHOTO_H, inner, defs)


def photo_frame():
    inner = ('<rect x="6" y="10" width="430" height="330" rx="18" fill="#00000033"/>'
             '<rect x="0" y="0" width="430" height="330" rx="18" fill="#FFFDF5" stroke="#C9B58E" stroke-width="6"/>')
    return svg_doc(440, 340, inner)


def build_photos():
    # Built from pictures already made, so a photo carries the licence of its pictures.
    for name, pictures in PHOTOS.items():
        dest = os.path.join(ASSETS, "sprites", "photos", name + ".png")
        render_svg(photo(pictures), dest, PHOTO_W)
        first = manifest["sprites/" + pictures[0] + ".png"]
        record(dest, first["source"], "photo of " + ", ".join(sorted(set(pictures))), first["license"], first["author"])
    dest = os.path.join(ASSETS, "sprites", "photos", "frame.png")
    render_svg(photo_frame(), dest, 440)
    record(dest, "tools/assets/generate.py", "drawn SVG", LIC_CC0, OURS)


LETTER_FONTS = {"latin": "Comfortaa", "russian": "Comfortaa", "hindi": "Noto Sans Devanagari",
                "arabic": "Lemonada"}
# font size and baseline that centre each script's glyphs in the 256 px square
LETTER_METRICS = {"latin": (170, 188), "russian": (170, 188), "hindi": (150, 180), "arabic": (130, 170)}
LETTER_COLORS = ["#E94B3C", "#F0A020", "#4CC44C", "#3D9BE9", "#8E6BD8", "#E9609B"]


def build_letter_sprites():
    for alpha, letters in NAMES["alphabets"].items():
        font = LETTER_FONTS[alpha]
        size, baseline = LETTER_METRICS[alpha]
        for i, entry in enumerate(letters, 1):
            color = LETTER_COLORS[(i - 1) % len(LETTER_COLORS)]
            glyph = entry["glyph"].replace("&", "&amp;")
            svg = svg_doc(256, 256,
                          f'<text x="128" y="{baseline}" font-family="{font}" font-weight="bold" font-size="{size}" '
                          f'text-anchor="middle" fill="{color}" stroke="#FFFFFF" '
                          f'stroke-width="10" paint-order="stroke" stroke-linejoin="round">{glyph}</text>')
            dest = os.path.join(ASSETS, "sprites", "letters", alpha, f"let{i:02d}.png")
            render_svg(svg, dest, LETTER_PX, LETTER_PX)
            record(dest, "tools/assets/generate.py", f"glyph {entry['glyph']} set in {font} Bold",
                   LIC_OFL, f"{OURS}; typeface by {FONTS_BY_FAMILY[font][2]}")


FONTS = [
    ("Comfortaa-Bold.ttf", "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf", "fonts-comfortaa",
     "Johan Aakerlund", "Comfortaa"),
    ("Lemonada-Bold.otf", "/usr/share/fonts/opentype/lemonada/Lemonada-Bold.otf", "fonts-lemonada",
     "Mohamed Gaber, Eduardo Rodríguez Tunni", "Lemonada"),
    ("NotoSansDevanagari-Bold.ttf", "/usr/share/fonts/truetype/noto/NotoSansDevanagari-Bold.ttf",
     "fonts-noto-core", "Google LLC (The Noto Project Authors)", "Noto Sans Devanagari"),
]
FONTS_BY_FAMILY = {f[4]: (f[0], f[2], f[3]) for f in FONTS}


def debian_version(pkg):
    return out(["dpkg-query", "-W", "-f=${Version}", pkg]).strip()


def build_fonts():
    d = os.path.join(ASSETS, "fonts")
    os.makedirs(d, exist_ok=True)
    for name, src, pkg, author, _family in FONTS:
        dest = os.path.join(d, name)
        shutil.copyfile(src, dest)
        record(dest, f"Debian {pkg} {debian_version(pkg)}", src, LIC_OFL, author)


# ---------------------------------------------------------------- audio

def sox_stats(path):
    text = subprocess.run(["sox", path, "-n", "stats"], capture_output=True, text=True, check=True).stderr
    vals = {}
    for line in text.splitlines():
        m = re.match(r"(Pk lev dB|RMS lev dB|Length s)\s+(-?[\d.]+|-inf)", line)
        if m:
            vals[m.group(1)] = float(m.group(2)) if m.group(2) != "-inf" else -200.0
    return vals


def trim_silence(path, threshold, pad_s=0.03):
    """Cuts leading and trailing near-silence in place, keeping a short pad so onsets stay soft."""
    with wave.open(path, "rb") as w:
        params = w.getparams()
        frames = w.readframes(params.nframes)
    samples = struct.unpack(f"<{len(frames) // 2}h", frames)
    limit = threshold * 32767
    loud = [i for i in range(0, len(samples), 32) if max(map(abs, samples[i:i + 32])) > limit]
    if not loud:
        return
    pad = int(pad_s * params.framerate)
    start, end = max(0, loud[0] - pad), min(len(samples), loud[-1] + 32 + pad)
    with wave.open(path, "wb") as w:
        w.setparams(params)
        w.writeframes(struct.pack(f"<{end - start}h", *samples[start:end]))


def encode(src, dest, rate, target_rms, quality, trim=True, max_s=MAX_CLIP_S, threshold=0.005):
    """Mono, resampled, silence trimmed, gain set to one loudness, OGG with a fixed serial."""
    os.makedirs(os.path.dirname(dest), exist_ok=True)
    a, b = tmp("a.wav"), tmp("b.wav")
    run(["sox", "-R", "-D", src, "-b", "16", "-c", "1", a, "remix", "-", "gain", "-n", "-3", "rate", "-v", str(rate)])
    if trim:
        trim_silence(a, threshold)
    length = sox_stats(a).get("Length s", 0)
    if max_s and length > max_s:
        run(["sox", "-R", "-D", a, b, "trim", "0", str(max_s), "fade", "t", "0", str(max_s), "0.6"])
        shutil.copyfile(b, a)
    st = sox_stats(a)
    if "RMS lev dB" not in st:
        raise RuntimeError(f"no usable audio left in {src} for {dest}")
    gain = min(target_rms - st["RMS lev dB"], -1.0 - st["Pk lev dB"])
    run(["sox", "-R", "-D", a, b, "gain", f"{gain:.2f}"])
    run(["oggenc", "-Q", "--serial", OGG_SERIAL, "-q", str(quality), "-o", dest, b])


class Synth:
    """Tiny additive/noise synthesizer; fixed seeds keep every render identical."""

    def __init__(self, rate=EFFECT_RATE, seed=1):
        self.rate = rate
        self.rnd = random.Random(seed)

    def buf(self, dur):
        return [0.0] * int(dur * self.rate)

    def tone(self, buf, start, dur, freq, amp=0.5, attack=0.005, decay=None, shape="sine", vib=(0, 0)):
        """freq may be a number or a function of time; decay is an exponential rate in 1/s."""
        n0, n = int(start * self.rate), int(dur * self.rate)
        phase = 0.0
        for i in range(n):
            t = i / self.rate
            f = freq(t) if callable(freq) else freq
            if vib[0]:
                f *= 1 + vib[1] * math.sin(2 * math.pi * vib[0] * t)
            phase += 2 * math.pi * f / self.rate
            if shape == "sine":
                v = math.sin(phase)
            elif shape == "square":
                v = 0.6 if math.sin(phase) >= 0 else -0.6
            elif shape == "saw":
                v = ((phase / math.pi) % 2.0) - 1.0
            else:  # soft: sine with a little second harmonic
                v = math.sin(phase) + 0.3 * math.sin(2 * phase) + 0.1 * math.sin(3 * phase)
            env = min(1.0, t / attack) if attack else 1.0
            env *= math.exp(-decay * t) if decay else 1.0
            tail = min(1.0, (dur - t) / 0.01)
            if n0 + i < len(buf):
                buf[n0 + i] += amp * v * env * tail

    def noise(self, buf, start, dur, amp=0.5, lowpass=None, highpass=None, env=None):
        n0, n = int(start * self.rate), int(dur * self.rate)
        lp = hp = prev = 0.0
        for i in range(n):
            t = i / self.rate
            v = self.rnd.uniform(-1, 1)
            if lowpass:
                c = lowpass(t) if callable(lowpass) else lowpass
                a = 1 - math.exp(-2 * math.pi * c / self.rate)
                lp += a * (v - lp)
                v = lp
            if highpass:
                a = 1 - math.exp(-2 * math.pi * highpass / self.rate)
                hp += a * (v - hp)
                v = v - hp
            e = env(t) if env else 1.0
            if n0 + i < len(buf):
                buf[n0 + i] += amp * v * e
            prev = v
        return prev

    def write(self, buf, path):
        peak = max(1e-9, max(abs(x) for x in buf))
        scale = 0.9 / peak
        with wave.open(path, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(self.rate)
            w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, x * scale)) * 32767)) for x in buf))


def env_ad(attack, release, total):
    return lambda t: min(1.0, t / attack if attack else 1.0) * max(0.0, min(1.0, (total - t) / release))


def synth_effects():
    """name -> function(Synth) -> buffer."""
    fx = {}

    def pop(s):
        b = s.buf(0.16)
        s.tone(b, 0, 0.12, lambda t: 900 * math.exp(-18 * t) + 180, 0.8, 0.001, 30)
        s.noise(b, 0, 0.03, 0.5, lowpass=3000, env=lambda t: math.exp(-150 * t))
        return b
    fx["pop"] = pop

    def boing(s):
        b = s.buf(0.8)
        s.tone(b, 0, 0.8, lambda t: 160 + 140 * math.exp(-4 * t) * math.sin(2 * math.pi * 11 * t) + 60 * t,
               0.7, 0.002, 3.5, "soft")
        return b
    fx["boing"] = boing

    def whoosh(s):
        b = s.buf(0.6)
        s.noise(b, 0, 0.6, 0.9, lowpass=lambda t: 300 + 2600 * math.sin(math.pi * t / 0.6), highpass=150,
                env=lambda t: math.sin(math.pi * t / 0.6) ** 2)
        return b
    fx["whoosh"] = whoosh

    def buzz(s):
        b = s.buf(1.2)
        s.tone(b, 0, 1.2, lambda t: 210 + 15 * math.sin(2 * math.pi * 3 * t), 0.5, 0.05, None, "saw", (28, 0.02))
        for i in range(len(b)):
            t = i / s.rate
            b[i] *= (0.7 + 0.3 * math.sin(2 * math.pi * 31 * t)) * min(1, (1.2 - t) / 0.2)
        return b
    fx["buzz"] = buzz

    def cheep(s):
        b = s.buf(0.6)
        for k, st in enumerate((0.0, 0.18, 0.36)):
            s.tone(b, st, 0.11, lambda t: 3000 + 9000 * t, 0.5, 0.004, 12)
        return b
    fx["cheep"] = cheep

    def honk(s):
        b = s.buf(0.75)
        for st in (0.0, 0.4):
            s.tone(b, st, 0.28, 370, 0.4, 0.01, 1, "square")
            s.tone(b, st, 0.28, 466, 0.3, 0.01, 1, "square")
        return b
    fx["honk"] = honk

    def bell(s):
        b = s.buf(2.0)
        for ratio, amp in ((1, 0.5), (2.76, 0.25), (5.4, 0.12), (8.9, 0.05)):
            s.tone(b, 0, 2.0, 880 * ratio, amp, 0.002, 2.2 * ratio ** 0.5)
        return b
    fx["bell"] = bell

    def eating(s):
        b = s.buf(1.0)
        for k in range(5):
            s.noise(b, 0.05 + k * 0.18, 0.1, 0.8, lowpass=1800, highpass=200, env=lambda t: math.exp(-35 * t))
        return b
    fx["eating"] = eating

    def jump(s):
        b = s.buf(0.3)
        s.tone(b, 0, 0.3, lambda t: 260 + 2400 * t * t * 10, 0.6, 0.004, 5, "soft")
        return b
    fx["jump"] = jump

    def smell(s):
        b = s.buf(0.9)
        for k in range(3):
            s.noise(b, k * 0.25, 0.16, 0.8, lowpass=5000, highpass=1200, env=lambda t: math.sin(math.pi * t / 0.16))
        return b
    fx["smell"] = smell

    def rain(s):
        b = s.buf(8.0)
        s.noise(b, 0, 8.0, 0.25, lowpass=2500, highpass=300, env=env_ad(0.8, 0.8, 8.0))
        for _ in range(140):
            st = s.rnd.uniform(0.2, 7.6)
            s.tone(b, st, 0.04, s.rnd.uniform(1800, 3800), 0.12, 0.001, 90)
        return b
    fx["rain"] = rain

    def thunder(s):
        b = s.buf(4.0)
        s.noise(b, 0, 0.2, 1.0, lowpass=3000, env=lambda t: math.exp(-20 * t))
        s.noise(b, 0.05, 3.9, 1.6, lowpass=lambda t: 400 * math.exp(-0.6 * t) + 60,
                env=lambda t: (1 - math.exp(-8 * t)) * math.exp(-0.9 * t) * (1 + 0.4 * math.sin(7 * t)))
        return b
    fx["thunder_synth"] = thunder

    def click(s):
        b = s.buf(0.05)
        s.noise(b, 0, 0.02, 0.9, lowpass=5000, env=lambda t: math.exp(-400 * t))
        s.tone(b, 0, 0.03, 1500, 0.4, 0.0005, 150)
        return b
    fx["click"] = click

    def squish(s):
        b = s.buf(0.5)
        s.tone(b, 0, 0.5, lambda t: 140 + 80 * math.sin(2 * math.pi * 7 * t) * math.exp(-5 * t), 0.7, 0.01, 5, "soft")
        s.noise(b, 0, 0.25, 0.2, lowpass=700, env=lambda t: math.exp(-10 * t))
        return b
    fx["squish"] = squish

    def splash(s):
        b = s.buf(0.9)
        s.noise(b, 0, 0.9, 1.0, lowpass=lambda t: 5000 * math.exp(-4 * t) + 300, highpass=100,
                env=lambda t: math.exp(-5 * t))
        for _ in range(12):
            st = s.rnd.uniform(0.05, 0.6)
            s.tone(b, st, 0.05, lambda t, f=s.rnd.uniform(900, 1800): f + 6000 * t, 0.15, 0.001, 60)
        return b
    fx["splash_synth"] = splash

    def appear(s):
        b = s.buf(0.45)
        s.tone(b, 0, 0.45, lambda t: 400 + 1400 * t, 0.5, 0.02, 6, "sine", (14, 0.04))
        return b
    fx["appear"] = appear

    def sparkle(s):
        b = s.buf(1.4)
        for k, f in enumerate((1568, 2093, 2637, 3136, 4186)):
            s.tone(b, k * 0.09, 1.0, f, 0.3, 0.002, 5)
        return b
    fx["sparkle"] = sparkle

    def tada(s):
        b = s.buf(1.8)
        for k, f in enumerate((523.25, 659.25, 783.99)):
            s.tone(b, k * 0.12, 0.3, f, 0.35, 0.005, 4, "soft")
        for f in (523.25, 659.25, 783.99, 1046.5):
            s.tone(b, 0.4, 1.35, f, 0.25, 0.01, 2.2, "soft")
        return b
    fx["tada"] = tada

    def shutter(s):
        b = s.buf(0.25)
        s.noise(b, 0, 0.04, 0.9, lowpass=6000, env=lambda t: math.exp(-120 * t))
        s.noise(b, 0.11, 0.05, 0.7, lowpass=4000, env=lambda t: math.exp(-90 * t))
        return b
    fx["photo"] = shutter

    def brush(s):
        b = s.buf(0.45)
        s.noise(b, 0, 0.45, 0.8, lowpass=2200, highpass=500, env=lambda t: math.sin(math.pi * t / 0.45))
        return b
    fx["brush"] = brush

    def squeak(s):
        b = s.buf(0.35)
        s.tone(b, 0, 0.35, lambda t: 1200 + 900 * math.sin(math.pi * t / 0.35), 0.5, 0.01, 3, "soft")
        return b
    fx["squeak"] = squeak

    def hiss(s):
        b = s.buf(1.3)
        s.noise(b, 0, 1.3, 0.8, lowpass=9000, highpass=3000, env=env_ad(0.15, 0.4, 1.3))
        return b
    fx["snake"] = hiss

    def chomp(s):
        b = s.buf(0.9)
        for st in (0.0, 0.45):
            s.tone(b, st, 0.18, lambda t: 120 - 200 * t, 0.7, 0.003, 14, "square")
            s.noise(b, st + 0.12, 0.04, 0.8, lowpass=3500, env=lambda t: math.exp(-100 * t))
        return b
    fx["crocodile"] = chomp

    def clatter(s):
        b = s.buf(1.2)
        for k in range(14):
            s.noise(b, k * 0.08, 0.03, 0.8, lowpass=2500, highpass=400, env=lambda t: math.exp(-120 * t))
            s.tone(b, k * 0.08, 0.03, 700, 0.3, 0.0005, 120)
        return b
    fx["stork"] = clatter

    def slide(s):
        b = s.buf(0.7)
        s.tone(b, 0, 0.7, lambda t: 1200 - 1200 * t, 0.5, 0.02, 2, "sine", (6, 0.02))
        return b
    fx["slide"] = slide

    def engine(s):
        b = s.buf(1.6)
        s.tone(b, 0, 1.6, lambda t: 40 + 35 * min(1, t / 0.8), 0.6, 0.05, None, "saw")
        s.noise(b, 0, 1.6, 0.2, lowpass=600, env=env_ad(0.1, 0.3, 1.6))
        return b
    fx["engine_start"] = engine

    def wrong_free_chime(s):  # soft two-note "match" chime for the pair game
        b = s.buf(1.0)
        s.tone(b, 0, 0.9, 987.77, 0.35, 0.003, 4)
        s.tone(b, 0.14, 0.85, 1318.5, 0.35, 0.003, 4)
        return b
    fx["match"] = wrong_free_chime

    def wobble(s):
        b = s.buf(0.7)
        s.tone(b, 0, 0.7, lambda t: 220 + 60 * math.sin(2 * math.pi * 9 * t), 0.5, 0.01, 4, "soft")
        return b
    fx["jelly"] = wobble

    return fx


# name -> (tuxpaint stamp path under usr/share/tuxpaint/stamps)
TUXPAINT_SOUNDS = {
    "cow": "animals/mammals/bovines/cow.ogg", "goat": "animals/mammals/bovines/goat.ogg",
    "sheep": "animals/mammals/bovines/sheep.ogg", "lamb": "animals/mammals/bovines/sheep_lamb.ogg",
    "horse": "animals/mammals/equines/horse.ogg", "pig": "animals/mammals/pig.ogg",
    "duck": "animals/birds/duck.ogg", "hen": "animals/birds/hen.ogg", "rooster": "animals/birds/rooster.ogg",
    "turkey": "animals/birds/turkey.ogg", "donkey": "animals/mammals/equines/donkey.ogg",
    "dog": "animals/mammals/dogs/dog.ogg", "cat": "seasonal/halloween/blackcat.ogg",
    "mouse": "animals/mammals/rodents/mouse.ogg", "frog": "animals/amphibians/frog.ogg",
    "bee": "animals/insects/bee.ogg", "fox": "animals/mammals/dogs/fox.ogg",
    "elephant": "animals/mammals/elephant.ogg",
    "zebra": "animals/mammals/equines/zebra.ogg", "lion": "animals/mammals/cats/lion.ogg",
    "tiger": "animals/mammals/cats/tiger.ogg", "bear": "animals/mammals/bears/bear.ogg",
    "owl": "animals/birds/owl.ogg", "hippo": "animals/mammals/hippopotamus.ogg",
    "monkey": "animals/mammals/apes/chimp.ogg", "goose": "animals/birds/gander.ogg",
    "bird": "animals/birds/blackbird.ogg", "crow": "animals/birds/crow.ogg",
    "rabbit": "animals/mammals/rodents/rabbit.ogg", "spider": "seasonal/halloween/spider.ogg",
    "thunder": "naturalforces/lightningbolt.ogg", "siren": "vehicles/emergency/firetruck.ogg",
    "fireworks": "seasonal/newyears/fireworks.ogg", "crunch": "food/fruit/apple_red.ogg",
    "rubber_duck": "household/rubberduck.ogg", "drum": "hobbies/music/percussion/drum_tomtom_floor.ogg",
    "cymbal": "hobbies/music/percussion/cymbal_crash.ogg",
}

# name -> entry index in the OpenSFX sample catalogue
OPENSFX_SOUNDS = {
    "splash": 2, "horn": 35, "truck": 25, "bus": 27, "plane": 8, "jet": 61, "helicopter": 24,
    "train": 10, "steam_train": 4, "ship": 6, "applause": 29, "bubbles": 46, "plop": 47, "lick": 49,
    "parrot": 66, "tropical_bird": 72, "wind": 52, "beep": 21, "tractor": 28, "shaker": 41,
    "ooh": 30, "comedy_bus": 62,
}


def opensfx_catalogue(xdir):
    data = open(os.path.join(xdir, "usr/share/games/openttd/baseset/opensfx/opensfx.cat"), "rb").read()
    count = struct.unpack_from("<I", data, 0)[0] // 8
    entries = []
    for i in range(count):
        off, size = struct.unpack_from("<II", data, i * 8)
        off &= 0x7FFFFFFF
        if off >= len(data):
            break
        nlen = data[off]
        name = data[off + 1:off + 1 + nlen].rstrip(b"\0").decode("utf-8", "replace")
        entries.append((name, data[off + 1 + nlen:off + size]))
    return entries


def opensfx_authors(description):
    """Every name after a 'by' in a catalogue description, without the quoted source file names."""
    name = r'(?:"[^"]+"|[A-Z][\w\-]*(?: [A-Z][\w\-]*)*)'
    found = []
    for m in re.finditer(r'\b[Bb]y (' + name + r'(?:(?:,| and| aka| alias) ' + name + r')*)', description):
        for n in re.findall(name, m.group(1)):
            n = n.strip('"')
            if not re.search(r"\.(wav|mp3|aif|ogg|flac)$", n, re.I) and n not in found:
                found.append(n)
    return ", ".join(found) or "OpenSFX contributors"


def build_effects(xdir):
    adir = os.path.join(ASSETS, "audio")
    tux_ver = debian_version_of_deb(xdir, "tuxpaint-stamps-default")
    for name, rel in TUXPAINT_SOUNDS.items():
        dest = os.path.join(adir, name + ".ogg")
        encode(os.path.join(xdir, "usr/share/tuxpaint/stamps", rel), dest, EFFECT_RATE, -18, 2)
        record(dest, f"Debian tuxpaint-stamps-default {tux_ver}", rel, LIC_GPL2,
               "Bill Kendrick and the Tux Paint stamps contributors")
    cat = opensfx_catalogue(xdir)
    sfx_ver = debian_version_of_deb(xdir, "openttd-opensfx")
    for name, idx in OPENSFX_SOUNDS.items():
        desc, wav = cat[idx]
        src = tmp("sfx.wav")
        open(src, "wb").write(wav)
        dest = os.path.join(adir, name + ".ogg")
        encode(src, dest, EFFECT_RATE, -18, 2)
        record(dest, f"Debian openttd-opensfx {sfx_ver}", f"opensfx.cat #{idx}: {desc}", LIC_CCBYSA3,
               opensfx_authors(desc))
    for k, (name, fn) in enumerate(sorted(synth_effects().items())):
        s = Synth(EFFECT_RATE, seed=1000 + k)
        src = tmp("syn.wav")
        s.write(fn(s), src)
        dest = os.path.join(adir, name + ".ogg")
        encode(src, dest, EFFECT_RATE, -18, 2)
        record(dest, "tools/assets/generate.py", "synthesized", LIC_CC0, OURS)
    for name in ("chick",):  # the chick's own voice is the synthesized cheep
        shutil.copyfile(os.path.join(adir, "cheep.ogg"), os.path.join(adir, name + ".ogg"))
        manifest["audio/" + name + ".ogg"] = dict(manifest["audio/cheep.ogg"])


def debian_version_of_deb(xdir, pkg):
    for f in os.listdir(os.path.join(WORK, "deb")):
        if f.startswith(pkg + "_"):
            return f.split("_")[1]
    return "?"


NOTE = {n: i for i, n in enumerate("C C# D D# E F F# G G# A A# B".split())}


def freq_of(note):
    name, octave = note[:-1], int(note[-1])
    return 440.0 * 2 ** ((NOTE[name] + 12 * (octave - 4) - 9) / 12)


def music(name, tempo, chords, melody, seconds_per_bar, bars, seed):
    """A gentle loop: plucked melody over soft chords; the tail fades into the start so it loops."""
    s = Synth(VOICE_RATE, seed)
    beat = 60.0 / tempo
    total = bars * seconds_per_bar
    b = s.buf(total)
    for bar in range(bars):
        root, third, fifth = chords[bar % len(chords)]
        t0 = bar * seconds_per_bar
        s.tone(b, t0, seconds_per_bar, freq_of(root) / 2, 0.22, 0.05, 0.8, "soft")
        for k in range(int(seconds_per_bar / beat)):
            for n in (third, fifth):
                s.tone(b, t0 + k * beat + beat / 2, beat * 0.9, freq_of(n), 0.07, 0.01, 5)
    t = 0.0
    i = 0
    while t < total - 0.01:
        note, length = melody[i % len(melody)]
        if note != "-":
            s.tone(b, t, min(length * beat * 1.2, total - t), freq_of(note), 0.2, 0.004, 3.5, "soft")
        t += length * beat
        i += 1
    src = tmp("music.wav")
    s.write(b, src)
    dest = os.path.join(ASSETS, "audio", "music", name + ".ogg")
    encode(src, dest, VOICE_RATE, -20, 0, trim=False, max_s=None)
    record(dest, "tools/assets/generate.py", "synthesized", LIC_CC0, OURS)


def build_music():
    tempo = 100
    bar = 4 * 60.0 / tempo
    menu_melody = [("E5", 1), ("G5", 1), ("C6", 2), ("B5", 1), ("G5", 1), ("A5", 2),
                   ("F5", 1), ("A5", 1), ("G5", 1), ("E5", 1), ("D5", 2), ("-", 2),
                   ("E5", 1), ("D5", 1), ("C5", 1), ("E5", 1), ("G5", 2), ("E5", 2),
                   ("F5", 1), ("E5", 1), ("D5", 1), ("B4", 1), ("C5", 2), ("-", 2)]
    menu_chords = [("C4", "E4", "G4"), ("A3", "C4", "E4"), ("F3", "A3", "C4"), ("G3", "B3", "D4")]
    music("menu", tempo, menu_chords, menu_melody, bar, 12, 5)
    tempo = 116
    bar = 4 * 60.0 / tempo
    game_melody = [("G4", 0.5), ("A4", 0.5), ("B4", 1), ("D5", 1), ("B4", 1), ("C5", 0.5), ("B4", 0.5),
                   ("A4", 1), ("G4", 2), ("E4", 1), ("G4", 1), ("A4", 1), ("B4", 0.5), ("A4", 0.5),
                   ("G4", 1), ("D4", 1), ("G4", 2), ("-", 1), ("B4", 1), ("D5", 1), ("E5", 1), ("D5", 1),
                   ("B4", 1), ("A4", 2), ("G4", 2)]
    game_chords = [("G3", "B3", "D4"), ("C4", "E4", "G4"), ("D4", "F#4", "A4"), ("G3", "B3", "D4")]
    music("game", tempo, game_chords, game_melody, bar, 16, 6)


# ---------------------------------------------------------------- voices

def speak(clip, dest):
    voice = NAMES["languages"][clip.lang]
    raw = tmp("voice.wav")
    run(["espeak-ng", "-m", "-v", voice + "+f3", "-s", "135", "-p", "60", "-w", raw, clip.text])
    encode(raw, dest, VOICE_RATE, -18, 1, threshold=0.01)
    record(dest, f"espeak-ng {ESPEAK_VERSION}, voice {voice} ({clip.lang})", f"text: {clip.text}", LIC_CC0, OURS)


def check_voices():
    """A clip the engine reads differently from the table is a wrong word in a child's ear: stop
    before anything is cleaned or written."""
    wrong = speech.mismatches(NAMES)
    if wrong:
        raise SystemExit("voices read differently from names.json:\n" +
                         "\n".join("  " + speech.describe(c, got) for c, got in wrong))


def build_voices():
    talks = os.path.join(ASSETS, "resources", "Talks")
    for clip in speech.clips(NAMES):
        speak(clip, os.path.join(talks, clip.stem + ".ogg"))


# ---------------------------------------------------------------- credits

LICENSE_FILES = {
    LIC_MIT: "MIT.txt", LIC_GPL2: "GPL-2.0.txt", LIC_CCBYSA3: "CC-BY-SA-3.0.txt",
    LIC_CC0: "CC0-1.0.txt", LIC_OFL: "OFL-1.1.txt",
}

MIT_TEXT = """MIT License

Copyright (c) Microsoft Corporation.

Permission is hereby granted, free of charge, to any person obtaining a copy
of this software and associated documentation files (the "Software"), to deal
in the Software without restriction, including without limitation the rights
to use, copy, modify, merge, publish, distribute, sublicense, and/or sell
copies of the Software, and to permit persons to whom the Software is
furnished to do so, subject to the following conditions:

The above copyright notice and this permission notice shall be included in all
copies or substantial portions of the Software.

THE SOFTWARE IS PROVIDED "AS IS", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR
IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY,
FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT. IN NO EVENT SHALL THE
AUTHORS OR COPYRIGHT HOLDERS BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER
LIABILITY, WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM,
OUT OF OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS IN THE
SOFTWARE
"""


def write_licenses(xdir):
    d = os.path.join(ASSETS, "licenses")
    os.makedirs(d, exist_ok=True)
    open(os.path.join(d, LICENSE_FILES[LIC_MIT]), "w").write(MIT_TEXT)
    shutil.copyfile("/usr/share/common-licenses/GPL-2", os.path.join(d, LICENSE_FILES[LIC_GPL2]))
    shutil.copyfile("/usr/share/common-licenses/CC0-1.0", os.path.join(d, LICENSE_FILES[LIC_CC0]))
    ofl = gzip.open("/usr/share/doc/fonts-comfortaa/OFL.txt.gz", "rt", encoding="utf-8").read()
    ofl = ofl[ofl.find("-----"):] if "-----" in ofl else ofl
    open(os.path.join(d, LICENSE_FILES[LIC_OFL]), "w").write(
        "Comfortaa: Copyright 2011 The Comfortaa Project Authors (Johan Aakerlund).\n"
        "Lemonada: Copyright 2015-2018 Mohamed Gaber, Eduardo Rodríguez Tunni.\n"
        "Noto Sans Devanagari: Copyright 2015-2020 Google LLC.\n\n" + ofl)
    lic = open(os.path.join(xdir, "usr/share/games/openttd/baseset/opensfx/license.txt"),
               encoding="utf-8", errors="replace").read()
    start = lic.find("CREATIVE COMMONS ATTRIBUTION SHAREALIKE")
    end = lic.find("------------------------------------------------------------------------\n", start + 200)
    nxt = lic.find("------------------------------------------------------------------------", end + 10)
    body = lic[start:nxt if nxt > 0 else len(lic)]
    credits = gzip.open(os.path.join(xdir, "usr/share/doc/openttd-opensfx/readme.txt.gz"), "rt",
                        encoding="utf-8", errors="replace").read()
    cstart = credits.find("4.0) Credits")
    open(os.path.join(d, LICENSE_FILES[LIC_CCBYSA3]), "w").write(
        body.rstrip() + "\n\n\nOpenSFX sound credits (from the OpenSFX readme)\n\n" + credits[cstart:])


def write_manifest_and_credits():
    for rel in manifest:
        manifest[rel]["license_file"] = "licenses/" + LICENSE_FILES[manifest[rel]["license"]]
    ordered = {k: manifest[k] for k in sorted(manifest)}
    with open(os.path.join(ASSETS, "manifest.json"), "w", encoding="utf-8") as f:
        json.dump({"files": ordered}, f, ensure_ascii=False, indent=1, sort_keys=True)
        f.write("\n")
    groups = {}
    for rel, e in ordered.items():
        groups.setdefault((e["source"].split(" ")[0] + " " + e["source"].split(" ")[1]
                           if e["source"].startswith("Debian") or e["source"].startswith("npm")
                           else e["source"], e["license"]), []).append((rel, e))
    lines = ["# Credits", "",
             "Generated from manifest.json by tools/assets/generate.py; the manifest lists every file.", ""]
    for (src, lic), items in sorted(groups.items()):
        authors = sorted({e["author"] for _, e in items})
        lines.append(f"## {src} ({lic}, licenses/{LICENSE_FILES[lic]})")
        lines.append("")
        lines.append(f"{len(items)} files. Authors: " + "; ".join(authors[:60]) + ("; ..." if len(authors) > 60 else "") + ".")
        lines.append("")
        if "opensfx" in src:
            for rel, e in items:
                lines.append(f"- `{rel}`: {e['original']}")
            lines.append("")
    with open(os.path.join(ASSETS, "CREDITS.md"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def write_voices_index():
    alph = NAMES["alphabets"]
    data = {"languages": list(NAMES["languages"]),
            "voices": sorted(NAMES["voices"]),
            "alphabet_of_language": NAMES["alphabet_of_language"],
            "letters": {a: len(v) for a, v in alph.items()}}
    with open(os.path.join(ASSETS, "voices.json"), "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


def clean_outputs():
    for sub in ("sprites", "audio", "resources", "fonts", "licenses"):
        shutil.rmtree(os.path.join(ASSETS, sub), ignore_errors=True)


def main():
    global ESPEAK_VERSION
    only = set(sys.argv[1:])
    ensure_tools()
    xdir, npmdir = fetch()
    ESPEAK_VERSION = out(["espeak-ng", "--version"]).split()[3] if True else ""
    check_voices()
    clean_outputs()
    os.makedirs(ASSETS, exist_ok=True)
    steps = [("fonts", build_fonts), ("sprites", lambda: build_emoji_sprites(npmdir)),
             ("drawn", build_drawn_sprites), ("photos", build_photos), ("letters", build_letter_sprites),
             ("effects", lambda: build_effects(xdir)), ("music", build_music), ("voices", build_voices)]
    for name, fn in steps:
        if not only or name in only:
            print("==", name, flush=True)
            fn()
    write_licenses(xdir)
    write_manifest_and_credits()
    write_voices_index()
    total = sum(os.path.getsize(os.path.join(r, f)) for r, _, fs in os.walk(ASSETS) for f in fs)
    print(f"{len(manifest)} files, {total / 1e6:.1f} MB under assets/")


if __name__ == "__main__":
    main()
