#!/usr/bin/python3
"""Renders the intro: an 8-second wordless title animation, encoded to video/intro.webm (VP9,
1280x720, 30 fps), and writes video.json with the encoded file's exact length.

A smiling sun rises in the middle of a turning sunburst, the six job pictures (the baked job
buttons, or the job emoji where there are none) pop in around it one after another, confetti bursts out and rains down, and the whole
picture fades to white, where the menu begins. Frames are drawn with Pillow and piped to ffmpeg;
everything is seeded, so the frames are the same on every bake.

The frame's outer border is calm, the plain sky gradient with the rays and confetti fading out
into it: the game shows the video fitted into the reference screen and stretches its outermost
rows and columns out to the window's edges (4:3, portrait), where they read as more sky.
"""

import argparse
import json
import math
import multiprocessing
import os
import random
import subprocess
import sys
from pathlib import Path

from PIL import Image, ImageChops, ImageDraw

WIDTH, HEIGHT, FPS, SECONDS = 1280, 720, 30, 8
FRAMES = FPS * SECONDS
CENTRE = (WIDTH // 2, HEIGHT // 2)
# The six jobs in ring order: the job button picture when the art has one, else the emoji.
JOBS = [("JobTeacher", "emoji_teacher"), ("JobPolice", "emoji_police"), ("JobPilot", "emoji_pilot"),
        ("JobShop", "emoji_shopkeeper"), ("JobFireman", "emoji_firefighter"),
        ("JobDoctor", "emoji_doctor")]
SUPER = 3  # supersampling of the pre-drawn sprites, for smooth edges

SKY_TOP, SKY_BOTTOM = (86, 200, 255), (190, 238, 255)
BURST = (255, 255, 255, 46)
SUN, SUN_RAY, SUN_EDGE = (255, 214, 51), (255, 176, 32), (255, 150, 20)
FACE, CHEEK = (120, 60, 20), (255, 130, 110)
CONFETTI = [(255, 82, 82), (255, 196, 0), (76, 217, 100), (64, 156, 255), (186, 104, 255),
            (255, 128, 171)]


class BakeError(Exception):
    pass


# Easing -----------------------------------------------------------------------------------------
def clamp01(x):
    return 0.0 if x < 0 else 1.0 if x > 1 else x


def back_out(x, overshoot=1.9):
    x = clamp01(x) - 1
    return x * x * ((overshoot + 1) * x + overshoot) + 1


def smooth(x):
    x = clamp01(x)
    return x * x * (3 - 2 * x)


# Sprites ----------------------------------------------------------------------------------------
def supersampled(size, draw):
    """An RGBA sprite of `size` drawn by draw(ImageDraw, scale) at SUPER times and reduced."""
    big = Image.new("RGBA", (size[0] * SUPER, size[1] * SUPER), (0, 0, 0, 0))
    draw(ImageDraw.Draw(big), SUPER)
    return big.resize(size, Image.LANCZOS)


def sky():
    column = Image.linear_gradient("L").resize((1, HEIGHT))
    top = Image.new("RGB", (1, HEIGHT), SKY_TOP)
    bottom = Image.new("RGB", (1, HEIGHT), SKY_BOTTOM)
    return Image.composite(bottom, top, column).resize((WIDTH, HEIGHT)).convert("RGBA")


def calm_edges(top=0.05, side=0.05):
    """Coverage (mode "L") of the plain sky over the frame: full at its edges, none inside."""
    def ramp(n, width):
        return [int(255 * smooth(1 - min(i, n - 1 - i) / (width * n))) for i in range(n)]
    rows = Image.new("L", (1, HEIGHT))
    rows.putdata(ramp(HEIGHT, top))
    columns = Image.new("L", (WIDTH, 1))
    columns.putdata(ramp(WIDTH, side))
    return ImageChops.lighter(rows.resize((WIDTH, HEIGHT)), columns.resize((WIDTH, HEIGHT)))


def sunburst(rays=18):
    """The burst's rays as a coverage mask (mode "L"), big enough to cover the frame turned."""
    side = int(math.hypot(WIDTH, HEIGHT)) + 8
    big = Image.new("L", (side * SUPER, side * SUPER), 0)
    d = ImageDraw.Draw(big)
    c, r = side * SUPER / 2, side * SUPER
    for i in range(rays):
        a0 = 2 * math.pi * i / rays
        a1 = a0 + math.pi / rays
        d.polygon([(c, c), (c + r * math.cos(a0), c + r * math.sin(a0)),
                   (c + r * math.cos(a1), c + r * math.sin(a1))], fill=BURST[3])
    return big.resize((side, side), Image.LANCZOS)


def sun_rays(radius, count=12):
    side = radius * 4

    def draw(d, s):
        c = side * s / 2
        for i in range(count):
            a = 2 * math.pi * i / count
            spread = math.pi / count * 0.55
            inner, outer = radius * 0.9 * s, radius * 1.55 * s
            d.polygon([(c + inner * math.cos(a - spread), c + inner * math.sin(a - spread)),
                       (c + outer * math.cos(a), c + outer * math.sin(a)),
                       (c + inner * math.cos(a + spread), c + inner * math.sin(a + spread))],
                      fill=SUN_RAY)

    return supersampled((side, side), draw)


def sun_face(radius, blink):
    side = radius * 2 + 8

    def draw(d, s):
        c = side * s / 2
        r = radius * s
        d.ellipse([c - r, c - r, c + r, c + r], fill=SUN, outline=SUN_EDGE, width=int(6 * s))
        for dx in (-1, 1):  # cheeks
            x, y = c + dx * r * 0.52, c + r * 0.22
            d.ellipse([x - r * 0.16, y - r * 0.1, x + r * 0.16, y + r * 0.1], fill=CHEEK)
        for dx in (-1, 1):  # eyes
            x, y = c + dx * r * 0.32, c - r * 0.18
            if blink:
                d.arc([x - r * 0.12, y - r * 0.1, x + r * 0.12, y + r * 0.1], 200, 340,
                      fill=FACE, width=int(5 * s))
            else:
                d.ellipse([x - r * 0.09, y - r * 0.14, x + r * 0.09, y + r * 0.14], fill=FACE)
                d.ellipse([x - r * 0.02, y - r * 0.1, x + r * 0.05, y - r * 0.02],
                          fill=(255, 255, 255))
        d.arc([c - r * 0.42, c - r * 0.2, c + r * 0.42, c + r * 0.5], 25, 155, fill=FACE,
              width=int(7 * s))

    return supersampled((side, side), draw)


def badge(picture, side, framed):
    """The job picture at `side` px; an emoji gets a round white badge with a golden rim."""
    if framed:
        scale = side / max(picture.size)
        return picture.resize((round(picture.width * scale), round(picture.height * scale)),
                              Image.LANCZOS)

    def draw(d, s):
        r = side * s / 2
        d.ellipse([0, 0, 2 * r - 1, 2 * r - 1], fill=(255, 255, 255, 255),
                  outline=(255, 196, 0, 255), width=int(5 * s))

    out = supersampled((side, side), draw)
    inner = int(side * 0.78)
    pic = picture.resize((inner, inner), Image.LANCZOS)
    out.alpha_composite(pic, ((side - inner) // 2, (side - inner) // 2))
    return out


def confetti_sprites():
    sprites = []
    for colour in CONFETTI:
        def draw(d, s, colour=colour):
            d.rounded_rectangle([0, 0, 18 * s - 1, 10 * s - 1], radius=2 * s, fill=colour)
        sprites.append(supersampled((18, 10), draw))
    return sprites


# Motion -----------------------------------------------------------------------------------------
class Piece:
    """One bit of confetti: thrown from `start` seconds, falls under gravity, flutters and spins."""

    def __init__(self, rng, start, x, y, vx, vy):
        self.start, self.x, self.y, self.vx, self.vy = start, x, y, vx, vy
        self.sprite = rng.randrange(len(CONFETTI))
        self.spin = rng.uniform(-540, 540)
        self.angle = rng.uniform(0, 360)
        self.flutter = rng.uniform(1.5, 3.5)
        self.phase = rng.uniform(0, 2 * math.pi)

    def at(self, t):
        age = t - self.start
        if age < 0:
            return None
        drag = 1.6  # air slows the throw; then the piece drifts down at its own pace
        k = (1 - math.exp(-drag * age)) / drag
        x = self.x + self.vx * k + 30 * math.sin(self.flutter * age + self.phase)
        y = self.y + self.vy * k + 140 * age + 40 * age * age
        return x, y, self.angle + self.spin * age


def confetti(rng):
    pieces = []
    for _ in range(110):  # the burst out of the sun
        a = rng.uniform(0, 2 * math.pi)
        speed = rng.uniform(500, 1100)
        pieces.append(Piece(rng, 3.3 + rng.uniform(0, 0.12), CENTRE[0], CENTRE[1],
                            speed * math.cos(a), speed * math.sin(a) - 350))
    for _ in range(90):  # the rain from the top
        pieces.append(Piece(rng, rng.uniform(3.6, 6.6), rng.uniform(0, WIDTH), -20,
                            rng.uniform(-60, 60), 0))
    return pieces


def paste_centred(frame, sprite, x, y, scale=1.0, angle=0.0):
    if scale <= 0.01:
        return
    if scale != 1.0:
        w, h = max(1, round(sprite.width * scale)), max(1, round(sprite.height * scale))
        sprite = sprite.resize((w, h), Image.BILINEAR)
    if angle:
        sprite = sprite.rotate(angle, resample=Image.BICUBIC, expand=True)
    left, top = round(x - sprite.width / 2), round(y - sprite.height / 2)
    if left >= WIDTH or top >= HEIGHT or left + sprite.width <= 0 or top + sprite.height <= 0:
        return
    frame.alpha_composite(sprite, (left, top)) if left >= 0 and top >= 0 else \
        frame.paste(sprite, (left, top), sprite)


class Intro:
    def __init__(self, pictures):
        self.sky = sky()
        self.calm = calm_edges()
        self.burst = sunburst()
        self.white = Image.new("RGBA", (WIDTH, HEIGHT), BURST[:3] + (255,))
        self.sun_radius = 120
        self.rays = sun_rays(self.sun_radius)
        self.face = sun_face(self.sun_radius, blink=False)
        self.face_blink = sun_face(self.sun_radius, blink=True)
        self.badges = [badge(p, 176, framed) for p, framed in pictures]
        self.confetti = confetti_sprites()
        self.pieces = confetti(random.Random(20260))

    def frame(self, index):
        t = index / FPS
        frame = self.sky.copy()

        # The sunburst turns slowly and brightens in.
        burst = self.burst.rotate(t * 9, resample=Image.BILINEAR)
        left = (burst.width - WIDTH) // 2
        top = (burst.height - HEIGHT) // 2
        burst = burst.crop((left, top, left + WIDTH, top + HEIGHT))
        if t < 1:
            burst = burst.point(lambda a, k=smooth(t): int(a * k))
        frame.paste(self.white, (0, 0), burst)

        # The sun rises into place with a bounce, breathes, and blinks twice.
        grow = back_out((t - 0.15) / 0.9)
        breathe = 1 + 0.035 * math.sin(2 * math.pi * 0.8 * max(0.0, t - 1.0))
        sun_y = CENTRE[1] + (1 - smooth((t - 0.1) / 0.8)) * 260
        paste_centred(frame, self.rays, CENTRE[0], sun_y, grow * breathe, -t * 25)
        blink = any(b <= t < b + 0.16 for b in (2.4, 5.3))
        paste_centred(frame, self.face_blink if blink else self.face, CENTRE[0], sun_y,
                      grow * breathe)

        # The six jobs pop in on a ring around the sun, then bob and turn with it.
        turn = 2 * math.pi * 0.02 * max(0.0, t - 3.0)
        for i, sprite in enumerate(self.badges):
            appear = 1.05 + 0.33 * i
            scale = back_out((t - appear) / 0.45)
            if scale <= 0:
                continue
            a = -math.pi / 2 + 2 * math.pi * i / len(self.badges) + turn
            bob = 10 * math.sin(2 * math.pi * 0.9 * t + i)
            x = CENTRE[0] + 420 * math.cos(a)
            y = CENTRE[1] + 250 * math.sin(a) + bob
            wiggle = 8 * math.sin(2 * math.pi * 1.3 * t + i * 1.7) if t > appear + 0.45 else 0
            paste_centred(frame, sprite, x, y, scale, wiggle)

        # Confetti bursts out of the sun and rains down.
        for piece in self.pieces:
            where = piece.at(t)
            if where:
                x, y, angle = where
                paste_centred(frame, self.confetti[piece.sprite], x, y, 1.0, angle)

        # The border calms down into the plain sky.
        frame = Image.composite(self.sky, frame, self.calm)

        # A fade to white hands over to the menu.
        fade = smooth((t - 7.2) / 0.8)
        if fade > 0:
            frame = Image.blend(frame, self.white, fade)
        return frame.convert("RGB")


_worker_intro = None


def start_worker(pictures):
    global _worker_intro
    _worker_intro = Intro(pictures)


def draw_frame(index):
    return _worker_intro.frame(index).tobytes()


def job_pictures(baked):
    """[(RGBA image, framed)] for the six jobs, from the baked pictures."""
    try:
        files = {p["name"]: p["file"]
                 for p in json.loads((baked / "pictures.json").read_text())["pictures"]}
    except (OSError, ValueError, KeyError) as e:
        raise BakeError(f"{baked / 'pictures.json'}: cannot read: {e}") from None
    pictures = []
    for button, emoji in JOBS:
        name = button if button in files else emoji
        if name not in files:
            raise BakeError(f"{baked / 'pictures.json'}: the intro needs {button} or {emoji} "
                            f"(assets/art or assets/emoji.txt)")
        with Image.open(baked / files[name]) as image:
            pictures.append((image.convert("RGBA"), name == button))
    return pictures


def probe(ffprobe, path):
    result = subprocess.run(
        [ffprobe, "-v", "error", "-show_entries",
         "format=duration:stream=codec_name,width,height,avg_frame_rate", "-of", "json", str(path)],
        capture_output=True, text=True)
    if result.returncode != 0:
        raise BakeError(f"{path}: ffprobe failed: {result.stderr.strip()}")
    info = json.loads(result.stdout)
    return info["format"], info["streams"][0]


def bake(args):
    baked = Path(args.baked)
    pictures = job_pictures(baked)
    out = baked / "video" / "intro.webm"
    out.parent.mkdir(parents=True, exist_ok=True)
    tmp = out.with_suffix(".tmp.webm")
    encoder = subprocess.Popen(
        [args.ffmpeg, "-hide_banner", "-loglevel", "error", "-y",
         "-f", "rawvideo", "-pix_fmt", "rgb24", "-s", f"{WIDTH}x{HEIGHT}", "-r", str(FPS),
         "-i", "-", "-an", "-c:v", "libvpx-vp9", "-pix_fmt", "yuv420p", "-b:v", "0",
         "-crf", "34", "-deadline", "realtime", "-cpu-used", "6", "-row-mt", "1",
         "-tile-columns", "2",
         "-threads", str(min(8, os.cpu_count() or 4)), "-fflags", "+bitexact", str(tmp)],
        stdin=subprocess.PIPE, stderr=subprocess.PIPE)
    # Frames are independent: draw them on every core, in order, while ffmpeg encodes.
    with multiprocessing.Pool(initializer=start_worker, initargs=(pictures,)) as pool:
        try:
            for frame in pool.imap(draw_frame, range(FRAMES), chunksize=4):
                encoder.stdin.write(frame)
            encoder.stdin.close()
        except BrokenPipeError:
            pass
    errors = encoder.stderr.read().decode(errors="replace").strip()
    if encoder.wait() != 0:
        tmp.unlink(missing_ok=True)
        raise BakeError(f"{out}: ffmpeg failed: {errors}")

    fmt, stream = probe(args.ffprobe, tmp)
    seconds = round(float(fmt["duration"]), 3)
    if abs(seconds - SECONDS) > 0.5 / FPS or (stream["width"], stream["height"]) != (WIDTH, HEIGHT):
        tmp.unlink(missing_ok=True)
        raise BakeError(f"{out}: encoded as {stream['width']}x{stream['height']}, {seconds} s; "
                        f"expected {WIDTH}x{HEIGHT}, {SECONDS} s")
    os.replace(tmp, out)
    manifest = {"clips": [{"name": "Intro", "file": "video/intro.webm", "seconds": seconds,
                           "width": WIDTH, "height": HEIGHT, "fps": FPS}]}
    (baked / "video.json").write_text(json.dumps(manifest, indent=1) + "\n")
    print(f"bake_video: video/intro.webm, {seconds} s, {out.stat().st_size // 1024} KiB")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--baked", required=True, help="the baked directory (with pictures/)")
    parser.add_argument("--ffmpeg", default="ffmpeg")
    parser.add_argument("--ffprobe", default="ffprobe")
    parser.add_argument("--preview", type=float, nargs="*",
                        help="write PNG stills intro-<seconds>.png of these moments here instead")
    args = parser.parse_args()
    try:
        if args.preview:
            baked = Path(args.baked)
            intro = Intro(job_pictures(baked))
            for t in args.preview:
                intro.frame(round(t * FPS)).save(f"intro-{t:.2f}.png")
            return
        bake(args)
    except BakeError as e:
        print(f"error: {e}", file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
