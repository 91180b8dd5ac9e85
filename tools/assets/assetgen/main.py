"""Runs every builder in order: python3 tools/assets/generate.py [step ...]."""
import os
import shutil
import sys

from .common import ASSETS, manifest
from .downloads import ensure_tools, fetch
from .fonts import build_fonts
from .manifest import write_licenses, write_manifest_and_credits
from .sounds import build_effects, build_music
from .sprites import build_drawn_sprites, build_emoji_sprites, build_letter_sprites, build_photos
from .voices import build_voices, check_voices, write_voices_index


def clean_outputs():
    for sub in ("sprites", "audio", "resources", "fonts", "licenses"):
        shutil.rmtree(os.path.join(ASSETS, sub), ignore_errors=True)


def main():
    only = set(sys.argv[1:])
    ensure_tools()
    xdir, npmdir = fetch()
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
