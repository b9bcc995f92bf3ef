# Card faces: a rounded white card with the rank and suit in two opposite
# corners, pips for the number cards, one large suit for the aces and a
# half-length figure for the court cards. Everything is laid out on the
# 44 x 66 card the table shows and drawn eight times larger before shrinking.
from PIL import Image

import suits
from pen import new_canvas, shrink

WIDTH, HEIGHT = 44, 66
SCALE = 8
CORNER_RADIUS = 4.0
BORDER = (70, 70, 78)
PAPER = (255, 255, 255)
COURT_BACKGROUND = (255, 248, 226)
GOLD = (236, 184, 38)
GOLD_DARK = (150, 100, 10)
SKIN = (252, 214, 176)
INK = (30, 24, 20)
BLUE = (38, 58, 150)

SUIT_NAMES = ["Hearts", "Diamonds", "Spades", "Clubs"]
RANK_TOKENS = ["1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"]
# The ace shows "A" in its corners though its file says "1".

# The corner mark is copied, turned half round, into the opposite corner.
INDEX_BOX = (11, 25)

LEFT, MIDDLE, RIGHT = 15.0, 22.0, 29.0
TOP, BOTTOM, CENTRE = 12.0, 54.0, 33.0
FOUR_ROWS = [12.0, 26.0, 40.0, 54.0]


def _pip_positions(rank):
    pairs = {
        2: [(MIDDLE, TOP), (MIDDLE, BOTTOM)],
        3: [(MIDDLE, TOP), (MIDDLE, CENTRE), (MIDDLE, BOTTOM)],
        4: [(x, y) for y in (TOP, BOTTOM) for x in (LEFT, RIGHT)],
    }
    if rank in pairs:
        return pairs[rank]
    if rank == 5:
        return _pip_positions(4) + [(MIDDLE, CENTRE)]
    six = [(x, y) for y in (TOP, CENTRE, BOTTOM) for x in (LEFT, RIGHT)]
    if rank == 6:
        return six
    if rank == 7:
        return six + [(MIDDLE, 22.5)]
    if rank == 8:
        return six + [(MIDDLE, 22.5), (MIDDLE, 43.5)]
    eight = [(x, y) for y in FOUR_ROWS for x in (LEFT, RIGHT)]
    if rank == 9:
        return eight + [(MIDDLE, CENTRE)]
    return eight + [(MIDDLE, 19.0), (MIDDLE, 47.0)]


def _draw_index(pen, suit, token):
    colour = suits.SUIT_COLOURS[suit]
    font = "condensed"
    size = 11.5 if token != "10" else 9.8
    pen.text(5.9, 6.6, token, size, colour, font=font)
    pen.suit(suit, 5.9, 16.6, 7.4)


def _mirror_index(image):
    """Copies the top-left corner mark, turned half round, into the bottom-right corner."""
    w, h = INDEX_BOX[0] * SCALE, INDEX_BOX[1] * SCALE
    corner = image.crop((0, 0, w, h)).rotate(180)
    image.paste(corner, (WIDTH * SCALE - w, HEIGHT * SCALE - h))


def _draw_pips(pen, suit, rank):
    size = 8.6 if rank >= 9 else 9.6
    for x, y in _pip_positions(rank):
        pen.suit(suit, x, y, size, flip=y > CENTRE + 0.5)


def _draw_ace(pen, suit):
    pen.suit(suit, 22, 33, 27.0)


def _robe_colours(suit):
    if suits.SUIT_COLOURS[suit] == suits.RED:
        return suits.RED, BLUE
    return BLUE, suits.RED


def _draw_face(pen, cy):
    pen.ellipse(22, cy, 4.3, 4.7, fill=SKIN, outline=INK, width=0.45)
    pen.ellipse(20.3, cy - 0.4, 0.6, 0.7, fill=INK)
    pen.ellipse(23.7, cy - 0.4, 0.6, 0.7, fill=INK)
    pen.line([(21.0, cy + 2.4), (23.0, cy + 2.4)], (170, 60, 50), width=0.6)


def _draw_robe(pen, suit, main, trim):
    body = [(12.2, 61.5), (12.2, 33), (15.5, 27.5), (28.5, 27.5), (31.8, 33), (31.8, 61.5)]
    pen.polygon(body, fill=main, outline=INK, width=0.45)
    # Sleeves in the second colour frame the chest badge.
    pen.polygon([(12.2, 33), (15.5, 27.5), (17.5, 29), (16.5, 61.5), (12.2, 61.5)],
                fill=trim, outline=INK, width=0.4)
    pen.polygon([(31.8, 33), (28.5, 27.5), (26.5, 29), (27.5, 61.5), (31.8, 61.5)],
                fill=trim, outline=INK, width=0.4)
    pen.rect(20.9, 48.5, 23.1, 61.5, fill=GOLD, outline=GOLD_DARK, width=0.3)
    pen.ellipse(22, 41.5, 5.6, 5.6, fill=(255, 255, 255), outline=GOLD_DARK, width=0.6)
    pen.suit(suit, 22, 41.5, 7.6)


def _draw_king(pen, suit):
    main, trim = _robe_colours(suit)
    _draw_robe(pen, suit, main, trim)
    # Ermine collar.
    pen.rect(15.0, 26.0, 29.0, 29.6, fill=(255, 255, 255), outline=INK, width=0.4, radius=1.2)
    for x in (17.5, 20.5, 23.5, 26.5):
        pen.ellipse(x, 27.8, 0.45, 0.6, fill=INK)
    _draw_face(pen, 19.0)
    beard = [(17.9, 20.2), (26.1, 20.2), (25.4, 24.2), (22, 26.6), (18.6, 24.2)]
    pen.polygon(beard, fill=(122, 72, 34), outline=INK, width=0.4)
    pen.line([(21.0, 22.0), (23.0, 22.0)], (200, 80, 70), width=0.6)
    crown = [(16.6, 15.2), (16.2, 8.4), (19.0, 11.6), (22, 6.8), (25.0, 11.6), (27.8, 8.4),
             (27.4, 15.2)]
    pen.polygon(crown, fill=GOLD, outline=GOLD_DARK, width=0.5)
    pen.ellipse(22, 12.6, 0.9, 0.9, fill=suits.RED)


def _draw_queen(pen, suit):
    main, trim = _robe_colours(suit)
    hair = (150, 86, 28)
    pen.polygon([(16.2, 16), (27.8, 16), (29.6, 30), (14.4, 30)], fill=hair, outline=INK,
                width=0.4)
    _draw_robe(pen, suit, main, trim)
    # A low round neckline shows where the face meets the gown.
    pen.ellipse(22, 27.6, 4.2, 2.4, fill=SKIN, outline=INK, width=0.4)
    pen.ellipse(22, 17.8, 5.6, 5.9, fill=hair, outline=INK, width=0.4)
    _draw_face(pen, 19.2)
    pen.ellipse(22, 21.6, 0.9, 0.55, fill=(210, 40, 60))
    pen.rect(17.2, 11.4, 26.8, 13.8, fill=GOLD, outline=GOLD_DARK, width=0.4)
    for x in (17.8, 22, 26.2):
        pen.ellipse(x, 10.3, 1.3, 1.3, fill=GOLD, outline=GOLD_DARK, width=0.4)
    pen.ellipse(22, 12.6, 0.7, 0.7, fill=BLUE)


def _draw_jack(pen, suit):
    main, trim = _robe_colours(suit)
    _draw_robe(pen, suit, trim, main)
    pen.rect(12.2, 36.0, 31.8, 37.8, fill=GOLD, outline=GOLD_DARK, width=0.3)
    pen.ellipse(22, 17.0, 5.0, 5.0, fill=(196, 132, 44), outline=INK, width=0.4)
    _draw_face(pen, 19.6)
    # A flat cap with a feather.
    pen.polygon([(15.2, 14.2), (17.0, 10.4), (25.6, 9.6), (29.2, 13.2), (28.8, 15.2),
                 (15.0, 15.6)], fill=main, outline=INK, width=0.45)
    pen.rect(15.6, 14.0, 28.6, 15.6, fill=GOLD, outline=GOLD_DARK, width=0.3)
    pen.line([(25.8, 10.6), (28.0, 6.6), (30.6, 5.2)], (40, 150, 60), width=1.2)


COURT_DRAWERS = {11: _draw_jack, 12: _draw_queen, 13: _draw_king}


def _draw_court(pen, suit, rank):
    pen.rect(11.4, 4.0, 32.6, 62.0, fill=COURT_BACKGROUND, outline=suits.SUIT_COLOURS[suit],
             width=0.7)
    COURT_DRAWERS[rank](pen, suit)
    # The figure must not spill over the frame.
    pen.rect(11.4, 4.0, 32.6, 62.0, outline=suits.SUIT_COLOURS[suit], width=0.7)


def render_card(suit, rank):
    """Returns the card at SCALE times its size and its shape (white where the card is)."""
    image, pen = new_canvas(WIDTH, HEIGHT, SCALE, BORDER)
    pen.rect(0.9, 0.9, WIDTH - 0.9, HEIGHT - 0.9, fill=PAPER, radius=CORNER_RADIUS - 0.9)
    _draw_index(pen, suit, "A" if rank == 1 else RANK_TOKENS[rank - 1])
    _mirror_index(image)
    if rank == 1:
        _draw_ace(pen, suit)
    elif rank <= 10:
        _draw_pips(pen, suit, rank)
    else:
        _draw_court(pen, suit, rank)
    shape, shape_pen = new_canvas(WIDTH, HEIGHT, SCALE, 0, mode="L")
    shape_pen.rect(0, 0, WIDTH, HEIGHT, fill=255, radius=CORNER_RADIUS)
    return image, shape


def card_face(suit, rank):
    """The card at its real size, with the corners outside the rounding fully transparent."""
    image, shape = render_card(suit, rank)
    small = shrink(image, WIDTH, HEIGHT).convert("RGBA")
    alpha = shrink(shape, WIDTH, HEIGHT).point(lambda v: 255 if v >= 128 else 0)
    small.putalpha(alpha)
    return small


def sideways_card(suit):
    """The ace of the suit lying on its side, as a card dropped on the table would."""
    return card_face(suit, 1).rotate(90, expand=True)


def all_card_faces():
    for suit in SUIT_NAMES:
        for rank in range(1, 14):
            yield f"{suit}{RANK_TOKENS[rank - 1]}", card_face(suit, rank)


# The welcome window's picture: a fan of four cards spread from below.
ICON_SIZE = 128
ICON_MARGIN = 2
FAN = [("Clubs", 1, -33), ("Diamonds", 13, -11), ("Spades", 12, 11), ("Hearts", 1, 33)]
FAN_WORK = 1024


def _fan_layers():
    """Each fanned card as (picture, shape) on a large square work area, from back to front."""
    pivot = (FAN_WORK // 2, round(FAN_WORK * 0.62))
    for suit, rank, angle in FAN:
        image, shape = render_card(suit, rank)
        layer = Image.new("RGB", (FAN_WORK, FAN_WORK), (255, 255, 255))
        mask = Image.new("L", (FAN_WORK, FAN_WORK), 0)
        # The cards turn about a point a little above their lower edge.
        position = (pivot[0] - image.width // 2, pivot[1] - image.height + 60)
        layer.paste(image, position)
        mask.paste(shape, position)
        yield (layer.rotate(-angle, center=pivot, resample=Image.Resampling.BICUBIC,
                            fillcolor=(255, 255, 255)),
               mask.rotate(-angle, center=pivot, resample=Image.Resampling.BICUBIC))


def _square_around(box, margin_fraction):
    left, top, right, bottom = box
    side = max(right - left, bottom - top) * (1 + 2 * margin_fraction)
    cx, cy = (left + right) / 2, (top + bottom) / 2
    return tuple(round(v) for v in (cx - side / 2, cy - side / 2, cx + side / 2, cy + side / 2))


def cards_icon():
    """Returns the fan and its mask, both 128 x 128: black marks where the fan is opaque."""
    picture = Image.new("RGB", (FAN_WORK, FAN_WORK), (255, 255, 255))
    coverage = Image.new("L", (FAN_WORK, FAN_WORK), 0)
    for layer, mask in _fan_layers():
        picture.paste(layer, (0, 0), mask)
        coverage.paste(255, (0, 0), mask)
    square = _square_around(coverage.getbbox(), ICON_MARGIN / ICON_SIZE)
    size = (ICON_SIZE, ICON_SIZE)
    picture = picture.crop(square).resize(size, Image.Resampling.LANCZOS)
    coverage = coverage.crop(square).resize(size, Image.Resampling.BOX)
    mask = coverage.point(lambda v: 0 if v >= 128 else 255).convert("RGB")
    return picture, mask
