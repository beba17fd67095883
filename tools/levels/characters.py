"""The superheroes on foot: one template per character of bikes.CHARACTERS, in character order,
under content/templates/characters/. Each walks on a capsule with the third-person controls and
wears the same look as its rider figure on a bike (the bike's own trim aside: on foot the gloves
and boots are the character's helmet colour, darkened)."""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).parent))
from bikes import CHARACTERS, camel  # noqa: E402
from scene_kit import Scene  # noqa: E402

FOLDER = "characters"  # under content/templates/


def file_of(character):
    return f"{FOLDER}/{character['name'].lower().replace(' ', '_')}.json"


def template(character):
    t = Scene(character["name"])
    gloves = [round(c * 0.35, 3) for c in character["helmet"]]
    t.add(camel(character["name"]), tag="Player", components=[
        {"type": "CharacterController", "radius": 0.35, "height": 1.8, "slopeLimit": 45, "stepOffset": 0.4},
        {"type": "ThirdPersonCharacter"},
        {"type": "CharacterFigure", "suitColor": list(character["suit"]), "helmetColor": list(character["helmet"]),
         "gloveColor": gloves, "capeColor": list(character["cape"] or [0, 0, 0, 0]),
         "emblemColor": list(character["emblem"] or [0, 0, 0, 0]), "build": character["build"]}])
    return t


def templates():
    """(path under content/templates/, scene) for every character."""
    return [(file_of(c), template(c)) for c in CHARACTERS]


def character_array():
    """A superhero level's list of character templates, in character order."""
    return [{"template": file_of(c)} for c in CHARACTERS]
