"""Small helpers the scenes' drawn pictures are written with."""
import math


def svg_doc(w, h, inner, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {w} {h}" width="{w}" height="{h}">'
            f'<defs>{defs}</defs>{inner}</svg>')


def soft(id_, light, dark):
    """A top-to-bottom gradient that gives a drawn body some roundness."""
    return (f'<linearGradient id="{id_}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{light}"/>'
            f'<stop offset="1" stop-color="{dark}"/></linearGradient>')


def stripes(colors, vertical=False):
    n = len(colors)
    if vertical:
        return "".join(f'<rect x="{60 * i / n:.3f}" y="0" width="{60 / n + 0.01:.3f}" height="40" fill="{c}"/>'
                       for i, c in enumerate(colors))
    return "".join(f'<rect x="0" y="{40 * i / n:.3f}" width="60" height="{40 / n + 0.01:.3f}" fill="{c}"/>'
                   for i, c in enumerate(colors))


def star(cx, cy, r, fill):
    pts = []
    for k in range(10):
        a = math.pi / 2 + k * math.pi / 5
        rr = r if k % 2 == 0 else r * 0.4
        pts.append(f"{cx + rr * math.cos(a):.2f},{cy - rr * math.sin(a):.2f}")
    return f'<polygon points="{" ".join(pts)}" fill="{fill}" transform="rotate(-90 {cx} {cy})"/>'
