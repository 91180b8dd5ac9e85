"""The licence texts, assets/manifest.json (every file's source and licence) and CREDITS.md."""
import gzip
import json
import os
import shutil

from .common import ASSETS, LIC_CC0, LIC_CCBYSA3, LIC_GPL2, LIC_MIT, LIC_OFL, manifest

LICENSE_FILES = {
    LIC_MIT: "MIT.txt", LIC_GPL2: "GPL-2.0.txt", LIC_CCBYSA3: "CC-BY-SA-3.0.txt",
    LIC_CC0: "CC0-1.0.txt", LIC_OFL: "OFL-1.1.txt",
}

MIT_TEXT = """MIT License

Copyright (c) Microsoft Corporation.

Permission is hereby granted, free of charge, to any person obtaining a copy
of this software and associated documentation files (the "Software"), to deal
in the Software without restriction, including without limitation the rights
to use, copy, modify, merge, publish, distribute, sublicense, and/or sell
copies of the Software, and to permit persons to whom the Software is
furnished to do so, subject to the following conditions:

The above copyright notice and this permission notice shall be included in all
copies or substantial portions of the Software.

THE SOFTWARE IS PROVIDED "AS IS", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR
IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY,
FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT. IN NO EVENT SHALL THE
AUTHORS OR COPYRIGHT HOLDERS BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER
LIABILITY, WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM,
OUT OF OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS IN THE
SOFTWARE
"""


def write_licenses(xdir):
    d = os.path.join(ASSETS, "licenses")
    os.makedirs(d, exist_ok=True)
    open(os.path.join(d, LICENSE_FILES[LIC_MIT]), "w").write(MIT_TEXT)
    shutil.copyfile("/usr/share/common-licenses/GPL-2", os.path.join(d, LICENSE_FILES[LIC_GPL2]))
    shutil.copyfile("/usr/share/common-licenses/CC0-1.0", os.path.join(d, LICENSE_FILES[LIC_CC0]))
    ofl = gzip.open("/usr/share/doc/fonts-comfortaa/OFL.txt.gz", "rt", encoding="utf-8").read()
    ofl = ofl[ofl.find("-----"):] if "-----" in ofl else ofl
    open(os.path.join(d, LICENSE_FILES[LIC_OFL]), "w").write(
        "Comfortaa: Copyright 2011 The Comfortaa Project Authors (Johan Aakerlund).\n"
        "Lemonada: Copyright 2015-2018 Mohamed Gaber, Eduardo Rodríguez Tunni.\n"
        "Noto Sans Devanagari: Copyright 2015-2020 Google LLC.\n\n" + ofl)
    lic = open(os.path.join(xdir, "usr/share/games/openttd/baseset/opensfx/license.txt"),
               encoding="utf-8", errors="replace").read()
    start = lic.find("CREATIVE COMMONS ATTRIBUTION SHAREALIKE")
    end = lic.find("------------------------------------------------------------------------\n", start + 200)
    nxt = lic.find("------------------------------------------------------------------------", end + 10)
    body = lic[start:nxt if nxt > 0 else len(lic)]
    credits = gzip.open(os.path.join(xdir, "usr/share/doc/openttd-opensfx/readme.txt.gz"), "rt",
                        encoding="utf-8", errors="replace").read()
    cstart = credits.find("4.0) Credits")
    open(os.path.join(d, LICENSE_FILES[LIC_CCBYSA3]), "w").write(
        body.rstrip() + "\n\n\nOpenSFX sound credits (from the OpenSFX readme)\n\n" + credits[cstart:])


def write_manifest_and_credits():
    for rel in manifest:
        manifest[rel]["license_file"] = "licenses/" + LICENSE_FILES[manifest[rel]["license"]]
    ordered = {k: manifest[k] for k in sorted(manifest)}
    with open(os.path.join(ASSETS, "manifest.json"), "w", encoding="utf-8") as f:
        json.dump({"files": ordered}, f, ensure_ascii=False, indent=1, sort_keys=True)
        f.write("\n")
    groups = {}
    for rel, e in ordered.items():
        groups.setdefault((e["source"].split(" ")[0] + " " + e["source"].split(" ")[1]
                           if e["source"].startswith("Debian") or e["source"].startswith("npm")
                           else e["source"], e["license"]), []).append((rel, e))
    lines = ["# Credits", "",
             "Generated from manifest.json by tools/assets/generate.py; the manifest lists every file.", ""]
    for (src, lic), items in sorted(groups.items()):
        authors = sorted({e["author"] for _, e in items})
        lines.append(f"## {src} ({lic}, licenses/{LICENSE_FILES[lic]})")
        lines.append("")
        lines.append(f"{len(items)} files. Authors: " + "; ".join(authors[:60]) + ("; ..." if len(authors) > 60 else "") + ".")
        lines.append("")
        if "opensfx" in src:
            for rel, e in items:
                lines.append(f"- `{rel}`: {e['original']}")
            lines.append("")
    with open(os.path.join(ASSETS, "CREDITS.md"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
