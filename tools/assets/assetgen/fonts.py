"""The typefaces shipped for text and letter cards, copied from Debian's font packages."""
import os
import shutil

from .common import ASSETS, LIC_OFL, record
from .downloads import debian_version

FONTS = [
    ("Comfortaa-Bold.ttf", "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf", "fonts-comfortaa",
     "Johan Aakerlund", "Comfortaa"),
    ("Lemonada-Bold.otf", "/usr/share/fonts/opentype/lemonada/Lemonada-Bold.otf", "fonts-lemonada",
     "Mohamed Gaber, Eduardo Rodríguez Tunni", "Lemonada"),
    ("NotoSansDevanagari-Bold.ttf", "/usr/share/fonts/truetype/noto/NotoSansDevanagari-Bold.ttf",
     "fonts-noto-core", "Google LLC (The Noto Project Authors)", "Noto Sans Devanagari"),
]
FONTS_BY_FAMILY = {f[4]: (f[0], f[2], f[3]) for f in FONTS}


def build_fonts():
    d = os.path.join(ASSETS, "fonts")
    os.makedirs(d, exist_ok=True)
    for name, src, pkg, author, _family in FONTS:
        dest = os.path.join(d, name)
        shutil.copyfile(src, dest)
        record(dest, f"Debian {pkg} {debian_version(pkg)}", src, LIC_OFL, author)
