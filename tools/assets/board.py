"""Draws the board pictures: 8 x 8 squares of 180, maple and walnut, and two flat ones.

The square (0, 0) in the lower-left corner is dark. The light squares stay
light enough for the dark coordinate colour (156, 89, 66) and the dark squares
dark enough for the light one (228, 192, 161).
"""
import sys

import numpy as np
from PIL import Image, ImageFilter

from common import BOARDS, PIECES, out_path

SQUARE = 180
SIZE = SQUARE * 8

LIGHT = np.array([236, 209, 170], dtype=np.float32)
DARK = np.array([138, 84, 50], dtype=np.float32)


def smooth_noise(rng, shape, cells):
    """Value noise: a coarse random grid scaled up with bicubic filtering."""
    coarse = rng.random((cells[0], cells[1])).astype(np.float32)
    img = Image.fromarray((coarse * 255).astype(np.uint8), "L")
    img = img.resize((shape[1], shape[0]), Image.BICUBIC)
    return np.asarray(img, dtype=np.float32) / 255.0


def grain(rng, size, vertical):
    """Wood grain: stretched noise bent through a sine, with fine fibres."""
    h = w = size
    long_cells, short_cells = 3, 26
    warp = smooth_noise(rng, (h, w), (long_cells, long_cells))
    rings = smooth_noise(rng, (h, w), (long_cells, short_cells) if vertical else (short_cells, long_cells))
    fibres = smooth_noise(rng, (h, w), (4, 120) if vertical else (120, 4))
    coord = np.arange(w if vertical else h, dtype=np.float32)
    coord = coord[None, :] if vertical else coord[:, None]
    phase = coord / size * 9.0 + warp * 1.6 + rings * 0.7
    bands = 0.5 + 0.5 * np.sin(phase * np.pi)
    return 0.45 * bands ** 4 + 0.4 * fibres + 0.15 * warp


def square_tile(rng, base_rgb, vertical, contrast):
    g = grain(rng, SQUARE, vertical)
    g = (g - g.mean()) / (g.std() + 1e-6)
    shade = 1.0 + contrast * g[..., None]
    tile = base_rgb[None, None, :] * shade
    # Warmer, darker late-wood in the grain lines.
    tile[..., 2] -= np.clip(g, 0, None) * contrast * 18
    return tile


def bevel(tile):
    """A faint light top-left and dark bottom-right edge so squares read as inlaid."""
    edge = np.zeros(tile.shape[:2], dtype=np.float32)
    edge[:3, :] += 0.06
    edge[:, :3] += 0.06
    edge[-3:, :] -= 0.08
    edge[:, -3:] -= 0.08
    return tile * (1.0 + edge[..., None])


def draw_board(seed=7):
    rng = np.random.default_rng(seed)
    board = np.zeros((SIZE, SIZE, 3), dtype=np.float32)
    for row in range(8):
        for col in range(8):
            dark = (row + col) % 2 == 0
            vertical = (row + col) % 4 < 2
            tile = square_tile(rng, DARK if dark else LIGHT, vertical, 0.075 if dark else 0.045)
            y0 = SIZE - (row + 1) * SQUARE
            board[y0:y0 + SQUARE, col * SQUARE:(col + 1) * SQUARE] = bevel(tile)
    img = Image.fromarray(np.clip(board, 0, 255).astype(np.uint8), "RGB")
    return img.filter(ImageFilter.SMOOTH)


# The flat boards: (file, light, dark). Flat colours keep each file a few kilobytes, so the web
# build's first download hardly grows. The high-contrast one keeps its squares far apart in
# lightness (white against a deep blue, 8.6 : 1) for players who see little contrast.
FLAT_BOARDS = [
    ("board_3.png", (238, 238, 210), (118, 150, 86)),
    ("board_4.png", (255, 255, 255), (0, 70, 170)),
]


def flat_board(light, dark):
    board = np.zeros((SIZE, SIZE, 3), dtype=np.uint8)
    for row in range(8):
        for col in range(8):
            colour = dark if (row + col) % 2 == 0 else light
            y0 = SIZE - (row + 1) * SQUARE
            board[y0:y0 + SQUARE, col * SQUARE:(col + 1) * SQUARE] = colour
    return Image.fromarray(board, "RGB").quantize(colors=2, dither=Image.Dither.NONE)


def main():
    img = draw_board()
    # An adaptive palette keeps the file small; the grain survives the dithering.
    img.quantize(colors=256, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.FLOYDSTEINBERG) \
       .save(out_path(PIECES, "board_2.png"), optimize=True)
    for name, light, dark in FLAT_BOARDS:
        flat_board(light, dark).save(out_path(BOARDS, name), optimize=True)


if __name__ == "__main__":
    sys.exit(main())
