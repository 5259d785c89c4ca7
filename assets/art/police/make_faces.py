#!/usr/bin/python3
"""Writes the police game's faces, PoliceFace<Name>.svg (160x160): the head of each of the five
friends, made of the same part pictures as the character (assets/art/characters: head, ears,
open eyes, happy mouth, placed as the skeleton files place them), in a round badge. The row of
faces at the top of the police game shows the child who is still to be found.

  /usr/bin/python3 assets/art/police/make_faces.py      (writes the SVGs next to this script)

Edit this script, not its output.
"""
import json
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
PARTS = os.path.join(ROOT, "assets", "art", "characters")
SKEL = os.path.join(ROOT, "content", "resources", "skeletons")

FRIENDS = ["Tobbin", "Zimsy", "Gorlin", "Nuxie", "Fenwy"]
SIZE = 160
# The head (about 240 px wide at full size) at this scale, its neck this far below the badge's
# centre, so the face is in the middle and the ears show above it.
SCALE = 0.42
NECK_BELOW_CENTRE = 50
INK = "#3D2C5C"
NAVY = "#2B3A8C"


def load(name):
    """The skeleton file of `name` merged over the body it extends."""
    with open(os.path.join(SKEL, name + ".json"), encoding="utf-8") as f:
        data = json.load(f)
    if "extends" not in data:
        return data
    base = load(data["extends"])
    bones = {b["name"]: b for b in base["bones"]}
    for b in data.get("bones", []):
        bones[b["name"]].update(b)
    for skin, slots in data.get("skins", {}).items():
        dst = base["skins"].setdefault(skin, {})
        for slot, atts in slots.items():
            dst.setdefault(slot, {}).update(atts)
    return base


def part(picture, prefix):
    """The defs and the drawing of a part picture, its drawing about the part's joint."""
    with open(os.path.join(PARTS, picture + ".svg"), encoding="utf-8") as f:
        text = f.read()
    defs = re.search(r"<defs>(.*?)</defs>", text, re.S).group(1)
    body = re.search(r"</defs>\s*<g transform=\"translate\([^)]*\)\">(.*)</g>\s*</svg>", text,
                     re.S).group(1)
    ids = re.findall(r'id="([^"]+)"', defs)
    for i in ids:
        defs = defs.replace(f'id="{i}"', f'id="{prefix}{i}"')
        defs = defs.replace(f"url(#{i})", f"url(#{prefix}{i})")
        body = body.replace(f"url(#{i})", f"url(#{prefix}{i})")
    return defs.strip(), body.strip()


def face(name):
    sk = load(name)
    bones = {b["name"]: b for b in sk["bones"]}
    skin = sk["skins"]["default"]
    slots = [("earL", "earL"), ("earR", "earR"), ("head", "head"), ("eyes", "EyesOpen"),
             ("mouth", "MouthHappy")]
    defs, layers = [], []
    for n, (slot, attachment) in enumerate(slots):
        at = skin[slot][attachment]
        if at.get("rotation", 0) or at.get("scaleX", 1) != 1 or at.get("scaleY", 1) != 1:
            raise SystemExit(f"{name}: {slot} is turned or scaled; the faces expect it upright")
        d, body = part(at["picture"], f"p{n}")
        defs.append(d)
        # The part's joint sits on its bone (the ears on their roots, the rest on the neck) plus
        # the attachment's own offset; the face parts are drawn about the neck already.
        x, y = 0.0, 0.0
        if slot in ("earL", "earR"):
            x, y = bones[slot]["x"], bones[slot]["y"]
        layers.append(f'    <g transform="translate({x} {-y})">\n      {body}\n    </g>')
    c = SIZE / 2
    inner = 64  # the badge's picture area
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<!-- Police game: {name}'s face in a round badge, {SIZE}x{SIZE}, for the row of friends to find.
     Made by make_faces.py from the character's own part pictures; do not edit by hand. The
     badge's centre is the picture's centre; the tick goes on its lower right. -->
<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" viewBox="0 0 {SIZE} {SIZE}">
  <defs>
    <linearGradient id="paper" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#FFFFFF"/>
      <stop offset="1" stop-color="#FFE0B5"/>
    </linearGradient>
    <clipPath id="badge"><circle cx="{c}" cy="{c}" r="{inner}"/></clipPath>
    {chr(10).join(defs)}
  </defs>
  <!-- badge: navy ring round a cream disc -->
  <circle cx="{c}" cy="{c}" r="{inner + 8}" fill="{NAVY}" stroke="{INK}" stroke-width="6"/>
  <circle cx="{c}" cy="{c}" r="{inner}" fill="url(#paper)"/>
  <!-- the head, ears behind it, clipped to the disc -->
  <g clip-path="url(#badge)">
  <g transform="translate({c} {c + NECK_BELOW_CENTRE}) scale({SCALE})">
{chr(10).join(layers)}
  </g>
  </g>
  <!-- shine on the ring -->
  <path d="M{c - 52} {c - 40} A{inner + 4} {inner + 4} 0 0 1 {c - 22} {c - 66}" fill="none"
        stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" opacity="0.5"/>
</svg>
"""


def main():
    for name in FRIENDS:
        path = os.path.join(HERE, f"PoliceFace{name}.svg")
        with open(path, "w", encoding="utf-8") as f:
            f.write(face(name))
        print(path)


if __name__ == "__main__":
    main()
