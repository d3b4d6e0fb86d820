"""Synthesises the six sound effects and encodes them as MP3 (sounds/).

Each effect is built from decaying partials and filtered noise in numpy,
written as a WAV, then sox trims the level to -6 dBFS with short fades (no
clicks) and lame encodes it.
"""
import os
import subprocess
import sys
import tempfile
import wave

import numpy as np

from common import SOUNDS, out_path

RATE = 44100


def t_axis(seconds):
    return np.arange(int(RATE * seconds)) / RATE


def partial(freq, decay, seconds, amp=1.0, delay=0.0, attack=0.003):
    t = t_axis(seconds)
    # A few milliseconds of rise keep the onset free of a click.
    rise = np.clip((t - delay) / attack, 0.0, 1.0)
    env = np.where(t >= delay, np.exp(-(t - delay) / decay), 0.0) * rise
    return amp * env * np.sin(2 * np.pi * freq * (t - delay))


def knock(seconds, base, delay=0.0, brightness=1.0, seed=1):
    """A short wooden knock: inharmonic modes of a block plus a click of noise."""
    rng = np.random.default_rng(seed)
    out = sum(partial(base * m, d, seconds, a, delay, 0.0008)
              for m, d, a in [(1.0, 0.035, 1.0), (2.31, 0.02, 0.55), (3.9, 0.012, 0.35 * brightness),
                              (5.6, 0.007, 0.2 * brightness)])
    t = t_axis(seconds)
    noise = rng.standard_normal(t.size)
    # A crude low-pass: a moving average over a few samples.
    noise = np.convolve(noise, np.ones(10) / 10, mode="same")
    click = np.where(t >= delay, np.exp(-(t - delay) / 0.004), 0.0) * noise * 0.6
    return out + click


def bell(freq, start, seconds, amp=1.0, decay=0.35):
    return sum(partial(freq * m, decay * d, seconds, amp * a, start, 0.006)
               for m, d, a in [(1, 1.0, 1.0), (2, 0.6, 0.35), (3, 0.4, 0.15), (4.2, 0.25, 0.08)])


def single_move():
    return knock(0.16, 520)


def capture_piece():
    return knock(0.3, 470, 0.0, 1.3, 2) + 0.9 * knock(0.3, 610, 0.075, 1.0, 3)


def alert_sound():
    s = 0.5
    t = t_axis(s)
    tone = np.zeros_like(t)
    for start, freq in [(0.0, 880.0), (0.17, 660.0)]:
        gate = ((t >= start) & (t < start + 0.15)).astype(float)
        smooth = np.convolve(gate, np.ones(220) / 220, mode="same")
        tone += smooth * (np.sin(2 * np.pi * freq * t) + 0.3 * np.sin(2 * np.pi * 2 * freq * t))
    return tone


def right():
    s = 0.9
    return sum(bell(f, st, s, 1.0, 0.3) for f, st in [(784.0, 0.0), (1046.5, 0.09), (1318.5, 0.18)])


def start_sound():
    s = 0.9
    return knock(s, 500) * 0.8 + bell(523.25, 0.08, s, 0.7, 0.35) + bell(784.0, 0.2, s, 0.8, 0.4)


def game_win():
    s = 1.8
    notes = [(523.25, 0.0), (659.25, 0.12), (784.0, 0.24), (1046.5, 0.38)]
    out = sum(bell(f, st, s, 1.0, 0.45) for f, st in notes)
    # The final chord rings on.
    out += sum(bell(f, 0.55, s, 0.6, 0.7) for f in (523.25, 659.25, 784.0))
    return out


EFFECTS = {"single_move.mp3": single_move, "capture_piece.mp3": capture_piece,
           "alert_sound.mp3": alert_sound, "right.mp3": right, "start_sound.mp3": start_sound,
           "game_win.mp3": game_win}


def write_wav(path, samples):
    peak = np.max(np.abs(samples)) or 1.0
    pcm = (samples / peak * 0.9 * 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


def encode(samples, mp3_path):
    with tempfile.TemporaryDirectory() as tmp:
        raw, level = os.path.join(tmp, "raw.wav"), os.path.join(tmp, "level.wav")
        write_wav(raw, samples)
        seconds = len(samples) / RATE
        subprocess.run(["sox", "-D", raw, level, "fade", "t", "0.003", f"{seconds:.3f}", "0.04",
                        "gain", "-n", "-6"], check=True)
        subprocess.run(["lame", "--quiet", "-m", "m", "-b", "96", level, mp3_path], check=True)


def main():
    for name, make in EFFECTS.items():
        encode(make(), out_path(SOUNDS, name))


if __name__ == "__main__":
    sys.exit(main())
