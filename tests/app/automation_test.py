#!/usr/bin/env python3
"""Drives `tinyjobs --headless --automation` as an outside process, through a pipe."""
import json
import subprocess
import sys
import tempfile
import unittest

PROGRAM = sys.argv.pop(1) if len(sys.argv) > 1 else "tinyjobs"


class Driver:
    def __init__(self, *extra):
        self.dir = tempfile.TemporaryDirectory()
        self.proc = subprocess.Popen(
            [PROGRAM, "--headless", "--automation", "--data-dir", self.dir.name, *extra],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)

    def send_raw(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()
        answer = self.proc.stdout.readline()
        if not answer:
            raise AssertionError("no answer to " + line)
        return json.loads(answer)

    def send(self, **command):
        return self.send_raw(json.dumps(command))

    def close(self):
        if self.proc.poll() is None:
            self.proc.stdin.close()
        code = self.proc.wait(timeout=60)
        self.proc.stdout.close()
        self.proc.stderr.close()
        self.dir.cleanup()
        return code


class AutomationTest(unittest.TestCase):
    def setUp(self):
        self.game = Driver()

    def tearDown(self):
        self.game.close()

    def test_time_moves_only_when_told(self):
        first = self.game.send(cmd="state")
        self.assertTrue(first["ok"])
        self.assertEqual(first["frame"], 0)
        self.assertEqual(self.game.send(cmd="state")["frame"], 0)
        after = self.game.send(cmd="step", frames=30)
        self.assertEqual(after["frame"], 30)
        after = self.game.send(cmd="step", seconds=1.0)
        self.assertEqual(after["frame"], 90)
        self.assertAlmostEqual(after["time"], 1.5, places=6)
        for key in ("scene", "level", "unscaledTime", "timeScale", "loading"):
            self.assertIn(key, after)

    def test_bad_lines_get_a_false_answer_and_the_game_goes_on(self):
        cases = [
            "not json",
            "",
            "[1, 2]",
            json.dumps({"nocmd": 1}),
            json.dumps({"cmd": "fly"}),
            json.dumps({"cmd": "step"}),
            json.dumps({"cmd": "step", "frames": -3}),
            json.dumps({"cmd": "step", "frames": 1.5}),
            json.dumps({"cmd": "step", "frames": "ten"}),
            json.dumps({"cmd": "step", "frames": 1, "seconds": 1}),
            json.dumps({"cmd": "step", "seconds": 1e12}),
            json.dumps({"cmd": "find"}),
            json.dumps({"cmd": "log", "since": -1}),
            json.dumps({"cmd": "key", "key": "NoSuchKey"}),
            # Numbers out of range are refused, never clamped or wrapped.
            json.dumps({"cmd": "tap", "x": 1e39, "y": 10}),
            json.dumps({"cmd": "press", "x": 10, "y": -1e39}),
            json.dumps({"cmd": "move", "x": 1e7, "y": 10}),
            json.dumps({"cmd": "release", "x": 10, "y": 1e300}),
            json.dumps({"cmd": "drag", "from": [0, 0], "to": [1e39, 0], "frames": 2}),
            json.dumps({"cmd": "log", "since": 2 ** 64}),
            json.dumps({"cmd": "events", "since": 1e300}),
            json.dumps({"cmd": "sounds", "since": 2 ** 53 + 2}),
            json.dumps({"cmd": "step", "frames": 2 ** 64}),
        ]
        for line in cases:
            with self.subTest(line=line):
                answer = self.game.send_raw(line)
                self.assertIs(answer["ok"], False)
                self.assertTrue(answer["error"])
        self.assertEqual(self.game.send(cmd="step", frames=2)["frame"], 2)

    def test_log_pages_by_index(self):
        log = self.game.send(cmd="log", since=0)
        self.assertTrue(log["ok"])
        first_next = log["next"]
        self.game.send_raw("garbage")
        again = self.game.send(cmd="log", since=first_next)
        self.assertEqual(again["next"], first_next + len(again["lines"]))
        for line in again["lines"]:
            self.assertIn(line["level"], ("info", "warning", "error"))

    def test_records_page_by_index(self):
        for cmd, key in (("events", "analytics"), ("sounds", "sounds"), ("log", "lines")):
            with self.subTest(cmd=cmd):
                answer = self.game.send(cmd=cmd, since=0)
                self.assertTrue(answer["ok"])
                self.assertIsInstance(answer[key], list)
                self.assertEqual(answer["next"], len(answer[key]))
                later = self.game.send(cmd=cmd, since=answer["next"] + 5)
                self.assertEqual(later[key], [])
                self.assertFalse(self.game.send(cmd=cmd, since=-1)["ok"])

    def test_tree_lists_objects_with_every_field(self):
        tree = self.game.send(cmd="tree")
        self.assertTrue(tree["ok"])
        fields = {"id", "name", "path", "active", "components", "sprite", "text", "color",
                  "alpha", "rect", "world", "scale", "hit"}
        for entry in tree["objects"]:
            self.assertEqual(set(entry), fields, entry.get("name"))

    def test_screenshot_writes_a_png_of_the_screen(self):
        import os
        self.game.send(cmd="step", frames=2)
        path = os.path.join(self.game.dir.name, "shot.png")
        answer = self.game.send(cmd="screenshot", path=path)
        self.assertTrue(answer["ok"], answer)
        self.assertEqual((answer["width"], answer["height"]), (1280, 720))
        with open(path, "rb") as f:
            self.assertEqual(f.read(8), b"\x89PNG\r\n\x1a\n")
        bad = self.game.send(cmd="screenshot", path=os.path.join(path, "no", "such", "dir.png"))
        self.assertFalse(bad["ok"])
        self.assertFalse(self.game.send(cmd="screenshot")["ok"])

    def test_a_screen_larger_than_the_capture_is_shot_scaled_down(self):
        import os
        big = Driver("--size", "8192x8192")
        try:
            big.send(cmd="step", frames=2)
            path = os.path.join(big.dir.name, "big.png")
            answer = big.send(cmd="screenshot", path=path)
            self.assertTrue(answer["ok"], answer)
            self.assertEqual((answer["width"], answer["height"]), (4096, 4096))
        finally:
            big.close()

    def test_an_id_finds_its_object_while_it_lives_and_never_after(self):
        self.game.send(cmd="step", seconds=14)  # through the intro to the home screen
        first = self.game.send(cmd="tree")["objects"]
        ids = {o["id"] for o in first}
        self.assertEqual(len(ids), len(first), "one id per object")
        self.assertTrue(all(isinstance(i, int) and 0 < i < 2 ** 53 for i in ids))
        gone = [o for o in first if o["path"].split("/")[0] != "DDOL"]
        play = [o for o in first if o["name"] == "BtnPlay"][0]
        self.assertTrue(self.game.send(cmd="tap", id=play["id"])["ok"])
        self.game.send(cmd="step", seconds=5)  # the home screen is gone, and its objects
        self.assertEqual(self.game.send(cmd="state")["scene"], "SelectSkin")
        now = {o["id"] for o in self.game.send(cmd="tree")["objects"]}
        for obj in gone:
            if obj["id"] not in now:
                answer = self.game.send(cmd="tap", id=obj["id"])
                self.assertFalse(answer["ok"])
                self.assertIn("no live object", answer["error"])
                break
        else:
            self.fail("no object of the first scene went away")

    def test_quit_answers_then_exits_zero(self):
        self.assertTrue(self.game.send(cmd="quit")["ok"])
        self.assertEqual(self.game.proc.wait(timeout=60), 0)

    def test_the_back_key_takes_two_frames_and_never_quits(self):
        self.game.send(cmd="step", frames=5)
        answer = self.game.send(cmd="key", key="Escape")
        self.assertTrue(answer["ok"], answer)
        self.assertEqual(answer["frame"], 7)  # down one frame, up the next
        self.assertEqual(self.game.send(cmd="step", frames=1)["frame"], 8)
        self.assertIsNone(self.game.proc.poll())

    def test_the_network_switched_off_brings_the_dialog_and_on_again_clears_it(self):
        def block_shown():
            found = self.game.send(cmd="find", name="InternetBlock")["objects"]
            return bool(found) and found[0]["active"]

        self.game.send(cmd="step", seconds=12)  # the start, the intro, the home screen
        self.assertFalse(block_shown())
        answer = self.game.send(cmd="network", available=False)
        self.assertEqual(answer, {"ok": True, "available": False})
        self.game.send(cmd="step", seconds=2)
        self.assertTrue(block_shown())
        button = self.game.send(cmd="find", name="BtnTryAgain")["objects"][0]
        self.assertTrue(button["hit"])
        self.assertTrue(self.game.send(cmd="network", available=True)["ok"])
        self.game.send(cmd="tap", id=button["id"])
        self.assertFalse(block_shown())
        bad = self.game.send(cmd="network", available="no")
        self.assertFalse(bad["ok"])
        self.assertIn("available", bad["error"])

    def test_end_of_input_quits(self):
        self.game.proc.stdin.close()
        self.assertEqual(self.game.proc.wait(timeout=60), 0)


class CommandLineTest(unittest.TestCase):
    def test_bad_flags_print_usage_and_exit_2(self):
        for args in (["--bogus"], ["--size", "12x"], ["--size", "axb"], ["--seed"],
                     ["--seed", "x"], ["--automation"], ["--size", "8193x720"],
                     ["--size", "16384x16384"], ["--seed", "4294967296"], ["--seconds", "inf"],
                     ["--seconds", "1e300"], ["--seconds", "nan"], ["--seconds", "-1"],
                     ["--headless", "--data-dir", ""]):
            with self.subTest(args=args):
                done = subprocess.run([PROGRAM, *args], capture_output=True, text=True,
                                      timeout=60)
                self.assertEqual(done.returncode, 2)
                self.assertIn("usage:", done.stderr)
                self.assertEqual(done.stdout, "")

    def test_without_a_display_the_window_says_so_and_exits_1(self):
        import os
        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
        with tempfile.TemporaryDirectory() as data:
            done = subprocess.run([PROGRAM, "--data-dir", data, "--seconds", "0"], env=env,
                                  capture_output=True, text=True, timeout=60)
        self.assertEqual(done.returncode, 1)
        self.assertIn("no display was found", done.stderr)
        self.assertIn("--headless", done.stderr)


if __name__ == "__main__":
    unittest.main()
