#!/usr/bin/python3
"""Draws a character from its skeleton files with Pillow, the way docs/skeleton-format.md
reads them (bones, slots, skins over the shared body, keyed animations), to look at poses and
frames without the game.

  preview.py NAME [--skin _doctor] [--anim IDLE] [--time 0.5] [--frames N] [-o out.png]
  preview.py --sheet -o sheet.png      every character in every outfit
"""
import argparse
import json
import math
import os

from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
SKEL = os.path.join(ROOT, "content", "resources", "skeletons")
PICDIR = "/tmp/charparts"
OUTFITS = ["_default", "_doctor", "_fireman", "_police", "supperMarket", "_teacher",
           "_trainDriver"]
CHARACTERS = ["Ruddle", "Tobbin", "Zimsy", "Gorlin", "Nuxie", "Fenwy"]
_cache = {}


def picture(name):
    if name not in _cache:
        png = os.path.join(PICDIR, name + ".png")
        svg = os.path.join(HERE, name + ".svg")
        if not os.path.exists(png) or os.path.getmtime(png) < os.path.getmtime(svg):
            os.makedirs(PICDIR, exist_ok=True)
            os.system(f"rsvg-convert '{svg}' -o '{png}'")
        _cache[name] = Image.open(png).convert("RGBA")
    return _cache[name]


def load(name):
    data = json.load(open(os.path.join(SKEL, name + ".json")))
    if "extends" not in data:
        return data
    base = load(data["extends"])
    byname = {b["name"]: b for b in base["bones"]}
    for b in data.get("bones", []):
        byname[b["name"]].update(b)
    for skin, slots in data.get("skins", {}).items():
        dst = base["skins"].setdefault(skin, {})
        for slot, atts in slots.items():
            dst.setdefault(slot, {}).update(atts)
    base["animations"].update(data.get("animations", {}))
    return base


# --- curves
def ease(name, t):
    if name in (None, "linear"):
        return t
    if name == "stepped":
        return 0.0
    if isinstance(name, list):
        x1, y1, x2, y2 = name
        lo, hi = 0.0, 1.0
        for _ in range(40):
            m = (lo + hi) / 2
            x = 3 * (1 - m) ** 2 * m * x1 + 3 * (1 - m) * m * m * x2 + m ** 3
            lo, hi = (m, hi) if x < t else (lo, m)
        m = (lo + hi) / 2
        return 3 * (1 - m) ** 2 * m * y1 + 3 * (1 - m) * m * m * y2 + m ** 3
    f = {"Sine": lambda u: 1 - math.cos(u * math.pi / 2),
         "Quad": lambda u: u * u, "Cubic": lambda u: u ** 3,
         "Back": lambda u: u * u * (2.70158 * u - 1.70158)}
    for kind, fn in f.items():
        if name == "In" + kind:
            return fn(t)
        if name == "Out" + kind:
            return 1 - fn(1 - t)
        if name == "InOut" + kind:
            return fn(2 * t) / 2 if t < 0.5 else 1 - fn(2 - 2 * t) / 2
    raise SystemExit(f"preview: unknown curve {name}")


def sample(keys, t, fields):
    if t <= keys[0]["time"]:
        k = keys[0]
        return [k.get(f, d) for f, d in fields]
    for a, b in zip(keys, keys[1:]):
        if a["time"] <= t < b["time"]:
            u = ease(a.get("curve"), (t - a["time"]) / (b["time"] - a["time"]))
            return [a.get(f, d) + (b.get(f, d) - a.get(f, d)) * u for f, d in fields]
    k = keys[-1]
    return [k.get(f, d) for f, d in fields]


def mat(x, y, r, sx, sy):
    c, s = math.cos(math.radians(r)), math.sin(math.radians(r))
    return [[c * sx, -s * sy, x], [s * sx, c * sy, y]]


def mul(a, b):
    return [[a[0][0] * b[0][0] + a[0][1] * b[1][0], a[0][0] * b[0][1] + a[0][1] * b[1][1],
             a[0][0] * b[0][2] + a[0][1] * b[1][2] + a[0][2]],
            [a[1][0] * b[0][0] + a[1][1] * b[1][0], a[1][0] * b[0][1] + a[1][1] * b[1][1],
             a[1][0] * b[0][2] + a[1][1] * b[1][2] + a[1][2]]]


def pose(sk, anim=None, t=0.0):
    world = {}
    a = sk["animations"][anim] if anim else {}
    for b in sk["bones"]:
        x, y, r = b.get("x", 0), b.get("y", 0), b.get("rotation", 0)
        sx, sy = b.get("scaleX", 1), b.get("scaleY", 1)
        tl = a.get("bones", {}).get(b["name"], {})
        if "rotate" in tl:
            r += sample(tl["rotate"], t, [("value", 0)])[0]
        if "translate" in tl:
            dx, dy = sample(tl["translate"], t, [("x", 0), ("y", 0)])
            x, y = x + dx, y + dy
        if "scale" in tl:
            kx, ky = sample(tl["scale"], t, [("x", 1), ("y", 1)])
            sx, sy = sx * kx, sy * ky
        m = mat(x, y, r, sx, sy)
        world[b["name"]] = mul(world[b["parent"]], m) if "parent" in b else m
    shown = {}
    for s in sk["slots"]:
        name = s.get("attachment")
        keys = a.get("slots", {}).get(s["name"], {}).get("attachment")
        if keys:
            for k in keys:
                if k["time"] <= t + 1e-9:
                    name = k["name"]
        shown[s["name"]] = name
    return world, shown


def draw(sk, skin, anim=None, t=0.0, size=(600, 760), origin=(300, 700), bg=(255, 246, 224),
         canvas=None, show_bones=False):
    img = canvas if canvas is not None else Image.new("RGBA", size, bg + (255,))
    world, shown = pose(sk, anim, t)
    ox, oy = origin
    for s in sk["slots"]:
        name = shown[s["name"]]
        if not name:
            continue
        at = sk["skins"].get(skin, {}).get(s["name"], {}).get(name) or \
            sk["skins"]["default"].get(s["name"], {}).get(name)
        if not at:
            continue
        pic = picture(at["picture"])
        w, h = at.get("width", pic.width), at.get("height", pic.height)
        fx, fy = at.get("pivot", [0.5, 0.5])
        m = mul(world[s["bone"]], mat(at.get("x", 0), at.get("y", 0), at.get("rotation", 0),
                                      at.get("scaleX", 1), at.get("scaleY", 1)))
        # picture pixel (u, v) -> local (u*w/pw - fx*w, (ph - v)*h/ph - fy*h) -> world -> image
        kx, ky = w / pic.width, h / pic.height
        p2l = [[kx, 0, -fx * w], [0, -ky, h - fy * h]]
        m = mul(m, p2l)
        full = mul([[1, 0, ox], [0, -1, oy]], m)
        a, b, c = full[0]
        d, e, f = full[1]
        det = a * e - b * d
        inv = [e / det, -b / det, (b * f - c * e) / det, -d / det, a / det, (c * d - a * f) / det]
        layer = pic.transform(img.size, Image.AFFINE, inv, resample=Image.BILINEAR)
        img.alpha_composite(layer)
    if show_bones:
        dr = ImageDraw.Draw(img)
        for name, m in world.items():
            x, y = ox + m[0][2], oy - m[1][2]
            dr.ellipse([x - 4, y - 4, x + 4, y + 4], fill=(255, 0, 0, 255))
    return img


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("name", nargs="?", default="Ruddle")
    ap.add_argument("--skin", default="_default")
    ap.add_argument("--anim")
    ap.add_argument("--time", type=float, default=0.0)
    ap.add_argument("--frames", type=int, default=0)
    ap.add_argument("--sheet", action="store_true")
    ap.add_argument("--bones", action="store_true")
    ap.add_argument("-o", default="/tmp/preview.png")
    ap.add_argument("--scale", type=float, default=1.0)
    args = ap.parse_args()
    if args.sheet:
        cw, ch = 380, 700
        img = Image.new("RGBA", (cw * len(OUTFITS), ch * len(CHARACTERS)), (255, 246, 224, 255))
        for j, c in enumerate(CHARACTERS):
            sk = load(c)
            for i, o in enumerate(OUTFITS):
                draw(sk, o, args.anim, args.time, canvas=img,
                     origin=(cw * i + cw // 2, ch * j + ch - 30))
    elif args.frames:
        sk = load(args.name)
        dur = sk["animations"][args.anim]["duration"]
        cw = 420
        img = Image.new("RGBA", (cw * args.frames, 760), (255, 246, 224, 255))
        for i in range(args.frames):
            t = dur * i / args.frames
            draw(sk, args.skin, args.anim, t, canvas=img, origin=(cw * i + cw // 2, 700))
    else:
        img = draw(load(args.name), args.skin, args.anim, args.time, show_bones=args.bones)
    if args.scale != 1.0:
        img = img.resize((int(img.width * args.scale), int(img.height * args.scale)),
                         Image.LANCZOS)
    img.convert("RGB").save(args.o)
    print(args.o, img.size)


if __name__ == "__main__":
    main()
