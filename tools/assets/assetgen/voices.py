"""Spoken words and letters, from the table in names.json."""
import json
import os

import speech

from .common import ASSETS, LIC_CC0, NAMES, OURS, VOICE_RATE, out, record, run, tmp
from .sounds import encode


def speak(clip, dest, espeak_version):
    voice = NAMES["languages"][clip.lang]
    raw = tmp("voice.wav")
    run(["espeak-ng", "-m", "-v", voice + "+f3", "-s", "135", "-p", "60", "-w", raw, clip.text])
    encode(raw, dest, VOICE_RATE, -18, 1, threshold=0.01)
    record(dest, f"espeak-ng {espeak_version}, voice {voice} ({clip.lang})", f"text: {clip.text}", LIC_CC0, OURS)


def check_voices():
    """A clip the engine reads differently from the table is a wrong word in a child's ear: stop
    before anything is cleaned or written."""
    wrong = speech.mismatches(NAMES)
    if wrong:
        raise SystemExit("voices read differently from names.json:\n" +
                         "\n".join("  " + speech.describe(c, got) for c, got in wrong))


def build_voices():
    espeak_version = out(["espeak-ng", "--version"]).split()[3]
    talks = os.path.join(ASSETS, "resources", "Talks")
    for clip in speech.clips(NAMES):
        speak(clip, os.path.join(talks, clip.stem + ".ogg"), espeak_version)


def write_voices_index():
    alph = NAMES["alphabets"]
    data = {"languages": list(NAMES["languages"]),
            "voices": sorted(NAMES["voices"]),
            "alphabet_of_language": NAMES["alphabet_of_language"],
            "letters": {a: len(v) for a, v in alph.items()}}
    with open(os.path.join(ASSETS, "voices.json"), "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")
