"""The menu's pictures of real positions, composed from our board and pieces."""
import sys

from PIL import Image

from common import IMAGE, out_path, save_png
from compose import board_with_position

SIZE = 440
MARK = (0, 255, 0, 77)

# The Ruy Lopez after 1.e4 e5 2.Nf3 Nc6 3.Bb5, the bishop's move marked.
FULL_GAME = "r1bqkbnr/pppp1ppp/2n5/1B2p3/4P3/5N2/PPPP1PPP/RNBQK2R b KQkq - 3 3"
# White mates in one with Qxf7 (after 1.e4 e5 2.Bc4 Nc6 3.Qh5 Nf6).
PUZZLE = "r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR w KQkq - 4 4"


def small(img):
    return img.resize((SIZE, SIZE), Image.LANCZOS)


def main():
    game = small(board_with_position(FULL_GAME, marks=[(5, 0, MARK), (1, 4, MARK)]))
    game.convert("RGB").save(out_path(IMAGE, "demo_full_board.jpg"), quality=90)
    puzzle = small(board_with_position(PUZZLE, marks=[(7, 4, (255, 190, 40, 110)), (5, 6, (255, 60, 40, 110))]))
    puzzle.convert("RGB").save(out_path(IMAGE, "demo_puzzle_board.jpg"), quality=90)
    save_png(puzzle.convert("RGB"), out_path(IMAGE, "demo_puzzle_board.png"))


if __name__ == "__main__":
    sys.exit(main())
