#!/usr/bin/env python3
"""The soak's memory check: start-up alone never reads as growth, a real leak does."""
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools" / "soak"))
import soak  # noqa: E402

MB = 1024
TWO_MINUTES = 120_000


def series(rss_mb_at, run_ms=TWO_MINUTES, every_ms=250):
    """(simulated ms, kB) samples of a run whose memory at t ms is rss_mb_at(t) MB."""
    return [(t, int(rss_mb_at(t) * MB)) for t in range(0, int(run_ms) + 1, every_ms)]


class SoakMemoryGrowth(unittest.TestCase):
    def test_cases(self):
        cases = [
            ("flat", lambda t: 300, False),
            # The run that once failed: memory rose for most of the first minute, then held.
            ("start-up ramp, then flat", lambda t: 200 + 160 * min(t, 55_000) / 55_000, False),
            ("another scene visited late", lambda t: 330 if 95_000 <= t < 105_000 else 300, False),
            ("steady leak", lambda t: 300 + 60 * t / 60_000, True),
            ("leak that starts after start-up", lambda t: 300 + max(0, t - 60_000) / 1000, True),
        ]
        for name, rss_mb_at, grows in cases:
            with self.subTest(name):
                self.assertEqual(soak.growing(series(rss_mb_at), TWO_MINUTES), grows)

    def test_a_run_too_short_to_settle_never_grows(self):
        self.assertFalse(soak.growing([(0, 100 * MB), (10, 900 * MB)], TWO_MINUTES))

    def test_short_runs_settle_in_their_first_half(self):
        leak = series(lambda t: 300 + t / 200, run_ms=40_000)
        self.assertTrue(soak.growing(leak, 40_000))


class TraceTailReadsTheLastTime(unittest.TestCase):
    def test_follows_the_file_as_it_grows(self):
        with tempfile.NamedTemporaryFile("w", suffix=".jsonl", delete=False) as f:
            path = Path(f.name)
        try:
            tail = soak.TraceTail(path)
            self.assertEqual(tail.read(), 0.0)
            path.write_text('{"frame": 1, "t_ms": 16.7}\n{"frame": 2, "t_ms": 33.')
            self.assertEqual(tail.read(), 16.7)
            with open(path, "a") as out:
                out.write('3}\n')
            self.assertEqual(tail.read(), 33.3)
        finally:
            path.unlink()


if __name__ == "__main__":
    unittest.main()
