"""Mock-ups of the main screens, laid out from the screen formulas with our
pictures, to check that sizes fit and nothing overlaps in the 1440 x 2560 design.
Coordinates are the design's: origin at the lower left, y up."""
import os
import sys

from PIL import Image, ImageDraw, ImageFont

from common import ASSETS
from common import IMAGE
from compose import board_with_position
from preview import background

W, H = 1440, 2560
TOP = 0.98 * H
FONT = os.path.join(ASSETS, "fonts", "arial.ttf")
BOLD = "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf"


def pic(name):
    for folder in ("", "piece_2", "ui", "effect"):
        path = os.path.join(IMAGE, folder, name)
        if os.path.isfile(path):
            return Image.open(path).convert("RGBA")
    raise FileNotFoundError(name)


class Screen:
    def __init__(self):
        self.img = background(W, H)

    def put(self, image, anchor, x, y, sx=1.0, sy=None):
        """Draws image with its anchor point at design point (x, y); returns its box."""
        if isinstance(image, str):
            image = pic(image)
        sy = sx if sy is None else sy
        w, h = max(1, round(image.width * sx)), max(1, round(image.height * sy))
        if (w, h) != image.size:
            image = image.resize((w, h), Image.LANCZOS)
        left, bottom = x - anchor[0] * w, y - anchor[1] * h
        self.img.alpha_composite(image, (round(left), round(H - bottom - h)))
        return left, bottom, w, h

    def text(self, s, size, anchor, x, y, color=(255, 255, 255), bold=False, shadow=False):
        font = ImageFont.truetype(BOLD if bold else FONT, int(size))
        box = font.getbbox(s)
        tw, th = box[2], int(size * 1.15)
        layer = Image.new("RGBA", (tw + 8, th + 8), (0, 0, 0, 0))
        d = ImageDraw.Draw(layer)
        if shadow:
            d.text((6, 6), s, font=font, fill=(0, 0, 0, 255))
        d.text((4, 4), s, font=font, fill=color)
        return self.put(layer, anchor, x, y)


def game_screen():
    s = Screen()
    fen = "r1b1k2r/ppp2ppp/2n5/3qp3/1b1P4/2N2N2/PP3PPP/R2QKB1R w KQkq - 0 8"
    board = board_with_position(fen, marks=[(3, 3, (0, 255, 0, 77)), (1, 3, (0, 255, 0, 77))])
    bx, by, _, _ = s.put(board, (0.5, 0.5), W / 2, H / 2)
    s.put("current_mark.png", (0.5, 0.5), bx + 1 * 180 + 90, by + 3 * 180 + 80)
    fx = pic("king_fx_5_5.png")
    s.put(fx, (0.5, 0.5), bx + 4 * 180 + 90, by + 0 * 180 + 20 + 75)
    y = TOP
    s.put("undo_btn.png", (0, 1), 0.25 * W, y)
    hx = 0.8 * W
    s.put("home_btn.png", (1, 1), hx, y)
    sx = hx - 1.25 * 160
    s.put("select_btn.png", (1, 1), sx, y)
    s.put("replay_btn.png", (1, 1), sx - 1.25 * 160, y)
    for name, anchor, x in (("queen_white_2.png", (0, 1), 0.05 * W), ("queen_black_2.png", (1, 1), 0.95 * W)):
        qx, qy, qw, qh = s.put(name, anchor, x, y)
        s.text("10:00", 70, (0.5, 1), qx + qw / 2, qy - 0.1 * qh)
    for i, p in enumerate(["pawn_black_2.png", "pawn_black_2.png", "knight_black_2.png"]):
        s.put(p, (0, 0), bx + i * 60, by - 120, 0.5)
    s.text("+4", 60, (0, 0), bx + 200, by - 120)
    return s.img


def menu_screen():
    s = Screen()
    h = 138
    s.put("chess_name.png", (0.5, 1), W / 2, TOP)
    y = TOP - 3 * h
    frames = [((1, 1), 0.48 * W, y, "Play Computer", "demo_full_board.jpg", None),
              ((0, 1), 0.52 * W, y, "Two Players", "demo_full_board.jpg", "friend.png")]
    fh = pic("mode_frame_big.png").height
    y2 = y - fh - 0.04 * H
    frames += [((1, 1), 0.48 * W, y2, "Puzzles", "demo_puzzle_board.jpg", None),
               ((0, 1), 0.51 * W, y2, "Settings", None, None)]
    for anchor, x, fy, caption, picture, over in frames:
        left, bottom, fw, _ = s.put("mode_frame_big.png", anchor, x, fy)
        cx, cy = left + fw / 2, bottom + 72
        if picture:
            px, py, pw, ph = s.put(picture, (0.5, 0), cx, cy + 72)
            if over:
                s.put(over, (0.5, 0.5), px + pw / 2, py + ph / 2, 0.7)
        else:
            s.put("setting_icon.png", (0.5, 1), cx, cy + 450)
        s.text(caption, 93, (0.5, 0.5), cx, cy, shadow=True)
    iy = y2 - fh - 200
    ix, _, iw, ih = s.put("circle_btn.png", (0.5, 1), W / 2, iy)
    s.text("i", 160, (0.5, 0.5), W / 2, iy - ih / 2, (138, 151, 111), True, True)
    rx, _, rw, _ = s.put("circle_btn.png", (1, 1), W / 2 - iw, iy)
    s.put("win_star.png", (0.5, 0.5), rx + rw / 2, iy - ih / 2)
    s.put("quit_btn.png", (0, 1), W / 2 + iw, iy)
    return s.img


def setup_screen():
    s = Screen()
    m = (W - 3 * 0.65 * 560) / 4
    _, ty, _, th = s.text("Time", 70, (0, 1), 0.1 * W, 0.99 * H)
    y0 = 0.99 * H - 1.25 * th
    labels = ["Unlimited", "1", "3", "5", "10", "15 + 10", "10 + 5", "3 + 2", "2 + 1",
              "1 sec/move", "2 sec/move", "5 sec/move"]
    for j, label in enumerate(labels):
        x = m + (0.65 * 560 + m) * (j % 3)
        y = y0 - (0.65 * 160 + m) * (j // 3)
        bx, by, bw, bh = s.put("long_button.png", (0, 1), x, y, 0.65)
        s.text(label, 90 * 0.65, (0.5, 0.5), bx + bw / 2, by + bh / 2)
        if j == 0:
            s.put("single_check.png", (1, 0), x + 0.65 * 0.98 * 560, y - 0.65 * 0.9 * 160)
    last_y = y0 - (0.65 * 160 + m) * 3
    ly = last_y - 1.75 * 0.65 * 160
    _, _, _, th = s.text("Engine Level", 70, (0, 1), 0.1 * W, ly)
    row1 = ly - 1.25 * th
    for n in range(1, 21):
        x = (0.05 + 0.1 * ((n - 1) % 10)) * W
        y = row1 if n <= 10 else row1 - 1.2 * 0.7 * 180
        bx, by, bw, bh = s.put("rect_btn.png", (0.5, 1), x, y, 0.7)
        s.text(str(n), 70, (0.5, 0.5), x, by + bh / 2)
    preview_y = row1 - 3 * 0.7 * 180 + 0.5 * 0.7 * 180
    board = board_with_position("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1")
    s.put(board, (1, 1), 0.99 * W, preview_y, 0.35)
    side_y = row1 - 3 * 0.7 * 180
    _, _, _, th = s.text("Side", 70, (0, 1), 0.1 * W, side_y)
    by = side_y - 1.25 * th
    for i, q in enumerate(("queen_white_2.png", "queen_black_2.png")):
        bx = m + i * 1.25 * 180
        s.put("rect_btn.png", (0, 1), bx, by)
        s.put(q, (0.5, 0.5), bx + 90, by - 90)
    s.put("single_check.png", (1, 0), m + 180, by - 180)
    pos_y = by - 180 - 1.7 * 180 + 180
    _, _, _, th = s.text("Board Position", 70, (0, 1), 0.1 * W, by - 1.7 * 180)
    py = by - 1.7 * 180 - 1.25 * th
    for i, label in enumerate(("Standard", "Set Up Board")):
        bx, bb, bw, bh = s.put("long_button.png", (0, 1), m + i * 0.75 * 1.1 * 560, py, 0.75)
        s.text(label, 60, (0.5, 0.5), bx + bw / 2, bb + bh / 2)
    play_y = py - 0.75 * 1.7 * 160
    bx, bb, bw, bh = s.put("long_button.png", (0.5, 1), W / 2, play_y, 1.2)
    s.text("Play", 120, (0.5, 0.5), W / 2, bb + 0.55 * bh, shadow=True)
    s.put("home_btn.png", (0, 0), 0.02 * W, play_y - 1.2 * 160 + 20)
    del pos_y
    return s.img


def puzzle_select_screen():
    s = Screen()
    _, ty, _, th = s.text("Choose a Puzzle", 100, (0.5, 1), W / 2, TOP, (138, 151, 111))
    y0 = TOP - 1.5 * th
    y, x = y0, 0.05 * W
    grid_top = None
    for m in range(1, 6):
        name = "ok_btn.png" if m == 2 else "ok_btn_unselect.png"
        bx, by, bw, bh = s.put(name, (0, 1), x, y)
        s.text(f"Mate In {m}", 80, (0, 0.5), x + bw + 20, y - bh * 0.5)
        y -= 1.5 * bh
        if m == 3:
            grid_top = y - 50
            x, y = 0.6 * W, y0
    d = 220
    g = (0.9 * W - 5 * d) / 4
    bottom = grid_top - 4 * d - 3 * g
    for r in range(4):
        for c in range(5):
            o = (3 - r) * 5 + c + 1
            bx, by, bw, bh = s.put("mode_frame.png", (0, 0), 0.05 * W + c * (d + g), bottom + r * (d + g))
            s.text(str(o), 0.35 * d, (0.5, 0.5), bx + bw / 2, by + bh / 2)
            if o % 3 == 1:
                s.put("single_check.png", (1, 0), bx + 0.98 * bw, by + 0.01 * bh)
    ah = 200
    ay = grid_top - 4 * d - 0.15 * W - 100 - ah / 2
    s.put("left_wood_btn.png", (0.5, 0), W / 2 - 1.25 * 200, ay)
    s.put("right_wood_btn.png", (0.5, 0), W / 2 + 1.25 * 200, ay)
    s.text("1/25", 70, (0.5, 0.5), W / 2, ay + ah / 2)
    s.put("quit_btn.png", (0, 0.5), 0.05 * W, ay + ah / 2)
    return s.img


def settings_screen():
    s = Screen()
    _, _, _, f = s.put("chess_name.png", (0.5, 1), W / 2, TOP)
    y1 = TOP - 2.25 * f
    _, _, _, lh = s.text("Sound", 100, (0, 1), 0.1 * W, y1)
    s.put("sound_on.png", (1, 0.5), 0.95 * W, y1 - lh / 2)
    y2 = y1 - 2.5 * lh
    s.text("Auto Next Puzzle", 100, (0, 1), 0.1 * W, y2)
    cb = pic("check_box.png")
    s.put(cb, (0, 0), 0.95 * W - cb.width, y2 - lh / 2 - cb.height / 2)
    y3 = y2 - 2.5 * lh
    s.text("Language", 100, (0, 1), 0.1 * W, y3)
    dot = Image.new("RGBA", (220, 220), (0, 0, 0, 0))
    ImageDraw.Draw(dot).ellipse([0, 0, 219, 219], fill=(255, 255, 255, 255))
    vx = 0.95 * W
    fy = y3 - lh / 2
    ux = 0.9 * W - 180
    s.put(dot, (0.5, 0.5), ux - 90, fy)
    s.put("vn_circle.png", (1, 0.5), vx, fy)
    s.put("uk_circle.png", (1, 0.5), ux, fy)
    s.put("ok_circle_btn.png", (0.5, 1), W / 2, y3 - 3 * lh)
    return s.img


def editor_screen():
    s = Screen()
    s.put("replay_btn.png", (0.5, 1), W / 2, TOP)
    s.put("ok_rect_btn.png", (1, 1), W / 2 - 1.25 * 160, TOP)
    s.put("exit_btn.png", (0, 1), W / 2 + 1.25 * 160, TOP)
    board_top = TOP - 1.2 * 160
    board = board_with_position("8/8/3k4/8/2Q5/8/4K3/8 w - - 0 1")
    s.put(board, (0.5, 1), W / 2, board_top)
    bottom = board_top - 1440
    white_row = bottom - 200
    black_row = white_row - 211.49998
    grey = Image.new("RGBA", (W, 360), (166, 166, 166, 255))
    s.put(grey, (0, 0), 0, black_row - 5)
    for row, color in ((white_row, "white"), (black_row, "black")):
        x = 90
        for kind in ("rook", "knight", "bishop", "queen", "king", "pawn"):
            _, _, pw, _ = s.put(f"{kind}_{color}_2.png", (0.5, 0), x, row)
            x += pw + 70
        mx, my, mw, mh = s.put("current_mark.png", (1, 0), 0.99 * W, row, 0.75)
        s.put(f"king_{color}_2.png", (0.5, 0.5), mx + mw / 2, my + mh / 2, 0.9)
    s.put("select_tap.png", (1, 0.5), 0.99 * W - 0.775 * 180, white_row + 0.5 * 0.75 * 180)
    panel = pic("input_bar.png")
    s.put(panel, (0.5, 0.5), W / 2, board_top - 720)
    s.text("Invalid Position", 100, (0.5, 0.5), W / 2, board_top - 720)
    return s.img


def dialogs_screen():
    s = Screen()
    s.put(board_with_position("6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1"), (0.5, 0.5), W / 2, H / 2)
    dim = Image.new("RGBA", (W, H), (0, 0, 0, 63))
    s.put(dim, (0, 0), 0, 0)
    top = H / 2 + 180 * 3.5 / 2
    s.put("input_bar.png", (0.5, 0.5), W / 2, H / 2, 1.5, 3.5)
    _, ty, _, th = s.text("New Game", 120, (0.5, 1), W / 2, top - 20, bold=True)
    my = top - 20 - 1.5 * th
    _, _, _, mh = s.text("Start a new match?", 90, (0.5, 1), W / 2, my)
    by = my - mh - 50
    for anchor, x, label in (((1, 1), 0.45 * W, "Yes"), ((0, 1), 0.55 * W, "No")):
        bx, bb, bw, bh = s.put("rect_btn.png", anchor, x, by)
        s.text(label, 90, (0.5, 0.5), bx + bw / 2, bb + bh / 2, bold=True, shadow=True)
    fy = 500
    s.put("input_bar.png", (0.5, 0.5), W / 2, fy, 1, 1.75)
    s.text("You Win!", 90, (0.5, 1), W / 2, fy + 180 * 1.75 / 2 - 10, bold=True, shadow=True)
    ox, ob, ow, oh = s.put("rect_btn.png", (0.5, 0), W / 2, fy - 180 * 1.75 / 2 + 10, 0.95)
    s.text("OK", 100, (0.5, 0.5), W / 2, ob + oh / 2, bold=True, shadow=True)
    banner = s.put("input_bar.png", (0.5, 0), W / 2, 0.55 * W + H / 2, 0.7)
    s.text("Incorrect Move!", 84, (0.5, 0.5), W / 2, banner[1] + banner[3] / 2)
    s.text("10:00", 90, (0, 1), 0.1 * W, 0.9 * H)
    s.put("queen_white_2.png", (0, 0), 0.25 * W, 0.9 * H - 104)
    s.put("queen_black_2.png", (1, 0), 0.75 * W, 0.9 * H - 104)
    return s.img


def puzzle_screen():
    s = Screen()
    fen = "r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR w KQkq - 4 4"
    s.put(board_with_position(fen), (0.5, 0.5), W / 2, H / 2)
    clock_y = 0.9 * H
    _, _, _, ch = s.text("00:42", 90, (0, 1), 0.1 * W, clock_y)
    s.text("00:00", 90, (1, 1), 0.9 * W, clock_y)
    s.put("queen_white_2.png", (0, 0), 0.25 * W, clock_y - ch)
    s.put("queen_black_2.png", (1, 0), 0.75 * W, clock_y - ch)
    hy = H / 2 - 0.55 * W
    hx, _, hw, hh = s.put("hint_btn.png", (0.5, 1), W / 2, hy)
    s.put("replay_btn.png", (1, 1), W / 2 - hw * 0.75, hy)
    s.put("next_btn.png", (0.5, 0.5), W / 2 + hw * 0.75 + 80, hy - 80)
    home_x = 0.98 * W
    s.put("home_btn.png", (1, 1), home_x, hy)
    s.put("select_btn.png", (1, 1), home_x - 160 * 1.25, hy)
    s.text("Puzzle 12", 50, (0, 1), 0.02 * W, hy)
    s.text("Mate In 1", 50, (0, 1), 0.02 * W, hy - 58)
    return s.img


SCREENS = {"game": game_screen, "menu": menu_screen, "setup": setup_screen,
           "puzzle": puzzle_screen, "puzzle_select": puzzle_select_screen, "settings": settings_screen,
           "editor": editor_screen, "dialogs": dialogs_screen}


def main(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    shots = []
    for name, make in SCREENS.items():
        img = make().convert("RGB")
        img.save(os.path.join(out_dir, f"screen_{name}.png"))
        shots.append(img.resize((W // 3, H // 3), Image.LANCZOS))
    strip = Image.new("RGB", (len(shots) * (W // 3 + 10), H // 3), (0, 0, 0))
    for i, shot in enumerate(shots):
        strip.paste(shot, (i * (W // 3 + 10), 0))
    strip.save(os.path.join(out_dir, "screens.png"))
    board_with_position("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1").convert("RGB") \
        .save(os.path.join(out_dir, "board.png"))


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else "/tmp/chess-asset-previews"))
