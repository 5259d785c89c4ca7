"""The nineteen animations of the character body, keyed pose to pose.

Conventions (docs/skeleton-format.md): values are added to the setup pose, angles in degrees
counter-clockwise, y up. For this rig that means:
- thigh +: the foot swings forward (to the right, the way the character faces);
  shin -: the knee bends (foot back); foot +: toe up.
- torso -: leans forward; head -: nods forward/down, +: tips back (looks up).
- front arm (screen left) -: swings out to the side and up; back arm (screen right) +: the same.
  Either arm +/- toward the front is worked out by reach() from a hand target.
- earL +/earR -: the ears flop outward.
Loops end on their first key. One-shots end in the setup pose, so the follow-up loop starts
cleanly.
"""
import math

SINE = "InOutSine"

# rig geometry, the same numbers as make_skeleton.py
SHOULDER = {"F": (-80.0, 127.0), "B": (80.0, 127.0)}  # in the torso's space
SETUP_UPPER = {"F": -90 - 24, "B": -90 + 24}  # world direction of the hanging arm parts
SETUP_LOWER = {"F": -90 - 14, "B": -90 + 14}
UPPER, LOWER_TO_HAND = 58.0, 54.0 + 30.0  # shoulder-elbow, elbow-middle of the mitten
HIP_Y, TORSO_Y = 125.0, 135.0


def norm(a):
    while a > 180:
        a -= 360
    while a < -180:
        a += 360
    return a


def reach(side, tx, ty, elbow_out=True):
    """Rotations (upper, lower) that put the middle of the side's mitten at (tx, ty), a
    point in the torso's space (world minus the waist, when the torso is not turned)."""
    sx, sy = SHOULDER[side]
    dx, dy = tx - sx, ty - sy
    d = min(math.hypot(dx, dy), UPPER + LOWER_TO_HAND - 0.5)
    d = max(d, abs(UPPER - LOWER_TO_HAND) + 0.5)
    base = math.degrees(math.atan2(dy, dx))
    alpha = math.degrees(math.acos((UPPER ** 2 + d * d - LOWER_TO_HAND ** 2) / (2 * UPPER * d)))
    # elbow away from the body: below-outside for the front arm (left), right for the back
    sign = -1 if side == "F" else 1
    up_dir = base + (alpha * sign if elbow_out else -alpha * sign)
    ex = sx + UPPER * math.cos(math.radians(up_dir))
    ey = sy + UPPER * math.sin(math.radians(up_dir))
    low_dir = math.degrees(math.atan2(ty - ey, tx - ex))
    upper = norm(up_dir - SETUP_UPPER[side])
    lower = norm(low_dir - up_dir - (SETUP_LOWER[side] - SETUP_UPPER[side]))
    return round(upper, 1), round(lower, 1)


def to_torso(x, y, torso_rot=0.0, hip_dy=0.0):
    """World point to the space of a torso turned by torso_rot with the hip moved by hip_dy."""
    r = math.radians(-torso_rot)
    dx, dy = x, y - TORSO_Y - hip_dy
    return (round(dx * math.cos(r) - dy * math.sin(r), 1),
            round(dx * math.sin(r) + dy * math.cos(r), 1))


def w2t(x, y):
    """World point (of the setup pose) to the torso's space."""
    return x, y - TORSO_Y


class Anim:
    def __init__(self, duration, loop=True):
        self.d = duration
        self.loop = loop
        self.bones = {}
        self.slots = {}

    def _put(self, bone, kind, keys):
        self.bones.setdefault(bone, {})[kind] = keys

    @staticmethod
    def _curve(key, c):
        if c and c != "linear":
            key["curve"] = c
        return key

    def rot(self, bone, keys, curve=SINE):
        out = []
        for k in keys:
            t, v = k[0], k[1]
            c = k[2] if len(k) > 2 else curve
            out.append(self._curve({"time": round(t, 4), "value": round(v, 2)}, c))
        out[-1].pop("curve", None)
        self._put(bone, "rotate", out)

    def move(self, bone, keys, curve=SINE, kind="translate"):
        out = []
        for k in keys:
            t, x, y = k[0], k[1], k[2]
            c = k[3] if len(k) > 3 else curve
            key = {"time": round(t, 4)}
            dflt = 1 if kind == "scale" else 0
            if x != dflt:
                key["x"] = round(x, 3)
            if y != dflt:
                key["y"] = round(y, 3)
            out.append(self._curve(key, c))
        out[-1].pop("curve", None)
        self._put(bone, kind, out)

    def scale(self, bone, keys, curve=SINE):
        self.move(bone, keys, curve, kind="scale")

    def cycle(self, bone, vals, period, shift=0, kind="rotate", curve=SINE):
        """Repeats vals evenly over each period for the whole length; shift starts the
        cycle that many steps later (a lag for overlap)."""
        n = len(vals)
        steps = int(round(self.d / period * n))
        keys = []
        for k in range(steps + 1):
            v = vals[(k - shift) % n]
            t = k * period / n
            keys.append((t,) + (tuple(v) if isinstance(v, (tuple, list)) else (v,)))
        if kind == "rotate":
            self.rot(bone, keys, curve)
        else:
            self.move(bone, keys, curve, kind)

    def face(self, slot, keys):
        self.slots.setdefault(slot, {})["attachment"] = [
            {"time": round(t, 4), "name": n} for t, n in keys]

    def eyes(self, base, blinks, extra=()):
        """The mood's eyes from the start, closing for 0.12 s at each blink time."""
        keys = [(0, base)] + list(extra)
        for b in blinks:
            keys += [(b, "EyesClosed"), (b + 0.12, base)]
        self.face("eyes", sorted(keys))

    def arms(self, side, keys, curve=SINE, elbow_out=True):
        """Keys the arm of a side from hand targets: (t, x, y) in the torso's space."""
        up, low = [], []
        for k in keys:
            c = k[3] if len(k) > 3 else curve
            u, l = reach(side, k[1], k[2], elbow_out)
            up.append((k[0], u, c))
            low.append((k[0], l, c))
        self.rot(f"armUpper{side}", up)
        self.rot(f"armLower{side}", low)

    def json(self):
        a = {"duration": self.d}
        if self.bones:
            a["bones"] = self.bones
        if self.slots:
            a["slots"] = self.slots
        return a


def run_legs(a, period, stride=1.0, knee=1.0):
    """A running or walking stride: the legs half a cycle apart, four keys each."""
    thigh = [35 * stride, 0, -30 * stride, 28 * stride]
    shin = [-12, -8 * knee, -45 * knee, -95 * knee]
    foot = [12, 0, -20, 5]
    for side, shift in (("F", 0), ("B", 2)):
        a.cycle(f"thigh{side}", thigh, period, shift, curve="linear")
        a.cycle(f"shin{side}", shin, period, shift, curve="linear")
        a.cycle(f"foot{side}", foot, period, shift, curve="linear")


# ---------------------------------------------------------------- the animations
def idle():
    a = Anim(3.0)
    a.scale("torso", [(0, 1, 1), (0.75, 1.01, 1.025), (1.5, 1, 1), (2.25, 1.01, 1.025),
                      (3.0, 1, 1)])
    a.move("hip", [(0, 0, 0), (0.75, 0, 2), (1.5, 0, 0), (2.25, 0, 2), (3.0, 0, 0)])
    a.rot("head", [(0, 0), (1.0, 3), (2.0, -2), (3.0, 0)])
    a.rot("armUpperF", [(0, 0), (0.8, -3), (1.5, 0), (2.3, -3), (3.0, 0)])
    a.rot("armUpperB", [(0, 0), (0.8, 3), (1.5, 0), (2.3, 3), (3.0, 0)])
    a.rot("armLowerF", [(0, 0), (1.0, 4), (1.7, 0), (2.5, 4), (3.0, 0)])
    a.rot("armLowerB", [(0, 0), (1.0, -4), (1.7, 0), (2.5, -4), (3.0, 0)])
    # an ear twitch, with a little overshoot
    for ear, s in (("earL", 1), ("earR", -1)):
        a.rot(ear, [(0, 0), (2.0, 0), (2.08, 10 * s), (2.2, -4 * s), (2.34, 2 * s), (2.5, 0),
                    (3.0, 0)])
    a.rot("tail", [(0, 0), (1.5, 8), (3.0, 0)])
    a.eyes("EyesOpen", [0.9, 2.62])
    return a


def excited():
    a = Anim(1.0)
    # two bounces: squash on the ground, stretch in the air
    a.move("hip", [(0, 0, -8, "OutQuad"), (0.25, 0, 26, "InQuad"), (0.5, 0, -8, "OutQuad"),
                   (0.75, 0, 26, "InQuad"), (1.0, 0, -8)])
    a.scale("root", [(0, 1.06, 0.94, "OutQuad"), (0.25, 0.97, 1.04, "InQuad"),
                     (0.5, 1.06, 0.94, "OutQuad"), (0.75, 0.97, 1.04, "InQuad"),
                     (1.0, 1.06, 0.94)])
    a.cycle("thighF", [8, -4], 0.5)
    a.cycle("thighB", [-6, 4], 0.5)
    a.cycle("shinF", [-14, 0], 0.5)
    a.cycle("shinB", [-10, 0], 0.5)
    # fists up, shaking
    a.cycle("armUpperF", [-120, -135], 0.25)
    a.cycle("armUpperB", [120, 135], 0.25)
    a.cycle("armLowerF", [-40, -25], 0.25, shift=1)
    a.cycle("armLowerB", [40, 25], 0.25, shift=1)
    a.cycle("head", [4, -2], 0.5, shift=1)
    a.cycle("earL", [-8, 10], 0.5, shift=1)
    a.cycle("earR", [8, -10], 0.5, shift=1)
    a.cycle("tail", [12, -12], 0.25)
    a.eyes("EyesWide", [0.62])
    a.face("mouth", [(0, "MouthOpen")])
    a.face("brows", [(0, "BrowsHappy")])
    return a


def lac_dau():
    a = Anim(1.2)
    a.rot("head", [(0, 0, "OutQuad"), (0.15, -13), (0.38, 13), (0.6, -12), (0.82, 9),
                   (1.0, 0), (1.2, 0)])
    a.move("head", [(0, 0, 0), (0.15, 5, 0), (0.38, -5, 0), (0.6, 5, 0), (0.82, -3, 0),
                    (1.0, 0, 0), (1.2, 0, 0)])
    # the ears follow a beat behind, the torso answers a little the other way
    a.rot("earL", [(0, 0), (0.23, 12), (0.46, -10), (0.68, 10), (0.9, -6), (1.08, 2), (1.2, 0)])
    a.rot("earR", [(0, 0), (0.23, 10), (0.46, -12), (0.68, 8), (0.9, -8), (1.08, 1), (1.2, 0)])
    a.rot("torso", [(0, 0), (0.2, 3), (0.42, -3), (0.64, 3), (0.86, -2), (1.2, 0)])
    a.rot("armUpperF", [(0, 0), (0.3, -14), (0.9, -14), (1.2, 0)])
    a.rot("armUpperB", [(0, 0), (0.3, 14), (0.9, 14), (1.2, 0)])
    a.rot("armLowerF", [(0, 0), (0.3, 30), (0.9, 30), (1.2, 0)])
    a.rot("armLowerB", [(0, 0), (0.3, -30), (0.9, -30), (1.2, 0)])
    a.eyes("EyesSad", [1.05])
    a.face("mouth", [(0, "MouthSad")])
    a.face("brows", [(0, "BrowsSad")])
    return a


def jump():
    """A hop in place, one second (the game's jump moves the character along its arc)."""
    a = Anim(1.0)
    a.move("hip", [(0, 0, 0), (0.18, 0, -26, "OutQuad"), (0.5, 0, 70, "InQuad"),
                   (0.8, 0, -22, "OutQuad"), (1.0, 0, 0)])
    a.scale("root", [(0, 1, 1), (0.18, 1.08, 0.92, "OutQuad"), (0.3, 0.94, 1.08),
                     (0.5, 1, 1, "InQuad"), (0.8, 1.09, 0.91, "OutQuad"), (1.0, 1, 1)])
    for side, s in (("F", 1), ("B", 0.8)):
        a.rot(f"thigh{side}", [(0, 0), (0.18, 30 * s), (0.3, -5), (0.5, 40 * s), (0.72, 10),
                               (0.8, 30 * s), (1.0, 0)])
        a.rot(f"shin{side}", [(0, 0), (0.18, -55 * s), (0.3, 0), (0.5, -70 * s), (0.72, -10),
                              (0.8, -50 * s), (1.0, 0)])
    a.rot("torso", [(0, 0), (0.18, -12), (0.3, 4), (0.5, 0), (0.8, -10), (1.0, 0)])
    a.rot("armUpperF", [(0, 0), (0.18, 30), (0.32, -110), (0.5, -90), (0.8, -20), (1.0, 0)])
    a.rot("armUpperB", [(0, 0), (0.18, -30), (0.32, 110), (0.5, 90), (0.8, 20), (1.0, 0)])
    a.rot("armLowerF", [(0, 0), (0.32, -20), (0.55, -30), (0.85, 10), (1.0, 0)])
    a.rot("armLowerB", [(0, 0), (0.32, 20), (0.55, 30), (0.85, -10), (1.0, 0)])
    a.rot("head", [(0, 0), (0.18, -6), (0.35, 6), (0.82, -8), (1.0, 0)])
    a.rot("earL", [(0, 0), (0.25, -12), (0.55, 14), (0.86, -14), (1.0, 0)])
    a.rot("earR", [(0, 0), (0.25, 12), (0.55, -14), (0.86, 14), (1.0, 0)])
    a.rot("tail", [(0, 0), (0.25, 20), (0.55, -15), (0.86, 18), (1.0, 0)])
    a.eyes("EyesOpen", [0.88], extra=[(0.3, "EyesWide"), (0.62, "EyesOpen")])
    a.face("mouth", [(0, "MouthHappy"), (0.3, "MouthOpen"), (0.78, "MouthHappy")])
    return a


def hight_jump():
    a = Anim(1.5)
    a.move("hip", [(0, 0, 0), (0.34, 0, -40, "OutCubic"), (0.78, 0, 190, "InQuad"),
                   (1.1, 0, -34, "OutQuad"), (1.5, 0, 0)])
    a.scale("root", [(0, 1, 1), (0.34, 1.12, 0.86, "OutQuad"), (0.46, 0.9, 1.14),
                     (0.78, 1, 1, "InQuad"), (1.1, 1.12, 0.88, "OutBack"), (1.5, 1, 1)])
    for side, s in (("F", 1), ("B", 0.85)):
        a.rot(f"thigh{side}", [(0, 0), (0.34, 45 * s), (0.46, -8), (0.78, 60 * s),
                               (1.0, 15), (1.1, 40 * s), (1.5, 0)])
        a.rot(f"shin{side}", [(0, 0), (0.34, -80 * s), (0.46, 0), (0.78, -100 * s), (1.0, -10),
                              (1.1, -70 * s), (1.5, 0)])
        a.rot(f"foot{side}", [(0, 0), (0.34, 10), (0.46, -30), (0.78, -10), (1.1, 10), (1.5, 0)])
    a.rot("torso", [(0, 0), (0.34, -18), (0.46, 6), (0.78, -4), (1.1, -14), (1.5, 0)])
    a.rot("armUpperF", [(0, 0), (0.34, 45), (0.5, -160), (0.78, -150), (1.1, -30), (1.5, 0)])
    a.rot("armUpperB", [(0, 0), (0.34, -45), (0.5, 160), (0.78, 150), (1.1, 30), (1.5, 0)])
    a.rot("armLowerF", [(0, 0), (0.34, 20), (0.5, -10), (0.9, -25), (1.2, 15), (1.5, 0)])
    a.rot("armLowerB", [(0, 0), (0.34, -20), (0.5, 10), (0.9, 25), (1.2, -15), (1.5, 0)])
    a.rot("head", [(0, 0), (0.34, -10), (0.5, 10), (0.8, 4), (1.12, -10), (1.5, 0)])
    a.rot("earL", [(0, 0), (0.4, -18), (0.7, 16), (1.16, -16), (1.34, 6), (1.5, 0)])
    a.rot("earR", [(0, 0), (0.4, 18), (0.7, -16), (1.16, 16), (1.34, -6), (1.5, 0)])
    a.rot("tail", [(0, 0), (0.4, 25), (0.7, -20), (1.16, 22), (1.5, 0)])
    a.eyes("EyesOpen", [1.35], extra=[(0.3, "EyesClosed"), (0.42, "EyesWide"),
                                      (1.05, "EyesHappy"), (1.3, "EyesOpen")])
    a.face("mouth", [(0, "MouthHappy"), (0.42, "MouthOpen"), (1.3, "MouthHappy")])
    a.face("brows", [(0.42, "BrowsHappy")])
    return a


def hide():
    """Crouched small with the hands over the eyes; now and then a peek."""
    a = Anim(2.4)
    crouch = {"hip": -42, "thighF": 62, "shinF": -112, "footF": 40, "thighB": 48, "shinB": -96,
              "footB": 40, "torso": -14, "head": -8}
    for b, v in crouch.items():
        if b == "hip":
            a.move("hip", [(0, 0, v), (0.6, 0, v - 3), (1.2, 0, v), (1.8, 0, v - 3), (2.4, 0, v)])
        else:
            a.rot(b, [(0, v), (2.4, v)])
    a.scale("torso", [(0, 1.02, 0.96), (0.6, 1.03, 0.94), (1.2, 1.02, 0.96), (1.8, 1.03, 0.94),
                      (2.4, 1.02, 0.96)])
    cover_f, cover_b = w2t(-36, 372), w2t(70, 150)  # the far hand hugs the knees
    peek_f = w2t(-70, 318)
    a.arms("F", [(0, *cover_f), (1.0, *cover_f), (1.25, *peek_f), (1.75, *peek_f),
                 (2.0, *cover_f), (2.4, *cover_f)])
    a.arms("B", [(0, *cover_b), (2.4, *cover_b)])
    a.rot("head", [(0, -8), (1.0, -8), (1.25, 6), (1.75, 6), (2.0, -8), (2.4, -8)])
    a.rot("earL", [(0, 8), (1.1, 8), (1.3, -6), (1.45, 3), (1.85, 3), (2.1, 10), (2.4, 8)])
    a.rot("earR", [(0, -8), (1.1, -8), (1.3, 6), (1.45, -3), (1.85, -3), (2.1, -10), (2.4, -8)])
    a.rot("tail", [(0, 30), (1.2, 36), (2.4, 30)])
    a.eyes("EyesClosed", [], extra=[(1.2, "EyesWide"), (1.52, "EyesClosed"), (1.64, "EyesWide"),
                                    (1.85, "EyesClosed")])
    a.face("mouth", [(0, "MouthHappy"), (1.2, "MouthSurprised"), (1.85, "MouthHappy")])
    return a


def sad_idle():
    a = Anim(2.4)
    a.rot("head", [(0, -9), (0.9, -12), (1.2, -6), (2.4, -9)])
    a.move("head", [(0, 0, -10), (0.9, 0, -12), (1.2, 0, -6), (2.4, 0, -10)])
    a.rot("torso", [(0, -5), (0.9, -7), (1.2, -3), (2.4, -5)])
    a.scale("torso", [(0, 1.02, 0.96), (0.9, 1.03, 0.94), (1.2, 1.0, 0.99, "OutQuad"),
                      (2.4, 1.02, 0.96)])
    a.move("hip", [(0, 0, -3), (0.9, 0, -5), (1.2, 0, 0), (2.4, 0, -3)])
    # a sigh at 0.9..1.2: shoulders drop, arms hang limp and close
    a.rot("armUpperF", [(0, 14), (0.9, 16), (1.2, 10), (2.4, 14)])
    a.rot("armUpperB", [(0, -14), (0.9, -16), (1.2, -10), (2.4, -14)])
    a.rot("armLowerF", [(0, 6), (1.0, 8), (1.4, 2), (2.4, 6)])
    a.rot("armLowerB", [(0, -6), (1.0, -8), (1.4, -2), (2.4, -6)])
    a.rot("earL", [(0, 22), (1.0, 26), (1.35, 16), (2.4, 22)])
    a.rot("earR", [(0, -22), (1.0, -26), (1.35, -16), (2.4, -22)])
    a.rot("tail", [(0, 40), (1.2, 46), (2.4, 40)])
    a.eyes("EyesSad", [1.7])
    a.face("mouth", [(0, "MouthSad")])
    a.face("brows", [(0, "BrowsSad")])
    return a


def doi_dap_an():
    """Waiting for an answer: front hand up high, eager bouncing on the toes."""
    a = Anim(1.6)
    up = w2t(-118, 470)
    up2 = w2t(-100, 476)
    a.arms("F", [(0, *up), (0.2, *up2), (0.4, *up), (0.6, *up2), (0.8, *up), (1.0, *up2),
                 (1.2, *up), (1.4, *up2), (1.6, *up)])
    a.rot("handF", [(0, 0), (0.2, -14), (0.4, 8), (0.6, -14), (0.8, 8), (1.0, -14), (1.2, 8),
                    (1.4, -14), (1.6, 0)])
    a.arms("B", [(0, *w2t(106, 150)), (0.8, *w2t(104, 156)), (1.6, *w2t(106, 150))])
    a.move("hip", [(0, 0, 0), (0.2, 0, 8), (0.4, 0, 0), (0.6, 0, 8), (0.8, 0, 0), (1.0, 0, 8),
                   (1.2, 0, 0), (1.4, 0, 8), (1.6, 0, 0)])
    a.rot("torso", [(0, 4), (0.8, 6), (1.6, 4)])
    a.rot("head", [(0, 6), (0.8, 10), (1.6, 6)])
    for side in "FB":
        a.rot(f"foot{side}", [(0, 0), (0.2, -12), (0.4, 0), (0.6, -12), (0.8, 0), (1.0, -12),
                              (1.2, 0), (1.4, -12), (1.6, 0)])
    a.cycle("earL", [0, 8], 0.4, shift=1)
    a.cycle("earR", [0, -8], 0.4, shift=1)
    a.cycle("tail", [6, -6], 0.4)
    a.eyes("EyesWide", [1.1])
    a.face("mouth", [(0, "MouthHappy")])
    a.face("brows", [(0, "BrowsHappy")])
    return a


def jump_win():
    a = Anim(1.6, loop=False)
    a.move("hip", [(0, 0, 0), (0.25, 0, -34, "OutQuad"), (0.65, 0, 150, "InQuad"),
                   (1.02, 0, -26, "OutQuad"), (1.3, 0, 4), (1.6, 0, 0)])
    a.scale("root", [(0, 1, 1), (0.25, 1.1, 0.88, "OutQuad"), (0.38, 0.92, 1.1),
                     (0.65, 1, 1, "InQuad"), (1.02, 1.1, 0.9, "OutBack"), (1.3, 0.99, 1.01),
                     (1.6, 1, 1)])
    for side, s in (("F", 1), ("B", 0.85)):
        a.rot(f"thigh{side}", [(0, 0), (0.25, 40 * s), (0.38, -6), (0.65, 55 * s), (0.9, 10),
                               (1.02, 35 * s), (1.3, 0), (1.6, 0)])
        a.rot(f"shin{side}", [(0, 0), (0.25, -75 * s), (0.38, 0), (0.65, -95 * s), (0.9, -5),
                              (1.02, -60 * s), (1.3, 0), (1.6, 0)])
    a.rot("torso", [(0, 0), (0.25, -14), (0.4, 8), (0.65, 2), (1.02, -10), (1.3, 2), (1.6, 0)])
    a.rot("armUpperF", [(0, 0), (0.25, 35), (0.42, -150), (0.65, -140), (0.85, -155),
                        (1.1, -130), (1.35, -20), (1.6, 0)])
    a.rot("armUpperB", [(0, 0), (0.25, -35), (0.42, 150), (0.65, 140), (0.85, 155),
                        (1.1, 130), (1.35, 20), (1.6, 0)])
    a.rot("armLowerF", [(0, 0), (0.42, -30), (0.65, -15), (0.85, -35), (1.2, -10), (1.6, 0)])
    a.rot("armLowerB", [(0, 0), (0.42, 30), (0.65, 15), (0.85, 35), (1.2, 10), (1.6, 0)])
    a.rot("head", [(0, 0), (0.25, -8), (0.45, 10), (0.7, 6), (1.04, -8), (1.3, 3), (1.6, 0)])
    a.rot("earL", [(0, 0), (0.32, -16), (0.6, 18), (1.1, -18), (1.3, 8), (1.6, 0)])
    a.rot("earR", [(0, 0), (0.32, 16), (0.6, -18), (1.1, 18), (1.3, -8), (1.6, 0)])
    a.rot("tail", [(0, 0), (0.32, 22), (0.55, -22), (0.8, 22), (1.05, -18), (1.3, 12),
                   (1.6, 0)])
    a.face("eyes", [(0, "EyesOpen"), (0.22, "EyesClosed"), (0.36, "EyesHappy"),
                    (1.45, "EyesOpen")])
    a.face("mouth", [(0, "MouthHappy"), (0.36, "MouthOpen"), (1.45, "MouthHappy")])
    a.face("brows", [(0.36, "BrowsHappy")])
    return a


def ahu():
    """The cheer: a small crouch, a jump with both arms flung up, a wiggle, down again."""
    a = Anim(1.4)
    a.move("hip", [(0, 0, 0), (0.2, 0, -24, "OutQuad"), (0.5, 0, 80, "InQuad"),
                   (0.86, 0, -18, "OutQuad"), (1.1, 0, 3), (1.4, 0, 0)])
    a.scale("root", [(0, 1, 1), (0.2, 1.08, 0.91, "OutQuad"), (0.32, 0.94, 1.08),
                     (0.5, 1, 1, "InQuad"), (0.86, 1.08, 0.92, "OutBack"), (1.4, 1, 1)])
    for side, s in (("F", 1), ("B", 0.8)):
        a.rot(f"thigh{side}", [(0, 0), (0.2, 28 * s), (0.32, -4), (0.5, 30 * s), (0.75, 6),
                               (0.86, 26 * s), (1.1, 0), (1.4, 0)])
        a.rot(f"shin{side}", [(0, 0), (0.2, -52 * s), (0.32, 0), (0.5, -60 * s), (0.75, -6),
                              (0.86, -46 * s), (1.1, 0), (1.4, 0)])
    a.rot("torso", [(0, 0), (0.2, -10), (0.34, 8), (0.6, 4), (0.86, -8), (1.1, 2), (1.4, 0)])
    a.rot("armUpperF", [(0, 0), (0.2, 30), (0.36, -150), (0.52, -135), (0.68, -150),
                        (0.9, -120), (1.16, -15), (1.4, 0)])
    a.rot("armUpperB", [(0, 0), (0.2, -30), (0.36, 150), (0.52, 135), (0.68, 150),
                        (0.9, 120), (1.16, 15), (1.4, 0)])
    a.rot("armLowerF", [(0, 0), (0.36, -25), (0.52, -5), (0.68, -30), (1.0, -10), (1.4, 0)])
    a.rot("armLowerB", [(0, 0), (0.36, 25), (0.52, 5), (0.68, 30), (1.0, 10), (1.4, 0)])
    a.rot("head", [(0, 0), (0.2, -6), (0.4, 12), (0.7, 8), (0.9, -6), (1.14, 2), (1.4, 0)])
    a.rot("earL", [(0, 0), (0.28, -14), (0.55, 16), (0.94, -14), (1.16, 5), (1.4, 0)])
    a.rot("earR", [(0, 0), (0.28, 14), (0.55, -16), (0.94, 14), (1.16, -5), (1.4, 0)])
    a.rot("tail", [(0, 0), (0.3, 20), (0.5, -20), (0.7, 20), (0.95, -14), (1.2, 6), (1.4, 0)])
    a.face("eyes", [(0, "EyesOpen"), (0.3, "EyesHappy"), (1.2, "EyesOpen")])
    a.face("mouth", [(0, "MouthHappy"), (0.3, "MouthOpen"), (1.2, "MouthHappy")])
    a.face("brows", [(0.3, "BrowsHappy"), (1.2, None)])
    return a


def idle_laugh():
    """Laughing: shoulders bounce, head tips back, hands on the belly, the tail wags."""
    a = Anim(1.2)
    belly_f, belly_b = w2t(-30, 190), w2t(52, 186)
    a.arms("F", [(0, *belly_f), (0.15, belly_f[0], belly_f[1] + 8), (0.3, *belly_f),
                 (0.45, belly_f[0], belly_f[1] + 8), (0.6, *belly_f),
                 (0.75, belly_f[0], belly_f[1] + 8), (0.9, *belly_f),
                 (1.05, belly_f[0], belly_f[1] + 8), (1.2, *belly_f)])
    a.arms("B", [(0, *belly_b), (0.15, belly_b[0], belly_b[1] + 8), (0.3, *belly_b),
                 (0.45, belly_b[0], belly_b[1] + 8), (0.6, *belly_b),
                 (0.75, belly_b[0], belly_b[1] + 8), (0.9, *belly_b),
                 (1.05, belly_b[0], belly_b[1] + 8), (1.2, *belly_b)])
    a.cycle("hip", [(0, 0), (0, 7)], 0.3, kind="translate")
    a.cycle("torso", [(1.03, 0.97), (0.99, 1.02)], 0.3, kind="scale")
    a.rot("torso", [(0, 5), (0.6, 8), (1.2, 5)])
    a.cycle("head", [10, 16], 0.3, shift=1)
    a.cycle("earL", [-6, 8], 0.3, shift=1)
    a.cycle("earR", [6, -8], 0.3, shift=1)
    # the wag: quick, wide, whipping back and forth
    a.cycle("tail", [-4, 30], 0.3)
    a.rot("thighF", [(0, 0), (0.6, 3), (1.2, 0)])
    a.face("eyes", [(0, "EyesHappy")])
    a.face("mouth", [(0, "MouthOpen")])
    a.face("brows", [(0, "BrowsHappy")])
    return a


def run(happy=False):
    period = 0.5
    a = Anim(1.0)
    run_legs(a, period, stride=1.1 if happy else 1.0)
    bounce = 22 if happy else 12
    a.cycle("hip", [(0, -8), (0, bounce)], period / 2, kind="translate", curve="OutQuad")
    a.cycle("torso", [-10, -6], period / 2, shift=1)
    a.cycle("torso", [(1.02, 0.97), (0.99, 1.03)], period / 2, kind="scale")
    if happy:  # arms up and flapping for joy
        a.cycle("armUpperF", [-95, -125], period)
        a.cycle("armUpperB", [125, 95], period)
        a.cycle("armLowerF", [-30, -10], period, shift=1)
        a.cycle("armLowerB", [10, 30], period, shift=1)
    else:
        a.cycle("armUpperF", [-38, 45], period)
        a.cycle("armUpperB", [45, -38], period)
        a.cycle("armLowerF", [30, 70], period, shift=1)
        a.cycle("armLowerB", [70, 30], period, shift=1)
    a.cycle("head", [4, 0], period / 2, shift=1)
    a.cycle("earL", [14, -4], period / 2, shift=1)
    a.cycle("earR", [-14, 4], period / 2, shift=1)
    a.cycle("tail", [-14, 14], period, shift=1)
    if happy:
        a.face("eyes", [(0, "EyesHappy")])
        a.face("mouth", [(0, "MouthOpen")])
        a.face("brows", [(0, "BrowsHappy")])
    else:
        a.eyes("EyesOpen", [0.62])
    return a


def move_push():
    """Pushing a cart: leaning in, both hands forward on the handle, short hard steps."""
    period = 1.2
    a = Anim(2.4)
    thigh = [24, 0, -22, 18]
    shin = [-10, -6, -30, -60]
    for side, shift in (("F", 0), ("B", 2)):
        a.cycle(f"thigh{side}", thigh, period, shift, curve="linear")
        a.cycle(f"shin{side}", shin, period, shift, curve="linear")
        a.cycle(f"foot{side}", [8, 0, -16, 4], period, shift, curve="linear")
    a.cycle("hip", [(0, -10), (0, -2)], period / 2, kind="translate")
    a.rot("torso", [(0, -18), (2.4, -18)])
    a.cycle("torso", [(1.0, 0.98), (1.0, 1.0)], period / 2, kind="scale")
    a.cycle("head", [10, 13], period / 2, shift=1)
    # the handle, out in front at chest height; aim in the leaning torso's space
    hf, hb = to_torso(80, 206, -18, -6), to_torso(112, 212, -18, -6)
    push_f = [(0, *hf), (period / 2, hf[0] - 5, hf[1] + 3), (period, *hf),
              (1.5 * period, hf[0] - 5, hf[1] + 3), (2 * period, *hf)]
    push_b = [(0, *hb), (period / 2, hb[0] - 5, hb[1] + 3), (period, *hb),
              (1.5 * period, hb[0] - 5, hb[1] + 3), (2 * period, *hb)]
    a.arms("F", push_f)
    a.arms("B", push_b)
    a.cycle("earL", [10, 2], period / 2, shift=1)
    a.cycle("earR", [-10, -2], period / 2, shift=1)
    a.cycle("tail", [8, -8], period)
    a.eyes("EyesOpen", [1.0])
    a.face("mouth", [(0, "MouthEffort")])
    a.face("brows", [(0, "BrowsFocus")])
    return a


SIT = {"thighF": 82, "shinF": -86, "thighB": 74, "shinB": -80, "hip": -46}


def sit_pose(a, swing=True):
    a.move("hip", [(0, 0, SIT["hip"]), (a.d, 0, SIT["hip"])])
    a.rot("thighF", [(0, SIT["thighF"]), (a.d, SIT["thighF"])])
    a.rot("thighB", [(0, SIT["thighB"]), (a.d, SIT["thighB"])])
    if swing:  # little legs swinging under the seat, out of step
        a.rot("shinF", [(0, SIT["shinF"]), (0.75, SIT["shinF"] + 14), (1.5, SIT["shinF"]),
                        (2.25, SIT["shinF"] + 14), (3.0, SIT["shinF"])])
        a.rot("shinB", [(0, SIT["shinB"] + 10), (0.75, SIT["shinB"]), (1.5, SIT["shinB"] + 10),
                        (2.25, SIT["shinB"]), (3.0, SIT["shinB"] + 10)])
    else:
        a.rot("shinF", [(0, SIT["shinF"]), (a.d, SIT["shinF"])])
        a.rot("shinB", [(0, SIT["shinB"]), (a.d, SIT["shinB"])])
    # hands resting on the knees
    lap_f, lap_b = w2t(8, 136), w2t(70, 140)
    return lap_f, lap_b


def sit_idle():
    a = Anim(3.0)
    lap_f, lap_b = sit_pose(a)
    a.arms("F", [(0, *lap_f), (1.5, lap_f[0], lap_f[1] + 4), (3.0, *lap_f)])
    a.arms("B", [(0, *lap_b), (1.5, lap_b[0], lap_b[1] + 4), (3.0, *lap_b)])
    a.scale("torso", [(0, 1, 1), (0.75, 1.01, 1.025), (1.5, 1, 1), (2.25, 1.01, 1.025),
                      (3.0, 1, 1)])
    a.rot("head", [(0, 0), (1.2, 4), (2.4, -2), (3.0, 0)])
    a.rot("tail", [(0, 20), (1.5, 28), (3.0, 20)])
    a.eyes("EyesOpen", [1.1, 2.7])
    return a


def sit_sad():
    a = Anim(2.2, loop=False)
    lap_f, lap_b = sit_pose(a, swing=False)
    a.arms("F", [(0, *lap_f), (0.5, lap_f[0] - 4, lap_f[1] - 6), (1.7, lap_f[0] - 4,
                                                                 lap_f[1] - 6), (2.2, *lap_f)])
    a.arms("B", [(0, *lap_b), (0.5, lap_b[0] - 4, lap_b[1] - 6), (1.7, lap_b[0] - 4,
                                                                 lap_b[1] - 6), (2.2, *lap_b)])
    a.rot("head", [(0, 0), (0.5, -13), (1.0, -15), (1.25, -9), (1.8, -12), (2.2, 0)])
    a.move("head", [(0, 0, 0), (0.5, 0, -12), (1.25, 0, -8), (1.8, 0, -12), (2.2, 0, 0)])
    a.rot("torso", [(0, 0), (0.5, -7), (1.0, -8), (1.25, -4), (1.8, -7), (2.2, 0)])
    a.scale("torso", [(0, 1, 1), (0.5, 1.02, 0.95), (1.0, 1.03, 0.94), (1.25, 1, 0.99),
                      (1.8, 1.02, 0.95), (2.2, 1, 1)])
    a.rot("earL", [(0, 0), (0.6, 24), (1.3, 18), (1.9, 24), (2.2, 0)])
    a.rot("earR", [(0, 0), (0.6, -24), (1.3, -18), (1.9, -24), (2.2, 0)])
    a.rot("tail", [(0, 20), (0.6, 44), (1.9, 44), (2.2, 20)])
    a.face("eyes", [(0, "EyesOpen"), (0.3, "EyesSad"), (1.4, "EyesClosed"), (1.52, "EyesSad"),
                    (2.05, "EyesOpen")])
    a.face("mouth", [(0.3, "MouthSad"), (2.05, "MouthHappy")])
    a.face("brows", [(0.3, "BrowsSad"), (2.05, None)])
    return a


def hand_clap():
    """Three claps in front of the chest, with a little bounce on each."""
    a = Anim(1.3, loop=False)
    meet_f, meet_b = w2t(6, 226), w2t(36, 230)
    open_f, open_b = w2t(-60, 246), w2t(92, 250)
    rest_f, rest_b = w2t(-118, 123), w2t(118, 123)
    keys_f = [(0, *rest_f), (0.2, *open_f)]
    keys_b = [(0, *rest_b), (0.2, *open_b)]
    t = 0.2
    for _ in range(3):
        keys_f += [(t + 0.12, *meet_f, "InQuad"), (t + 0.26, *open_f)]
        keys_b += [(t + 0.12, *meet_b, "InQuad"), (t + 0.26, *open_b)]
        t += 0.26
    keys_f.append((1.3, *rest_f))
    keys_b.append((1.3, *rest_b))
    a.arms("F", keys_f)
    a.arms("B", keys_b)
    hip = [(0, 0, 0)]
    for k in range(3):
        c = 0.32 + 0.26 * k
        hip += [(c, 0, -6, "OutQuad"), (c + 0.13, 0, 4)]
    hip.append((1.3, 0, 0))
    a.move("hip", hip)
    a.rot("head", [(0, 0), (0.3, 6), (1.0, 6), (1.3, 0)])
    a.rot("tail", [(0, 0), (0.32, 14), (0.58, -14), (0.84, 14), (1.1, -8), (1.3, 0)])
    a.rot("earL", [(0, 0), (0.36, 8), (0.62, -4), (0.88, 8), (1.14, -2), (1.3, 0)])
    a.rot("earR", [(0, 0), (0.36, -8), (0.62, 4), (0.88, -8), (1.14, 2), (1.3, 0)])
    a.face("eyes", [(0, "EyesOpen"), (0.2, "EyesHappy"), (1.2, "EyesOpen")])
    a.face("mouth", [(0, "MouthHappy"), (0.2, "MouthOpen"), (1.2, "MouthHappy")])
    return a


def my_eye():
    """Rubbing a sore eye with the front hand, head tipped toward it, sad face."""
    a = Anim(1.9, loop=False)
    rest_f = w2t(-118, 123)
    eye = w2t(-44, 364)
    keys = [(0, *rest_f), (0.3, *eye, "OutQuad")]
    t = 0.3
    for _ in range(3):  # little rubbing circles
        keys += [(t + 0.12, eye[0] + 9, eye[1] + 6), (t + 0.24, eye[0] - 2, eye[1] + 10),
                 (t + 0.36, *eye)]
        t += 0.36
    keys += [(1.56, *eye), (1.9, *rest_f)]
    a.arms("F", keys)
    a.rot("head", [(0, 0), (0.3, 7), (1.5, 9), (1.9, 0)])
    a.rot("torso", [(0, 0), (0.3, 3), (1.5, 3), (1.9, 0)])
    a.rot("armUpperB", [(0, 0), (0.4, 8), (1.5, 8), (1.9, 0)])
    a.rot("earL", [(0, 0), (0.35, 14), (0.5, 8), (1.5, 10), (1.9, 0)])
    a.rot("earR", [(0, 0), (0.35, -14), (0.5, -8), (1.5, -10), (1.9, 0)])
    a.face("eyes", [(0, "EyesOpen"), (0.22, "EyesSquint"), (1.62, "EyesClosed"),
                    (1.74, "EyesOpen")])
    a.face("mouth", [(0.22, "MouthSad"), (1.74, "MouthHappy")])
    a.face("brows", [(0.22, "BrowsSad"), (1.74, None)])
    return a


def walk_sad():
    period = 1.6
    a = Anim(1.6)
    thigh = [20, 0, -16, 12]
    shin = [-6, -4, -24, -40]
    for side, shift in (("F", 0), ("B", 2)):
        a.cycle(f"thigh{side}", thigh, period, shift, curve="linear")
        a.cycle(f"shin{side}", shin, period, shift, curve="linear")
        a.cycle(f"foot{side}", [8, 0, -10, 2], period, shift, curve="linear")
    a.cycle("hip", [(0, -6), (0, 0)], period / 2, kind="translate")
    a.rot("torso", [(0, -6), (1.6, -6)])
    a.cycle("head", [-12, -9], period / 2, shift=1)
    a.move("head", [(0, 0, -8), (1.6, 0, -8)])
    a.cycle("armUpperF", [6, 20], period)
    a.cycle("armUpperB", [-6, -20], period, shift=1)
    a.cycle("armLowerF", [4, 10], period, shift=1)
    a.cycle("armLowerB", [-4, -10], period)
    a.cycle("earL", [22, 28], period / 2, shift=1)
    a.cycle("earR", [-22, -28], period / 2, shift=1)
    a.cycle("tail", [40, 48], period / 2, shift=1)
    a.eyes("EyesSad", [1.05])
    a.face("mouth", [(0, "MouthSad")])
    a.face("brows", [(0, "BrowsSad")])
    return a


ORDER = ["RUN", "JUMP", "IDLE", "EXCITED", "LAC_DAU", "HIGHT_JUMP", "HIDE", "SAD_IDLE",
         "DOI_DAP_AN", "JUMP_WIN", "AHU", "IDLE_LAUGH", "RUN_HAPPY", "MOVE_PUSH", "SIT_IDLE",
         "SIT_SAD", "HAND_CLAP", "MY_EYE", "WALK_SAD"]


def all_anims():
    return {
        "RUN": run(), "JUMP": jump(), "IDLE": idle(), "EXCITED": excited(),
        "LAC_DAU": lac_dau(), "HIGHT_JUMP": hight_jump(), "HIDE": hide(),
        "SAD_IDLE": sad_idle(), "DOI_DAP_AN": doi_dap_an(), "JUMP_WIN": jump_win(),
        "AHU": ahu(), "IDLE_LAUGH": idle_laugh(), "RUN_HAPPY": run(happy=True),
        "MOVE_PUSH": move_push(), "SIT_IDLE": sit_idle(), "SIT_SAD": sit_sad(),
        "HAND_CLAP": hand_clap(), "MY_EYE": my_eye(), "WALK_SAD": walk_sad(),
    }


def check(name, a):
    """Keys in order, inside the length; loops end where they start."""
    for bone, tls in a.bones.items():
        for kind, keys in tls.items():
            ts = [k["time"] for k in keys]
            assert ts == sorted(ts) and len(set(ts)) == len(ts), (name, bone, kind, ts)
            assert ts[-1] <= a.d + 1e-6, (name, bone, kind)
            if a.loop:
                first = {k: v for k, v in keys[0].items() if k not in ("time", "curve")}
                last = {k: v for k, v in keys[-1].items() if k not in ("time", "curve")}
                assert ts[0] == 0 and abs(ts[-1] - a.d) < 1e-6, (name, bone, kind, ts)
                assert first == last, (name, bone, kind, first, last)
    for slot, tl in a.slots.items():
        ts = [k["time"] for k in tl["attachment"]]
        assert ts == sorted(ts) and len(set(ts)) == len(ts), (name, slot, ts)


def build():
    out = {}
    anims = all_anims()
    assert list(anims) == ORDER
    for name, a in anims.items():
        check(name, a)
        out[name] = a.json()
    return out
