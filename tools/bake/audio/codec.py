"""ffmpeg, ffprobe and sox: encode float samples to OGG Vorbis, measure and decode the result."""

import os
import subprocess

import numpy as np

from .dsp import RATE

FFMPEG = "ffmpeg"
FFPROBE = "ffprobe"
SOX = "sox"
SOXI = "soxi"


def encode_ogg(x, path, quality=5):
    """Writes x (mono 1-D or stereo (2, n) floats in [-1, 1]) to path as OGG Vorbis at RATE.

    Bit-exact flags keep the bytes the same from run to run (fixed stream serial, no encoder
    version tag). Written to a temporary name and renamed, so a failed bake leaves no half file.
    """
    x = np.atleast_2d(np.asarray(x, dtype=np.float64))
    channels = x.shape[0]
    data = np.ascontiguousarray(np.clip(x, -1.0, 1.0).T, dtype="<f4").tobytes()
    tmp = path + ".tmp.ogg"
    cmd = [FFMPEG, "-nostdin", "-hide_banner", "-loglevel", "error", "-y",
           "-f", "f32le", "-ar", str(RATE), "-ac", str(channels), "-i", "pipe:0",
           "-map_metadata", "-1", "-fflags", "+bitexact", "-flags:a", "+bitexact",
           "-c:a", "libvorbis", "-q:a", str(quality), tmp]
    run = subprocess.run(cmd, input=data, capture_output=True)
    if run.returncode != 0:
        raise RuntimeError(f"ffmpeg could not encode {path}: {run.stderr.decode(errors='replace')}")
    os.replace(tmp, path)


def probe_seconds(path):
    """Length of the audio stream of a file in seconds, as ffprobe reads it."""
    cmd = [FFPROBE, "-v", "error", "-select_streams", "a:0", "-show_entries", "stream=duration",
           "-of", "default=noprint_wrappers=1:nokey=1", path]
    run = subprocess.run(cmd, capture_output=True, text=True)
    if run.returncode != 0 or not run.stdout.strip():
        raise RuntimeError(f"ffprobe could not read {path}: {run.stderr.strip()}")
    return float(run.stdout.strip().splitlines()[0])


def decode(path, channels=None):
    """Decoded samples of an OGG file: (channels, n) float32.

    Decoded by sox, which reads Vorbis through libvorbisfile (the reference library, as the
    game's player does) and returns every sample; ffmpeg's own decoder drops the last 128
    samples of a Vorbis stream, which would hide or fake a click at a loop's seam.
    """
    if channels is None:
        run = subprocess.run([SOXI, "-c", path], capture_output=True, text=True)
        if run.returncode != 0:
            raise RuntimeError(f"soxi could not read {path}: {run.stderr.strip()}")
        channels = int(run.stdout)
    cmd = [SOX, "-V1", path, "-t", "raw", "-e", "floating-point", "-b", "32", "-L", "-"]
    run = subprocess.run(cmd, capture_output=True)
    if run.returncode != 0:
        raise RuntimeError(f"sox could not decode {path}: {run.stderr.decode(errors='replace')}")
    return np.frombuffer(run.stdout, dtype="<f4").reshape(-1, channels).T


def decode_pcm(data, fmt="wav"):
    """Decodes audio bytes (e.g. espeak-ng's WAV) to mono float64 at RATE."""
    cmd = [FFMPEG, "-nostdin", "-hide_banner", "-loglevel", "error", "-f", fmt, "-i", "pipe:0",
           "-f", "f32le", "-ac", "1", "-ar", str(RATE), "pipe:1"]
    run = subprocess.run(cmd, input=data, capture_output=True)
    if run.returncode != 0:
        raise RuntimeError(f"ffmpeg could not read speech audio: {run.stderr.decode(errors='replace')}")
    return np.frombuffer(run.stdout, dtype="<f4").astype(np.float64)
