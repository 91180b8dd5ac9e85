"""Paths, fixed output settings and the manifest every builder records its files in."""
import os
import subprocess

import speech

TOOLS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
REPO = os.path.dirname(os.path.dirname(TOOLS))
ASSETS = os.path.join(REPO, "assets")
WORK = os.environ.get("TAPFARM_ASSET_WORK", "/tmp/tapfarm-assets-work")
NAMES = speech.load_names()

SPRITE_PX = 512
LETTER_PX = 256
OGG_SERIAL = "20240501"
# The game mixes at this rate, in mono: effects and music are made at it, so nothing is resampled while
# it plays; voices (22050 Hz) are converted once, when a scene loads them.
MIXER_RATE = 32000
EFFECT_RATE = MIXER_RATE
VOICE_RATE = 22050
MAX_CLIP_S = 9.5

LIC_MIT = "MIT"
LIC_GPL2 = "GPL-2.0-or-later"
LIC_CCBYSA3 = "CC-BY-SA-3.0"
LIC_CC0 = "CC0-1.0"
LIC_OFL = "OFL-1.1"
OURS = "tapfarm developers"

# Where a drawn or synthesized file says it came from.
GENERATOR = "tools/assets/generate.py"

manifest = {}


def run(cmd, **kw):
    subprocess.run(cmd, check=True, **kw)


def out(cmd):
    return subprocess.run(cmd, check=True, capture_output=True, text=True).stdout


def record(path, source, original, license_id, author):
    rel = os.path.relpath(path, ASSETS)
    manifest[rel] = {"source": source, "original": original, "license": license_id, "author": author}


def tmp(name):
    d = os.path.join(WORK, "tmp")
    os.makedirs(d, exist_ok=True)
    return os.path.join(d, name)
