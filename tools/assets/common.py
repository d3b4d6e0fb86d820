"""Shared helpers of the asset generators: output folders and SVG rendering."""
import os
import subprocess
import tempfile

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
IMAGE = os.path.join(ASSETS, "image")
PIECES = os.path.join(IMAGE, "piece_2")
BOLD_PIECES = os.path.join(IMAGE, "piece_3")
BOARDS = os.path.join(IMAGE, "board")
UI = os.path.join(IMAGE, "ui")
EFFECT = os.path.join(IMAGE, "effect")
SOUNDS = os.path.join(ASSETS, "sounds")


def out_path(folder, name):
    os.makedirs(folder, exist_ok=True)
    return os.path.join(folder, name)


def render_svg(svg_text, width, height):
    """Renders SVG text to an RGBA image of the given pixel size with rsvg-convert."""
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "in.svg")
        dst = os.path.join(tmp, "out.png")
        with open(src, "w", encoding="utf-8") as f:
            f.write(svg_text)
        subprocess.run(["rsvg-convert", "-w", str(width), "-h", str(height),
                        "-o", dst, src], check=True)
        img = Image.open(dst).convert("RGBA")
        img.load()
        return img


def svg_doc(width, height, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}"><defs>{defs}</defs>{body}</svg>')


def save_png(img, path):
    img.save(path, optimize=True)


def save_svg_png(svg_text, width, height, path):
    save_png(render_svg(svg_text, width, height), path)
