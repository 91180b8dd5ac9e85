"""The balloon game: balloon bodies the game tints."""
from ..svg import svg_doc

def balloon_shape(kind):
    # Light grey body: the game tints it, so the picture itself stays neutral.
    if kind == 0:
        body = '<ellipse cx="256" cy="220" rx="150" ry="185"/>'
    elif kind == 1:
        body = '<path d="M256,420 C90,300 60,170 150,100 C200,60 240,80 256,120 C272,80 312,60 362,100 C452,170 422,300 256,420 Z"/>'
    elif kind == 2:
        body = '<circle cx="256" cy="230" r="175"/>'
    else:
        body = '<path d="M256,410 C150,380 96,250 120,160 C140,80 200,40 256,40 C312,40 372,80 392,160 C416,250 362,380 256,410 Z"/>'
    inner = (f'<g fill="#F2F2F2" stroke="#9A9A9A" stroke-width="6">{body}</g>'
             '<path d="M240,430 L256,405 L272,430 Z" fill="#D8D8D8"/>'
             '<path d="M256,432 C236,470 276,480 256,512" stroke="#777" stroke-width="4" fill="none"/>'
             '<ellipse cx="196" cy="140" rx="30" ry="50" fill="#FFFFFF" opacity="0.8" transform="rotate(25 196 140)"/>')
    return svg_doc(512, 512, inner)


DRAWN = {f"balloons/balloon{k + 1}": (balloon_shape(k), 256) for k in range(4)}
