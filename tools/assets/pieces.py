"""Draws the twelve Staunton-style pieces as SVG and renders them to PNG.

Every piece lives in a 150 x 150 box with its base on the bottom edge, so a
sprite anchored at its bottom centre stands on the square. Parts are drawn back
to front; white pieces get a dark outline and dark inner lines, black pieces a
dark outline with light inner lines.
"""
import sys

from PIL import Image

from common import BOLD_PIECES, PIECES, out_path, render_svg, save_png, svg_doc

BOX = 150
CX = 75.0

KINDS = ["rook", "knight", "bishop", "queen", "king", "pawn"]

PALETTE = {
    "white": {"stops": [("0", "#ffffff"), ("0.35", "#fbf4e6"), ("0.75", "#e2d2b4"), ("1", "#b9a27c")],
              "outline": "#2a1a0e", "detail": "#3b2716", "inner": None},
    "black": {"stops": [("0", "#6b6660"), ("0.3", "#3d3935"), ("0.75", "#1d1b19"), ("1", "#0c0b0a")],
              "outline": "#050403", "detail": "#e9dcc3", "inner": "#cdbb9c"},
}

OUTLINE_W = 3.6


def f(v):
    return f"{v:.2f}"


def rrect(hw, y0, y1, r):
    """Rounded rectangle centred on the vertical axis, y0 above y1."""
    x0, x1 = CX - hw, CX + hw
    return (f"M{f(x0 + r)},{f(y0)} H{f(x1 - r)} Q{f(x1)},{f(y0)} {f(x1)},{f(y0 + r)} "
            f"V{f(y1 - r)} Q{f(x1)},{f(y1)} {f(x1 - r)},{f(y1)} H{f(x0 + r)} "
            f"Q{f(x0)},{f(y1)} {f(x0)},{f(y1 - r)} V{f(y0 + r)} Q{f(x0)},{f(y0)} {f(x0 + r)},{f(y0)} Z")


def flare(y_top, hw_top, y_bot, hw_bot, sweep=0.7):
    """A trumpet-shaped body: narrow top, wide bottom, concave sides."""
    h = y_bot - y_top
    c1y = y_top + h * sweep
    c2y = y_bot - h * 0.12
    c1x = hw_top + (hw_bot - hw_top) * 0.08
    c2x = hw_bot - (hw_bot - hw_top) * 0.45
    return (f"M{f(CX - hw_top)},{f(y_top)} H{f(CX + hw_top)} "
            f"C{f(CX + c1x)},{f(c1y)} {f(CX + c2x)},{f(c2y)} {f(CX + hw_bot)},{f(y_bot)} "
            f"H{f(CX - hw_bot)} "
            f"C{f(CX - c2x)},{f(c2y)} {f(CX - c1x)},{f(c1y)} {f(CX - hw_top)},{f(y_top)} Z")


def circle(cx, cy, r):
    return (f"M{f(cx - r)},{f(cy)} A{f(r)},{f(r)} 0 1,0 {f(cx + r)},{f(cy)} "
            f"A{f(r)},{f(r)} 0 1,0 {f(cx - r)},{f(cy)} Z")


def base(hw_plinth, hw_ring, ring_top=125.0):
    return [rrect(hw_ring, ring_top, 137, 4), rrect(hw_plinth, 134, 146, 5)]


def pawn():
    parts = [flare(86, 13, 128, 33, 0.55)]
    parts += base(45, 38, 126)
    parts += [circle(CX, 60, 22.5), rrect(25, 79, 90, 5)]
    return parts, []


def rook():
    top = 24.0
    notch_w, notch_d = 12.0, 11.0
    x0, x1 = CX - 40, CX + 40
    crown = f"M{f(x0)},{f(54)} V{f(top)} "
    for cx in (CX - 21, CX + 21):
        crown += (f"H{f(cx - notch_w / 2)} V{f(top + notch_d)} H{f(cx + notch_w / 2)} V{f(top)} ")
    crown += f"H{f(x1)} V{f(54)} Z"
    body = (f"M{f(CX - 27)},54 H{f(CX + 27)} C{f(CX + 28)},90 {f(CX + 32)},110 {f(CX + 37)},120 "
            f"H{f(CX - 37)} C{f(CX - 32)},110 {f(CX - 28)},90 {f(CX - 27)},54 Z")
    parts = [body, rrect(42, 114, 126, 3)]
    parts += base(52, 46, 124)
    parts += [crown, rrect(35, 50, 60, 3)]
    details = [f"M{f(x0 + 3)},{f(top + notch_d + 3)} H{f(x1 - 3)}"]
    return parts, details


def bishop():
    mitre = ("M75,16 C92,28 104,44 98,60 C95,67 86,71 75,71 C64,71 55,67 52,60 "
             "C46,44 58,28 75,16 Z")
    parts = [flare(80, 12, 128, 34, 0.6)]
    parts += base(50, 42, 126)
    parts += [mitre, rrect(20, 67, 76, 4), rrect(27, 74, 85, 5), circle(CX, 13, 7)]
    details = ["M88,31 L71,50", "M62,62 C70,65 80,65 88,62"]
    return parts, details


def crowned(rim_hw, cup_top):
    cup = (f"M{f(CX - 17)},67 C{f(CX - 22)},56 {f(CX - rim_hw)},{f(cup_top + 12)} {f(CX - rim_hw - 2)},{f(cup_top)} "
           f"H{f(CX + rim_hw + 2)} C{f(CX + rim_hw)},{f(cup_top + 12)} {f(CX + 22)},56 {f(CX + 17)},67 Z")
    return cup


def queen():
    parts = [flare(78, 15, 128, 36, 0.6)]
    parts += base(54, 46, 125)
    tips = [(-38, 26), (-19, 17), (0, 13), (19, 17), (38, 26)]
    valleys = [(-28, 38), (-10, 33), (10, 33), (28, 38)]
    crown = f"M{f(CX - 17)},67 C{f(CX - 24)},56 {f(CX - 34)},44 {f(CX + tips[0][0])},{f(tips[0][1])} "
    for i, v in enumerate(valleys):
        crown += f"L{f(CX + v[0])},{f(v[1])} L{f(CX + tips[i + 1][0])},{f(tips[i + 1][1])} "
    crown += f"C{f(CX + 34)},44 {f(CX + 24)},56 {f(CX + 17)},67 Z"
    parts += [crown]
    parts += [circle(CX + x, y - 1, 5.2 if x else 6.5) for x, y in tips]
    parts += [rrect(22, 62, 71, 4), rrect(29, 69, 80, 5)]
    details = [f"M{f(CX - 26)},51 C{f(CX - 10)},55 {f(CX + 10)},55 {f(CX + 26)},51"]
    return parts, details


def king():
    parts = [flare(78, 16, 128, 36, 0.6)]
    parts += base(54, 46, 125)
    cup = (f"M{f(CX - 17)},67 C{f(CX - 24)},58 {f(CX - 36)},48 {f(CX - 34)},36 "
           f"C{f(CX - 30)},26 {f(CX - 10)},25 {f(CX)},30 C{f(CX + 10)},25 {f(CX + 30)},26 {f(CX + 34)},36 "
           f"C{f(CX + 36)},48 {f(CX + 24)},58 {f(CX + 17)},67 Z")
    cross = (f"M{f(CX - 4.5)},3 H{f(CX + 4.5)} V11 H{f(CX + 12)} V19 H{f(CX + 4.5)} V31 "
             f"H{f(CX - 4.5)} V19 H{f(CX - 12)} V11 H{f(CX - 4.5)} Z")
    parts += [cross, cup, rrect(23, 62, 71, 4), rrect(29, 69, 80, 5)]
    details = [f"M{f(CX - 31)},48 C{f(CX - 10)},54 {f(CX + 10)},54 {f(CX + 31)},48",
               f"M{f(CX)},31 V52"]
    return parts, details


def knight():
    head = ("M44,127 C42,110 52,99 64,92 C58,90 50,91 43,93 C35,95 27,93 24,86 "
            "C21,79 25,71 32,62 C40,50 50,38 60,29 L66,9 L79,22 "
            "C100,26 117,46 119,74 C121,98 115,114 111,127 Z")
    parts = [head, rrect(44, 118, 130, 4)]
    parts += base(50, 44, 126)
    details = ["M52,44 C56,41 61,41 63,44 C60,47 55,47 52,44 Z",
               "M29,79 C31,77 34,77 35,79",
               "M25,86 C30,88 36,88 41,86",
               "M84,28 C98,38 106,54 106,74 C106,92 102,106 98,116"]
    return parts, details


SHAPES = {"pawn": pawn, "rook": rook, "bishop": bishop, "queen": queen,
          "king": king, "knight": knight}


def piece_svg(kind, color):
    pal = PALETTE[color]
    parts, details = SHAPES[kind]()
    stops = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in pal["stops"])
    defs = (f'<linearGradient id="body" x1="0" y1="0" x2="1" y2="0.25">{stops}</linearGradient>'
            '<filter id="shadow" x="-20%" y="-20%" width="140%" height="140%">'
            '<feGaussianBlur in="SourceAlpha" stdDeviation="1.6"/>'
            '<feOffset dx="1.8" dy="1.6" result="b"/>'
            '<feComponentTransfer><feFuncA type="linear" slope="0.45"/></feComponentTransfer>'
            '<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>')
    body = []
    for i, d in enumerate(parts):
        defs += f'<clipPath id="c{i}"><path d="{d}"/></clipPath>'
        body.append(f'<path d="{d}" fill="url(#body)"/>')
        if pal["inner"]:
            body.append(f'<path d="{d}" fill="none" stroke="{pal["inner"]}" stroke-width="7.4" '
                        f'stroke-opacity="0.85" clip-path="url(#c{i})"/>')
        body.append(f'<path d="{d}" fill="none" stroke="{pal["outline"]}" '
                    f'stroke-width="{OUTLINE_W}" stroke-linejoin="round"/>')
    for d in details:
        fill = pal["detail"] if d.rstrip().endswith("Z") else "none"
        body.append(f'<path d="{d}" fill="{fill}" stroke="{pal["detail"]}" stroke-width="2.6" '
                    'stroke-linecap="round" stroke-linejoin="round"/>')
    return svg_doc(BOX, BOX, f'<g filter="url(#shadow)">{"".join(body)}</g>', defs)


# The bold set: the same shapes in flat black and white with a thick outline of the other colour,
# for small screens and players who see little contrast.
BOLD = {
    "white": {"fill": "#ffffff", "outline": "#000000", "detail": "#000000"},
    "black": {"fill": "#141414", "outline": "#ffffff", "detail": "#ffffff"},
}
BOLD_OUTLINE_W = 6.5


def bold_piece_svg(kind, color):
    pal = BOLD[color]
    parts, details = SHAPES[kind]()
    body = []
    # A dark hairline outside the outline keeps a black piece's white edge on a white square.
    for d in parts:
        body.append(f'<path d="{d}" fill="none" stroke="#000000" '
                    f'stroke-width="{BOLD_OUTLINE_W + 3}" stroke-linejoin="round"/>')
    for d in parts:
        body.append(f'<path d="{d}" fill="{pal["fill"]}" stroke="{pal["outline"]}" '
                    f'stroke-width="{BOLD_OUTLINE_W}" stroke-linejoin="round"/>')
    for d in parts:
        body.append(f'<path d="{d}" fill="{pal["fill"]}"/>')
    for d in details:
        fill = pal["detail"] if d.rstrip().endswith("Z") else "none"
        body.append(f'<path d="{d}" fill="{fill}" stroke="{pal["detail"]}" stroke-width="4" '
                    'stroke-linecap="round" stroke-linejoin="round"/>')
    return svg_doc(BOX, BOX, "".join(body))


def render_piece(kind, color, size):
    return render_svg(piece_svg(kind, color), size, size)


def main():
    for color in ("white", "black"):
        for kind in KINDS:
            img = render_piece(kind, color, BOX)
            save_png(img, out_path(PIECES, f"{kind}_{color}_2.png"))
            bold = render_svg(bold_piece_svg(kind, color), BOX, BOX)
            # A small palette: flat colours need few, and the file stays a few kilobytes.
            bold.quantize(colors=32, method=Image.Quantize.FASTOCTREE) \
                .save(out_path(BOLD_PIECES, f"{kind}_{color}_3.png"), optimize=True)


if __name__ == "__main__":
    sys.exit(main())
