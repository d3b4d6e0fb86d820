"""Draws the twelve frames of the check warning shown over a king.

A red halo swells around the king and a thin ring runs outward and fades; the
middle stays clear so the king itself remains visible. Played at 0.08 s a frame.
"""
import math
import sys

import numpy as np
from PIL import Image

from common import EFFECT, out_path

SIZE = 260
FRAMES = 12


def frame(i):
    t = i / (FRAMES - 1)
    y, x = np.mgrid[0:SIZE, 0:SIZE].astype(np.float32)
    r = np.hypot(x - SIZE / 2 + 0.5, y - SIZE / 2 + 0.5)
    swell = math.sin(math.pi * min(1.0, t * 1.25))
    halo_r = 58 + 10 * swell
    halo = np.exp(-((r - halo_r) / (16 + 8 * swell)) ** 2) * (0.3 + 0.42 * swell)
    core = np.exp(-(r / 70) ** 2) * 0.22 * swell
    ring_r = 52 + 70 * t
    ring = np.exp(-((r - ring_r) / 5.5) ** 2) * (1 - t) ** 1.3 * 0.95
    alpha = np.clip(halo + core + ring, 0, 1)
    # Hotter, yellower colour where the ring and halo are strongest.
    heat = np.clip(ring + halo * 0.6, 0, 1)
    rgb = np.stack([np.full_like(r, 255), 40 + 150 * heat, 20 + 60 * heat], axis=-1)
    rgba = np.concatenate([rgb, alpha[..., None] * 255], axis=-1)
    return Image.fromarray(np.clip(rgba, 0, 255).astype(np.uint8), "RGBA")


def main():
    for i in range(FRAMES):
        frame(i).save(out_path(EFFECT, f"king_fx_5_{i}.png"), optimize=True)


if __name__ == "__main__":
    sys.exit(main())
