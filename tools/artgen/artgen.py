#!/usr/bin/python3
# Draws every picture and synthesises every sound the game reads from its
# Resources folder, and the icon its desktop entry shows. Run it after changing
# any drawing; the results are committed, so building the game never needs it.
import argparse
import io
import random
import sys
from pathlib import Path

# Keep the source folder free of compiled-module caches.
sys.dont_write_bytecode = True

from PIL import Image, ImageOps  # noqa: E402

import cards  # noqa: E402
import icons  # noqa: E402
import sounds  # noqa: E402

REPOSITORY = Path(__file__).resolve().parents[2]
TRANSPARENT_INDEX = 255
WHITE = (255, 255, 255)
# Never drawn anywhere, so it can stand in for "no pixel" while the palette is built.
KEY_COLOUR = (255, 0, 255)


def save_gif(image, path):
    """Saves with a palette built from the picture (exact up to 255 colours); fully
    transparent pixels get a palette slot of their own."""
    rgba = image.convert("RGBA")
    opaque = Image.new("RGB", rgba.size, KEY_COLOUR)
    opaque.paste(rgba, (0, 0), rgba)
    indexed = opaque.quantize(colors=TRANSPARENT_INDEX, method=Image.Quantize.MEDIANCUT,
                              dither=Image.Dither.NONE)
    palette = indexed.getpalette()[:TRANSPARENT_INDEX * 3]
    palette += [0] * (TRANSPARENT_INDEX * 3 - len(palette)) + list(KEY_COLOUR)
    indexed.putpalette(palette)
    alpha = rgba.getchannel("A").load()
    pixels = indexed.load()
    has_transparency = False
    for y in range(rgba.height):
        for x in range(rgba.width):
            if alpha[x, y] == 0:
                pixels[x, y] = TRANSPARENT_INDEX
                has_transparency = True
    options = {"transparency": TRANSPARENT_INDEX} if has_transparency else {}
    indexed.save(path, format="GIF", optimize=False, **options)


def _jpeg_bytes(image):
    buffer = io.BytesIO()
    image.save(buffer, format="JPEG", quality=100, subsampling=0)
    return buffer.getvalue()


def _white_mismatches(image, data):
    """Pixels that are white in the picture but not once decoded, or the other way round."""
    wanted = image.load()
    decoded = Image.open(io.BytesIO(data)).convert("RGB").load()
    return [(x, y) for y in range(image.height) for x in range(image.width)
            if (wanted[x, y] == WHITE) != (decoded[x, y] == WHITE)]


def save_jpeg(image, path):
    image.convert("RGB").save(path, format="JPEG", quality=100, subsampling=0)


def save_jpeg_keeping_white(image, path, attempts=6000):
    """A JPEG whose white decodes exactly white, since the program makes exactly white
    pixels transparent. Even at full quality, sharp edges leave a few background pixels
    a shade off white; nudging the drawn pixels in those 8 x 8 blocks by a level or two
    (invisible) finds an encoding without such specks."""
    image = image.convert("RGB")
    rng = random.Random(7)
    data = _jpeg_bytes(image)
    wrong = _white_mismatches(image, data)
    for _ in range(attempts):
        if not wrong:
            break
        trial = _nudge_block(image, rng.choice(wrong), rng)
        trial_data = _jpeg_bytes(trial)
        trial_wrong = _white_mismatches(trial, trial_data)
        if len(trial_wrong) <= len(wrong):
            image, data, wrong = trial, trial_data, trial_wrong
    if wrong:
        print(f"warning: {path.name} keeps {len(wrong)} off-white pixels", file=sys.stderr)
    path.write_bytes(data)


def _nudge_block(image, spot, rng):
    trial = image.copy()
    pixels = trial.load()
    left, top = spot[0] // 8 * 8, spot[1] // 8 * 8
    drawn = [(x, y) for x in range(left, min(left + 8, image.width))
             for y in range(top, min(top + 8, image.height)) if pixels[x, y] != WHITE]
    if not drawn:
        return trial
    for _ in range(3):
        x, y = rng.choice(drawn)
        pixels[x, y] = tuple(max(0, min(icons.NEAR_WHITE, c + rng.randint(-2, 2)))
                             for c in pixels[x, y])
    return trial


def pictures():
    """(file name, picture) for all 65 pictures."""
    for name, face in cards.all_card_faces():
        yield f"{name}.gif", face
    yield "ClubsSideways.gif", cards.sideways_card("Clubs")
    yield "HeartsSideways.gif", cards.sideways_card("Hearts")
    for name, picture in icons.all_icons():
        extension = ".jpg" if name == "surrendericon" else ".gif"
        yield name + extension, picture
    fan, mask = cards.cards_icon()
    yield "CardsIcon.jpg", fan
    yield "CardsIconMask.jpg", mask


def write_pictures(folder):
    written = []
    for name, picture in pictures():
        path = folder / name
        if path.suffix == ".gif":
            save_gif(picture, path)
        elif path.stem in icons.ICONS:
            save_jpeg_keeping_white(picture, path)
        else:
            save_jpeg(picture, path)
        written.append(path)
    return written


def write_desktop_icon(path):
    """The fan of cards for menus and launchers: a PNG, opaque where its mask is black."""
    fan, mask = cards.cards_icon()
    icon = fan.convert("RGBA")
    icon.putalpha(ImageOps.invert(mask.convert("L")))
    path.parent.mkdir(parents=True, exist_ok=True)
    icon.save(path, format="PNG")
    return path


def contact_sheet(paths, out_path, zoom=2, width=640):
    """Every picture on a felt-green sheet, white shown as button grey on the icons, for review."""
    placed, x, y, row_height = [], 4, 4, 0
    for path in paths:
        image = Image.open(path).convert("RGBA")
        if path.stem in icons.ICONS:
            image = _white_to_clear(image)
        if x + image.width + 4 > width:
            x, y, row_height = 4, y + row_height + 4, 0
        placed.append((image, (x, y)))
        x += image.width + 4
        row_height = max(row_height, image.height)
    sheet = Image.new("RGB", (width, y + row_height + 4), (22, 108, 52))
    for image, position in placed:
        sheet.paste(image, position, image)
    sheet = sheet.resize((sheet.width * zoom, sheet.height * zoom), Image.Resampling.NEAREST)
    sheet.save(out_path)


def _white_to_clear(image):
    pixels = image.load()
    for y in range(image.height):
        for x in range(image.width):
            if pixels[x, y][:3] == WHITE:
                pixels[x, y] = (200, 200, 200, 255)
    return image


def main():
    parser = argparse.ArgumentParser(description="Draw and synthesise the files in Resources/ "
                                                 "and the desktop icon.")
    parser.add_argument("--out", type=Path,
                        help="folder to write everything into (default: the repository's "
                             "Resources, and desktop/ for the icon)")
    parser.add_argument("--sheet", type=Path, help="also write a contact sheet PNG here")
    args = parser.parse_args()
    out = args.out or REPOSITORY / "Resources"
    icon = (args.out or REPOSITORY / "desktop") / "tavrell.png"
    out.mkdir(parents=True, exist_ok=True)
    written = write_pictures(out)
    written_sounds = list(sounds.write_all(out))
    write_desktop_icon(icon)
    if args.sheet:
        contact_sheet(written, args.sheet)
    print(f"wrote {len(written)} pictures and {len(written_sounds)} sounds to {out}, the icon to {icon}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
