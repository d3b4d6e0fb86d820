"""Contact sheets of the generated pictures, on the screens' brown background."""
import os
import sys

import numpy as np

from PIL import Image, ImageDraw, ImageFont

from common import ASSETS, IMAGE

FONT = os.path.join(ASSETS, "fonts", "arial.ttf")


def background(w, h):
    """The screens' gradient from (17, 5, 1) to (86, 52, 13) along (-1, -1)."""
    y, x = np.mgrid[0:h, 0:w].astype(np.float32)
    t = ((x / w + y / h) / 2)[..., None]
    a, b = np.array([17, 5, 1], np.float32), np.array([86, 52, 13], np.float32)
    return Image.fromarray((a + (b - a) * t).astype(np.uint8), "RGB").convert("RGBA")


def sheet(folder, names, cell, cols, path, label_size=22):
    rows = (len(names) + cols - 1) // cols
    img = background(cols * cell, rows * (cell + 30))
    d = ImageDraw.Draw(img)
    font = ImageFont.truetype(FONT, label_size)
    for i, name in enumerate(names):
        pic = Image.open(os.path.join(folder, name)).convert("RGBA")
        scale = min(1.0, (cell - 20) / max(pic.size))
        if scale < 1:
            pic = pic.resize((int(pic.width * scale), int(pic.height * scale)), Image.LANCZOS)
        x0, y0 = (i % cols) * cell, (i // cols) * (cell + 30)
        img.alpha_composite(pic, (x0 + (cell - pic.width) // 2, y0 + (cell - pic.height) // 2))
        d.text((x0 + cell // 2, y0 + cell + 4), name, font=font, fill=(230, 220, 200), anchor="mt")
    img.convert("RGB").save(path)


def main(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    ui = os.path.join(IMAGE, "ui")
    sheet(ui, sorted(os.listdir(ui)), 260, 8, os.path.join(out_dir, "buttons.png"))
    fx = os.path.join(IMAGE, "effect")
    if os.path.isdir(fx):
        names = sorted(os.listdir(fx), key=lambda n: int(n.rsplit("_", 1)[1].split(".")[0]))
        sheet(fx, names, 280, 6, os.path.join(out_dir, "check_effect.png"))
    top = [n for n in sorted(os.listdir(IMAGE)) if os.path.isfile(os.path.join(IMAGE, n))]
    if top:
        sheet(IMAGE, top, 640, 3, os.path.join(out_dir, "pictures.png"), 28)


def thumbnails(src_dir, dst_dir, names, width=1100):
    """Small JPEG copies of the sheets, light enough to keep in the repository."""
    os.makedirs(dst_dir, exist_ok=True)
    for name in names:
        img = Image.open(os.path.join(src_dir, name)).convert("RGB")
        if img.width > width:
            img = img.resize((width, round(img.height * width / img.width)), Image.LANCZOS)
        img.save(os.path.join(dst_dir, os.path.splitext(name)[0] + ".jpg"), quality=82)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else "/tmp/chess-asset-previews"))
