"""Draws the title lettering and the splash picture of the loading screen.

The lettering is set in Liberation Serif Bold (SIL OFL 1.1, Debian's
fonts-liberation2) and filled with gold; the splash stands large pieces on a
board seen in perspective.
"""
import sys

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

from common import IMAGE, PIECES, out_path, render_svg, save_png, svg_doc
from pieces import render_piece

GOLD = ('<stop offset="0" stop-color="#fff6c8"/><stop offset="0.42" stop-color="#f0c462"/>'
        '<stop offset="0.55" stop-color="#c98f2c"/><stop offset="1" stop-color="#f6d27a"/>')


def lettering(text, w, h, size):
    defs = (f'<linearGradient id="gold" x1="0" y1="0" x2="0" y2="1">{GOLD}</linearGradient>'
            '<filter id="drop" x="-10%" y="-30%" width="120%" height="160%">'
            '<feGaussianBlur in="SourceAlpha" stdDeviation="6"/><feOffset dx="4" dy="8"/>'
            '<feComponentTransfer><feFuncA type="linear" slope="0.8"/></feComponentTransfer>'
            '<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>')
    font = (f'font-family="Liberation Serif" font-weight="bold" font-size="{size}" '
            f'text-anchor="middle" letter-spacing="{size * 0.06:.1f}"')
    y = h * 0.72
    body = (f'<g filter="url(#drop)">'
            f'<text x="{w / 2}" y="{y}" {font} fill="none" stroke="#2a1406" stroke-width="{size * 0.09:.1f}" '
            f'stroke-linejoin="round">{text}</text>'
            f'<text x="{w / 2}" y="{y}" {font} fill="url(#gold)" stroke="#fff3c4" stroke-width="2">{text}</text>'
            f'</g>')
    return svg_doc(w, h, body, defs)


def chess_name():
    w, h = 1100, 300
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    img.alpha_composite(render_svg(lettering("CHESS", 760, h, 200), 760, h), (170, 0))
    king = render_piece("king", "white", 210)
    knight = render_piece("knight", "black", 190).transpose(Image.FLIP_LEFT_RIGHT)
    img.alpha_composite(king, (-5, h - 225))
    img.alpha_composite(knight, (w - 185, h - 205))
    return img


def perspective_coeffs(dst, src):
    """Coefficients mapping output points dst to input points src for PIL."""
    rows = []
    for (x, y), (u, v) in zip(dst, src):
        rows.append([x, y, 1, 0, 0, 0, -u * x, -u * y])
        rows.append([0, 0, 0, x, y, 1, -v * x, -v * y])
    a = np.array(rows, dtype=np.float64)
    b = np.array([c for p in src for c in p], dtype=np.float64)
    return np.linalg.solve(a, b).tolist()


def glow(size, color, radius):
    y, x = np.mgrid[0:size[1], 0:size[0]].astype(np.float32)
    cx, cy = size[0] / 2, size[1] * 0.55
    r = np.hypot((x - cx) / radius[0], (y - cy) / radius[1])
    alpha = np.clip(1 - r, 0, 1) ** 1.8 * 200
    rgba = np.zeros((size[1], size[0], 4), dtype=np.uint8)
    rgba[..., :3] = color
    rgba[..., 3] = alpha.astype(np.uint8)
    return Image.fromarray(rgba, "RGBA")


def shadow(w, h):
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    ImageDraw.Draw(img).ellipse([0, 0, w - 1, h - 1], fill=(0, 0, 0, 150))
    return img.filter(ImageFilter.GaussianBlur(h / 5))


def splash():
    w = h = 1200
    img = glow((w, h), (255, 170, 70), (560, 520))
    board = Image.open(f"{PIECES}/board_2.png").convert("RGBA")
    # Board plane: far edge narrow and high, near edge wide and low.
    top_y, bottom_y, top_hw, bottom_hw = 640, 1120, 360, 590
    quad = [(w / 2 - top_hw, top_y), (w / 2 + top_hw, top_y), (w / 2 + bottom_hw, bottom_y), (w / 2 - bottom_hw, bottom_y)]
    src = [(0, 0), (1440, 0), (1440, 1440), (0, 1440)]
    plane = board.transform((w, h), Image.PERSPECTIVE, perspective_coeffs(quad, src), Image.BICUBIC)
    fade = Image.linear_gradient("L").resize((w, h)).point(lambda v: min(255, int(v * 1.2)))
    plane.putalpha(Image.composite(plane.getchannel("A"), Image.new("L", (w, h), 0),
                                   fade.point(lambda v: 255 if v > 150 else int(v * 1.7))))
    img.alpha_composite(plane)
    figures = [("knight", "black", 380, 250, 800, True), ("queen", "black", 470, 830, 810, False),
               ("king", "white", 620, 520, 930, False), ("pawn", "white", 300, 860, 1060, False)]
    for kind, color, size, cx, base_y, flip in figures:
        piece = render_piece(kind, color, size)
        if flip:
            piece = piece.transpose(Image.FLIP_LEFT_RIGHT)
        sh = shadow(int(size * 0.8), int(size * 0.16))
        img.alpha_composite(sh, (int(cx - sh.width / 2 + size * 0.06), int(base_y - sh.height * 0.6)))
        img.alpha_composite(piece, (int(cx - size / 2), int(base_y - size)))
    return img


def main():
    save_png(chess_name(), out_path(IMAGE, "chess_name.png"))
    save_png(splash(), out_path(IMAGE, "chess_splash.png"))


if __name__ == "__main__":
    sys.exit(main())
