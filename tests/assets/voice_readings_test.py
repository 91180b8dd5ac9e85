#!/usr/bin/env python3
"""Every voice clip says its word as the table means it: the speech engine reads each name and
letter back (`espeak-ng -x`) to the phonemes stored beside it, the shipped clips were spoken from
the table as it stands, and no form written for the engine can reach a screen.

    voice_readings_test.py [TestClass ...]

Exits 77 (a skip for ctest) when every test it ran was skipped.
"""
import json
import os
import shutil
import sys
import unittest

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(REPO, "tools", "assets"))

import speech  # noqa: E402

NAMES = speech.load_names()
NO_ENGINE = "espeak-ng is not installed (scripts/install-deps installs it): voice readings not checked"


class SpokenText(unittest.TestCase):
    def test_arabic_shadda_goes_before_its_vowel_for_the_engine(self):
        fatha, kasra, damma, shadda, sukun, tanwin = "\u064e", "\u0650", "\u064f", "\u0651", "\u0652", "\u064c"
        cases = [
            ("duck", "بَط" + fatha + shadda + "ة", "بَط" + shadda + fatha + "ة"),
            ("cat", "قِط" + kasra + shadda + "ة", "قِط" + shadda + kasra + "ة"),
            ("bear", "دُب" + damma + shadda, "دُب" + shadda + damma),
            ("tanwin", "ب" + tanwin + shadda, "ب" + shadda + tanwin),
            ("sukun", "ب" + sukun + shadda, "ب" + shadda + sukun),
            ("already in engine order", "بَط" + shadda + fatha + "ة", "بَط" + shadda + fatha + "ة"),
            ("two in one word", "ب" + fatha + shadda + "ي" + kasra + shadda, "ب" + shadda + fatha + "ي" + shadda + kasra),
        ]
        for what, table, engine in cases:
            with self.subTest(what):
                self.assertEqual(speech.for_engine("arabic", table), engine)

    def test_other_languages_pass_unchanged_but_escaped(self):
        cases = [("german", "Möhre", "Möhre"), ("english", "cats & dogs", "cats &amp; dogs"),
                 ("french", "<b>", "&lt;b&gt;"), ("hindi", "ब" + "\u0651", "ब" + "\u0651")]
        for lang, text, engine in cases:
            with self.subTest(lang):
                self.assertEqual(speech.for_engine(lang, text), engine)

    def test_spoken_form_wins_over_the_word(self):
        self.assertEqual(speech.word_text("german", {"word": "Rakete", "say": "[[Rak'e:t@]]"}), "[[Rak'e:t@]]")
        self.assertEqual(speech.word_text("german", {"word": "Kuh"}), "Kuh")

    def test_a_letter_without_a_name_is_spelt_as_a_character(self):
        self.assertEqual(speech.letter_text("english", {"glyph": "&"}),
                         '<say-as interpret-as="characters">&amp;</say-as>')
        self.assertEqual(speech.letter_text("russian", {"glyph": "Б", "say": "бэ"}), "бэ")


class Table(unittest.TestCase):
    def test_every_word_and_letter_has_an_expected_reading(self):
        missing = [c.stem for c in speech.clips(NAMES) if not c.reads]
        self.assertEqual(missing, [], "run tools/assets/speech.py --record, then check what it stored")

    def test_shown_spellings_hold_no_engine_forms(self):
        for name, words in NAMES["voices"].items():
            for lang, entry in words.items():
                with self.subTest(f"{name}_{lang}"):
                    self.assertNotIn("[[", entry["word"])
                    self.assertNotEqual(entry.get("say"), entry["word"], "a spoken form the same as the word")

    def test_shipped_clips_were_spoken_from_this_table(self):
        with open(os.path.join(REPO, "assets", "manifest.json"), encoding="utf-8") as f:
            files = json.load(f)["files"]
        for c in speech.clips(NAMES):
            with self.subTest(c.stem):
                entry = files.get(f"resources/Talks/{c.stem}.ogg")
                self.assertIsNotNone(entry, "no clip: run tools/assets/generate.py")
                self.assertEqual(entry["original"], f"text: {c.text}", "stale clip: run tools/assets/generate.py")
                self.assertIn(f"voice {NAMES['languages'][c.lang]} ", entry["source"])


@unittest.skipUnless(shutil.which("espeak-ng"), NO_ENGINE)
class EngineReadings(unittest.TestCase):
    def test_the_engine_reads_every_clip_as_stored(self):
        wrong = speech.mismatches(NAMES)
        self.assertEqual([speech.describe(c, got) for c, got in wrong], [])


if __name__ == "__main__":
    result = unittest.main(argv=[sys.argv[0], "-v"] + sys.argv[1:], exit=False).result
    if not result.wasSuccessful():
        sys.exit(1)
    sys.exit(77 if result.testsRun and len(result.skipped) == result.testsRun else 0)
