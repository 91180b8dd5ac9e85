"""The photo album and the farm's photo frame: photos of the farm's characters, and the frame."""
from ..svg import svg_doc

# photo name -> pictures (sprite paths under assets/sprites) standing on the photo's meadow; the
# photo frame of the farm picks a photo by the start of an object's name, so the names follow
# the farm's object names ("Sheeps Family" -> "sheeps").
PHOTOS = {
    "cow": ["animals/cow"], "pig": ["animals/pig"], "horse": ["animals/horse"], "goat": ["animals/goat"],
    "sheeps": ["animals/sheep", "animals/sheep", "animals/sheep"], "turkey": ["animals/turkey"],
    "frog": ["animals/frog"], "rabbit": ["animals/rabbit"], "dog": ["animals/dog"], "cat": ["animals/cat"],
    "duck": ["animals/duck"], "hen": ["animals/hen"], "mouse": ["animals/mouse"], "donkey": ["animals/donkey"],
    "watermelons": ["vegetables/watermelon", "vegetables/watermelon"],
    "onions": ["vegetables/onion", "vegetables/onion", "vegetables/onion"],
    "barn": ["scenery/farm_house"], "bush": ["scenery/bush"], "doghouse": ["scenery/dog_house"],
}


def photo_frame():
    inner = ('<rect x="6" y="10" width="430" height="330" rx="18" fill="#00000033"/>'
             '<rect x="0" y="0" width="430" height="330" rx="18" fill="#FFFDF5" stroke="#C9B58E" stroke-width="6"/>')
    return svg_doc(440, 340, inner)


DRAWN = {"photos/frame": (photo_frame(), 440)}
