#!/usr/bin/python3
"""Rasterises the SVG pictures and writes pictures.json, the manifest of every baked picture.

Each SVG's root width/height (in px of the 1920x1080 reference screen) is the size it is drawn
at, so it is rasterised at exactly that size. The picture's name is the file's stem, unique
across all folders. The emoji pictures (made by tj_emoji_render) join the same manifest.
Pictures no longer named by any source are removed. A problem names its file and exits 1.
"""

import argparse
import concurrent.futures
import json
import os
import re
import struct
import subprocess
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

# Bump when the way pictures are rasterised changes, so every picture is made again.
RASTER_VERSION = 1
NAME = re.compile(r"^[A-Za-z0-9_]+$")
PX = re.compile(r"^\s*([0-9]+)(?:\.0*)?\s*(?:px)?\s*$")


class BakeError(Exception):
    pass


def declared_size(svg):
    """The root element's width and height in whole px; BakeError when missing or not px."""
    try:
        for _, element in ET.iterparse(svg, events=("start",)):
            root = element
            break
        else:
            raise BakeError(f"{svg}: empty file")
    except ET.ParseError as e:
        raise BakeError(f"{svg}: not well-formed XML: {e}") from None
    if root.tag not in ("svg", "{http://www.w3.org/2000/svg}svg"):
        raise BakeError(f"{svg}: the root element is <{root.tag}>, not <svg>")
    size = []
    for attribute in ("width", "height"):
        value = root.get(attribute)
        match = PX.match(value) if value is not None else None
        if not match or int(match.group(1)) <= 0:
            raise BakeError(
                f'{svg}: the <svg> element needs {attribute} in px (e.g. {attribute}="360"), '
                f"found {value!r}")
        size.append(int(match.group(1)))
    return tuple(size)


def png_size(path):
    with open(path, "rb") as f:
        header = f.read(24)
    if len(header) < 24 or header[:8] != b"\x89PNG\r\n\x1a\n":
        raise BakeError(f"{path}: not a PNG file")
    return struct.unpack(">II", header[16:24])


def read_list(path):
    return [Path(line.strip()) for line in Path(path).read_text().splitlines() if line.strip()]


def plan(svgs, reserved):
    """Names each SVG by its stem; BakeError naming both files on a clash."""
    named = {}
    errors = []
    for svg in svgs:
        name = svg.stem
        if not NAME.match(name):
            errors.append(f"{svg}: a picture's file name is letters, digits and '_' (+ .svg)")
        elif name in named:
            errors.append(f"{svg}: the picture name '{name}' is already taken by {named[name]}")
        elif name in reserved:
            errors.append(f"{svg}: the picture name '{name}' is already taken by an emoji picture")
        else:
            named[name] = svg
    if errors:
        raise BakeError("\n".join(errors))
    return named


def rasterise(rsvg, svg, width, height, out):
    tmp = out.with_suffix(".png.tmp")
    result = subprocess.run(
        [rsvg, "--width", str(width), "--height", str(height), "--format", "png",
         "--output", str(tmp), str(svg)],
        capture_output=True, text=True)
    if result.returncode != 0:
        tmp.unlink(missing_ok=True)
        raise BakeError(f"{svg}: rsvg-convert failed: {result.stderr.strip()}")
    got = png_size(tmp)
    if got != (width, height):
        tmp.unlink(missing_ok=True)
        raise BakeError(f"{svg}: rasterised to {got[0]}x{got[1]}, expected {width}x{height}")
    os.replace(tmp, out)


def write_json(path, data):
    tmp = Path(str(path) + ".tmp")
    tmp.write_text(json.dumps(data, indent=1) + "\n")
    os.replace(tmp, path)


def bake(args):
    out = Path(args.out)
    pictures_dir = out / "pictures"
    pictures_dir.mkdir(parents=True, exist_ok=True)

    emoji = []
    if args.emoji:
        try:
            emoji = json.loads(Path(args.emoji).read_text())["pictures"]
        except (OSError, ValueError, KeyError) as e:
            raise BakeError(f"{args.emoji}: cannot read the emoji pictures: {e}") from None
    named = plan(read_list(args.svg_list) if args.svg_list else [], {p["name"] for p in emoji})

    state_path = Path(args.state) if args.state else None
    state = {}
    if state_path and state_path.exists():
        try:
            state = json.loads(state_path.read_text())
        except ValueError:
            state = {}
    if state.get("version") != RASTER_VERSION:
        state = {"version": RASTER_VERSION, "pictures": {}}
    previous = state["pictures"]

    entries, work, errors = [], [], []
    for name, svg in sorted(named.items()):
        try:
            width, height = declared_size(svg)
        except BakeError as e:
            errors.append(str(e))
            continue
        png = pictures_dir / f"{name}.png"
        stat = svg.stat()
        key = {"source": str(svg), "mtime_ns": stat.st_mtime_ns, "bytes": stat.st_size,
               "width": width, "height": height}
        if previous.get(name) != key or not png.exists() or png_size(png) != (width, height):
            work.append((name, svg, width, height, png, key))
        entries.append({"name": name, "file": f"pictures/{name}.png",
                        "width": width, "height": height})

    done = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as pool:
        jobs = {pool.submit(rasterise, args.rsvg_convert, svg, w, h, png): (name, key)
                for name, svg, w, h, png, key in work}
        for job in concurrent.futures.as_completed(jobs):
            name, key = jobs[job]
            try:
                job.result()
                done[name] = key
            except BakeError as e:
                errors.append(str(e))
    if errors:
        raise BakeError("\n".join(sorted(errors)))

    for p in emoji:
        if not (out / p["file"]).exists():
            raise BakeError(f"{args.emoji}: lists {p['file']}, which is missing")
    entries.extend(emoji)
    entries.sort(key=lambda p: p["name"])

    # Only what the manifest names stays in pictures/.
    keep = {Path(p["file"]).name for p in entries}
    for stale in pictures_dir.iterdir():
        if stale.name not in keep:
            stale.unlink()

    if state_path:
        state["pictures"] = {n: done.get(n, previous.get(n)) for n in named}
        write_json(state_path, state)
    write_json(out / "pictures.json", {"pictures": entries})
    print(f"bake_pictures: {len(entries)} pictures ({len(named)} SVG, {len(emoji)} emoji), "
          f"{len(work)} rasterised")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--svg-list", help="file naming one SVG source a line")
    parser.add_argument("--emoji", help="manifest fragment written by tj_emoji_render")
    parser.add_argument("--out", required=True, help="the baked directory")
    parser.add_argument("--state", help="where to remember what was rasterised (build tree)")
    parser.add_argument("--rsvg-convert", default="rsvg-convert")
    args = parser.parse_args()
    try:
        bake(args)
    except BakeError as e:
        for line in str(e).splitlines():
            print(f"error: {line}", file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
