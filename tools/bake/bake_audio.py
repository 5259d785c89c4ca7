#!/usr/bin/python3
"""Bakes Tiny Jobs' sounds: text sources in, OGG Vorbis clips and audio.json out.

    /usr/bin/python3 tools/bake/bake_audio.py --assets assets/audio --out build/dev/baked

Sources under --assets (formats in assets/audio/README.md and at the top of each module):
    sfx/<name>.txt      effect recipe: tone and noise layers, envelopes, glides, filters, echo
    sfx/<name>.score    effect written as a short score (a fanfare); baked like music, in mono
    voice.txt           spoken lines, `name | text | espeak-ng options`
    music/<name>.score  music score: tempo, key, bars, loop flag, instruments and tracks

Writes <out>/audio/<name>.ogg (44.1 kHz Vorbis; effects and voices mono, music stereo) and
<out>/audio.json: {"clips": [{"name", "file", "seconds", "kind", "loop"}, ...]}, sorted by
name, seconds measured from the encoded file. Loudness is normalised (BS.1770) to -14 LUFS for
effects and voices and -16 LUFS for music, with decoded peaks under -1 dBFS. Output is the same
bytes on every run. A faulty source stops the bake with "file:line: what is wrong".
Needs Debian's python3 and python3-numpy, ffmpeg (with libvorbis), sox and espeak-ng.
"""

import argparse
import concurrent.futures
import json
import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import numpy as np  # noqa: E402  (after the path set-up above)

from audio import codec, dsp, score, sfx, voice  # noqa: E402
from audio.errors import BakeError  # noqa: E402

NAME_RE = re.compile(r"^[a-z][a-z0-9_]*$")
TARGET_LUFS = {"sfx": -14.0, "voice": -14.0, "music": -16.0}
CEILING_DB = -1.0  # decoded peaks stay under this
HEADROOM_DB = 0.5  # aimed under the ceiling before encoding; Vorbis overshoots a little


def find_sources(assets):
    """Reads and checks every source; returns jobs (dicts) sorted by clip name."""
    jobs = []
    seen = {}

    def add(job):
        if job["name"] in seen:
            raise BakeError(job["path"], job.get("line", 0),
                            f"clip name {job['name']!r} is already used by {seen[job['name']]}")
        seen[job["name"]] = job["path"]
        jobs.append(job)

    for kind, folder in (("sfx", "sfx"), ("music", "music")):
        base = os.path.join(assets, folder)
        if not os.path.isdir(base):
            continue
        for entry in sorted(os.listdir(base)):
            path = os.path.join(base, entry)
            stem, ext = os.path.splitext(entry)
            if entry.startswith(".") or os.path.isdir(path):
                continue
            allowed = (".txt", ".score") if kind == "sfx" else (".score",)
            if ext not in allowed:
                raise BakeError(path, 0, f"not a source of {folder}/: expected "
                                f"{' or '.join(allowed)}")
            if not NAME_RE.match(stem):
                raise BakeError(path, 0, f"clip names are lower_snake_case, not {stem!r}")
            with open(path, encoding="utf-8") as f:
                text = f.read()
            if ext == ".txt":
                add({"name": stem, "kind": kind, "path": path, "form": "recipe",
                     "data": sfx.parse(path, text)})
            else:
                data = score.parse(path, text)
                if kind == "sfx" and data["loop"]:
                    raise BakeError(path, 0, "an effect does not loop; write loop no")
                add({"name": stem, "kind": kind, "path": path, "form": "score", "data": data})
    vpath = os.path.join(assets, "voice.txt")
    if os.path.exists(vpath):
        with open(vpath, encoding="utf-8") as f:
            for name, said, opts, line in voice.parse(vpath, f.read()):
                add({"name": name, "kind": "voice", "path": vpath, "line": line, "form": "voice",
                     "data": (said, opts)})
    return sorted(jobs, key=lambda j: j["name"])


def render(job):
    """Samples of one clip, normalised, DC-free and (for loops) exactly periodic."""
    loop = job["form"] == "score" and job["data"]["loop"]
    if job["form"] == "recipe":
        x = sfx.render(job["name"], job["data"])
    elif job["form"] == "voice":
        x = voice.render(*job["data"])
    else:
        x = score.render(job["name"], job["data"])
        if job["kind"] != "music":
            x = x.mean(axis=0)
    x = dsp.apply_resp(x, dsp.highpass_resp(20.0), circular=loop)
    if not loop:
        # A breath of silence after a one-shot: the codec's last block ends quiet, no click.
        x = dsp.fade_edges(x, 0.002)
        x = np.concatenate([x, np.zeros(x.shape[:-1] + (int(0.02 * dsp.RATE),))], axis=-1)
    return x, loop


def bake_one(job, out_dir):
    """Renders, encodes and measures one clip; returns its manifest entry and its numbers."""
    x, loop = render(job)
    path = os.path.join(out_dir, "audio", job["name"] + ".ogg")
    target = TARGET_LUFS[job["kind"]]
    ceiling = CEILING_DB - HEADROOM_DB
    for _ in range(6):
        y, _, lufs = dsp.normalise(x, target, ceiling)
        codec.encode_ogg(y, path)
        decoded = codec.decode(path, channels=np.atleast_2d(y).shape[0])
        top = dsp.db(dsp.peak(decoded))
        if top < CEILING_DB:
            break
        ceiling -= top - CEILING_DB + 0.25
    else:
        raise RuntimeError(f"{job['name']}: cannot keep the peak under {CEILING_DB} dBFS")
    seconds = codec.probe_seconds(path)
    entry = {"name": job["name"], "file": f"audio/{job['name']}.ogg", "seconds": round(seconds, 3),
             "kind": job["kind"], "loop": loop}
    return entry, {"lufs": lufs, "peak_db": top}


def write_manifest(out_dir, entries):
    path = os.path.join(out_dir, "audio.json")
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        json.dump({"clips": entries}, f, indent=2)
        f.write("\n")
    os.replace(tmp, path)


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--assets", required=True, help="the assets/audio folder")
    ap.add_argument("--out", required=True, help="the baked folder (audio/ and audio.json)")
    ap.add_argument("--only", help="comma-separated clip names to bake (the manifest lists them)")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 1, help="worker processes")
    ap.add_argument("-v", "--verbose", action="store_true", help="print a line per clip")
    args = ap.parse_args(argv)

    began = time.monotonic()
    try:
        jobs = find_sources(args.assets)
    except BakeError as e:
        print(f"bake_audio: {e}", file=sys.stderr)
        return 1
    except OSError as e:
        print(f"bake_audio: cannot read the sources: {e}", file=sys.stderr)
        return 1
    if args.only:
        wanted = set(args.only.split(","))
        unknown = wanted - {j["name"] for j in jobs}
        if unknown:
            print(f"bake_audio: no source for {', '.join(sorted(unknown))}", file=sys.stderr)
            return 1
        jobs = [j for j in jobs if j["name"] in wanted]
    if not jobs:
        print(f"bake_audio: no sources under {args.assets}", file=sys.stderr)
        return 1

    audio_dir = os.path.join(args.out, "audio")
    os.makedirs(audio_dir, exist_ok=True)
    results = {}
    with concurrent.futures.ProcessPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        futures = {pool.submit(bake_one, j, args.out): j for j in jobs}
        for fut in concurrent.futures.as_completed(futures):
            job = futures[fut]
            try:
                results[job["name"]] = fut.result()
            except Exception as e:  # a tool failed; name the clip and its source
                print(f"bake_audio: {job['path']}: baking {job['name']!r} failed: {e}",
                      file=sys.stderr)
                return 1
    entries = [results[j["name"]][0] for j in jobs]
    if not args.only:
        keep = {e["name"] + ".ogg" for e in entries}
        for f in os.listdir(audio_dir):
            if f.endswith(".ogg") and f not in keep:
                os.remove(os.path.join(audio_dir, f))
    write_manifest(args.out, entries)
    if args.verbose:
        for e in entries:
            n = results[e["name"]][1]
            print(f"  {e['name']:<20} {e['kind']:<6} {e['seconds']:7.3f} s  "
                  f"{'loop' if e['loop'] else 'once':<4} {n['lufs']:6.1f} LUFS  "
                  f"peak {n['peak_db']:5.1f} dBFS")
    print(f"bake_audio: {len(entries)} clips in {time.monotonic() - began:.1f} s -> {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
