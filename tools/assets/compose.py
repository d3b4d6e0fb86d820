"""Composes board pictures from a FEN with our own board and piece images."""
from PIL import Image, ImageDraw, ImageFont

from common import PIECES, ASSETS
import os

SQUARE = 180
LETTERS = {"r": "rook", "n": "knight", "b": "bishop", "q": "queen", "k": "king", "p": "pawn"}
LIGHT_LABEL = (228, 192, 161)
DARK_LABEL = (156, 89, 66)


def piece_image(letter):
    color = "white" if letter.isupper() else "black"
    return Image.open(os.path.join(PIECES, f"{LETTERS[letter.lower()]}_{color}_2.png")).convert("RGBA")


def placement(fen):
    """Yields (col, row, letter) with row 0 = rank 1, white at the bottom."""
    ranks = fen.split()[0].split("/")
    for i, rank in enumerate(ranks):
        row = 7 - i
        col = 0
        for ch in rank:
            if ch.isdigit():
                col += int(ch)
            else:
                yield col, row, ch
                col += 1


def draw_coordinates(img):
    font = ImageFont.truetype(os.path.join(ASSETS, "fonts", "arial.ttf"), 40)
    d = ImageDraw.Draw(img)
    for i in range(8):
        color = LIGHT_LABEL if i % 2 == 0 else DARK_LABEL
        d.text((i * SQUARE + 175, SQUARE * 8 - 10), "abcdefgh"[i], font=font, fill=color, anchor="rd")
        d.text((10, SQUARE * 8 - (i * SQUARE + 175)), "12345678"[i], font=font, fill=color, anchor="lt")


def board_with_position(fen, marks=(), coordinates=True):
    """Full-size board picture (1440 x 1440) with the FEN's pieces; marks are
    (col, row, rgba) square highlights drawn under the pieces."""
    img = Image.open(os.path.join(PIECES, "board_2.png")).convert("RGBA")
    overlay = Image.new("RGBA", img.size, (0, 0, 0, 0))
    d = ImageDraw.Draw(overlay)
    for col, row, rgba in marks:
        y0 = SQUARE * 8 - (row + 1) * SQUARE
        d.rectangle([col * SQUARE, y0, (col + 1) * SQUARE - 1, y0 + SQUARE - 1], fill=rgba)
    img.alpha_composite(overlay)
    if coordinates:
        draw_coordinates(img)
    for col, row, letter in placement(fen):
        p = piece_image(letter)
        x = col * SQUARE + 90 - p.width // 2
        y = SQUARE * 8 - (row * SQUARE + 20) - p.height
        img.alpha_composite(p, (x, y))
    return img
