#!/usr/bin/env python3
"""Writes a fuzz target's seed corpus and dictionary from the repository's own files.

Usage: seeds.py TARGET SEED_DIR DICT_FILE

The seeds are the files the game ships or its tests play, plus the inputs kept under
fuzz/regressions/TARGET (each once found a fault), so every run replays them. The dictionary
holds the field names and short texts of those files.
"""
import base64
import json
import shutil
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]

# The stored settings' keys, as the preference file holds them (Base64) and as plain text.
STORED_KEYS = [
    "GlobalSettings.FirstRunDate", "Application.version", "GlobalSettings.RunCntValue", "GlobalSettings.SoundOn",
    "GlobalSettings.MusicOn", "GlobalSettings.CurrentLanguage", "GlobalSettings.InterstitalShowAdOnUnlock",
    "GlobalSettings.InterstitalShowFrequencyInSec", "GlobalSettings.InterstitialShowAdOnSceneSelector",
    "GlobalSettings.InterstitialShowAfterRunCnt", "GlobalSettings.ShowInAppReviewOnQuitRunCnt",
    "GlobalSettings.ShowForRussians", "GlobalSettings.UseUnityAds", "GlobalSettings.BannerAdOnClosePanel",
    "GlobalSettings.BannerAdOnUnlockPanel", "GlobalSettings.BannerAdmobEnable",
]
# A stored value of each key, in the order above.
STORED_VALUES = ["2026.grudnia.27", "0.1.0", "7", "True", "False", "3", "True", "120", "False", "3", "5", "False",
                 "True", "False", "True", "False"]
POLISH_MONTHS = ["stycznia", "lutego", "marca", "kwietnia", "maja", "czerwca", "lipca", "sierpnia", "września",
                 "października", "listopada", "grudnia"]


def b64(text):
    return base64.b64encode(text.encode()).decode()


def files(*patterns):
    found = []
    for pattern in patterns:
        found += sorted(ROOT.glob(pattern))
    return found


def input_files():
    out = []
    for path in files("tests/fixtures/**/*.json"):
        try:
            if "events" in json.loads(path.read_text()):
                out.append(path)
        except (ValueError, UnicodeDecodeError):
            pass
    return out


def json_words(paths):
    """Every object key and every short string value of the files."""
    words = set()

    def walk(value):
        if isinstance(value, dict):
            for key, item in value.items():
                words.add(key)
                walk(item)
        elif isinstance(value, list):
            for item in value:
                walk(item)
        elif isinstance(value, str) and len(value) <= 40:
            words.add(value)

    for path in paths:
        try:
            walk(json.loads(path.read_text()))
        except (ValueError, UnicodeDecodeError):
            pass
    return {json.dumps(w, ensure_ascii=False) for w in words}


JSON_TOKENS = {"{", "}", "[", "]", ":", ",", "true", "false", "null", "1e999", "-0", "1e39", "4294967296",
               "2147483648", "-2147483649", "0.5", '""'}


def seeds_and_words(target):
    """(seed files to copy, seed texts to write, dictionary words) of a target."""
    if target == "scene_file":
        paths = files("assets/scenes/*.json", "assets/prefabs/*.json", "bench/assets/scenes/*.json",
                      "bench/assets/prefabs/*.json", "tests/fixtures/**/scenes/*.json")
        return paths, {}, json_words(paths) | JSON_TOKENS
    if target == "input_file":
        paths = input_files()
        return paths, {}, json_words(paths) | JSON_TOKENS | {'"back"', '"began"', '"moved"', '"ended"', '"cancelled"'}
    if target == "ads_file":
        paths = files("assets/platform/ads.json", "tests/fixtures/ads/ads_*.json")
        return paths, {}, json_words(paths) | JSON_TOKENS
    if target == "remote_config_file":
        paths = files("assets/platform/remote_config.json", "tests/fixtures/ads/remote_*.json")
        names = {json.dumps(k.removeprefix("GlobalSettings.")) for k in STORED_KEYS}
        return paths, {}, json_words(paths) | JSON_TOKENS | names | {'"throttled"', '"error"', '"True"', '"False"'}
    if target == "prefs":
        store = {b64(k): b64(v) for k, v in zip(STORED_KEYS, STORED_VALUES)}
        texts = {"store.json": json.dumps(store), "empty.json": "{}"}
        words = {json.dumps(b64(t)) for t in STORED_KEYS + STORED_VALUES} | JSON_TOKENS
        return [], texts, words
    if target == "settings":
        texts = {"stored.txt": "\n".join(STORED_VALUES), "raw.txt": "\n".join("!" + b64(v) for v in STORED_VALUES)}
        words = set(POLISH_MONTHS + ["True", "False", "true", "FALSE", "-", ".", "!", " ", "\t"])
        words |= {"2147483647", "-2147483648", "0000", "9999", "29", "31", "00"}
        return [], texts, words
    sys.exit(f"seeds.py: no seeds for fuzz target '{target}'")


def dictionary_line(word):
    """libFuzzer's form: the word's bytes quoted, quotes, backslashes and non-ASCII escaped."""
    return '"' + "".join(chr(b) if 32 <= b < 127 and chr(b) not in '"\\' else f"\\x{b:02x}" for b in word.encode()) + '"'


def main():
    target, seed_dir, dict_file = sys.argv[1], Path(sys.argv[2]), Path(sys.argv[3])
    paths, texts, words = seeds_and_words(target)
    shutil.rmtree(seed_dir, ignore_errors=True)
    seed_dir.mkdir(parents=True)
    paths += files(f"fuzz/regressions/{target}/*")
    for i, path in enumerate(paths):
        shutil.copyfile(path, seed_dir / f"{i:03d}_{path.name}")
    for name, text in texts.items():
        (seed_dir / name).write_text(text)
    dict_file.parent.mkdir(parents=True, exist_ok=True)
    dict_file.write_text("".join(dictionary_line(w) + "\n" for w in sorted(words)))


if __name__ == "__main__":
    main()
