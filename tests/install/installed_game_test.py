#!/usr/bin/env python3
"""Installs the game into a temporary prefix (`cmake --install`) and checks the installed copy:
every file in its place, the installed program playing from its own data up to the job
selection (through the automation front end, headless), and the desktop entry and AppStream
data passing their validators. The prefix has a space in it, and the program is started from
another folder, so nothing may rely on the build tree's paths or the working directory."""
import argparse
import json
import os
import struct
import subprocess
import sys
import tempfile
import unittest

ARGS = None
# The job buttons of the selection screen and their pictures.
JOBS = (("Job_TEACHER", "JobTeacher"), ("Job_POLICE", "JobPolice"), ("Job_PILOT", "JobPilot"),
        ("Job_ORDER1", "JobShop"), ("Job_FIREMAN", "JobFireman"), ("Job_DOCTOR", "JobDoctor"))


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        raise AssertionError(f"{path} is not a PNG")
    return struct.unpack(">II", head[16:24])


class Game:
    """The installed program under the automation front end."""

    def __init__(self, program, data_dir, cwd):
        self.proc = subprocess.Popen(
            [program, "--headless", "--automation", "--data-dir", data_dir],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
            text=True, cwd=cwd)

    def send(self, **command):
        self.proc.stdin.write(json.dumps(command) + "\n")
        self.proc.stdin.flush()
        answer = self.proc.stdout.readline()
        if not answer:
            raise AssertionError(f"the installed program ended without answering {command}")
        answer = json.loads(answer)
        if not answer.get("ok"):
            raise AssertionError(f"{command} failed: {answer}")
        return answer

    def find(self, name):
        return self.send(cmd="find", name=name)["objects"]

    def close(self):
        if self.proc.poll() is None:
            self.proc.stdin.close()
        code = self.proc.wait(timeout=60)
        self.proc.stdout.close()
        return code


class InstalledGameTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory(prefix="tinyjobs-install-")
        cls.prefix = os.path.join(cls.tmp.name, "a prefix")
        subprocess.run([ARGS.cmake, "--install", ARGS.build, "--prefix", cls.prefix],
                       check=True, stdout=subprocess.DEVNULL)
        cls.share = os.path.join(cls.prefix, "share")
        cls.program = os.path.join(cls.prefix, "bin", "tinyjobs")
        cls.desktop = os.path.join(cls.share, "applications", ARGS.app_id + ".desktop")
        cls.metainfo = os.path.join(cls.share, "metainfo", ARGS.app_id + ".metainfo.xml")

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def test_every_file_is_in_its_place(self):
        data = os.path.join(self.share, "tinyjobs")
        for path in (self.program, self.desktop, self.metainfo,
                     os.path.join(data, "resources", "AdmobConfig.json"),
                     os.path.join(data, "resources", "skeletons", "Ruddle.json"),
                     os.path.join(data, "baked", "pictures.json"),
                     os.path.join(data, "baked", "audio.json"),
                     os.path.join(data, "baked", "video.json"),
                     os.path.join(data, "baked", "video", "intro.webm"),
                     os.path.join(self.share, "doc", "tinyjobs", "copyright"),
                     os.path.join(self.share, "doc", "tinyjobs", "credits.md")):
            with self.subTest(path=os.path.relpath(path, self.prefix)):
                self.assertTrue(os.path.isfile(path))
        self.assertTrue(os.access(self.program, os.X_OK))
        # Every picture the manifest names was installed.
        with open(os.path.join(data, "baked", "pictures.json")) as f:
            pictures = json.load(f)["pictures"]
        self.assertGreater(len(pictures), 100)
        missing = [p["file"] for p in pictures
                   if not os.path.isfile(os.path.join(data, "baked", p["file"]))]
        self.assertEqual(missing, [])

    def test_icons_at_every_size_and_scalable(self):
        icons = os.path.join(self.share, "icons", "hicolor")
        for size in ARGS.icon_sizes:
            with self.subTest(size=size):
                png = os.path.join(icons, f"{size}x{size}", "apps", ARGS.app_id + ".png")
                self.assertEqual(png_size(png), (size, size))
        with open(os.path.join(icons, "scalable", "apps", ARGS.app_id + ".svg")) as f:
            self.assertIn("<svg", f.read())

    def test_the_installed_program_plays_from_its_own_data_to_the_job_selection(self):
        elsewhere = os.path.join(self.tmp.name, "elsewhere")
        os.makedirs(elsewhere)
        game = Game(self.program, os.path.join(self.tmp.name, "data"), cwd=elsewhere)
        try:
            # Through the start-up and the intro until the play button takes a tap.
            play = None
            for _ in range(40):
                game.send(cmd="step", seconds=0.5)
                found = [o for o in game.find("BtnPlay") if o["active"] and o["hit"]]
                if found:
                    play = found[0]
                    break
            self.assertIsNotNone(play, "the play button never came")
            game.send(cmd="tap", id=play["id"])
            state = None
            for _ in range(20):
                state = game.send(cmd="step", seconds=0.5)
                if state["scene"] == "SelectSkin" and not state["loading"]:
                    break
            self.assertEqual(state["scene"], "SelectSkin")
            self.assertFalse(state["loading"])
            # The six job faces are up, with the pictures of the installed data.
            for job, picture in JOBS:
                with self.subTest(job=job):
                    found = game.find(job)
                    self.assertEqual(len(found), 1, f"{job} is not on the selection screen")
                    self.assertTrue(found[0]["active"])
                    self.assertEqual(found[0]["sprite"], picture)
            lines = game.send(cmd="log")["lines"]
        finally:
            self.assertEqual(game.close(), 0)
        data_lines = [line["text"] for line in lines if line["text"].startswith("Data:")]
        self.assertEqual(data_lines,
                         ["Data: installed, in " + os.path.join(self.share, "tinyjobs")])
        errors = [line["text"] for line in lines if line["level"] == "error"]
        self.assertEqual(errors, [])

    def test_the_version_is_the_release_of_the_appstream_data(self):
        out = subprocess.run([self.program, "--version"], check=True, capture_output=True,
                             text=True).stdout
        self.assertEqual(out.strip(), "tinyjobs " + ARGS.version)
        with open(self.metainfo) as f:
            self.assertIn(f'<release version="{ARGS.version}"', f.read())

    def test_the_desktop_entry_passes_its_validator_and_starts_the_installed_program(self):
        run = subprocess.run([ARGS.desktop_file_validate, self.desktop], capture_output=True,
                             text=True)
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
        # Hints pass: listing both Game and Education puts the game in both menus, on purpose.
        complaints = [line for line in (run.stdout + run.stderr).splitlines()
                      if "error:" in line or "warning:" in line]
        self.assertEqual(complaints, [])
        with open(self.desktop) as f:
            entry = dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)
        self.assertTrue(os.path.isfile(os.path.join(self.prefix, "bin", entry["Exec"].split()[0])))
        self.assertEqual(entry["Icon"], ARGS.app_id)
        self.assertEqual(entry["Categories"], "Game;KidsGame;Education;")

    def test_the_appstream_data_passes_its_validator(self):
        # --no-net: the screenshots are checked for form, not fetched (no network here).
        run = subprocess.run([ARGS.appstreamcli, "validate", "--no-net", "--explain",
                              self.metainfo], capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
        # The installed tree as a whole: the metainfo, its desktop entry and its icons together.
        run = subprocess.run([ARGS.appstreamcli, "validate-tree", "--no-net", self.prefix],
                             capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--cmake", required=True)
    parser.add_argument("--build", required=True)
    parser.add_argument("--app-id", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--icon-sizes", required=True,
                        type=lambda text: [int(s) for s in text.split(";")])
    parser.add_argument("--desktop-file-validate", required=True)
    parser.add_argument("--appstreamcli", required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)
