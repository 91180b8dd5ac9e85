#!/usr/bin/env python3
"""Builds every shipped picture, sound, voice clip and font under assets/.

Run from anywhere: python3 tools/assets/generate.py [step ...]
What each scene ships is listed in tools/assets/assetgen/scenes/<scene>.py.
Downloads and scratch files go to $TAPFARM_ASSET_WORK (default /tmp/tapfarm-assets-work),
never into the repository. Output is byte-identical across runs on the same tool versions.
"""
from assetgen.main import main

if __name__ == "__main__":
    main()
