# Suit symbols as filled outlines, drawn at any size, so the corner marks,
# the pips, the aces and the icons all share one shape per suit.
import math

RED = (200, 16, 24)
BLACK = (18, 18, 22)

SUIT_COLOURS = {
    "Hearts": RED,
    "Diamonds": RED,
    "Spades": BLACK,
    "Clubs": BLACK,
}


def _heart_outline(steps=96):
    """The classic heart curve, scaled into the box -0.5..0.5 with its point down."""
    points = []
    for i in range(steps):
        t = 2 * math.pi * i / steps
        x = 16 * math.sin(t) ** 3
        y = -(13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t))
        points.append((x, y))
    return _fit(points)


def _fit(points):
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    cx = (max(xs) + min(xs)) / 2
    cy = (max(ys) + min(ys)) / 2
    span = max(max(xs) - min(xs), max(ys) - min(ys))
    return [((x - cx) / span, (y - cy) / span) for x, y in points]


_HEART = _heart_outline()


def _place(points, cx, cy, size, flip):
    sign = -1 if flip else 1
    return [(cx + x * size, cy + sign * y * size) for x, y in points]


def _circle(draw, cx, cy, r, colour):
    draw.ellipse([cx - r, cy - r, cx + r, cy + r], fill=colour)


def draw_heart(draw, cx, cy, size, colour, flip=False):
    draw.polygon(_place(_HEART, cx, cy, size, flip), fill=colour)


def draw_diamond(draw, cx, cy, size, colour, flip=False):
    shape = [(0, -0.5), (0.37, 0), (0, 0.5), (-0.37, 0)]
    draw.polygon(_place(shape, cx, cy, size, flip), fill=colour)


def _stem(draw, cx, cy, size, colour, flip):
    # A flared foot shared by spades and clubs.
    shape = [(0, 0.05), (0.07, 0.3), (0.2, 0.5), (-0.2, 0.5), (-0.07, 0.3)]
    draw.polygon(_place(shape, cx, cy, size, flip), fill=colour)


def draw_spade(draw, cx, cy, size, colour, flip=False):
    # An upside-down heart on a foot; the leaf takes the upper three quarters.
    leaf = [(x * 0.86, -y * 0.86 - 0.08) for x, y in _HEART]
    draw.polygon(_place(leaf, cx, cy, size, flip), fill=colour)
    _stem(draw, cx, cy, size, colour, flip)


def draw_club(draw, cx, cy, size, colour, flip=False):
    sign = -1 if flip else 1
    r = 0.215 * size
    _circle(draw, cx, cy + sign * -0.265 * size, r, colour)
    _circle(draw, cx - 0.25 * size, cy + sign * 0.07 * size, r, colour)
    _circle(draw, cx + 0.25 * size, cy + sign * 0.07 * size, r, colour)
    _circle(draw, cx, cy - sign * 0.02 * size, 0.13 * size, colour)
    _stem(draw, cx, cy, size, colour, flip)


SUIT_DRAWERS = {
    "Hearts": draw_heart,
    "Diamonds": draw_diamond,
    "Spades": draw_spade,
    "Clubs": draw_club,
}


def draw_suit(draw, suit, cx, cy, size, flip=False, colour=None):
    SUIT_DRAWERS[suit](draw, cx, cy, size, colour or SUIT_COLOURS[suit], flip)
