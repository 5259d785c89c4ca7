#!/usr/bin/python3
"""Writes the characters' skeleton files (content/resources/skeletons/): the shared body
CharacterBody.json (bones, slots, the seven outfit skins, the nineteen animations) and one
small file per character (its own pictures and ear roots).

Run it after make_parts.py:  /usr/bin/python3 assets/art/characters/make_skeleton.py
The animations are keyed in anims.py; the format is docs/skeleton-format.md.
"""
import json
import os

import anims

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
OUT = os.path.join(ROOT, "content", "resources", "skeletons")

PARTS = json.load(open(os.path.join(HERE, "parts.json")))
PICS = PARTS["pictures"]
EARS = PARTS["earRoots"]

CHARACTERS = ["Ruddle", "Tobbin", "Zimsy", "Gorlin", "Nuxie", "Fenwy"]

# Arms hang a little outward: the pictures are drawn straight down and turned by these angles
# (counter-clockwise; the front arm is on the screen's left).
ARM_UP = 24
ARM_LOW = 14
UPPER_ARM, LOWER_ARM = 58, 54


def down(length, angle):
    import math
    a = math.radians(angle)
    return round(length * math.sin(a), 1), round(-length * math.cos(a), 1)


def bones():
    b = [
        {"name": "root"},
        {"name": "hip", "parent": "root", "y": 125, "length": 20},
        {"name": "torso", "parent": "hip", "y": 10, "rotation": 0, "length": 150},
        {"name": "head", "parent": "torso", "y": 150, "length": 200},
        {"name": "earL", "parent": "head", "x": EARS["RuddleL"][0], "y": EARS["RuddleL"][1]},
        {"name": "earR", "parent": "head", "x": EARS["RuddleR"][0], "y": EARS["RuddleR"][1]},
    ]
    for side, sx in (("F", -1), ("B", 1)):
        ex, ey = down(UPPER_ARM, sx * ARM_UP)
        wx, wy = down(LOWER_ARM, sx * ARM_LOW)
        b += [
            {"name": f"armUpper{side}", "parent": "torso", "x": sx * 80, "y": 127,
             "length": UPPER_ARM},
            {"name": f"armLower{side}", "parent": f"armUpper{side}", "x": ex, "y": ey,
             "length": LOWER_ARM},
            {"name": f"hand{side}", "parent": f"armLower{side}", "x": wx, "y": wy, "length": 30},
        ]
    for side, sx in (("F", -1), ("B", 1)):
        b += [
            {"name": f"thigh{side}", "parent": "hip", "x": sx * 42, "y": -7, "length": 46},
            {"name": f"shin{side}", "parent": f"thigh{side}", "y": -46, "length": 40},
            {"name": f"foot{side}", "parent": f"shin{side}", "y": -40, "length": 40},
        ]
    b.append({"name": "tail", "parent": "hip", "x": -70, "y": 25, "length": 120})
    return b


SLOTS = [
    ("tail", "tail", "tail"),
    ("thighB", "thighB", "trouserUpper"),
    ("shinB", "shinB", "trouserLower"),
    ("footB", "footB", "shoe"),
    ("thighF", "thighF", "trouserUpper"),
    ("shinF", "shinF", "trouserLower"),
    ("footF", "footF", "shoe"),
    ("torso", "torso", "torso"),
    # the far arm is drawn over the torso (the view is nearly frontal) so that both hands
    # show in front of the chest for a clap or a push; the head still covers it
    ("armUpperB", "armUpperB", "sleeveUpper"),
    ("armLowerB", "armLowerB", "sleeveLower"),
    ("handB", "handB", "hand"),
    ("earL", "earL", "earL"),
    ("earR", "earR", "earR"),
    ("head", "head", "head"),
    ("brows", "head", None),
    ("eyes", "head", "EyesOpen"),
    ("mouth", "head", "MouthHappy"),
    ("faceGear", "head", "faceGear"),
    ("hat", "head", "hat"),
    ("armUpperF", "armUpperF", "sleeveUpper"),
    ("armLowerF", "armLowerF", "sleeveLower"),
    ("handF", "handF", "hand"),
]

# limb slots and the angle their straight-down pictures are turned by
LIMB_ANGLE = {"armUpperF": -ARM_UP, "armLowerF": -ARM_LOW, "handF": -ARM_LOW,
              "armUpperB": ARM_UP, "armLowerB": ARM_LOW, "handB": ARM_LOW}


def att(picture, slot=None):
    if picture not in PICS:
        raise SystemExit(f"no part picture {picture}")
    p = PICS[picture]
    fx, fy = p["pivot"]
    if 0 <= fx <= 1 and 0 <= fy <= 1:
        a = {"picture": picture, "pivot": [fx, fy]}
    else:
        # the joint lies outside the picture (face parts and hats hang on the neck): place
        # the picture's middle, offset from the joint in the bone's space (y up)
        jx, jy = p["joint"]
        a = {"picture": picture, "x": round(p["width"] / 2 - jx, 1),
             "y": round(jy - p["height"] / 2, 1)}
    r = LIMB_ANGLE.get(slot)
    if r:
        a["rotation"] = r
    return a


def limbs(sleeve_up, sleeve_low, thigh, shin, shoe_pic):
    s = {}
    for side in "FB":
        s[f"armUpper{side}"] = {"sleeveUpper": att(sleeve_up, f"armUpper{side}")}
        s[f"armLower{side}"] = {"sleeveLower": att(sleeve_low, f"armLower{side}")}
        s[f"thigh{side}"] = {"trouserUpper": att(thigh)}
        s[f"shin{side}"] = {"trouserLower": att(shin)}
        s[f"foot{side}"] = {"shoe": att(shoe_pic)}
    return s


def outfit(stem, torso, hat=None, gear=None):
    s = limbs(f"Char{stem}SleeveUpper", f"Char{stem}SleeveLower", f"Char{stem}TrouserUpper",
              f"Char{stem}TrouserLower", f"Char{stem}Shoe")
    s["torso"] = {"torso": att(f"Char{stem}{torso}")}
    if hat:
        s["hat"] = {"hat": att(f"Char{stem}{hat}")}
    if gear:
        s["faceGear"] = {"faceGear": att(f"Char{stem}{gear}")}
    return s


FACE = {
    "eyes": ["EyesOpen", "EyesClosed", "EyesHappy", "EyesSad", "EyesWide", "EyesSquint"],
    "mouth": ["MouthHappy", "MouthSad", "MouthOpen", "MouthSurprised", "MouthEffort"],
    "brows": ["BrowsHappy", "BrowsSad", "BrowsFocus"],
}


def character_skin(name):
    """What makes a character itself: head, ears, hands, tail, everyday top."""
    s = {
        "head": {"head": att(f"Char{name}Head")},
        "earL": {"earL": att(f"Char{name}EarL")},
        "earR": {"earR": att(f"Char{name}EarR")},
        "handF": {"hand": att(f"Char{name}Hand", "handF")},
        "handB": {"hand": att(f"Char{name}Hand", "handB")},
    }
    top = "CharBody" if name == "Ruddle" else f"Char{name}"
    s["torso"] = {"torso": att(f"{top}Shirt")}
    for side in "FB":
        s[f"armUpper{side}"] = {"sleeveUpper": att(f"{top}SleeveUpper", f"armUpper{side}")}
        s[f"armLower{side}"] = {"sleeveLower": att(f"{top}SleeveLower", f"armLower{side}")}
    if name == "Fenwy":
        s["tail"] = {"tail": att("CharFenwyTail")}
    return s


def body():
    default = limbs("CharBodySleeveUpper", "CharBodySleeveLower", "CharBodyTrouserUpper",
                    "CharBodyTrouserLower", "CharBodyShoe")
    default["torso"] = {"torso": att("CharBodyShirt")}
    for slot, names in FACE.items():
        default[slot] = {n: att("Char" + n) for n in names}
    # the body on its own is Ruddle, so it draws whole without a character file
    for slot, entries in character_skin("Ruddle").items():
        default.setdefault(slot, {}).update(entries)
    skins = {
        "default": default,
        "_default": {},
        "_doctor": outfit("Doctor", "Coat", hat="Mirror"),
        "_fireman": outfit("Fireman", "Jacket", hat="Helmet"),
        "_police": outfit("Police", "Shirt", hat="Cap"),
        "supperMarket": outfit("Shop", "Apron", hat="Cap"),
        "_teacher": outfit("Teacher", "Cardigan", gear="Glasses"),
        "_trainDriver": outfit("Pilot", "Jacket", hat="Cap"),
    }
    slots = []
    for name, bone, attachment in SLOTS:
        s = {"name": name, "bone": bone}
        if attachment:
            s["attachment"] = attachment
        slots.append(s)
    return {"skeleton": "CharacterBody", "bones": bones(), "slots": slots, "skins": skins,
            "animations": anims.build()}


def character(name):
    return {
        "skeleton": name,
        "extends": "CharacterBody",
        "bones": [{"name": "earL", "x": EARS[f"{name}L"][0], "y": EARS[f"{name}L"][1]},
                  {"name": "earR", "x": EARS[f"{name}R"][0], "y": EARS[f"{name}R"][1]}],
        "skins": {"default": character_skin(name)},
    }


def dump(obj, path):
    with open(path, "w") as f:
        json.dump(obj, f, indent=1)
        f.write("\n")


def main():
    os.makedirs(OUT, exist_ok=True)
    dump(body(), os.path.join(OUT, "CharacterBody.json"))
    for name in CHARACTERS:
        dump(character(name), os.path.join(OUT, f"{name}.json"))
    print("wrote", OUT)


if __name__ == "__main__":
    main()
