"""Tests of the asset pipeline (tools/bake): the emoji list, the SVG pictures and their
manifest, and the baked data of this build tree. Paths come from the environment (CTest)."""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

from PIL import Image

HERE = Path(__file__).resolve().parent
FIXTURES = HERE / "fixtures" / "art"
SCRIPTS = Path(os.environ.get("TJ_BAKE_SCRIPTS", HERE.parents[1] / "tools" / "bake"))
EMOJI_RENDER = os.environ.get("TJ_EMOJI_RENDER", "tj_emoji_render")
EMOJI_FONT = os.environ.get("TJ_EMOJI_FONT",
                            "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf")
LABEL_FONT = os.environ.get("TJ_LABEL_FONT",
                            "/usr/share/fonts/truetype/andika/Andika-Regular.ttf")
RSVG = os.environ.get("TJ_RSVG_CONVERT", "rsvg-convert")
FFPROBE = os.environ.get("TJ_FFPROBE", "ffprobe")
BAKED = os.environ.get("TJ_BAKED_DIR")


def run(*command):
    return subprocess.run([str(c) for c in command], capture_output=True, text=True)


class TempDirTest(unittest.TestCase):
    def setUp(self):
        self._tmp = tempfile.TemporaryDirectory()
        self.tmp = Path(self._tmp.name)

    def tearDown(self):
        self._tmp.cleanup()


class EmojiListTest(TempDirTest):
    def render(self, text):
        listing = self.tmp / "emoji.txt"
        listing.write_text(text)
        out = self.tmp / "pictures"
        fragment = self.tmp / "emoji.json"
        result = run(EMOJI_RENDER, "--list", listing, "--font", EMOJI_FONT, "--out", out,
                     "--manifest", fragment)
        return result, listing, out, fragment

    def test_renders_listed_pictures_at_their_sizes(self):
        result, _, out, fragment = self.render(
            "# jobs and things\n"
            "cat  1F431\n"
            "\n"
            "police_car 1F693   64   # small\n"
            "firefighter 1F9D1-200D-1F692 300\n")
        self.assertEqual(result.returncode, 0, result.stderr)
        pictures = json.loads(fragment.read_text())["pictures"]
        self.assertEqual(
            [(p["name"], p["file"], p["width"], p["height"]) for p in pictures],
            [("emoji_cat", "pictures/emoji_cat.png", 256, 256),
             ("emoji_police_car", "pictures/emoji_police_car.png", 64, 64),
             ("emoji_firefighter", "pictures/emoji_firefighter.png", 300, 300)])
        for p in pictures:
            with Image.open(out / Path(p["file"]).name) as image:
                self.assertEqual(image.size, (p["width"], p["height"]))
                self.assertEqual(image.mode, "RGBA")
                # A colour picture that fills its square: opaque middle, see-through corner.
                middle = image.getpixel((p["width"] // 2, p["height"] // 2))
                self.assertEqual(middle[3], 255, p["name"])
                self.assertEqual(image.getpixel((0, 0))[3], 0, p["name"])
                self.assertGreater(len(set(image.convert("RGB").getdata())), 50, p["name"])

    def test_edges_keep_the_colour_of_the_picture(self):
        # The font's glyphs come premultiplied; treated as straight alpha, each edge darkens.
        result, _, out, _ = self.render("cat 1F431 200\n")
        self.assertEqual(result.returncode, 0, result.stderr)
        with Image.open(out / "emoji_cat.png") as image:
            for y in range(30, 120, 10):  # the cat's left cheek, above the whiskers: plain yellow
                row = [image.getpixel((x, y)) for x in range(image.width // 2)]
                edge = [p for p in row if 0 < p[3] < 255]
                self.assertTrue(edge, y)
                for r, g, b, a in edge[:3]:
                    self.assertGreater(r, 230, (y, (r, g, b, a)))
                    self.assertGreater(g, 150, (y, (r, g, b, a)))

    def test_bad_lines_are_reported_with_their_line_number(self):
        cases = [  # (line, what the message says)
            ("cat", "expected 'name  codepoints  [size]'"),
            ("cat 1F431 64 extra", "expected 'name  codepoints  [size]'"),
            ("cat 1F43G", "not a code point sequence"),
            ("cat 1F431--1F436", "not a code point sequence"),
            ("cat 110000", "not a code point sequence"),
            ("cat 1F431 big", "size 'big'"),
            ("cat 1F431 4", "size '4'"),
            ("bad-name 1F431", "a name is letters, digits and '_'"),
            ("ok 1F431", "'ok' is already named on line 2"),
        ]
        for line, message in cases:
            with self.subTest(line=line):
                result, listing, _, fragment = self.render(f"# header\nok 1F436\n{line}\n")
                self.assertEqual(result.returncode, 1)
                self.assertIn(f"{listing}:3: ", result.stderr)
                self.assertIn(message, result.stderr)
                self.assertIn(f"'{line}'", result.stderr)
                self.assertNotIn(":2:", result.stderr)
                self.assertFalse(fragment.exists())

    def test_glyphs_the_font_cannot_draw_are_reported_with_their_line_number(self):
        cases = [
            ("private E000", "no glyph for U+E000"),
            ("apart 1F431-1F436", "do not join into one picture"),
        ]
        for line, message in cases:
            with self.subTest(line=line):
                result, listing, _, fragment = self.render(f"cat 1F431\n\n{line}\n")
                self.assertEqual(result.returncode, 1)
                self.assertIn(f"{listing}:3: ", result.stderr)
                self.assertIn(message, result.stderr)
                self.assertFalse(fragment.exists())


def svg(width, height):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}">'
            f'<rect width="10" height="10" fill="#f00"/></svg>\n')


class PicturesTest(TempDirTest):
    def setUp(self):
        super().setUp()
        self.art = self.tmp / "art"
        shutil.copytree(FIXTURES, self.art)
        self.out = self.tmp / "baked"
        self.state = self.tmp / "state.json"

    def bake(self, emoji=None):
        listing = self.tmp / "svg-sources.txt"
        listing.write_text("".join(f"{p}\n" for p in sorted(self.art.rglob("*.svg"))))
        command = [sys.executable, SCRIPTS / "bake_pictures.py", "--svg-list", listing,
                   "--out", self.out, "--state", self.state, "--rsvg-convert", RSVG]
        if emoji is not None:
            fragment = self.tmp / "emoji.json"
            fragment.write_text(json.dumps({"pictures": emoji}))
            command += ["--emoji", fragment]
        return run(*command)

    def manifest(self):
        return json.loads((self.out / "pictures.json").read_text())["pictures"]

    def test_manifest_lists_exactly_the_rasterised_files_at_the_declared_sizes(self):
        (self.out / "pictures").mkdir(parents=True)
        Image.new("RGBA", (32, 32)).save(self.out / "pictures" / "emoji_cat.png")
        Image.new("RGBA", (8, 8)).save(self.out / "pictures" / "Leftover.png")
        result = self.bake(emoji=[{"name": "emoji_cat", "file": "pictures/emoji_cat.png",
                                   "width": 32, "height": 32}])
        self.assertEqual(result.returncode, 0, result.stderr)
        declared = {"BtnPlay": (360, 360), "Banner": (640, 120), "Board": (301, 173),
                    "emoji_cat": (32, 32)}
        pictures = self.manifest()
        self.assertEqual({p["name"]: (p["width"], p["height"]) for p in pictures}, declared)
        self.assertEqual([p["name"] for p in pictures], sorted(declared))
        self.assertEqual({p["file"] for p in pictures},
                         {f"pictures/{n}.png" for n in declared})
        self.assertEqual({f.name for f in (self.out / "pictures").iterdir()},
                         {f"{n}.png" for n in declared})
        for p in pictures:
            with Image.open(self.out / p["file"]) as image:
                self.assertEqual(image.size, (p["width"], p["height"]), p["name"])

    def test_a_second_bake_redoes_only_changed_sources_and_drops_removed_ones(self):
        self.assertEqual(self.bake().returncode, 0)
        (self.art / "ui" / "Banner.svg").unlink()
        (self.art / "ui" / "BtnPlay.svg").write_text(svg(200, 100))
        result = self.bake()
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("1 rasterised", result.stdout)
        self.assertEqual({p["name"]: (p["width"], p["height"]) for p in self.manifest()},
                         {"BtnPlay": (200, 100), "Board": (301, 173)})
        self.assertFalse((self.out / "pictures" / "Banner.png").exists())
        with Image.open(self.out / "pictures" / "BtnPlay.png") as image:
            self.assertEqual(image.size, (200, 100))

    def test_a_picture_name_used_twice_fails_naming_both_files(self):
        first = self.art / "ui" / "Board.svg"
        first.write_text(svg(10, 10))
        result = self.bake()
        self.assertEqual(result.returncode, 1)
        self.assertIn("'Board'", result.stderr)
        self.assertIn(str(first), result.stderr)
        self.assertIn(str(self.art / "jobs" / "teacher" / "Board.svg"), result.stderr)
        self.assertFalse((self.out / "pictures.json").exists())

    def test_an_svg_name_taken_by_an_emoji_picture_fails(self):
        (self.art / "emoji_cat.svg").write_text(svg(10, 10))
        result = self.bake(emoji=[{"name": "emoji_cat", "file": "pictures/emoji_cat.png",
                                   "width": 32, "height": 32}])
        self.assertEqual(result.returncode, 1)
        self.assertIn(f"{self.art / 'emoji_cat.svg'}: the picture name 'emoji_cat'",
                      result.stderr)

    def test_sources_without_a_size_in_px_fail_naming_the_file(self):
        cases = [
            (svg(100, "100%"), "needs height in px"),
            (svg("10mm", 40), "needs width in px"),
            (svg(0, 40), "needs width in px"),
            ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"/>', "found None"),
            ("<html/>", "not <svg>"),
            ("<svg", "not well-formed XML"),
        ]
        for text, message in cases:
            with self.subTest(text=text):
                bad = self.art / "Bad.svg"
                bad.write_text(text)
                result = self.bake()
                self.assertEqual(result.returncode, 1)
                self.assertIn(f"{bad}: ", result.stderr)
                self.assertIn(message, result.stderr)


class ContactSheetTest(TempDirTest):
    def test_sheet_and_sound_list_cover_every_picture_and_clip_and_repeat_exactly(self):
        baked = self.tmp / "baked"
        (baked / "pictures").mkdir(parents=True)
        pictures = [("Wide", (300, 100)), ("emoji_cat", (64, 64)), ("Tall", (40, 90))]
        for name, size in pictures:
            Image.new("RGBA", size, (200, 40, 40, 255)).save(baked / "pictures" / f"{name}.png")
        (baked / "pictures.json").write_text(json.dumps({"pictures": [
            {"name": n, "file": f"pictures/{n}.png", "width": w, "height": h}
            for n, (w, h) in pictures]}))
        clips = [("theme", "music", 31.5, True), ("button", "sfx", 0.21, False),
                 ("hello", "voice", 1.048, False)]
        (baked / "audio.json").write_text(json.dumps({"clips": [
            {"name": n, "file": f"audio/{n}.ogg", "seconds": s, "kind": k, "loop": loop}
            for n, k, s, loop in clips]}))
        sheet, sounds = self.tmp / "sheet.png", self.tmp / "sounds.md"
        command = [sys.executable, SCRIPTS / "contact_sheet.py", "--baked", baked,
                   "--font", LABEL_FONT, "--sheet", sheet, "--sounds", sounds]
        result = run(*command)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("3 pictures", result.stdout)
        rows = [line for line in sounds.read_text().splitlines() if line.startswith("| ")][1:]
        self.assertEqual(rows, [
            "| button | sfx | 0.21 | no | `audio/button.ogg` |",
            "| hello | voice | 1.05 | no | `audio/hello.ogg` |",
            "| theme | music | 31.50 | yes | `audio/theme.ogg` |"])
        first = (sheet.read_bytes(), sounds.read_bytes())
        self.assertEqual(run(*command).returncode, 0)
        self.assertEqual((sheet.read_bytes(), sounds.read_bytes()), first)


@unittest.skipUnless(BAKED, "TJ_BAKED_DIR is not set")
class BakedDataTest(unittest.TestCase):
    """The data this build tree baked agrees with its manifests."""

    def test_every_listed_picture_exists_at_its_size_and_nothing_else_is_there(self):
        pictures = json.loads((Path(BAKED) / "pictures.json").read_text())["pictures"]
        self.assertEqual(len({p["name"] for p in pictures}), len(pictures))
        for p in pictures:
            with Image.open(Path(BAKED) / p["file"]) as image:
                self.assertEqual(image.size, (p["width"], p["height"]), p["name"])
        self.assertEqual({Path(p["file"]).name for p in pictures},
                         {f.name for f in (Path(BAKED) / "pictures").iterdir()})

    def test_video_manifest_matches_the_encoded_file(self):
        clips = json.loads((Path(BAKED) / "video.json").read_text())["clips"]
        self.assertEqual([c["name"] for c in clips], ["Intro"])
        for clip in clips:
            result = run(FFPROBE, "-v", "error", "-count_frames", "-select_streams", "v:0",
                         "-show_entries",
                         "format=duration:stream=codec_name,width,height,nb_read_frames,"
                         "avg_frame_rate", "-of", "json", Path(BAKED) / clip["file"])
            self.assertEqual(result.returncode, 0, result.stderr)
            info = json.loads(result.stdout)
            stream = info["streams"][0]
            self.assertIn(stream["codec_name"], ("vp8", "vp9"))
            self.assertEqual((stream["width"], stream["height"]), (clip["width"], clip["height"]))
            self.assertEqual(stream["avg_frame_rate"], f"{clip['fps']}/1")
            self.assertAlmostEqual(float(info["format"]["duration"]), clip["seconds"], places=3)
            self.assertEqual(int(stream["nb_read_frames"]), round(clip["seconds"] * clip["fps"]))
            self.assertTrue(6 <= clip["seconds"] <= 10)


if __name__ == "__main__":
    unittest.main()
