#!/usr/bin/python3
"""Draws the six pictures of the program into ../pictures.

Everything is drawn here with Pillow (python3-pil) from shapes and the
DejaVu font when it is installed, so that the same pictures come out at every
run. Run it again only to change a picture, and commit what it writes.

- TAL-Info2.jpg    400 x 300  backdrop of the about box: dark upper part for
                              the yellow and green labels, light band at the
                              bottom for the two black credit lines
- poignee.jpg      640 x 10   grip of the splitter bars
- FlecheGauche.jpg 16 x 12    left arrow of the search buttons
- FlecheDroite.jpg 16 x 12    right arrow
- Piggy_small.gif  48 x 40    piggy bank of the account window (transparent)
- RepereDate.png   130 x 39   sample of the ledger with today's mark
"""

import math
import os

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "pictures")
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"


def font(size):
    try:
        return ImageFont.truetype(FONT, size)
    except OSError:
        return ImageFont.load_default()


def lerp(a, b, t):
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def about_backdrop():
    width, height = 400, 300
    image = Image.new("RGB", (width, height))
    draw = ImageDraw.Draw(image)
    top, bottom = (10, 32, 64), (18, 70, 96)
    for y in range(232):
        draw.line([(0, y), (width, y)], fill=lerp(top, bottom, y / 231))
    draw.rectangle([0, 232, width, height], fill=(236, 240, 244))
    draw.line([(0, 232), (width, 232)], fill=(200, 170, 60), width=2)

    # A stack of coins and a ledger page, top left, where no label lies.
    for i in range(5):
        y = 110 - i * 9
        draw.ellipse([28, y, 92, y + 20], fill=(214, 170, 46), outline=(120, 90, 20))
    draw.ellipse([28, 74, 92, 94], fill=(240, 200, 80), outline=(120, 90, 20))
    draw.text((52, 76), "$", font=font(14), fill=(120, 90, 20))
    page = [112, 22, 176, 118]
    draw.rectangle(page, fill=(245, 245, 235), outline=(90, 90, 90))
    for y in range(34, 114, 10):
        draw.line([(118, y), (170, y)], fill=(170, 190, 210))
    draw.line([(152, 26), (152, 114)], fill=(210, 120, 120))
    draw.text((190, 30), "Tallivor", font=font(40), fill=(255, 255, 255))
    # A rising curve under the title, the account growing.
    points = [(190 + x, 100 - 18 * math.sin(x / 60.0) - x / 10.0) for x in range(0, 90, 3)]
    draw.line(points, fill=(120, 220, 120), width=3)
    return image


def grip():
    width, height = 640, 10
    image = Image.new("RGB", (width, height), (214, 214, 214))
    draw = ImageDraw.Draw(image)
    draw.line([(0, 0), (width, 0)], fill=(245, 245, 245))
    draw.line([(0, height - 1), (width, height - 1)], fill=(150, 150, 150))
    for x in range(width // 2 - 24, width // 2 + 25, 6):
        draw.rectangle([x, 3, x + 1, 4], fill=(110, 110, 110))
        draw.rectangle([x + 1, 5, x + 2, 6], fill=(250, 250, 250))
    return image


def arrow(pointing_right):
    width, height = 16, 12
    image = Image.new("RGB", (width, height), (255, 255, 255))
    draw = ImageDraw.Draw(image)
    if pointing_right:
        shape = [(3, 2), (13, 6), (3, 10)]
    else:
        shape = [(12, 2), (2, 6), (12, 10)]
    draw.polygon(shape, fill=(40, 40, 40))
    return image


def piggy():
    width, height = 48, 40
    image = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    pink, dark = (240, 150, 170, 255), (150, 60, 90, 255)
    for x in (12, 20, 28, 34):
        draw.rectangle([x, 28, x + 4, 36], fill=pink, outline=dark)
    draw.ellipse([6, 8, 42, 32], fill=pink, outline=dark)
    draw.ellipse([38, 15, 46, 25], fill=pink, outline=dark)
    draw.point([(41, 19), (43, 19)], fill=dark)
    draw.polygon([(30, 10), (34, 3), (37, 12)], fill=pink, outline=dark)
    draw.ellipse([31, 14, 34, 17], fill=dark)
    draw.rectangle([19, 9, 29, 10], fill=dark)
    draw.arc([1, 14, 9, 22], 90, 300, fill=dark)
    # One palette entry is kept free for the transparent background.
    rgb = Image.new("RGB", (width, height), (0, 255, 0))
    rgb.paste(image, mask=image.split()[3])
    palette = rgb.quantize(colors=32)
    key = palette.getpixel((0, 0))
    palette.info["transparency"] = key
    return palette


def date_mark():
    width, height = 130, 39
    image = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    row_height = 13
    for row in range(3):
        top = row * row_height
        fill = (255, 255, 255, 255) if row % 2 == 0 else (232, 240, 250, 255)
        draw.rectangle([0, top, width - 1, top + row_height - 1], fill=fill)
        draw.line([(16, top), (16, top + row_height - 1)], fill=(200, 200, 200, 255))
        for x in range(22, width - 8, 18):
            draw.line([(x, top + 6), (x + 12, top + 6)], fill=(150, 150, 150, 255))
    # The mark: a black bar over the right edge of the first cell of today's row.
    draw.rectangle([13, row_height, 15, 2 * row_height - 1], fill=(0, 0, 0, 255))
    draw.rectangle([0, 0, width - 1, height - 1], outline=(160, 160, 160, 255))
    return image


def main():
    os.makedirs(OUT, exist_ok=True)
    about_backdrop().save(os.path.join(OUT, "TAL-Info2.jpg"), quality=88)
    grip().save(os.path.join(OUT, "poignee.jpg"), quality=90)
    arrow(False).save(os.path.join(OUT, "FlecheGauche.jpg"), quality=95)
    arrow(True).save(os.path.join(OUT, "FlecheDroite.jpg"), quality=95)
    piggy().save(os.path.join(OUT, "Piggy_small.gif"))
    date_mark().save(os.path.join(OUT, "RepereDate.png"))


if __name__ == "__main__":
    main()
