"""Signal building blocks shared by effects, voices and music.

Everything works on float64 numpy arrays at RATE samples per second: mono clips are 1-D,
stereo clips are (2, n). Filters run in the frequency domain (zero phase): a whole clip is
short, one FFT is fast, and a circular FFT is exactly right for a loop, whose end must flow
into its start.
"""

import numpy as np

RATE = 44100

# Harmonics above this are left out of every tone: small speakers and small ears both
# dislike a hard top end.
TOP_HZ = 12000.0


# ---------------------------------------------------------------------------------------------
# Oscillators


def phase_of(freq):
    """Running phase (radians) of a frequency given per sample (array) or as a constant."""
    freq = np.asarray(freq, dtype=np.float64)
    return 2.0 * np.pi * np.cumsum(freq) / RATE - 2.0 * np.pi * freq.flat[0] / RATE


def harmonic_amps(wave, count):
    """Amplitudes of harmonics 1..count for a named wave (1-based index in the result)."""
    k = np.arange(1, count + 1, dtype=np.float64)
    if wave == "sine":
        amps = (k == 1).astype(np.float64)
    elif wave == "square":
        amps = np.where(k % 2 == 1, 4.0 / (np.pi * k), 0.0)
    elif wave == "triangle":
        sign = np.where(((k - 1) / 2) % 2 == 0, 1.0, -1.0)
        amps = np.where(k % 2 == 1, sign * 8.0 / (np.pi**2 * k * k), 0.0)
    elif wave == "saw":
        amps = 2.0 / (np.pi * k) * np.where(k % 2 == 1, 1.0, -1.0)
    else:
        raise ValueError(f"unknown wave {wave!r}")
    return amps


WAVES = ("sine", "square", "triangle", "saw")


def tone(wave, freq, n, bright=TOP_HZ, decay=None):
    """A band-limited tone of n samples.

    freq: Hz, a constant or a per-sample array (sweeps, vibrato). bright: harmonics are rolled
    off above this frequency (a soft first-order slope), which is what makes a square "soft".
    decay: if given (seconds), every harmonic fades exponentially, the upper ones faster,
    which gives a plucked string or a mallet.
    """
    freq = np.broadcast_to(np.asarray(freq, dtype=np.float64), (n,))
    if n == 0:
        return np.zeros(0)
    top = float(np.max(freq))
    count = 1 if wave == "sine" else max(1, int(min(TOP_HZ, 0.45 * RATE) // max(top, 1.0)))
    count = min(count, 64)
    amps = harmonic_amps(wave, count)
    ph = phase_of(freq)
    mean = float(np.mean(freq))
    t = np.arange(n) / RATE if decay is not None else None
    out = np.zeros(n)
    for k in range(1, count + 1):
        a = amps[k - 1]
        if a == 0.0:
            continue
        a /= np.sqrt(1.0 + (k * mean / bright) ** 2)
        if abs(a) < 1e-4:
            continue
        h = a * np.sin(k * ph)
        if decay is not None:
            h *= np.exp(-t * (1.0 + 0.35 * (k - 1)) / decay)
        out += h
    return out


# Partial ratios and relative decay of mallet instruments (rough measurements of real bars).
BELL_PARTIALS = ((1.0, 1.0, 1.0), (2.76, 0.35, 0.5), (5.40, 0.15, 0.3), (8.93, 0.06, 0.2))
MARIMBA_PARTIALS = ((1.0, 1.0, 1.0), (3.93, 0.25, 0.25), (9.2, 0.06, 0.12))


def mallet(partials, freq, n, decay):
    """Inharmonic mallet tone: each partial a decaying sine; partials above TOP_HZ are left out."""
    t = np.arange(n) / RATE
    freq = np.broadcast_to(np.asarray(freq, dtype=np.float64), (n,))
    ph = phase_of(freq)
    out = np.zeros(n)
    top = float(np.max(freq)) if n else 0.0
    for ratio, amp, life in partials:
        if ratio * top > TOP_HZ:
            continue
        out += amp * np.sin(ratio * ph) * np.exp(-t / (decay * life))
    return out


def noise(rng, n, colour="white"):
    """Seeded noise of n samples: white, pink (-3 dB/oct) or brown (-6 dB/oct), unit RMS."""
    x = rng.standard_normal(n)
    if colour == "white" or n < 4:
        return x
    spectrum = np.fft.rfft(x)
    f = np.maximum(np.fft.rfftfreq(n, 1.0 / RATE), 20.0)
    spectrum *= (1.0 / np.sqrt(f)) if colour == "pink" else (1.0 / f)
    y = np.fft.irfft(spectrum, n)
    rms = np.sqrt(np.mean(y * y))
    return y / rms if rms > 0 else y


# ---------------------------------------------------------------------------------------------
# Envelopes


def adsr(n_gate, attack, decay, sustain, release):
    """Gain curve: attack to 1, decay to sustain, hold until n_gate samples, then release to 0.

    The result is n_gate + release samples long; a gate shorter than attack + decay releases
    from wherever the curve has got to, so short notes never click.
    """
    a = max(1, int(round(attack * RATE)))
    d = max(1, int(round(decay * RATE)))
    r = max(1, int(round(release * RATE)))
    env = np.empty(n_gate + r)
    i = np.arange(n_gate, dtype=np.float64)
    g = np.where(i < a, i / a, sustain + (1.0 - sustain) * np.exp(-4.0 * (i - a) / d))
    env[:n_gate] = g
    last = g[-1] if n_gate else 0.0
    j = np.arange(1, r + 1, dtype=np.float64) / r
    # A curved release (mostly exponential, forced to exactly zero at the end).
    env[n_gate:] = last * (np.exp(-5.0 * j) - np.exp(-5.0) * j)
    return env


def fade_edges(x, seconds=0.004):
    """Short raised-cosine fade in and out so a clip starts and ends at silence."""
    n = min(int(seconds * RATE), x.shape[-1] // 2)
    if n > 0:
        w = 0.5 - 0.5 * np.cos(np.linspace(0.0, np.pi, n))
        x[..., :n] *= w
        x[..., -n:] *= w[::-1]
    return x


# ---------------------------------------------------------------------------------------------
# Filters (frequency domain, zero phase)


def lowpass_resp(fc, order=2):
    return lambda f: 1.0 / np.sqrt(1.0 + (f / fc) ** (2 * order))


def highpass_resp(fc, order=2):
    return lambda f: 1.0 / np.sqrt(1.0 + (fc / np.maximum(f, 1e-3)) ** (2 * order))


def shelf_resp(fc, db):
    """High shelf: db of gain above fc, a smooth step around it."""
    g = 10.0 ** (db / 20.0)
    return lambda f: 1.0 + (g - 1.0) * (f * f / (f * f + fc * fc))


def apply_resp(x, resp, circular=False):
    """Filters x (mono or stereo) by a magnitude response resp(f_hz).

    circular=True treats x as one period of a loop. Otherwise x is padded so the filter's
    ringing neither wraps round nor is cut off.
    """
    n = x.shape[-1]
    size = n if circular else 1 << int(np.ceil(np.log2(n + 16384)))
    spectrum = np.fft.rfft(x, size)
    spectrum *= resp(np.fft.rfftfreq(size, 1.0 / RATE))
    return np.fft.irfft(spectrum, size)[..., :n]


def band_sweep(x, lo, hi, width_oct=1.0, frame=1024):
    """Band-pass whose centre glides from lo to hi Hz (log-linear) over the clip (whooshes).

    Short-time Fourier frames with a Gaussian band in log-frequency, put back by overlap-add.
    """
    n = len(x)
    hop = frame // 4
    pad = np.concatenate([np.zeros(frame), x, np.zeros(frame)])
    win = np.hanning(frame + 1)[:-1]
    starts = np.arange(0, len(pad) - frame, hop)
    frames = np.stack([pad[s : s + frame] * win for s in starts])
    spectrum = np.fft.rfft(frames, axis=1)
    f = np.maximum(np.fft.rfftfreq(frame, 1.0 / RATE), 1.0)
    pos = np.clip((starts + frame / 2 - frame) / max(n, 1), 0.0, 1.0)
    centre = lo * (hi / lo) ** pos
    dist = np.log2(f[None, :] / centre[:, None]) / width_oct
    spectrum *= np.exp(-0.5 * (2.0 * dist) ** 2)
    back = np.fft.irfft(spectrum, frame, axis=1) * win
    out = np.zeros(len(pad))
    norm = np.zeros(len(pad))
    for i, s in enumerate(starts):
        out[s : s + frame] += back[i]
        norm[s : s + frame] += win * win
    out /= np.maximum(norm, 1e-6)
    return out[frame : frame + n]


def echo(x, delay_s, feedback, mix, length=None):
    """Feedback echo: repeats every delay_s, each feedback times the one before, mixed in.

    The result is `length` samples (default: long enough for the repeats to die away).
    """
    d = max(1, int(round(delay_s * RATE)))
    repeats = 1
    while feedback**repeats > 1e-3 and repeats < 64:
        repeats += 1
    n = x.shape[-1]
    total = length if length is not None else n + d * repeats
    out = np.zeros(x.shape[:-1] + (total,))
    m = min(n, total)
    out[..., :m] += x[..., :m]
    for k in range(1, repeats + 1):
        s = k * d
        if s >= total:
            break
        e = min(total, s + n)
        out[..., s:e] += mix * feedback ** (k - 1) * x[..., : e - s]
    return out


# ---------------------------------------------------------------------------------------------
# Loudness (ITU-R BS.1770: K-weighting, 400 ms blocks, absolute and relative gates)


def _biquad_mag(b, a, f):
    w = 2.0 * np.pi * f / RATE
    z1 = np.exp(-1j * w)
    z2 = z1 * z1
    return np.abs((b[0] + b[1] * z1 + b[2] * z2) / (a[0] + a[1] * z1 + a[2] * z2))


def _k_weight(f):
    # The standard's two stages, designed for RATE (coefficients from their analog prototypes).
    f0, gain, q = 1681.974450955533, 3.999843853973347, 0.7071752369554196
    k = np.tan(np.pi * f0 / RATE)
    vh = 10.0 ** (gain / 20.0)
    vb = vh**0.4996667741545416
    a0 = 1.0 + k / q + k * k
    shelf = _biquad_mag(
        [(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0],
        [1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0],
        f,
    )
    f0, q = 38.13547087602444, 0.5003270373238773
    k = np.tan(np.pi * f0 / RATE)
    a0 = 1.0 + k / q + k * k
    hp = _biquad_mag([1.0, -2.0, 1.0], [1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0], f)
    return shelf * hp


def loudness(x):
    """Integrated loudness in LUFS of a mono or stereo clip (clips under 400 ms: one block)."""
    x = np.atleast_2d(x)
    y = apply_resp(x, _k_weight)
    n = y.shape[-1]
    block = int(0.4 * RATE)
    if n <= block:
        power = [float(np.sum(np.mean(y * y, axis=-1)))]
    else:
        hop = block // 4
        sq = np.concatenate([np.zeros((y.shape[0], 1)), np.cumsum(y * y, axis=-1)], axis=-1)
        starts = np.arange(0, n - block + 1, hop)
        power = list(np.sum((sq[:, starts + block] - sq[:, starts]) / block, axis=0))
    power = np.array(power)
    lk = -0.691 + 10.0 * np.log10(np.maximum(power, 1e-20))
    keep = power[lk > -70.0]
    if len(keep) == 0:
        return -70.0
    rel = -0.691 + 10.0 * np.log10(np.mean(keep)) - 10.0
    keep = power[(lk > -70.0) & (lk > rel)]
    return float(-0.691 + 10.0 * np.log10(np.mean(keep)))


def db(x):
    return 20.0 * np.log10(max(float(x), 1e-12))


def peak(x):
    return float(np.max(np.abs(x))) if x.size else 0.0


def normalise(x, target_lufs, ceiling_db):
    """Gain that brings x to target_lufs, lowered if needed to keep the peak under ceiling_db.

    Returns (scaled x, gain in dB, loudness after). A linear gain: a loop stays a loop.
    """
    lufs = loudness(x)
    gain = target_lufs - lufs
    p = peak(x)
    if p > 0:
        gain = min(gain, ceiling_db - db(p))
    y = x * 10.0 ** (gain / 20.0)
    return y, gain, lufs + gain
