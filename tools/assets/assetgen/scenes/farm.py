"""The farm: its animals, critters, vegetables, fruit and scenery, drawn props and farm sounds."""
import math
import random

from ..common import SPRITE_PX
from ..svg import soft, svg_doc

EMOJI = {
    "animals": {
        "cow": "cow", "cow_face": "cow-face", "goat": "goat", "sheep": "ewe", "ram": "ram", "horse": "horse",
        "horse_face": "horse-face", "pig": "pig", "pig_face": "pig-face", "duck": "duck",
        "chick": "baby-chick", "chick_hatching": "hatching-chick", "chick_front": "front-facing-baby-chick",
        "hen": "chicken", "rooster": "rooster", "turkey": "turkey", "donkey": "donkey", "dog": "dog",
        "dog_face": "dog-face", "cat": "cat", "cat_face": "cat-face", "rabbit": "rabbit",
        "rabbit_face": "rabbit-face", "fox": "fox", "mouse": "mouse", "mouse_face": "mouse-face",
        "frog": "frog", "bird": "bird", "goose": "goose", "dove": "dove", "swan": "swan",
    },
    "critters": {
        "bee": "honeybee", "spider": "spider", "snail": "snail", "worm": "worm", "butterfly": "butterfly",
        "ladybug": "lady-beetle",
    },
    "vegetables": {
        "carrot": "carrot", "cucumber": "cucumber", "onion": "onion", "tomato": "tomato",
        "watermelon": "watermelon", "potato": "potato", "corn": "ear-of-corn", "eggplant": "eggplant",
        "broccoli": "broccoli", "mushroom": "mushroom",
    },
    "fruit": {
        "apple": "red-apple", "pear": "pear", "cherry": "cherries", "banana": "banana",
        "orange": "tangerine", "strawberry": "strawberry", "lemon": "lemon", "grapes": "grapes",
        "peach": "peach",
    },
    "scenery": {
        "tree": "deciduous-tree", "tree_pine": "evergreen-tree", "tree_palm": "palm-tree",
        "flower_tulip": "tulip", "flower_sunflower": "sunflower", "flower_blossom": "blossom",
        "flower_hibiscus": "hibiscus", "flower_rose": "rose", "house": "house",
        "house_garden": "house-with-garden", "hut": "hut", "clover": "four-leaf-clover", "herb": "herb",
        "seedling": "seedling",
    },
}


def grass_strip():
    # Blade tips repeat exactly every 512 px so the strip tiles horizontally.
    pts = ["M0,128 L0,40"]
    rnd = random.Random(7)
    x = 0
    while x < 512:
        step = 512 / 64
        h = 22 + rnd.random() * 18
        pts.append(f"L{x + step / 2:.1f},{40 - h:.1f} L{x + step:.1f},40")
        x += step
    pts.append("L512,128 Z")
    inner = (f'<path d="{" ".join(pts)}" fill="#5DBB3F"/>'
             '<rect x="0" y="60" width="512" height="68" fill="#4CA236"/>'
             '<rect x="0" y="100" width="512" height="28" fill="#8B5A2B"/>')
    return svg_doc(512, 128, inner)


def hills():
    inner = ('<path d="M0,256 L0,150 C80,90 160,90 256,140 C350,190 430,110 512,150 L512,256 Z" fill="#7CCB5A"/>'
             '<path d="M0,256 L0,200 C120,160 200,170 256,200 C320,230 420,170 512,200 L512,256 Z" fill="#66B84A"/>')
    return svg_doc(512, 256, inner)


def fence():
    posts = "".join(f'<rect x="{x}" y="20" width="26" height="108" rx="6" fill="#C98B4E" stroke="#7A4B22" stroke-width="4"/>'
                    f'<path d="M{x},26 L{x + 13},6 L{x + 26},26 Z" fill="#C98B4E" stroke="#7A4B22" stroke-width="4"/>'
                    for x in range(19, 512, 64))
    rails = ('<rect x="0" y="44" width="512" height="16" fill="#B8763A" stroke="#7A4B22" stroke-width="3"/>'
             '<rect x="0" y="90" width="512" height="16" fill="#B8763A" stroke="#7A4B22" stroke-width="3"/>')
    return svg_doc(512, 128, rails + posts)


def barn():
    inner = ('<path d="M56,220 L256,70 L456,220 Z" fill="#8E2C22" stroke="#4A1510" stroke-width="8" stroke-linejoin="round"/>'
             '<rect x="86" y="210" width="340" height="260" fill="#C7392B" stroke="#4A1510" stroke-width="8"/>'
             '<rect x="186" y="300" width="140" height="170" fill="#F4E1C1" stroke="#4A1510" stroke-width="8"/>'
             '<path d="M186,300 L326,470 M326,300 L186,470" stroke="#C7392B" stroke-width="12"/>'
             '<circle cx="256" cy="170" r="30" fill="#F4E1C1" stroke="#4A1510" stroke-width="6"/>')
    return svg_doc(512, 512, inner)


def mill_tower():
    inner = ('<path d="M196,500 L226,170 L286,170 L316,500 Z" fill="#EFE3CF" stroke="#6B4B2E" stroke-width="8" stroke-linejoin="round"/>'
             '<path d="M206,175 L256,110 L306,175 Z" fill="#B54A32" stroke="#6B4B2E" stroke-width="8" stroke-linejoin="round"/>'
             '<rect x="236" y="400" width="40" height="100" rx="18" fill="#8B5A2B"/>'
             '<circle cx="256" cy="260" r="16" fill="#7FC6F0" stroke="#6B4B2E" stroke-width="5"/>')
    return svg_doc(512, 512, inner)


def mill_sails():
    sail = ('<g><rect x="244" y="24" width="24" height="232" fill="#8B5A2B"/>'
            '<rect x="268" y="40" width="56" height="190" fill="#F7F1E3" stroke="#8B5A2B" stroke-width="6"/></g>')
    inner = "".join(f'<g transform="rotate({a} 256 256)">{sail}</g>' for a in (0, 90, 180, 270))
    return svg_doc(512, 512, inner + '<circle cx="256" cy="256" r="22" fill="#6B4B2E"/>')


def bush():
    blobs = [(150, 330, 120), (270, 290, 140), (380, 340, 110), (256, 380, 150)]
    inner = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#4E9F3D" stroke="#2E6B22" stroke-width="8"/>' for x, y, r in blobs)
    inner += "".join(f'<circle cx="{x - r / 3}" cy="{y - r / 3}" r="{r / 3}" fill="#6DBE55"/>' for x, y, r in blobs)
    return svg_doc(512, 512, inner)


def dog_house():
    inner = ('<path d="M76,230 L256,90 L436,230 Z" fill="#C0392B" stroke="#5E1B14" stroke-width="8" stroke-linejoin="round"/>'
             '<rect x="106" y="220" width="300" height="240" fill="#E3A857" stroke="#7A4B22" stroke-width="8"/>'
             '<path d="M196,460 L196,340 A60,60 0 0 1 316,340 L316,460 Z" fill="#3B2A1E"/>')
    return svg_doc(512, 512, inner)


# The farm house: the barn with a dark doorway and window, and the door and shutters that
# open in front of them.
def farm_house():
    inner = ('<path d="M56,220 L256,70 L456,220 Z" fill="#8E2C22" stroke="#4A1510" stroke-width="8" stroke-linejoin="round"/>'
             '<rect x="86" y="210" width="340" height="260" fill="#C7392B" stroke="#4A1510" stroke-width="8"/>'
             '<rect x="186" y="300" width="140" height="170" fill="#3B2414" stroke="#4A1510" stroke-width="8"/>'
             '<circle cx="256" cy="170" r="34" fill="#3B2414" stroke="#4A1510" stroke-width="6"/>'
             '<rect x="110" y="250" width="50" height="40" fill="#F4E1C1" stroke="#4A1510" stroke-width="5"/>'
             '<rect x="352" y="250" width="50" height="40" fill="#F4E1C1" stroke="#4A1510" stroke-width="5"/>')
    return svg_doc(512, 512, inner)


def barn_door():
    inner = ('<rect x="4" y="4" width="132" height="162" fill="#F4E1C1" stroke="#4A1510" stroke-width="8"/>'
             '<path d="M8,8 L132,162 M132,8 L8,162" stroke="#C7392B" stroke-width="12"/>')
    return svg_doc(140, 170, inner)


def barn_window():
    inner = ('<circle cx="40" cy="40" r="35" fill="#F4E1C1" stroke="#4A1510" stroke-width="6"/>'
             '<path d="M40,6 L40,74 M6,40 L74,40" stroke="#8E2C22" stroke-width="8"/>')
    return svg_doc(80, 80, inner)


def question_mark():
    inner = ('<circle cx="64" cy="64" r="58" fill="#FFD23F" stroke="#B7791F" stroke-width="6"/>'
             '<path d="M44,48 Q44,26 64,26 Q86,26 86,46 Q86,60 70,66 L66,80" fill="none" stroke="#5A3A0A" '
             'stroke-width="12" stroke-linecap="round"/><circle cx="66" cy="100" r="8" fill="#5A3A0A"/>')
    return svg_doc(128, 128, inner)


def mud():
    return svg_doc(512, 256, '<ellipse cx="256" cy="150" rx="240" ry="80" fill="#7A5230"/>'
                             '<ellipse cx="220" cy="140" rx="150" ry="40" fill="#8E6440"/>')


def pond():
    return svg_doc(512, 256, '<ellipse cx="256" cy="140" rx="240" ry="90" fill="#3FA7E0" stroke="#2A7DB0" stroke-width="8"/>'
                             '<ellipse cx="200" cy="120" rx="120" ry="30" fill="#7FCBF2"/>')


def cloud_shape(seed):
    rnd = random.Random(seed)
    circles = [(140 + i * 80 + rnd.randint(-10, 10), 150 + rnd.randint(-40, 10), 70 + rnd.randint(0, 40)) for i in range(4)]
    inner = '<rect x="100" y="150" width="320" height="80" rx="40" fill="#FFFFFF"/>'
    inner += "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#FFFFFF"/>' for x, y, r in circles)
    return svg_doc(512, 256, f'<g opacity="0.97">{inner}</g>')


def pumpkin():
    inner = ('<ellipse cx="256" cy="300" rx="200" ry="160" fill="#F28C1C" stroke="#A24F06" stroke-width="8"/>'
             '<ellipse cx="256" cy="300" rx="110" ry="160" fill="#F7A035" stroke="#A24F06" stroke-width="6"/>'
             '<ellipse cx="256" cy="300" rx="40" ry="160" fill="#FBB04A" stroke="#A24F06" stroke-width="6"/>'
             '<path d="M246,150 C240,110 250,90 276,70 L290,86 C272,100 266,120 270,150 Z" fill="#5C8A2E" stroke="#35531A" stroke-width="6"/>')
    return svg_doc(512, 512, inner)


# Whole-body animals the emoji sets only have as heads (or not at all), drawn side on and
# facing left like the emoji animals, standing on the picture's bottom edge as they do.
def stork():
    defs = soft("w", "#FFFFFF", "#DCDDE8") + soft("r", "#FF7A45", "#D9441C")
    inner = ('<path d="M250,420 L236,486 M300,420 L318,486" stroke="url(#r)" stroke-width="13" stroke-linecap="round"/>'
             '<path d="M224,486 L250,486 M306,486 L334,486" stroke="#D9441C" stroke-width="10" stroke-linecap="round"/>'
             '<path d="M392,292 L470,334 L452,352 L380,330 Z" fill="#2B2B35"/>'
             '<ellipse cx="290" cy="330" rx="122" ry="96" fill="url(#w)"/>'
             '<path d="M250,280 C300,250 380,262 420,300 C390,340 330,350 270,330 Z" fill="#2B2B35"/>'
             '<path d="M190,312 C168,262 160,200 168,150" stroke="url(#w)" stroke-width="44" fill="none" stroke-linecap="round"/>'
             '<circle cx="172" cy="126" r="42" fill="url(#w)"/>'
             '<path d="M142,118 L40,150 L44,162 L144,140 Z" fill="url(#r)"/>'
             '<circle cx="164" cy="116" r="9" fill="#2B2B35"/><circle cx="161" cy="112" r="3" fill="#FFFFFF"/>')
    return svg_doc(512, 512, inner, defs)


def fox_body():
    defs = soft("o", "#FF9A3C", "#E0601A") + soft("t", "#FF9A3C", "#D9541A")
    inner = ('<path d="M350,300 C430,250 500,280 496,350 C494,400 440,420 400,392 C380,378 366,340 350,320 Z" fill="url(#t)"/>'
             '<path d="M470,330 C500,350 496,395 460,404 C470,380 472,356 470,330 Z" fill="#FFFFFF"/>'
             '<path d="M170,380 L166,478 M210,384 L214,478 M320,380 L318,478 M356,374 L364,478" stroke="#4A2A1A" '
             'stroke-width="26" stroke-linecap="round"/>'
             '<ellipse cx="265" cy="340" rx="120" ry="72" fill="url(#o)"/>'
             '<path d="M170,350 C200,400 260,410 300,392 C250,396 210,380 190,340 Z" fill="#FFF4E8"/>'
             '<path d="M110,176 L118,96 L168,150 Z M196,150 L226,84 L240,166 Z" fill="url(#o)"/>'
             '<path d="M118,104 L124,136 L146,140 Z M222,96 L216,132 L236,150 Z" fill="#3A2418"/>'
             '<path d="M96,196 C96,150 150,130 200,140 C250,150 260,200 240,240 C220,280 170,300 150,350 '
             'C130,300 96,250 96,196 Z" fill="url(#o)"/>'
             '<path d="M40,236 C70,214 110,214 150,226 C170,260 150,290 120,290 C90,290 60,266 40,236 Z" fill="#FFF4E8"/>'
             '<circle cx="42" cy="236" r="14" fill="#2B2B35"/>'
             '<ellipse cx="138" cy="196" rx="11" ry="14" fill="#2B2B35"/><circle cx="134" cy="190" r="4" fill="#FFFFFF"/>')
    return svg_doc(512, 512, inner, defs)


def frog_body():
    defs = soft("g", "#7EE06A", "#3FA93A") + soft("b", "#FFF6B8", "#E8D870")
    inner = ('<path d="M300,330 C380,300 450,340 440,420 C436,460 400,480 360,482 L250,482 C280,440 270,380 300,330 Z" '
             'fill="url(#g)"/>'
             '<path d="M330,470 L420,486 L300,486 Z" fill="#3FA93A"/>'
             '<path d="M120,300 C110,220 170,170 250,170 C340,170 390,230 380,310 C372,390 300,440 230,440 '
             'C160,440 126,380 120,300 Z" fill="url(#g)"/>'
             '<path d="M140,330 C150,400 200,436 250,436 C210,420 176,380 170,320 Z" fill="url(#b)"/>'
             '<path d="M150,390 L120,470 L90,486 L190,486 L168,470 L180,400 Z" fill="#3FA93A"/>'
             '<circle cx="170" cy="170" r="50" fill="url(#g)"/><circle cx="270" cy="160" r="50" fill="url(#g)"/>'
             '<circle cx="168" cy="166" r="30" fill="#FFFFFF"/><circle cx="268" cy="156" r="30" fill="#FFFFFF"/>'
             '<circle cx="160" cy="168" r="16" fill="#2B2B35"/><circle cx="260" cy="158" r="16" fill="#2B2B35"/>'
             '<circle cx="155" cy="162" r="5" fill="#FFFFFF"/><circle cx="255" cy="152" r="5" fill="#FFFFFF"/>'
             '<path d="M128,262 C160,292 210,296 250,280" stroke="#2E7A2A" stroke-width="8" fill="none" stroke-linecap="round"/>'
             '<ellipse cx="200" cy="300" rx="20" ry="9" fill="#F07A8A" opacity="0.6"/>')
    return svg_doc(512, 512, inner, defs)


DRAWN = {
    "scenery/grass_strip": (grass_strip(), 512), "scenery/hills": (hills(), 512),
    "scenery/fence": (fence(), 512), "scenery/barn": (barn(), SPRITE_PX),
    "scenery/mill_tower": (mill_tower(), SPRITE_PX), "scenery/mill_sails": (mill_sails(), SPRITE_PX),
    "scenery/bush": (bush(), SPRITE_PX), "scenery/dog_house": (dog_house(), SPRITE_PX),
    "scenery/farm_house": (farm_house(), SPRITE_PX), "scenery/barn_door": (barn_door(), 140),
    "scenery/barn_window": (barn_window(), 80), "ui/question_mark": (question_mark(), 128),
    "scenery/mud": (mud(), 512), "scenery/pond": (pond(), 512),
    "scenery/cloud1": (cloud_shape(1), 512), "scenery/cloud2": (cloud_shape(2), 512),
    "scenery/cloud3": (cloud_shape(3), 512),
    "vegetables/pumpkin": (pumpkin(), SPRITE_PX),
    "animals/stork": (stork(), SPRITE_PX), "animals/fox_body": (fox_body(), SPRITE_PX),
    "animals/frog_body": (frog_body(), SPRITE_PX),
}


TUXPAINT_SOUNDS = {
    "cow": "animals/mammals/bovines/cow.ogg", "goat": "animals/mammals/bovines/goat.ogg",
    "sheep": "animals/mammals/bovines/sheep.ogg", "lamb": "animals/mammals/bovines/sheep_lamb.ogg",
    "horse": "animals/mammals/equines/horse.ogg", "pig": "animals/mammals/pig.ogg",
    "duck": "animals/birds/duck.ogg", "hen": "animals/birds/hen.ogg", "rooster": "animals/birds/rooster.ogg",
    "turkey": "animals/birds/turkey.ogg", "donkey": "animals/mammals/equines/donkey.ogg",
    "dog": "animals/mammals/dogs/dog.ogg", "cat": "seasonal/halloween/blackcat.ogg",
    "mouse": "animals/mammals/rodents/mouse.ogg", "frog": "animals/amphibians/frog.ogg",
    "bee": "animals/insects/bee.ogg", "fox": "animals/mammals/dogs/fox.ogg",
    "goose": "animals/birds/gander.ogg", "bird": "animals/birds/blackbird.ogg",
    "crow": "animals/birds/crow.ogg", "rabbit": "animals/mammals/rodents/rabbit.ogg",
    "spider": "seasonal/halloween/spider.ogg",
}


def cheep(s):
    b = s.buf(0.6)
    for k, st in enumerate((0.0, 0.18, 0.36)):
        s.tone(b, st, 0.11, lambda t: 3000 + 9000 * t, 0.5, 0.004, 12)
    return b


def eating(s):
    b = s.buf(1.0)
    for k in range(5):
        s.noise(b, 0.05 + k * 0.18, 0.1, 0.8, lowpass=1800, highpass=200, env=lambda t: math.exp(-35 * t))
    return b


def wobble(s):
    b = s.buf(0.7)
    s.tone(b, 0, 0.7, lambda t: 220 + 60 * math.sin(2 * math.pi * 9 * t), 0.5, 0.01, 4, "soft")
    return b


def smell(s):
    b = s.buf(0.9)
    for k in range(3):
        s.noise(b, k * 0.25, 0.16, 0.8, lowpass=5000, highpass=1200, env=lambda t: math.sin(math.pi * t / 0.16))
    return b


def clatter(s):
    b = s.buf(1.2)
    for k in range(14):
        s.noise(b, k * 0.08, 0.03, 0.8, lowpass=2500, highpass=400, env=lambda t: math.exp(-120 * t))
        s.tone(b, k * 0.08, 0.03, 700, 0.3, 0.0005, 120)
    return b


SYNTH_SOUNDS = {
    "cheep": (1005, cheep),
    "eating": (1008, eating),
    "jelly": (1011, wobble),
    "smell": (1018, smell),
    "stork": (1024, clatter),
}


# The chick's own voice is the synthesized cheep.
SOUND_COPIES = {"chick": "cheep"}
