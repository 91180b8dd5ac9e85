#!/usr/bin/env python3
"""Instructions of every frame of a headless run, counted by callgrind: the same on a busy
machine as on a quiet one, so the slowest frames can be found and compared before and after
a change. Prints p50, p99 and max (millions of instructions) and the slowest frames, whose
callgrind files stay in the output folder for callgrind_annotate.

  bench/frame_instructions.py --out /tmp/frames -- build/default/bin/tapfarm --headless \
      --bench --scene GameSceneFarm --frames 900 --seed 7
"""
import argparse
import pathlib
import subprocess
import sys


def frame_counts(folder):
    counts = {}
    for path in folder.glob("callgrind.out.*.*"):
        frame = int(path.suffix[1:])
        with path.open() as f:
            for line in f:
                if line.startswith("summary:"):
                    counts[frame] = int(line.split()[1])
                    break
    return counts


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", required=True, help="folder for the per-frame callgrind files")
    parser.add_argument("--skip", type=int, default=10, help="first frames left out of the figures (loading)")
    parser.add_argument("--worst", type=int, default=10, help="how many of the slowest frames to list")
    parser.add_argument("command", nargs=argparse.REMAINDER, help="-- then the program and its options")
    args = parser.parse_args()
    command = args.command[1:] if args.command[:1] == ["--"] else args.command
    if not command:
        parser.error("no program to run")
    out = pathlib.Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    for old in out.glob("callgrind.out.*"):
        old.unlink()
    subprocess.run(["valgrind", "--tool=callgrind", "--toggle-collect=engine::Engine::RunFrame()",
                    "--dump-after=engine::Engine::RunFrame()", "--callgrind-out-file=" + str(out / "callgrind.out.%p")]
                   + command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    counts = frame_counts(out)
    measured = sorted(n for frame, n in counts.items() if frame > args.skip)
    if not measured:
        sys.exit("no frames measured")

    def percentile(q):
        return measured[min(len(measured) - 1, int(q * (len(measured) - 1) + 0.5))] / 1e6

    print(f"frames {len(measured)}  p50 {percentile(0.5):.2f} M  p99 {percentile(0.99):.2f} M  "
          f"max {measured[-1] / 1e6:.2f} M instructions")
    slowest = sorted(((n, frame) for frame, n in counts.items() if frame > args.skip), reverse=True)[:args.worst]
    print("slowest frames:", ", ".join(f"{frame} ({n / 1e6:.1f} M)" for n, frame in slowest))


if __name__ == "__main__":
    main()
