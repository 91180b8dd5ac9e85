"""What each scene ships, one module per scene; shared.py holds what several scenes use.

A scene module may define any of these tables (every name is the output file without its
extension, so two scenes can never write the same file):

    EMOJI            {category: {name: fluent emoji icon}}  -> sprites/<category>/<name>.png
    COLOURING_PAGES  {name: flat emoji icon}                -> sprites/paint/<name>.png
    DRAWN            {"<dir>/<name>": (svg, width px)}      -> sprites/<dir>/<name>.png
    DRAWN_SMOOTH     as DRAWN, kept lossless (gradients band when quantized)
    TUXPAINT_SOUNDS  {name: stamp path}                     -> audio/<name>.ogg
    OPENSFX_SOUNDS   {name: catalogue index}                -> audio/<name>.ogg
    SYNTH_SOUNDS     {name: (seed, fn(Synth) -> samples)}   -> audio/<name>.ogg
    SOUND_COPIES     {name: other sound's name}             -> audio/<name>.ogg
    MUSIC            {name: tune}                           -> audio/music/<name>.flac
    PHOTOS           {name: [sprite path, ...]}             -> sprites/photos/<name>.png, the sprites
                                                               standing on a meadow (after DRAWN)

A new scene adds its module here and to SCENES. Each synthesized sound carries its own seed so
adding one never changes another's bytes. Words and letters are spoken from names.json.
"""
from . import album, balloons, farm, jungle, pairs, painting, shared, shell, sky, vehicles

SCENES = [shared, shell, farm, jungle, sky, vehicles, balloons, pairs, painting, album]


def collect(table):
    """One scene table merged over every scene; a name two scenes claim is a mistake."""
    merged = {}
    for scene in SCENES:
        for name, value in getattr(scene, table, {}).items():
            if name in merged:
                raise SystemExit(f"{table}: {name!r} is listed twice ({scene.__name__} and an earlier scene)")
            merged[name] = value
    return merged


def emoji():
    """The scenes' emoji sprites by category; a category may be filled by several scenes."""
    categories = {}
    for scene in SCENES:
        for category, table in getattr(scene, "EMOJI", {}).items():
            merged = categories.setdefault(category, {})
            for name, icon in table.items():
                if name in merged:
                    raise SystemExit(f"EMOJI: {category}/{name} is listed twice ({scene.__name__} and an earlier scene)")
                merged[name] = icon
    return categories
