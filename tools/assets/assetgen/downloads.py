"""The command-line tools, font packages and downloaded source material the builders use."""
import os
import shutil

from .common import WORK, out, run

APT_TOOLS = {
    "rsvg-convert": "librsvg2-bin", "pngquant": "pngquant", "sox": "sox",
    "espeak-ng": "espeak-ng", "oggenc": "vorbis-tools",
}
FONT_PACKAGES = ["fonts-comfortaa", "fonts-lemonada", "fonts-noto-core", "libsox-fmt-all"]
# Pinned so a re-run renders the same emoji artwork.
NPM_PACKAGES = ["@iconify-json/fluent-emoji@1.2.7", "@iconify-json/fluent-emoji-flat@1.2.6"]
FETCHED_DEBS = ["tuxpaint-stamps-default", "openttd-opensfx"]


def ensure_tools():
    missing = [pkg for tool, pkg in APT_TOOLS.items() if shutil.which(tool) is None]
    fonts = ["/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
             "/usr/share/fonts/opentype/lemonada/Lemonada-Bold.otf",
             "/usr/share/fonts/truetype/noto/NotoSansDevanagari-Bold.ttf"]
    if not all(os.path.exists(f) for f in fonts) or missing:
        missing += FONT_PACKAGES
    if missing:
        run(["apt-get", "update", "-qq"])
        run(["apt-get", "install", "-y", "-qq"] + sorted(set(missing + FONT_PACKAGES)))


def fetch():
    debdir = os.path.join(WORK, "deb")
    xdir = os.path.join(WORK, "x")
    os.makedirs(debdir, exist_ok=True)
    for pkg in FETCHED_DEBS:
        if not any(f.startswith(pkg + "_") for f in os.listdir(debdir)):
            run(["apt-get", "download", pkg], cwd=debdir)
    if not os.path.isdir(xdir):
        os.makedirs(xdir)
        for f in sorted(os.listdir(debdir)):
            run(["dpkg-deb", "-x", os.path.join(debdir, f), xdir])
    npmdir = os.path.join(WORK, "npm")
    if not os.path.isdir(os.path.join(npmdir, "node_modules", "@iconify-json", "fluent-emoji-flat")):
        os.makedirs(npmdir, exist_ok=True)
        with open(os.path.join(npmdir, "package.json"), "w") as f:
            f.write('{"name":"tapfarm-asset-tools","private":true}\n')
        run(["npm", "install", "--silent", "--no-audit", "--no-fund"] + NPM_PACKAGES, cwd=npmdir)
    return xdir, npmdir


def debian_version(pkg):
    """The installed package's version."""
    return out(["dpkg-query", "-W", "-f=${Version}", pkg]).strip()


def debian_version_of_deb(pkg):
    """The version of a package fetched (not installed) into the work folder."""
    for f in os.listdir(os.path.join(WORK, "deb")):
        if f.startswith(pkg + "_"):
            return f.split("_")[1]
    return "?"
