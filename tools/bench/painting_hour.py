#!/usr/bin/env python3
"""Writes an input file of one hour of finger strokes across the painting scene's canvas.

    python3 tools/bench/painting_hour.py /tmp/painting_hour.json
    build/default/bin/tapfarm --headless --bench --scene GameScenePainting --seconds 3600 \
        --input /tmp/painting_hour.json

Strokes of 2 s back and forth over the canvas (pixels 380..1040 x 190..560 at 1280x720), a
short lift between them, each at a new height, so the canvas fills with paint.
"""
import json
import sys

events = []
t, i = 1000, 0
while t < 3600 * 1000:
    y = 190 + (i * 37) % 340
    x0, x1 = (380, 1040) if i % 2 == 0 else (1040, 380)
    events.append({"at_ms": t, "drag": {"from": [x0, y], "to": [x1, 560 - (y - 190)], "ms": 2000}})
    t += 2150
    i += 1
with open(sys.argv[1], "w") as f:
    json.dump({"events": events}, f)
