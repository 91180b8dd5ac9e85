#!/usr/bin/env python3
"""What the speech engine is told to say for every name and letter, and what it reads back.

names.json keeps, per word and language, the spelling a screen may show ("word"), an optional
form written for the engine alone ("say": a respelling, or espeak phonemes in [[...]]) and the
phonemes the engine is expected to read ("reads", as `espeak-ng -x` prints them). The asset
generator speaks exactly `clips()`; the asset check reads each one back.

    python3 tools/assets/speech.py            lists every clip whose reading differs
    python3 tools/assets/speech.py --record   stores the engine's present readings as expected
"""
import concurrent.futures
import json
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
NAMES_PATH = os.path.join(HERE, "names.json")

# espeak-ng 1.51 reads a doubled Arabic consonant's vowel only when the shadda comes first;
# the table keeps the standard Unicode order (vowel, then shadda).
_ARABIC_VOWEL_THEN_SHADDA = re.compile("([\u064b-\u0650\u0652])\u0651")


def load_names():
    with open(NAMES_PATH, encoding="utf-8") as f:
        return json.load(f)


def save_names(names):
    with open(NAMES_PATH, "w", encoding="utf-8") as f:
        json.dump(names, f, ensure_ascii=False, indent=1)
        f.write("\n")


def xml_escape(s):
    return s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def for_engine(lang, text):
    """The text as the engine must receive it (SSML mode, so escaped)."""
    if lang == "arabic":
        text = _ARABIC_VOWEL_THEN_SHADDA.sub("\u0651\\1", text)
    return xml_escape(text)


def word_text(lang, entry):
    return for_engine(lang, entry.get("say", entry["word"]))


def letter_text(lang, letter):
    if "say" in letter:
        return for_engine(lang, letter["say"])
    return f'<say-as interpret-as="characters">{xml_escape(letter["glyph"])}</say-as>'


class Clip:
    """One voice clip: the file's stem, its language, the engine's text and the stored reading."""

    def __init__(self, stem, lang, text, reads, where):
        self.stem, self.lang, self.text, self.reads, self.where = stem, lang, text, reads, where


def clips(names):
    out = []
    for name, words in names["voices"].items():
        for lang in names["languages"]:
            entry = words[lang]
            out.append(Clip(f"{name}_{lang}", lang, word_text(lang, entry), entry.get("reads"), entry))
    for lang, alpha in names["alphabet_of_language"].items():
        for i, letter in enumerate(names["alphabets"][alpha], 1):
            reads = letter.get("reads", {})
            out.append(Clip(f"let{i:02d}_{lang}", lang, letter_text(lang, letter), reads.get(lang), letter))
    return out


def reading(voice, text):
    """The phonemes espeak-ng speaks for text, whitespace folded to single spaces."""
    printed = subprocess.run(["espeak-ng", "-q", "-m", "-x", "-v", voice, text], check=True,
                             capture_output=True, text=True).stdout
    return " ".join(printed.split())


def readings(names, all_clips):
    voices = names["languages"]
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        return list(pool.map(lambda c: reading(voices[c.lang], c.text), all_clips))


def mismatches(names):
    """(clip, what the engine reads) for every clip that reads other than stored."""
    all_clips = clips(names)
    return [(c, got) for c, got in zip(all_clips, readings(names, all_clips)) if got != c.reads]


def describe(clip, got):
    return f"{clip.stem} ({clip.text}): the engine reads {got!r}, the table expects {clip.reads!r}"


def record(names):
    all_clips = clips(names)
    for c, got in zip(all_clips, readings(names, all_clips)):
        if "glyph" in c.where:
            c.where.setdefault("reads", {})[c.lang] = got
        else:
            c.where["reads"] = got
    save_names(names)


def main():
    names = load_names()
    if "--record" in sys.argv[1:]:
        record(names)
        return 0
    wrong = mismatches(names)
    for c, got in wrong:
        print(describe(c, got))
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
