"""Pictures: emoji artwork, colouring pages, the scenes' drawn SVGs and the letter cards."""
import json
import os
import re
import shutil
import subprocess

from . import scenes
from .common import (ASSETS, GENERATOR, LETTER_PX, LIC_CC0, LIC_MIT, LIC_OFL, NAMES, OURS, SPRITE_PX, manifest, record,
                     run, tmp)
from .fonts import FONTS_BY_FAMILY
from .svg import svg_doc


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


def colouring_page(body):
    body = re.sub(r'fill="(?!none)[^"]*"', 'fill="#FFFFFF"', body)
    body = re.sub(r'stroke="(?!none)[^"]*"', 'stroke="#2B2B2B"', body)
    body = re.sub(r'opacity="[^"]*"', '', body)
    return ('<g stroke="#2B2B2B" stroke-width="0.45" stroke-linejoin="round" stroke-linecap="round">'
            + body + '</g>')


def build_emoji_sprites(npmdir):
    color = Emoji(npmdir, "fluent-emoji")
    flat = Emoji(npmdir, "fluent-emoji-flat")
    for cat, table in scenes.emoji().items():
        for name, icon in table.items():
            dest = os.path.join(ASSETS, "sprites", cat, name + ".png")
            render_svg(color.svg(icon), dest, SPRITE_PX)
            src, orig = color.credit(icon)
            record(dest, src, orig, LIC_MIT, "Microsoft Corporation (Fluent Emoji)")
    for name, icon in scenes.collect("COLOURING_PAGES").items():
        dest = os.path.join(ASSETS, "sprites", "paint", name + ".png")
        render_svg(flat.svg(icon, colouring_page), dest, SPRITE_PX)
        src, orig = flat.credit(icon)
        record(dest, src, orig + " (fills whitened, outlined)", LIC_MIT, "Microsoft Corporation (Fluent Emoji)")


def build_drawn_sprites():
    for table, quantize in ((scenes.collect("DRAWN"), True), (scenes.collect("DRAWN_SMOOTH"), False)):
        for name, (svg, px) in table.items():
            dest = os.path.join(ASSETS, "sprites", name + ".png")
            render_svg(svg, dest, px, quantize=quantize)
            record(dest, GENERATOR, "drawn SVG", LIC_CC0, OURS)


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


def build_photos():
    # Built from pictures already made, so a photo carries the licence of its pictures.
    for name, pictures in scenes.collect("PHOTOS").items():
        dest = os.path.join(ASSETS, "sprites", "photos", name + ".png")
        render_svg(photo(pictures), dest, PHOTO_W)
        first = manifest["sprites/" + pictures[0] + ".png"]
        record(dest, first["source"], "photo of " + ", ".join(sorted(set(pictures))), first["license"], first["author"])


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
            record(dest, GENERATOR, f"glyph {entry['glyph']} set in {font} Bold",
                   LIC_OFL, f"{OURS}; typeface by {FONTS_BY_FAMILY[font][2]}")
