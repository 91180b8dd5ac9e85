#!/usr/bin/env python3
"""A seeded storm of taps, drags, many fingers and back-key presses over one game scene, run
headless through the real program: it leaves for the scene selector and another game scene now
and then and comes back. Passes when the run lasts its whole length, exits cleanly, prints no
sanitizer report (leaks at exit included), logs no error, and its memory stays flat.

Usage: soak.py --binary PATH --scene GameSceneFarm [--minutes M] [--seed N] [--size WxH]
"""
import argparse
import json
import os
import random
import re
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ASSETS = Path(__file__).resolve().parents[2] / "assets"
FPS = 60
MAX_FINGERS = 12
# How long the storm stays on the soaked scene between two visits elsewhere.
VISIT_EVERY_MS = 45_000
SANITIZER_REPORT = re.compile(r"AddressSanitizer|LeakSanitizer|runtime error:|UndefinedBehaviorSanitizer")


def game_scenes():
    return sorted(p.stem for p in (ASSETS / "scenes").glob("GameScene*.json"))


def selector_button(scene):
    return f"Canvas/Main/Scenes/{scene}"


class Storm:
    """Builds the input file's events in time order."""

    def __init__(self, seed, width, height):
        self.rng = random.Random(seed)
        self.width, self.height = width, height
        self.events = []

    def point(self):
        return [self.rng.randrange(self.width), self.rng.randrange(self.height)]

    def add(self, at_ms, **action):
        self.events.append({"at_ms": round(at_ms, 1), **action})

    def tap(self, at_ms):
        self.add(at_ms, tap=self.point())

    def drag(self, at_ms):
        ms = self.rng.randint(80, 1500)
        self.add(at_ms, drag={"from": self.point(), "to": self.point(), "ms": ms})
        return ms

    def fingers(self, at_ms):
        """Up to twelve fingers come down one after another, wander, and lift in any order."""
        count = self.rng.randint(2, MAX_FINGERS)
        t = at_ms
        for finger in range(count):
            self.add(t, touch={"finger": finger, "phase": "began", "pos": self.point()})
            t += self.rng.choice([0, 17, 34])
        for _ in range(self.rng.randint(1, 6)):
            t += 17
            for finger in range(count):
                self.add(t, touch={"finger": finger, "phase": "moved", "pos": self.point()})
        order = list(range(count))
        self.rng.shuffle(order)
        for finger in order:
            t += self.rng.choice([0, 17, 50])
            phase = "cancelled" if self.rng.random() < 0.1 else "ended"
            self.add(t, touch={"finger": finger, "phase": phase, "pos": self.point()})
        return t - at_ms

    def go_home(self, at_ms, scene):
        """From wherever the storm left the game (quit panel, menu, selector), back to `scene`.
        Names that are not on screen are skipped by the program with a warning."""
        t = at_ms
        self.add(t, tap="ButtonNo")
        t += 400
        self.add(t, tap="Canvas/Main/PlayButton")
        self.add(t + 120, tap="Canvas/Main/PlayButton")
        # An interstitial may stand before the selector for a few seconds.
        for wait in (1500, 3000, 3000):
            t += wait
            self.add(t, tap=selector_button(scene))
        return t + 1500 - at_ms

    def visit(self, at_ms, home, other):
        """Back key to the selector, into `other` for a short storm, and home again."""
        self.add(at_ms, key="back")
        t = at_ms + self.go_home(at_ms + 1500, other)
        t = self.storm(t, t + 8000)
        self.add(t, key="back")
        return t + 1500 + self.go_home(t + 1500, home) - at_ms

    def storm(self, start_ms, end_ms):
        t = start_ms
        while t < end_ms:
            roll = self.rng.random()
            if roll < 0.55:
                self.tap(t)
                t += self.rng.choice([17, 34, 50, 100, 250, 600])
            elif roll < 0.80:
                t += self.drag(t) + 50
            elif roll < 0.97:
                t += self.fingers(t) + 50
            else:
                # A back key in the middle of play: the selector opens, and the storm finds
                # its way back.
                self.add(t, key="back")
                t += 1500
                scene = self.home
                t += self.go_home(t, scene)
            # Now and then the child stops and watches.
            if self.rng.random() < 0.01:
                t += self.rng.randint(2000, 15000)
        return t

    def build(self, scene, minutes):
        self.home = scene
        others = [s for s in game_scenes() if s != scene] or [scene]
        end = minutes * 60_000
        t = 500.0
        while t < end - 20_000:
            t = self.storm(t, min(end - 20_000, t + VISIT_EVERY_MS))
            if t >= end - 20_000:
                break
            t += self.visit(t, scene, self.rng.choice(others))
        return {"events": self.events}


def rss_kb(pid):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def read_trace(path):
    """The errors logged, the last frame and the scenes loaded."""
    errors, last_frame, loads = [], 0, []
    with open(path) as f:
        for text in f:
            line = json.loads(text)
            last_frame = max(last_frame, line.get("frame", 0))
            kind = line.get("kind")
            if kind == "scene_loaded":
                loads.append(line.get("scene"))
            elif kind == "log" and line.get("level") in ("error", "exception"):
                errors.append(line.get("text"))
    return errors, last_frame, loads


class TraceTail:
    """The simulated time the running program has reached, read from the end of its trace as it
    is written (the file is buffered, so it lags by a few lines at most)."""

    def __init__(self, path):
        self.path, self.offset, self.partial, self.t_ms = path, 0, b"", 0.0

    def read(self):
        try:
            with open(self.path, "rb") as f:
                f.seek(self.offset)
                chunk = f.read()
        except OSError:
            return self.t_ms
        self.offset += len(chunk)
        lines = (self.partial + chunk).split(b"\n")
        self.partial = lines.pop()
        for line in reversed(lines):
            try:
                self.t_ms = float(json.loads(line).get("t_ms", self.t_ms))
                break
            except ValueError:
                continue
        return self.t_ms


# Start-up (loading, the first scenes' pictures and sounds, the sanitizer's quarantine filling)
# raises the memory for a while on its own; growth counts only after it.
SETTLING_MS = 60_000


def growing(samples, run_ms, slack_kb=8 * 1024, fraction=0.10):
    """True when the memory of the last quarter of the run stands clearly above the highest it
    reached while settling in. `samples` are (simulated ms, RSS kB) in time order; runs too
    short to have a settled part never count as growing."""
    settled_from = min(SETTLING_MS, run_ms / 2)
    settling = [kb for t, kb in samples if t < settled_from]
    late = [kb for t, kb in samples if t >= settled_from + (run_ms - settled_from) * 3 / 4]
    if len(settling) < 4 or len(late) < 4:
        return False
    return max(late) > max(settling) * (1 + fraction) + slack_kb


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", required=True)
    parser.add_argument("--scene", required=True)
    parser.add_argument("--minutes", type=float, default=3)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--size", default="1280x720")
    parser.add_argument("--keep", help="folder to keep the input file and the trace in")
    args = parser.parse_args()
    if args.scene not in game_scenes():
        sys.exit(f"soak: {args.scene} is not a game scene ({', '.join(game_scenes())})")
    width, height = (int(v) for v in args.size.split("x"))

    work = Path(args.keep or tempfile.mkdtemp(prefix=f"tapfarm_soak_{args.scene}_{os.getpid()}_"))
    work.mkdir(parents=True, exist_ok=True)
    document = Storm(args.seed, width, height).build(args.scene, args.minutes)
    (work / "input.json").write_text(json.dumps(document))
    seconds = args.minutes * 60
    command = [args.binary, "--headless", "--scene", args.scene, "--seconds", str(seconds), "--seed", str(args.seed),
               "--size", args.size, "--input", str(work / "input.json"), "--trace", str(work / "trace.jsonl"),
               "--prefs", str(work / "prefs"), "--language", "English"]
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy", TAPFARM_QUIET="1")
    # A small quarantine, so that the sanitizer's own holding of freed memory levels off early
    # and does not read as growth.
    env["ASAN_OPTIONS"] = ":".join(
        filter(None, [env.get("ASAN_OPTIONS"), "quarantine_size_mb=16", "abort_on_error=1", "detect_leaks=1"]))
    env["UBSAN_OPTIONS"] = ":".join(filter(None, [env.get("UBSAN_OPTIONS"), "print_stacktrace=1", "halt_on_error=1"]))

    print(f"soak: {args.scene}, {args.minutes:g} simulated minutes, {len(document['events'])} input events, seed {args.seed}",
          flush=True)
    started = time.monotonic()
    with open(work / "stderr.txt", "w") as stderr:
        process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=stderr)
        rss, clock = [], TraceTail(work / "trace.jsonl")
        while process.poll() is None:
            sample = rss_kb(process.pid)
            if sample:
                rss.append((clock.read(), sample))
            time.sleep(0.25)
    wall = time.monotonic() - started
    (work / "rss_kb.txt").write_text("".join(f"{t:.0f} {kb}\n" for t, kb in rss))
    stderr_text = (work / "stderr.txt").read_text(errors="replace")

    faults = []
    if process.returncode != 0:
        faults.append(f"exit status {process.returncode}")
    reports = [l for l in stderr_text.splitlines() if SANITIZER_REPORT.search(l)]
    if reports:
        faults.append("sanitizer report: " + reports[0])
    errors, last_frame, loads = read_trace(work / "trace.jsonl") if (work / "trace.jsonl").exists() else ([], 0, [])
    faults += [f"error logged: {e}" for e in errors[:5]]
    expected = int(seconds * FPS)
    if last_frame < expected - 1:
        faults.append(f"the run ended at frame {last_frame} of {expected}")
    if growing(rss, seconds * 1000):
        settled = [kb for t, kb in rss if t < min(SETTLING_MS, seconds * 500)]
        faults.append(f"memory grew: {max(settled) // 1024} MB while settling in, {rss[-1][1] // 1024} MB at the end")
    print(f"soak: {wall:.0f} s, {last_frame} frames, max RSS {max((kb for _, kb in rss), default=0) // 1024} MB, "
          f"{len(loads)} scene loads of {sorted(set(loads))}", flush=True)
    for fault in faults:
        print(f"soak: FAIL {args.scene}: {fault}", flush=True)
    if faults:
        print(f"soak: kept {work} (input.json, trace.jsonl, stderr.txt, rss_kb.txt: simulated ms and kB)")
    elif not args.keep:
        subprocess.run(["rm", "-rf", str(work)], check=False)
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
