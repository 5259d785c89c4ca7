#!/usr/bin/python3
"""Writes the character part pictures (one SVG per rig part) into this folder.

Every part is drawn in its joint's own coordinates (the joint at 0,0, y down, as in SVG);
the picture is then cut to the part's visible box, so the joint lands wherever it falls in
the picture. Each SVG says its joint (pivot) in a comment, and parts.json records, per
picture, its size and the joint as pixels from the top left and as fractions from the
bottom left (the skeleton files' pivot convention).

Run it after changing a drawing:  /usr/bin/python3 assets/art/characters/make_parts.py
It needs rsvg-convert and Pillow (to measure each part's visible box).
"""
import io
import json
import math
import os
import subprocess
import sys

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
INK = "#3D2C5C"
WHITE = "#FFFFFF"
CREAM = "#FFF6E0"
CREAM_D = "#FFE0B5"

# colour rows of docs/art.md: (base, lighter, darker)
SKY = ("#8FD8FF", "#D4F1FF", "#4FB3E8")
OCEAN = ("#3FA7F5", "#8ACBFF", "#2C6FD1")
NAVY = ("#2B3A8C", "#3FA7F5", "#1E2A66")
GRASS = ("#7ED957", "#B6EB8C", "#4CAF50")
LEAF = ("#5CCB5F", "#9BEA6E", "#2E9E4F")
SUN = ("#FFD43B", "#FFE58A", "#E0A800")
TANGERINE = ("#FF9F1C", "#FFC780", "#D97B00")
CHERRY = ("#FF5A5F", "#FF8F8F", "#C93545")
BUBBLEGUM = ("#FF8FB8", "#FFC2D9", "#E0679A")
BERRY = ("#A66CFF", "#C9A2FF", "#7B4FD6")
MINT = ("#5EE0C8", "#A5F0E2", "#2FBFA6")
WOOD = ("#E2A868", "#EBC08E", "#C8874A")
STEEL = ("#C9D3E0", "#FFFFFF", "#6B5B8A")
DENIM = ("#2C6FD1", "#3FA7F5", "#1E2A66")  # jeans: the ocean's dark step
COAT = ("#FFFFFF", "#FFFFFF", "#D4F1FF")  # white coat, shaded with the sky's pale step

OUT_W = 9  # outline of a character part (docs/art.md: 9 px)
DET_W = 6  # inner details

# ---------------------------------------------------------------- geometry shared by all parts
# World joints (y up, origin on the ground between the feet); the skeleton data uses the same.
NECK = (0, 285)
FACE_X = 10  # the face is turned a little to the right (three-quarter view)
EYE_Y = 382  # eyes on the head's middle line
EYE_DX = 38
MOUTH_Y = 326
BROW_Y = 428

UPPER_ARM = 58  # shoulder to elbow
LOWER_ARM = 54  # elbow to wrist
THIGH = 46  # hip to knee
SHIN = 42  # knee to ankle


def ell(cx, cy, rx, ry):
    return (f"M{cx - rx:.1f} {cy:.1f} A{rx} {ry} 0 1 0 {cx + rx:.1f} {cy:.1f} "
            f"A{rx} {ry} 0 1 0 {cx - rx:.1f} {cy:.1f} Z")


def capsule(length, r, top=0.0):
    """A vertical capsule from (0, top) down to (0, length); round ends of radius r."""
    return (f"M{-r} {top} A{r} {r} 0 0 1 {r} {top} V{length} A{r} {r} 0 0 1 {-r} {length} Z")


def tapered(length, r0, r1):
    """A vertical limb from a round end of radius r0 at 0 to one of radius r1 at length."""
    return (f"M{-r0} 0 A{r0} {r0} 0 0 1 {r0} 0 L{r1} {length} A{r1} {r1} 0 0 1 {-r1} {length} Z")


def hy(y):
    """World height to head-local SVG y (the neck at 0, y down)."""
    return -(y - NECK[1])


class Part:
    """One picture: SVG elements in joint coordinates plus its <defs>."""

    def __init__(self, name, comment):
        self.name = name
        self.comment = comment
        self.defs = []
        self.body = []
        self.n = 0

    def uid(self, stem):
        self.n += 1
        return f"{stem}{self.n}"

    def add(self, s):
        self.body.append(s)

    def grad(self, light, base):
        gid = self.uid("g")
        self.defs.append(
            f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{light}"/><stop offset="1" stop-color="{base}"/>'
            f"</linearGradient>")
        return f"url(#{gid})"

    def shaded(self, paths, row, w=OUT_W, shade=(-10, -9), grad=True, shine=None,
               transform=""):
        """One filled shape (several pieces outlined as one) with its darker side away from
        the light (bottom right), a gentle top-to-bottom gradient and an optional shine."""
        base, light, dark = row
        if isinstance(paths, str):
            paths = [paths]
        tr = f' transform="{transform}"' if transform else ""
        cid = self.uid("c")
        self.defs.append(f'<clipPath id="{cid}">' + "".join(f'<path d="{d}"{tr}/>' for d in paths)
                         + "</clipPath>")
        fill = self.grad(light, base) if grad else base
        s = []
        # one outline round all pieces: wide ink first, then the fills on top
        for d in paths:
            s.append(f'<path d="{d}"{tr} fill="{INK}" stroke="{INK}" stroke-width="{2 * w}" '
                     f'stroke-linejoin="round"/>')
        s.append(f'<g clip-path="url(#{cid})">')
        for d in paths:
            s.append(f'<path d="{d}"{tr} fill="{dark}"/>')
        dx, dy = shade
        for d in paths:
            inner = f"translate({dx} {dy})" + (f" {transform}" if transform else "")
            s.append(f'<path d="{d}" transform="{inner}" fill="{fill}"/>')
        if shine:
            s.append(shine)
        s.append("</g>")
        self.add("\n  ".join(s))

    def line(self, d, color=INK, w=DET_W, opacity=None, fill="none"):
        op = f' opacity="{opacity}"' if opacity is not None else ""
        self.add(f'<path d="{d}" fill="{fill}" stroke="{color}" stroke-width="{w}" '
                 f'stroke-linecap="round" stroke-linejoin="round"{op}/>')

    def blob(self, d, color, w=DET_W, opacity=None):
        op = f' opacity="{opacity}"' if opacity is not None else ""
        stroke = f' stroke="{INK}" stroke-width="{w}" stroke-linejoin="round"' if w else ""
        self.add(f'<path d="{d}" fill="{color}"{stroke}{op}/>')


def shine_arc(d, w=10, opacity=0.55):
    return (f'<path d="{d}" fill="none" stroke="#FFFFFF" stroke-width="{w}" '
            f'stroke-linecap="round" opacity="{opacity}"/>')


# ---------------------------------------------------------------- writing and measuring
PROBE = (-700, -900, 1400, 1600)  # a canvas big enough for any part around its joint


def svg_text(part, box, comment_extra=""):
    x0, y0, w, h = box
    defs = "\n    ".join(part.defs)
    body = "\n    ".join(part.body)
    return (f'<?xml version="1.0" encoding="UTF-8"?>\n'
            f"<!-- {part.comment}{comment_extra} -->\n"
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n'
            f"  <defs>\n    {defs}\n  </defs>\n"
            f'  <g transform="translate({-x0} {-y0})">\n    {body}\n  </g>\n'
            f"</svg>\n")


def measure(part):
    px, py, pw, ph = PROBE
    probe = svg_text(part, (px, py, pw, ph))
    png = subprocess.run(["rsvg-convert"], input=probe.encode(), capture_output=True,
                         check=True).stdout
    img = Image.open(io.BytesIO(png))
    bb = img.getchannel("A").point(lambda a: 255 if a > 8 else 0).getbbox()
    if bb is None:
        sys.exit(f"{part.name}: draws nothing")
    pad = 3
    x0 = px + bb[0] - pad
    y0 = py + bb[1] - pad
    return (x0, y0, bb[2] - bb[0] + 2 * pad, bb[3] - bb[1] + 2 * pad)


MANIFEST = {}


def write(part, joint_name):
    x0, y0, w, h = measure(part)
    jx, jy = -x0, -y0  # joint in picture px from the top left
    fx, fy = jx / w, (h - jy) / h
    extra = (f" Size {w}x{h}. Joint ({joint_name}) at ({jx}, {jy}) px from the top left, "
             f"pivot ({fx:.4f}, {fy:.4f}) from the bottom left.")
    with open(os.path.join(HERE, part.name + ".svg"), "w") as f:
        f.write(svg_text(part, (x0, y0, w, h), extra))
    MANIFEST[part.name] = {"width": w, "height": h, "joint": [jx, jy],
                           "pivot": [round(fx, 4), round(fy, 4)], "at": joint_name}


# ---------------------------------------------------------------- characters
CHARS = {
    # name: fur row, face patch colour, cheek colour, shirt row of the everyday clothes
    "Ruddle": dict(fur=CHERRY, patch=CREAM, cheek=BUBBLEGUM[0], shirt=SUN),
    "Tobbin": dict(fur=SKY, patch=SKY[1], cheek=BUBBLEGUM[0], shirt=TANGERINE),
    "Zimsy": dict(fur=BERRY, patch=CREAM, cheek=BUBBLEGUM[0], shirt=MINT),
    "Gorlin": dict(fur=GRASS, patch=GRASS[1], cheek=BUBBLEGUM[0], shirt=BUBBLEGUM),
    "Nuxie": dict(fur=BUBBLEGUM, patch=CREAM, cheek=BUBBLEGUM[2], shirt=LEAF),
    "Fenwy": dict(fur=SUN, patch=CREAM, cheek=BUBBLEGUM[0], shirt=CHERRY),
}

# head-local helpers (neck at 0,0, y down); world heights through hy()
HC = hy(382)  # head centre y


def cheeks(p, color):
    for cx in (FACE_X - 72, FACE_X + 72):
        p.add(f'<ellipse cx="{cx}" cy="{hy(348)}" rx="17" ry="11" fill="{color}" opacity="0.8"/>')


def head_shine(p, rx=112, ry=100, cy=HC):
    # a white arc near the top left of the skull
    a0, a1 = math.radians(200), math.radians(245)
    x0, y0 = 0.78 * rx * math.cos(a0), cy + 0.78 * ry * math.sin(a0)
    x1, y1 = 0.78 * rx * math.cos(a1), cy + 0.78 * ry * math.sin(a1)
    return shine_arc(f"M{x0:.1f} {y0:.1f} A{0.78 * rx:.1f} {0.78 * ry:.1f} 0 0 1 {x1:.1f} {y1:.1f}",
                     w=14, opacity=0.5)


def draw_head(name):
    c = CHARS[name]
    fur = c["fur"]
    p = Part(f"Char{name}Head", f"{name}'s head without its face (the face parts go on top).")
    if name == "Ruddle":  # round bear cub with a cream muzzle and a button nose
        p.shaded(ell(0, HC, 114, 100), fur, shine=head_shine(p, 114, 100))
        p.blob(ell(FACE_X + 2, hy(334), 52, 35), c["patch"], w=0)
        cheeks(p, c["cheek"])
        p.blob(ell(FACE_X + 2, hy(357), 13, 9), INK, w=0)
        p.add(f'<circle cx="{FACE_X - 2}" cy="{hy(360)}" r="3.5" fill="#FFFFFF"/>')
    elif name == "Tobbin":  # tall egg head, big pale face, three freckle spots on top
        cy = hy(386)
        p.shaded(ell(0, cy, 108, 104), fur, shine=head_shine(p, 108, 104, cy))
        p.blob(ell(FACE_X, hy(356), 84, 64), c["patch"], w=0)
        for (x, y, r) in ((-58, 452, 11), (-26, 470, 8), (8, 478, 6)):
            p.blob(ell(x, hy(y), r, r), fur[2], w=0)
        cheeks(p, c["cheek"])
        p.blob(ell(FACE_X + 2, hy(356), 9, 6), fur[2], w=0)
    elif name == "Zimsy":  # cat: cheek tufts, whiskers, a curl of hair
        tufts = [ell(0, HC + 2, 114, 98),
                 f"M-96 {hy(372)} L-138 {hy(328)} L-76 {hy(322)} Z",
                 f"M{96 + 2 * FACE_X} {hy(372)} L{140 + 2 * FACE_X} {hy(328)} "
                 f"L{76 + 2 * FACE_X} {hy(322)} Z"]
        p.shaded(tufts, fur, shine=head_shine(p, 114, 98, HC + 2))
        p.blob(ell(FACE_X + 2, hy(336), 56, 34), c["patch"], w=0)
        cheeks(p, c["cheek"])
        p.blob(f"M{FACE_X - 9} {hy(361)} H{FACE_X + 13} L{FACE_X + 2} {hy(349)} Z", BUBBLEGUM[2],
               w=0)
        for s in (-1, 1):
            bx = FACE_X + s * 62
            for dy, ey in ((0, -8), (12, 6)):
                p.line(f"M{bx} {hy(338) + dy} L{bx + s * 32} {hy(338) + dy + ey}", w=5)
        # the curl of hair on top
        p.shaded(f"M-30 {hy(470)} C-40 {hy(512)} 10 {hy(530)} 22 {hy(508)} C30 {hy(492)} 8 "
                 f"{hy(484)} 2 {hy(496)} C14 {hy(482)} 20 {hy(470)} 10 {hy(464)} Z",
                 (fur[2], fur[0], fur[2]), w=7, grad=False, shade=(0, 0))
    elif name == "Gorlin":  # wide, low head, big pale face, round nose, spots
        cy = hy(380)
        p.shaded(ell(0, cy, 126, 95), fur, shine=head_shine(p, 126, 95, cy))
        p.blob(ell(FACE_X, hy(344), 84, 44), c["patch"], w=0)
        for (x, y, r) in ((-46, 448, 11), (-12, 462, 8), (22, 466, 6), (58, 450, 9)):
            p.blob(ell(x, hy(y), r, r), fur[2], w=0)
        cheeks(p, c["cheek"])
        p.blob(ell(FACE_X + 2, hy(356), 17, 12), fur[2], w=6)
        p.add(f'<circle cx="{FACE_X - 4}" cy="{hy(360)}" r="4" fill="#FFFFFF" opacity="0.7"/>')
    elif name == "Nuxie":  # bunny: round head, white muzzle, tiny pink nose
        p.shaded(ell(0, HC, 110, 100), fur, shine=head_shine(p, 110, 100))
        p.blob(ell(FACE_X + 2, hy(336), 58, 38), c["patch"], w=0)
        cheeks(p, c["cheek"])
        p.blob(ell(FACE_X + 2, hy(358), 11, 8), BUBBLEGUM[2], w=0)
    elif name == "Fenwy":  # fox pup: fluffy cheeks, white muzzle, black nose
        pieces = [ell(0, HC - 2, 112, 98),
                  f"M-100 {hy(372)} L-146 {hy(318)} L-80 {hy(318)} Z",
                  f"M{100 + 2 * FACE_X} {hy(372)} L{146 + 2 * FACE_X} {hy(318)} "
                  f"L{80 + 2 * FACE_X} {hy(318)} Z"]
        p.shaded(pieces, fur, shine=head_shine(p, 112, 98, HC - 2))
        p.blob(f"M{FACE_X - 104} {hy(346)} Q{FACE_X - 60} {hy(384)} {FACE_X} {hy(368)} "
               f"Q{FACE_X + 60} {hy(384)} {FACE_X + 104} {hy(346)} "
               f"Q{FACE_X + 70} {hy(292)} {FACE_X} {hy(292)} "
               f"Q{FACE_X - 70} {hy(292)} {FACE_X - 104} {hy(346)} Z", c["patch"], w=0)
        cheeks(p, c["cheek"])
        p.blob(ell(FACE_X + 4, hy(356), 13, 9), INK, w=0)
        p.add(f'<circle cx="{FACE_X}" cy="{hy(359)}" r="3.5" fill="#FFFFFF"/>')
    write(p, "neck")


def draw_ear(name, side):
    c = CHARS[name]
    fur = c["fur"]
    s = -1 if side == "L" else 1
    p = Part(f"Char{name}Ear{side}",
             f"{name}'s {'left' if s < 0 else 'right'} ear (screen side), drawn behind the head; "
             f"it turns about its root.")
    # every ear is drawn in head-local coordinates and then moved so its root is the joint
    if name == "Ruddle":
        root = (s * 68 + (6 if s > 0 else 0), hy(448))
        cx, cy = s * 80 + (6 if s > 0 else 0), hy(466)
        d = ell(cx, cy, 37, 36)
        inner = ell(cx + 2, cy + 2, 19, 18)
        tr = f"translate({-root[0]} {-root[1]})"
        p.shaded(d, fur, shade=(-7, -7), transform=tr)
        p.add(f'<path d="{inner}" transform="{tr}" fill="{CREAM}"/>')
    elif name == "Tobbin":
        root = (s * 40 + (6 if s > 0 else 0), hy(470))
        tip = (s * 66 + (6 if s > 0 else 0), hy(550))
        mid = (s * 30 + (6 if s > 0 else 0), hy(520))
        tr = f"translate({-root[0]} {-root[1]})"
        stalk = f"M{root[0]} {root[1]} Q{mid[0]} {mid[1]} {tip[0]} {tip[1]}"
        p.add(f'<g transform="{tr}">')
        p.line(stalk, INK, 22)
        p.line(stalk, fur[2], 8)
        p.add("</g>")
        p.shaded(ell(tip[0], tip[1], 19, 19), SUN, w=8, shade=(-5, -5), transform=tr,
                 shine=f'<circle cx="{tip[0] - 6 - root[0]}" cy="{tip[1] - 6 - root[1]}" r="5" '
                       f'fill="#FFFFFF" opacity="0.7"/>')
    elif name in ("Zimsy", "Fenwy"):
        big = name == "Fenwy"
        off = 6 if s > 0 else 0
        b0 = (s * (100 if big else 98) + off, hy(430 if big else 432))
        b1 = (s * (34 if big else 40) + off, hy(472))
        tip = (s * (116 if big else 102) + off, hy(548 if big else 522))
        root = ((b0[0] + b1[0]) / 2, (b0[1] + b1[1]) / 2 + 8)
        tr = f"translate({-root[0]:.1f} {-root[1]:.1f})"
        d = f"M{b0[0]} {b0[1]} Q{tip[0] - s * 6} {tip[1] + 40} {tip[0]} {tip[1]} Q{b1[0] + s * 10} " \
            f"{tip[1] + 30} {b1[0]} {b1[1]} Z"
        p.shaded(d, fur, shade=(-6, -6), transform=tr)
        # inner ear
        k = 0.55
        ib0 = (root[0] + (b0[0] - root[0]) * k, root[1] + (b0[1] - root[1]) * k)
        ib1 = (root[0] + (b1[0] - root[0]) * k, root[1] + (b1[1] - root[1]) * k)
        itip = (root[0] + (tip[0] - root[0]) * 0.78, root[1] + (tip[1] - root[1]) * 0.78)
        inner = (f"M{ib0[0]:.1f} {ib0[1]:.1f} L{itip[0]:.1f} {itip[1]:.1f} L{ib1[0]:.1f} "
                 f"{ib1[1]:.1f} Z")
        p.add(f'<path d="{inner}" transform="{tr}" fill="{CREAM if big else BUBBLEGUM[1]}" '
              f'stroke="{CREAM if big else BUBBLEGUM[1]}" stroke-width="10" '
              f'stroke-linejoin="round"/>')
        if big:  # a tangerine tip
            tp = (f"M{tip[0]} {tip[1]} L{tip[0] + (b0[0] - tip[0]) * 0.3:.1f} "
                  f"{tip[1] + (b0[1] - tip[1]) * 0.3:.1f} L{tip[0] + (b1[0] - tip[0]) * 0.3:.1f} "
                  f"{tip[1] + (b1[1] - tip[1]) * 0.3:.1f} Z")
            p.add(f'<path d="{tp}" transform="{tr}" fill="{TANGERINE[0]}" stroke="{TANGERINE[0]}"'
                  f' stroke-width="4" stroke-linejoin="round"/>')
            p.add(f'<path d="{d}" transform="{tr}" fill="none" stroke="{INK}" '
                  f'stroke-width="{OUT_W}" stroke-linejoin="round"/>')
    elif name == "Gorlin":
        off = 0
        root = (s * 112, hy(390))
        x = lambda v: s * v
        d = (f"M{x(106)} {hy(424)} Q{x(138)} {hy(448)} {x(164)} {hy(442)} Q{x(154)} {hy(420)} "
             f"{x(170)} {hy(398)} Q{x(154)} {hy(384)} {x(164)} {hy(356)} Q{x(136)} {hy(350)} "
             f"{x(106)} {hy(360)} Z")
        tr = f"translate({-root[0]} {-root[1]})"
        p.shaded(d, fur, shade=(-6, -6), transform=tr)
        for a, b in (((122, 410), (150, 426)), ((124, 392), (156, 398)), ((122, 372), (148, 366))):
            p.line(f"M{x(a[0]) - root[0]} {hy(a[1]) - root[1]} L{x(b[0]) - root[0]} "
                   f"{hy(b[1]) - root[1]}", fur[2], 6)
    elif name == "Nuxie":
        off = 6 if s > 0 else 0
        root = (s * 44 + off, hy(462))
        cx, cy = s * 58 + off, hy(548)
        rot = s * 10
        tr = f"translate({-root[0]} {-root[1]}) rotate({rot} {cx} {cy})"
        p.shaded(ell(cx, cy, 31, 86), fur, shade=(-7, -6), transform=tr,
                 shine=f'<path d="M{cx - 14} {cy - 40} Q{cx - 18} {cy - 62} {cx - 6} {cy - 74}" '
                       f'transform="{tr}" fill="none" stroke="#FFFFFF" stroke-width="8" '
                       f'stroke-linecap="round" opacity="0.55"/>')
        p.add(f'<path d="{ell(cx + 2, cy + 8, 15, 62)}" transform="{tr}" fill="{BUBBLEGUM[1]}"/>')
    write(p, "ear root")
    return root


EAR_ROOTS = {}


def draw_hand(name):
    fur = CHARS[name]["fur"]
    p = Part(f"Char{name}Hand",
             f"{name}'s mitten hand, hanging from the wrist, thumb forward (to the right).")
    pieces = [ell(0, 30, 33, 31), ell(24, 16, 14, 12)]
    p.shaded(pieces, fur, w=OUT_W, shade=(-7, -7),
             shine=shine_arc("M-20 20 Q-20 8 -10 2", w=8, opacity=0.55))
    p.line("M-14 44 Q0 52 14 44", fur[2], 5)
    write(p, "wrist")


def draw_tail():
    fur = CHARS["Fenwy"]["fur"]
    p = Part("CharFenwyTail", "Fenwy's bushy fox tail with a white tip; it wags about its root.")
    # root at 0,0; the tail sweeps up and back (to the left)
    d = ("M10 6 C-40 20 -110 6 -140 -50 C-166 -100 -150 -160 -118 -190 C-100 -150 -70 -120 "
         "-40 -96 C-14 -76 6 -52 20 -20 Z")
    p.shaded(d, fur, shade=(-8, -8))
    tip = ("M-140 -50 C-166 -100 -150 -160 -118 -190 C-108 -166 -96 -150 -84 -136 C-104 -120 "
           "-124 -90 -140 -50 Z")
    p.blob(tip, WHITE, w=0)
    p.add(f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="{OUT_W}" '
          f'stroke-linejoin="round"/>')
    p.line("M-60 -40 Q-90 -60 -100 -100", fur[2], 6, opacity=0.8)
    write(p, "tail root")


# ---------------------------------------------------------------- face parts (shared by all six)
def face_part(name, comment):
    return Part(name, comment + " Shared by all six; centred on the face point.")


def eye_x(i):
    return FACE_X - EYE_DX if i == 0 else FACE_X + EYE_DX


def draw_face():
    # all face parts are drawn in head-local coordinates and written with the neck as joint
    y = hy(EYE_Y)
    p = face_part("CharEyesOpen", "Eyes open: ink ovals with a glint at the top right.")
    for i in (0, 1):
        p.add(f'<ellipse cx="{eye_x(i)}" cy="{y}" rx="14" ry="21" fill="{INK}"/>')
        p.add(f'<circle cx="{eye_x(i) + 5}" cy="{y - 8}" r="5.5" fill="#FFFFFF"/>')
    write(p, "neck")
    p = face_part("CharEyesWide", "Eyes wide (surprise, peeking): bigger ovals, two glints.")
    for i in (0, 1):
        p.add(f'<ellipse cx="{eye_x(i)}" cy="{y}" rx="17" ry="25" fill="{INK}"/>')
        p.add(f'<circle cx="{eye_x(i) + 6}" cy="{y - 10}" r="6.5" fill="#FFFFFF"/>')
        p.add(f'<circle cx="{eye_x(i) - 6}" cy="{y + 9}" r="3" fill="#FFFFFF"/>')
    write(p, "neck")
    p = face_part("CharEyesClosed", "Eyes closed (the blink): two soft lids curving down.")
    for i in (0, 1):
        x = eye_x(i)
        p.line(f"M{x - 16} {y + 2} Q{x} {y + 13} {x + 16} {y + 2}", w=7)
    write(p, "neck")
    p = face_part("CharEyesHappy", "Happy eyes (laughing, cheering): two upturned arcs.")
    for i in (0, 1):
        x = eye_x(i)
        p.line(f"M{x - 16} {y + 6} Q{x} {y - 16} {x + 16} {y + 6}", w=8)
    write(p, "neck")
    p = face_part("CharEyesSad", "Sad eyes: ovals with the outer top drooping, looking down.")
    for i in (0, 1):
        x = eye_x(i)
        s = -1 if i == 0 else 1  # outer side
        cid = p.uid("e")
        p.defs.append(f'<clipPath id="{cid}"><path d="M{x - 30} {y - 6 + s * 8} '
                      f'L{x + 30} {y - 6 - s * 8} V{y + 40} H{x - 30} Z"/></clipPath>')
        p.add(f'<ellipse cx="{x}" cy="{y + 3}" rx="13" ry="19" fill="{INK}" '
              f'clip-path="url(#{cid})"/>')
        p.add(f'<circle cx="{x + 4}" cy="{y + 8}" r="4" fill="#FFFFFF"/>')
    write(p, "neck")
    p = face_part("CharEyesSquint",
                  "Eyes for a sore eye: the near (left) eye squeezed shut, the other open.")
    x = eye_x(0)
    p.line(f"M{x - 15} {y - 10} L{x + 12} {y} L{x - 15} {y + 10}", w=8)
    x = eye_x(1)
    p.add(f'<ellipse cx="{x}" cy="{y}" rx="14" ry="21" fill="{INK}"/>')
    p.add(f'<circle cx="{x + 5}" cy="{y - 8}" r="5.5" fill="#FFFFFF"/>')
    write(p, "neck")

    m = hy(MOUTH_Y)
    x = FACE_X + 2
    p = face_part("CharMouthHappy", "Happy mouth: one ink smile.")
    p.line(f"M{x - 22} {m - 5} Q{x} {m + 17} {x + 22} {m - 5}", w=8)
    write(p, "neck")
    p = face_part("CharMouthSad", "Sad mouth: the smile turned over, small and soft.")
    p.line(f"M{x - 18} {m + 8} Q{x} {m - 8} {x + 18} {m + 8}", w=8)
    write(p, "neck")
    p = face_part("CharMouthOpen", "Open laughing mouth with a tongue.")
    d = f"M{x - 26} {m - 8} Q{x} {m} {x + 26} {m - 8} Q{x + 24} {m + 28} {x} {m + 28} " \
        f"Q{x - 24} {m + 28} {x - 26} {m - 8} Z"
    cid = p.uid("m")
    p.defs.append(f'<clipPath id="{cid}"><path d="{d}"/></clipPath>')
    p.add(f'<path d="{d}" fill="{INK}" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>')
    p.add(f'<g clip-path="url(#{cid})"><ellipse cx="{x + 2}" cy="{m + 30}" rx="17" ry="12" '
          f'fill="{CHERRY[1]}"/></g>')
    write(p, "neck")
    p = face_part("CharMouthSurprised", "Surprised mouth: a small round 'oh'.")
    p.add(f'<ellipse cx="{x}" cy="{m + 2}" rx="12" ry="15" fill="{INK}"/>')
    p.add(f'<ellipse cx="{x + 1}" cy="{m + 8}" rx="7" ry="5" fill="{CHERRY[1]}"/>')
    write(p, "neck")
    p = face_part("CharMouthEffort", "Pushing mouth: a flat, determined little line.")
    p.line(f"M{x - 16} {m + 2} Q{x} {m + 6} {x + 16} {m}", w=8)
    write(p, "neck")

    b = hy(BROW_Y)
    p = face_part("CharBrowsHappy", "Happy brows: two raised arcs.")
    for i in (0, 1):
        bx = eye_x(i)
        p.line(f"M{bx - 15} {b + 4} Q{bx} {b - 8} {bx + 15} {b + 4}", w=7)
    write(p, "neck")
    p = face_part("CharBrowsSad", "Sad brows: inner ends raised.")
    for i in (0, 1):
        bx = eye_x(i)
        s = 1 if i == 0 else -1  # toward the middle
        p.line(f"M{bx - s * 15} {b + 6} Q{bx} {b + 2} {bx + s * 14} {b - 6}", w=7)
    write(p, "neck")
    p = face_part("CharBrowsFocus", "Determined brows: inner ends lowered a little.")
    for i in (0, 1):
        bx = eye_x(i)
        s = 1 if i == 0 else -1
        p.line(f"M{bx - s * 15} {b - 4} Q{bx} {b - 4} {bx + s * 14} {b + 6}", w=7)
    write(p, "neck")


# ---------------------------------------------------------------- clothes
TORSO_JOINT = (0, 135)  # the torso bone turns about the waist
TORSO_D = ("M-62 {t} C-92 {t} -104 {a} -106 {b} L-110 {c} C-111 {d} -100 {e} -78 {e} L78 {e} "
           "C100 {e} 111 {d} 110 {c} L106 {b} C104 {a} 92 {t} 62 {t} Z")


def ty(y):
    """World height to torso-local SVG y."""
    return -(y - TORSO_JOINT[1])


def torso_path(bottom=104):
    return TORSO_D.format(t=ty(294), a=ty(270), b=ty(230), c=ty(140), d=ty(bottom + 12),
                          e=ty(bottom))


def torso_shine():
    return shine_arc(f"M-80 {ty(170)} V{ty(236)} Q-78 {ty(262)} -58 {ty(276)}", w=11,
                     opacity=0.45)


def collar(p, row):
    # round neckline the head sits in
    p.line(f"M-44 {ty(288)} Q0 {ty(254)} 44 {ty(288)}", row[2], 7)


def draw_shirt(stem, row, comment):
    p = Part(f"{stem}Shirt", comment)
    p.shaded(torso_path(), row, shine=torso_shine())
    collar(p, row)
    # a band across the chest in the lighter step
    cid = p.uid("k")
    p.defs.append(f'<clipPath id="{cid}"><path d="{torso_path()}"/></clipPath>')
    p.add(f'<g clip-path="url(#{cid})"><rect x="-120" y="{ty(214)}" width="240" height="26" '
          f'fill="{row[1]}"/></g>')
    p.line(f"M-104 {ty(120)} H104", row[2], 6)
    p.add(f'<path d="{torso_path()}" fill="none" stroke="{INK}" stroke-width="{OUT_W}" '
          f'stroke-linejoin="round"/>')
    write(p, "waist")


def sleeve_upper(name, row, comment, band=None):
    p = Part(name, comment + " Hangs from the shoulder (joint at the top), straight down.")
    d = capsule(UPPER_ARM, 26)
    p.shaded(d, row, shade=(-7, -6), shine=shine_arc(f"M-14 -8 V{UPPER_ARM - 14}", w=7))
    if band:
        p.add(f'<rect x="-30" y="{UPPER_ARM / 2 - 8}" width="60" height="16" fill="{band}" '
              f'stroke="{INK}" stroke-width="5"/>')
        p.add(f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="{OUT_W}"/>')
    write(p, "shoulder")


def sleeve_lower(name, row, comment, cuff, band=None):
    p = Part(name, comment + " Hangs from the elbow (joint at the top), straight down.")
    d = capsule(LOWER_ARM, 24)
    p.shaded(d, row, shade=(-6, -6), shine=shine_arc(f"M-12 -6 V{LOWER_ARM - 22}", w=6))
    if band:
        p.add(f'<rect x="-28" y="{LOWER_ARM / 2 - 12}" width="56" height="14" fill="{band}" '
              f'stroke="{INK}" stroke-width="5"/>')
    p.add(f'<rect x="-26" y="{LOWER_ARM - 6}" width="52" height="22" rx="9" fill="{cuff}" '
          f'stroke="{INK}" stroke-width="{DET_W}" stroke-linejoin="round"/>')
    write(p, "elbow")


def trouser_thigh(name, row, comment):
    p = Part(name, comment + " Hangs from the hip (joint at the top), straight down.")
    p.shaded(capsule(THIGH, 29, top=-6), row, shade=(-7, -6),
             shine=shine_arc(f"M-16 0 V{THIGH - 8}", w=7, opacity=0.4))
    write(p, "hip")


def trouser_shin(name, row, comment, cuff, band=None):
    p = Part(name, comment + " Hangs from the knee (joint at the top), straight down.")
    p.shaded(tapered(SHIN, 27, 28), row, shade=(-7, -6))
    if band:
        p.add(f'<rect x="-31" y="{SHIN / 2 - 9}" width="62" height="15" fill="{band}" '
              f'stroke="{INK}" stroke-width="5"/>')
    p.add(f'<rect x="-31" y="{SHIN - 4}" width="62" height="18" rx="8" fill="{cuff}" '
          f'stroke="{INK}" stroke-width="{DET_W}" stroke-linejoin="round"/>')
    write(p, "knee")


def shoe(name, row, comment, sole=WHITE, top=None, lace=None):
    p = Part(name, comment + " Hangs from the ankle (joint at the top); the toe points right.")
    # the sole rests on the ground 30 px below the ankle
    d = ("M-30 -4 C-34 8 -38 18 -36 26 C-34 32 -26 32 -20 32 L40 32 C56 32 62 22 58 12 "
         "C54 2 38 -2 22 -4 C16 -10 -24 -12 -30 -4 Z")
    p.shaded(d, row, shade=(-6, -6),
             shine=shine_arc("M-22 6 Q-18 -4 -6 -6", w=7, opacity=0.55))
    p.add(f'<path d="M-36 24 C-34 32 -26 32 -20 32 L40 32 C52 32 58 26 59 20 Z" fill="{sole}" '
          f'stroke="{INK}" stroke-width="{DET_W}" stroke-linejoin="round"/>')
    if top:
        p.add(f'<path d="M-31 -2 C-24 -10 16 -10 22 -3" fill="none" stroke="{top}" '
              f'stroke-width="8" stroke-linecap="round"/>')
    if lace:
        p.line("M2 4 L14 2 M4 12 L18 10", lace, 5)
    write(p, "ankle")


def head_item(name, comment):
    return Part(name, comment + " Worn on the head; joint is the neck, like the head.")


def draw_outfits():
    # ---- everyday clothes: the shared trousers and shoes; each character's own shirt colour
    draw_shirt("CharBody", SUN, "Everyday clothes: a sunny long-sleeved top (Ruddle's; the "
               "body's default).")
    sleeve_upper("CharBodySleeveUpper", SUN, "Everyday top, upper sleeve.")
    sleeve_lower("CharBodySleeveLower", SUN, "Everyday top, lower sleeve.", SUN[1])
    for name, c in CHARS.items():
        if name == "Ruddle":
            continue
        draw_shirt(f"Char{name}", c["shirt"], f"Everyday clothes: {name}'s long-sleeved top.")
        sleeve_upper(f"Char{name}SleeveUpper", c["shirt"], f"{name}'s everyday upper sleeve.")
        sleeve_lower(f"Char{name}SleeveLower", c["shirt"], f"{name}'s everyday lower sleeve.",
                     c["shirt"][1])
    trouser_thigh("CharBodyTrouserUpper", DENIM, "Everyday jeans, thigh.")
    trouser_shin("CharBodyTrouserLower", DENIM, "Everyday jeans, shin.", OCEAN[0])
    shoe("CharBodyShoe", (WHITE, WHITE, STEEL[0]), "Everyday sneaker.", sole=CHERRY[0],
         lace=CHERRY[0])

    # ---- doctor: white coat, mint scrubs, stethoscope, head mirror
    p = Part("CharDoctorCoat", "Doctor: long white coat over mint scrubs, stethoscope, a "
             "pocket with a red cross.")
    coat = torso_path(bottom=74)
    p.shaded(coat, COAT, shine=torso_shine())
    p.blob(f"M-40 {ty(290)} L0 {ty(226)} L40 {ty(290)} Z", MINT[0], w=DET_W)  # scrubs V
    p.line(f"M-54 {ty(292)} L-8 {ty(206)} L-26 {ty(198)} M54 {ty(292)} L8 {ty(206)} "
           f"L26 {ty(198)}", INK, DET_W)  # lapels
    p.line(f"M0 {ty(206)} V{ty(80)}", STEEL[0], 6)  # coat opening
    p.line(f"M6 {ty(206)} V{ty(80)}", INK, 4, opacity=0.35)
    p.line(f"M-70 {ty(150)} V{ty(80)} M70 {ty(150)} V{ty(80)}", STEEL[0], 5)
    # stethoscope: tube round the neck down to the chest piece
    p.line(f"M-46 {ty(286)} C-60 {ty(230)} -40 {ty(186)} -24 {ty(178)}", INK, 12)
    p.line(f"M-46 {ty(286)} C-60 {ty(230)} -40 {ty(186)} -24 {ty(178)}", STEEL[2], 5)
    p.line(f"M46 {ty(286)} C56 {ty(240)} 46 {ty(214)} 34 {ty(206)}", INK, 12)
    p.line(f"M46 {ty(286)} C56 {ty(240)} 46 {ty(214)} 34 {ty(206)}", STEEL[2], 5)
    p.add(f'<circle cx="-22" cy="{ty(172)}" r="15" fill="{STEEL[0]}" stroke="{INK}" '
          f'stroke-width="{DET_W}"/>')
    p.add(f'<circle cx="-26" cy="{ty(176)}" r="5" fill="#FFFFFF"/>')
    # pocket with the red cross
    p.add(f'<rect x="38" y="{ty(176)}" width="50" height="44" rx="9" fill="#FFFFFF" '
          f'stroke="{INK}" stroke-width="{DET_W}"/>')
    p.add(f'<path d="M63 {ty(164)} V{ty(144)} M53 {ty(154)} H73" stroke="{CHERRY[0]}" '
          f'stroke-width="8" stroke-linecap="round"/>')
    p.add(f'<path d="{coat}" fill="none" stroke="{INK}" stroke-width="{OUT_W}" '
          f'stroke-linejoin="round"/>')
    write(p, "waist")
    sleeve_upper("CharDoctorSleeveUpper", COAT, "Doctor's coat, upper sleeve.")
    sleeve_lower("CharDoctorSleeveLower", COAT, "Doctor's coat, lower sleeve with a mint cuff.",
                 MINT[0])
    trouser_thigh("CharDoctorTrouserUpper", MINT, "Doctor's mint scrub trousers, thigh.")
    trouser_shin("CharDoctorTrouserLower", MINT, "Doctor's mint scrub trousers, shin.", MINT[2])
    shoe("CharDoctorShoe", (MINT[2], MINT[0], "#2E9E4F"), "Doctor's mint clog.", sole=WHITE)
    p = head_item("CharDoctorMirror", "Doctor's head mirror: a band round the head and a "
                  "round shiny mirror on the forehead.")
    band = f"M-112 {hy(420)} Q0 {hy(474)} 116 {hy(420)}"
    p.line(band, INK, 22)
    p.line(band, STEEL[2], 9)
    mx, my = FACE_X + 6, hy(462)
    p.shaded(ell(mx, my, 34, 32), STEEL, w=8, shade=(-5, -5))
    p.add(f'<circle cx="{mx}" cy="{my}" r="19" fill="{SKY[1]}" stroke="{INK}" stroke-width="5"/>')
    p.add(f'<circle cx="{mx}" cy="{my}" r="6" fill="{INK}"/>')
    p.add(shine_arc(f"M{mx - 12} {my - 4} Q{mx - 11} {my - 12} {mx - 3} {my - 14}", w=5,
                    opacity=0.8))
    write(p, "neck")

    # ---- firefighter: red helmet with a gold shield, red jacket with sun stripes
    p = Part("CharFiremanJacket", "Firefighter: red jacket with sunny reflective stripes.")
    jacket = torso_path(bottom=96)
    p.shaded(jacket, CHERRY, shine=torso_shine())
    cid = p.uid("k")
    p.defs.append(f'<clipPath id="{cid}"><path d="{jacket}"/></clipPath>')
    p.add(f'<g clip-path="url(#{cid})">')
    for yy in (150, 206):
        p.add(f'<rect x="-130" y="{ty(yy) - 11}" width="260" height="22" fill="{SUN[0]}" '
              f'stroke="{INK}" stroke-width="5"/>')
        p.add(f'<rect x="-130" y="{ty(yy) - 3}" width="260" height="6" fill="#FFFFFF" '
              f'opacity="0.7"/>')
    p.add("</g>")
    p.line(f"M0 {ty(262)} V{ty(98)}", INK, 6)
    p.blob(f"M-46 {ty(292)} L-8 {ty(258)} L-16 {ty(242)} L-52 {ty(272)} Z", CHERRY[2])
    p.blob(f"M46 {ty(292)} L8 {ty(258)} L16 {ty(242)} L52 {ty(272)} Z", CHERRY[2])
    p.add(f'<path d="{jacket}" fill="none" stroke="{INK}" stroke-width="{OUT_W}" '
          f'stroke-linejoin="round"/>')
    write(p, "waist")
    sleeve_upper("CharFiremanSleeveUpper", CHERRY, "Firefighter's jacket, upper sleeve.")
    sleeve_lower("CharFiremanSleeveLower", CHERRY,
                 "Firefighter's jacket, lower sleeve with a stripe.", CHERRY[2], band=SUN[0])
    trouser_thigh("CharFiremanTrouserUpper", CHERRY, "Firefighter's trousers, thigh.")
    trouser_shin("CharFiremanTrouserLower", CHERRY, "Firefighter's trousers, shin with a "
                 "stripe.", CHERRY[2], band=SUN[0])
    shoe("CharFiremanShoe", (NAVY[2], NAVY[0], "#1E2A66"), "Firefighter's boot.", sole=SUN[2],
         top=SUN[0])
    p = head_item("CharFiremanHelmet", "Firefighter's red helmet: dome, ridge, wide brim "
                  "longer at the back, gold shield at the front.")
    brim = (f"M-158 {hy(428)} C-150 {hy(456)} -60 {hy(452)} 0 {hy(452)} "
            f"C70 {hy(452)} 130 {hy(448)} 146 {hy(434)} C150 {hy(418)} 100 {hy(412)} 0 {hy(414)} "
            f"C-80 {hy(414)} -150 {hy(406)} -158 {hy(428)} Z")
    p.shaded(brim, CHERRY, w=8, shade=(-4, -6))
    dome = (f"M-112 {hy(440)} C-116 {hy(530)} -40 {hy(560)} 8 {hy(560)} C70 {hy(560)} "
            f"126 {hy(520)} 118 {hy(440)} Z")
    p.shaded(dome, CHERRY, shine=shine_arc(f"M-82 {hy(470)} Q-80 {hy(514)} -40 {hy(538)}",
                                           w=12, opacity=0.5))
    p.line(f"M-30 {hy(556)} Q10 {hy(566)} 50 {hy(552)}", CHERRY[2], 14)
    p.line(f"M8 {hy(560)} V{hy(520)}", CHERRY[2], 8)
    sx, sy = FACE_X + 10, hy(488)
    shield = (f"M{sx - 26} {sy - 22} Q{sx} {sy - 34} {sx + 26} {sy - 22} L{sx + 22} {sy + 8} "
              f"Q{sx + 14} {sy + 26} {sx} {sy + 32} Q{sx - 14} {sy + 26} {sx - 22} {sy + 8} Z")
    p.shaded(shield, SUN, w=6, shade=(-4, -4))
    p.add(f'<path d="M{sx} {sy - 14} q10 12 2 22 q-2 -8 -8 -10 q-4 8 2 14 q-14 -4 -6 -18 z" '
          f'fill="{TANGERINE[0]}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>')
    write(p, "neck")

    # ---- police: blue uniform, navy collar and tie, gold star badge; navy cap
    p = Part("CharPoliceShirt", "Police: blue uniform shirt, navy collar and tie, gold star "
             "badge, navy belt.")
    shirt = torso_path()
    p.shaded(shirt, OCEAN, shine=torso_shine())
    p.blob(f"M-8 {ty(262)} L8 {ty(262)} L14 {ty(170)} L0 {ty(152)} L-14 {ty(170)} Z", NAVY[0])
    p.blob(f"M-50 {ty(292)} L-4 {ty(262)} L-26 {ty(236)} L-58 {ty(266)} Z", NAVY[0])
    p.blob(f"M50 {ty(292)} L4 {ty(262)} L26 {ty(236)} L58 {ty(266)} Z", NAVY[0])
    p.add(f'<rect x="32" y="{ty(226)}" width="48" height="14" rx="5" fill="{OCEAN[2]}" '
          f'stroke="{INK}" stroke-width="5"/>')
    cx, cy = -52, ty(202)
    pts = " ".join(f"{cx + (25 if i % 2 == 0 else 11) * math.sin(i * math.pi / 5):.1f},"
                   f"{cy - (25 if i % 2 == 0 else 11) * math.cos(i * math.pi / 5):.1f}"
                   for i in range(10))
    p.add(f'<polygon points="{pts}" fill="{SUN[0]}" stroke="{INK}" stroke-width="5" '
          f'stroke-linejoin="round"/>')
    p.add(f'<circle cx="{cx - 5}" cy="{cy - 6}" r="3.5" fill="#FFFFFF" opacity="0.8"/>')
    cid = p.uid("k")
    p.defs.append(f'<clipPath id="{cid}"><path d="{shirt}"/></clipPath>')
    p.add(f'<g clip-path="url(#{cid})"><rect x="-130" y="{ty(132)}" width="260" height="30" '
          f'fill="{NAVY[0]}" stroke="{INK}" stroke-width="5"/>'
          f'<rect x="-14" y="{ty(130)}" width="28" height="24" rx="4" fill="{SUN[0]}" '
          f'stroke="{INK}" stroke-width="4"/></g>')
    p.add(f'<path d="{shirt}" fill="none" stroke="{INK}" stroke-width="{OUT_W}" '
          f'stroke-linejoin="round"/>')
    write(p, "waist")
    sleeve_upper("CharPoliceSleeveUpper", OCEAN, "Police shirt, upper sleeve.")
    sleeve_lower("CharPoliceSleeveLower", OCEAN, "Police shirt, lower sleeve.", NAVY[0])
    trouser_thigh("CharPoliceTrouserUpper", NAVY, "Police navy trousers, thigh.")
    trouser_shin("CharPoliceTrouserLower", NAVY, "Police navy trousers, shin.", NAVY[2])
    shoe("CharPoliceShoe", (NAVY[2], NAVY[0], "#1E2A66"), "Police shoe, polished navy.",
         sole=INK)
    p = head_item("CharPoliceCap", "Police cap: navy crown, checked band, dark visor, gold "
                  "star badge.")
    crown = (f"M-116 {hy(470)} C-120 {hy(530)} -40 {hy(546)} 10 {hy(546)} "
             f"C70 {hy(546)} 136 {hy(534)} 132 {hy(470)} Z")
    p.shaded(crown, NAVY, shine=shine_arc(f"M-80 {hy(492)} Q-60 {hy(526)} -10 {hy(532)}",
                                          w=10, opacity=0.35))
    p.add(f'<rect x="-106" y="{hy(476)}" width="224" height="34" rx="8" fill="{NAVY[2]}" '
          f'stroke="{INK}" stroke-width="7"/>')
    p.add(f'<path d="M-96 {hy(459)} H108" stroke="#FFFFFF" stroke-width="8" '
          f'stroke-dasharray="12 12" opacity="0.8"/>')
    visor = f"M-10 {hy(444)} C40 {hy(424)} 120 {hy(422)} 150 {hy(440)} C130 {hy(450)} 60 " \
            f"{hy(454)} -10 {hy(444)} Z"
    p.blob(visor, "#1B1F40", w=7)
    cx, cy = FACE_X + 10, hy(505)
    p.add(f'<circle cx="{cx}" cy="{cy}" r="21" fill="{SUN[0]}" stroke="{INK}" stroke-width="6"/>')
    pts = " ".join(f"{cx + (13 if i % 2 == 0 else 6) * math.sin(i * math.pi / 5):.1f},"
                   f"{cy - (13 if i % 2 == 0 else 6) * math.cos(i * math.pi / 5):.1f}"
                   for i in range(10))
    p.add(f'<polygon points="{pts}" fill="{TANGERINE[0]}" stroke="{INK}" stroke-width="3" '
          f'stroke-linejoin="round"/>')
    write(p, "neck")

    # ---- shop assistant: white top, pink bib apron with a pocket; pink cap
    p = Part("CharShopApron", "Shop assistant: white top under a pink bib apron with a "
             "pocket and straps.")
    top = torso_path()
    p.shaded(top, COAT, shine=torso_shine())
    apron = (f"M-62 {ty(246)} H62 L70 {ty(176)} C84 {ty(160)} 96 {ty(120)} 92 {ty(86)} "
             f"Q0 {ty(74)} -92 {ty(86)} C-96 {ty(120)} -84 {ty(160)} -70 {ty(176)} Z")
    p.line(f"M-58 {ty(246)} L-70 {ty(292)} M58 {ty(246)} L70 {ty(292)}", INK, 18)
    p.line(f"M-58 {ty(246)} L-70 {ty(292)} M58 {ty(246)} L70 {ty(292)}", BUBBLEGUM[0], 8)
    p.shaded(apron, BUBBLEGUM, w=7, shade=(-7, -7))
    p.add(f'<rect x="-34" y="{ty(164)}" width="68" height="40" rx="10" fill="{BUBBLEGUM[2]}" '
          f'stroke="{INK}" stroke-width="{DET_W}"/>')
    p.line(f"M0 {ty(164)} V{ty(124)}", INK, 4)
    p.add(f'<circle cx="0" cy="{ty(212)}" r="10" fill="{WHITE}" stroke="{INK}" '
          f'stroke-width="4"/>')
    p.add(f'<path d="{top}" fill="none" stroke="{INK}" stroke-width="{OUT_W}" '
          f'stroke-linejoin="round"/>')
    write(p, "waist")
    sleeve_upper("CharShopSleeveUpper", COAT, "Shop assistant's white top, upper sleeve.")
    sleeve_lower("CharShopSleeveLower", COAT, "Shop assistant's white top, lower sleeve.",
                 BUBBLEGUM[0])
    trouser_thigh("CharShopTrouserUpper", WOOD, "Shop assistant's trousers, thigh.")
    trouser_shin("CharShopTrouserLower", WOOD, "Shop assistant's trousers, shin.", WOOD[2])
    shoe("CharShopShoe", BUBBLEGUM, "Shop assistant's pink sneaker.", sole=WHITE, lace=WHITE)
    p = head_item("CharShopCap", "Shop assistant's pink cap with a peak to the front and a "
                  "white dot.")
    crown = (f"M-114 {hy(452)} C-118 {hy(528)} -40 {hy(540)} 6 {hy(540)} C64 {hy(540)} 122 "
             f"{hy(520)} 118 {hy(452)} Z")
    peak = (f"M40 {hy(446)} C90 {hy(462)} 150 {hy(460)} 176 {hy(442)} C160 {hy(426)} 90 "
            f"{hy(424)} 40 {hy(446)} Z")
    p.shaded(peak, (BUBBLEGUM[2], BUBBLEGUM[0], "#C93545"), w=8, shade=(-4, -5))
    p.shaded(crown, BUBBLEGUM, shine=shine_arc(f"M-80 {hy(478)} Q-70 {hy(514)} -30 {hy(528)}",
                                               w=11, opacity=0.5))
    p.line(f"M-112 {hy(456)} Q0 {hy(440)} 118 {hy(456)}", BUBBLEGUM[2], 8)
    p.add(f'<circle cx="{FACE_X + 14}" cy="{hy(494)}" r="20" fill="#FFFFFF" stroke="{INK}" '
          f'stroke-width="6"/>')
    p.add(f'<circle cx="{FACE_X + 14}" cy="{hy(494)}" r="8" fill="{BUBBLEGUM[0]}"/>')
    p.add(f'<ellipse cx="6" cy="{hy(540)}" rx="14" ry="8" fill="{BUBBLEGUM[2]}" '
          f'stroke="{INK}" stroke-width="5"/>')
    write(p, "neck")

    # ---- teacher: purple cardigan over a white collar, round glasses
    p = Part("CharTeacherCardigan", "Teacher: purple cardigan, open over a white shirt with "
             "a collar, sunny buttons, a pocket.")
    cardi = torso_path()
    p.shaded(cardi, BERRY, shine=torso_shine())
    p.blob(f"M-34 {ty(292)} L34 {ty(292)} L18 {ty(104)} H-18 Z", WHITE, w=DET_W)
    p.blob(f"M-36 {ty(292)} L-2 {ty(270)} L-14 {ty(248)} L-44 {ty(270)} Z", WHITE, w=5)
    p.blob(f"M36 {ty(292)} L2 {ty(270)} L14 {ty(248)} L44 {ty(270)} Z", WHITE, w=5)
    for yy in (226, 186, 146):
        p.add(f'<circle cx="-28" cy="{ty(yy)}" r="8" fill="{SUN[0]}" stroke="{INK}" '
              f'stroke-width="4"/>')
    p.add(f'<rect x="42" y="{ty(168)}" width="44" height="36" rx="9" fill="{BERRY[2]}" '
          f'stroke="{INK}" stroke-width="5"/>')
    p.line(f"M-104 {ty(120)} H-18 M18 {ty(120)} H104", BERRY[1], 7)
    p.add(f'<path d="{cardi}" fill="none" stroke="{INK}" stroke-width="{OUT_W}" '
          f'stroke-linejoin="round"/>')
    write(p, "waist")
    sleeve_upper("CharTeacherSleeveUpper", BERRY, "Teacher's cardigan, upper sleeve.")
    sleeve_lower("CharTeacherSleeveLower", BERRY, "Teacher's cardigan, lower sleeve.", BERRY[1])
    trouser_thigh("CharTeacherTrouserUpper", (NAVY[0], "#3FA7F5", NAVY[2]),
                  "Teacher's trousers, thigh.")
    trouser_shin("CharTeacherTrouserLower", NAVY, "Teacher's trousers, shin.", NAVY[2])
    shoe("CharTeacherShoe", WOOD, "Teacher's brown shoe.", sole=WOOD[2])
    p = head_item("CharTeacherGlasses", "Teacher's round glasses, over the eyes.")
    y = hy(EYE_Y)
    for i in (0, 1):
        p.add(f'<circle cx="{eye_x(i)}" cy="{y}" r="31" fill="{SKY[1]}" fill-opacity="0.35" '
              f'stroke="{INK}" stroke-width="8"/>')
        p.add(shine_arc(f"M{eye_x(i) - 20} {y - 4} Q{eye_x(i) - 18} {y - 18} {eye_x(i) - 6} "
                        f"{y - 22}", w=5, opacity=0.8))
    p.line(f"M{eye_x(0) + 26} {y - 10} Q{FACE_X} {y - 22} {eye_x(1) - 26} {y - 10}", INK, 8)
    p.line(f"M{eye_x(0) - 31} {y - 6} L{eye_x(0) - 64} {y - 14}", INK, 8)
    p.line(f"M{eye_x(1) + 31} {y - 6} L{eye_x(1) + 58} {y - 14}", INK, 8)
    write(p, "neck")

    # ---- pilot: sky jacket, navy lapels and tie, gold wings; navy cap with gold wings
    p = Part("CharPilotJacket", "Pilot: sky-blue jacket, navy lapels and tie, golden wings "
             "on the chest.")
    jack = torso_path()
    p.shaded(jack, SKY, shine=torso_shine())
    p.blob(f"M-30 {ty(292)} L30 {ty(292)} L6 {ty(196)} H-6 Z", WHITE, w=5)
    p.blob(f"M-7 {ty(272)} L7 {ty(272)} L12 {ty(196)} L0 {ty(180)} L-12 {ty(196)} Z", NAVY[0],
           w=5)
    p.blob(f"M-54 {ty(292)} L-8 {ty(200)} L-22 {ty(192)} L-64 {ty(262)} Z", NAVY[0])
    p.blob(f"M54 {ty(292)} L8 {ty(200)} L22 {ty(192)} L64 {ty(262)} Z", NAVY[0])
    wx, wy = -62, ty(220)
    wing = (f"M{wx} {wy} C{wx - 14} {wy - 14} {wx - 30} {wy - 10} {wx - 36} {wy - 6} "
            f"C{wx - 26} {wy + 2} {wx - 14} {wy + 6} {wx} {wy + 6} "
            f"C{wx + 14} {wy + 6} {wx + 26} {wy + 2} {wx + 36} {wy - 6} "
            f"C{wx + 30} {wy - 10} {wx + 14} {wy - 14} {wx} {wy} Z")
    p.blob(wing, SUN[0], w=5)
    p.add(f'<circle cx="{wx}" cy="{wy}" r="7" fill="{TANGERINE[0]}" stroke="{INK}" '
          f'stroke-width="4"/>')
    for xx in (-20, 20):
        p.add(f'<circle cx="{xx}" cy="{ty(150)}" r="7" fill="{SUN[0]}" stroke="{INK}" '
              f'stroke-width="4"/>')
    p.add(f'<path d="{jack}" fill="none" stroke="{INK}" stroke-width="{OUT_W}" '
          f'stroke-linejoin="round"/>')
    write(p, "waist")
    sleeve_upper("CharPilotSleeveUpper", SKY, "Pilot's jacket, upper sleeve.")
    sleeve_lower("CharPilotSleeveLower", SKY, "Pilot's jacket, lower sleeve with gold "
                 "stripes.", NAVY[0], band=SUN[0])
    trouser_thigh("CharPilotTrouserUpper", NAVY, "Pilot's navy trousers, thigh.")
    trouser_shin("CharPilotTrouserLower", NAVY, "Pilot's navy trousers, shin.", NAVY[2])
    shoe("CharPilotShoe", (NAVY[2], NAVY[0], "#1E2A66"), "Pilot's polished shoe.", sole=INK)
    p = head_item("CharPilotCap", "Pilot's cap: navy crown with a white top, gold band and "
                  "golden wings, dark visor.")
    crown = (f"M-118 {hy(468)} C-126 {hy(522)} -50 {hy(548)} 10 {hy(548)} "
             f"C74 {hy(548)} 142 {hy(530)} 136 {hy(468)} Z")
    p.shaded(crown, (WHITE, WHITE, SKY[1]), shine=None)
    p.add(f'<path d="M-110 {hy(476)} C-106 {hy(500)} 126 {hy(500)} 128 {hy(476)} L122 '
          f'{hy(470)} H-104 Z" fill="{NAVY[0]}" stroke="{INK}" stroke-width="6" '
          f'stroke-linejoin="round"/>')
    p.add(f'<rect x="-106" y="{hy(478)}" width="228" height="32" rx="8" fill="{NAVY[0]}" '
          f'stroke="{INK}" stroke-width="7"/>')
    p.line(f"M-96 {hy(452)} H112", SUN[0], 6)
    visor = f"M-10 {hy(444)} C40 {hy(424)} 120 {hy(422)} 150 {hy(440)} C130 {hy(450)} 60 " \
            f"{hy(454)} -10 {hy(444)} Z"
    p.blob(visor, "#1B1F40", w=7)
    p.line(f"M10 {hy(440)} Q80 {hy(432)} 136 {hy(442)}", SUN[0], 5)
    wx, wy = FACE_X + 10, hy(496)
    wing = (f"M{wx} {wy} C{wx - 16} {wy - 16} {wx - 36} {wy - 12} {wx - 44} {wy - 8} "
            f"C{wx - 30} {wy + 2} {wx - 16} {wy + 8} {wx} {wy + 8} "
            f"C{wx + 16} {wy + 8} {wx + 30} {wy + 2} {wx + 44} {wy - 8} "
            f"C{wx + 36} {wy - 12} {wx + 16} {wy - 16} {wx} {wy} Z")
    p.blob(wing, SUN[0], w=5)
    p.add(f'<circle cx="{wx}" cy="{wy}" r="9" fill="{TANGERINE[0]}" stroke="{INK}" '
          f'stroke-width="4"/>')
    write(p, "neck")


def main():
    for name in CHARS:
        draw_head(name)
        for side in ("L", "R"):
            EAR_ROOTS[(name, side)] = draw_ear(name, side)
        draw_hand(name)
    draw_tail()
    draw_face()
    draw_outfits()
    # ear roots in head-local world units (y up from the neck), for the skeleton files
    roots = {f"{n}{s}": [round(x, 1), round(-y, 1)] for (n, s), (x, y) in EAR_ROOTS.items()}
    with open(os.path.join(HERE, "parts.json"), "w") as f:
        json.dump({"pictures": MANIFEST, "earRoots": roots}, f, indent=1, sort_keys=True)
        f.write("\n")
    print(f"{len(MANIFEST)} parts")


if __name__ == "__main__":
    main()
