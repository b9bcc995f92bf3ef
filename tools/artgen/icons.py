# The nine button icons of the table. Each is drawn on pure white, because
# the program turns white pixels transparent so that the button shows through;
# so nothing meant to be seen may be pure white, and the soft edges that fade
# almost to white are snapped to it so that no pale fringe stays behind.
import math

from pen import new_canvas, shrink

WIDTH, HEIGHT = 35, 23
SCALE = 8
WHITE = (255, 255, 255)
OUTLINE = (54, 54, 60)
CARD = (255, 250, 228)
GREEN = (30, 140, 60)
GREEN_DARK = (16, 86, 34)
GOLD = (236, 184, 38)
GOLD_DARK = (140, 92, 10)
SKIN = (246, 200, 150)
SKIN_DARK = (140, 84, 40)
WOOD = (150, 92, 40)
WOOD_DARK = (82, 46, 16)
FLAG = (222, 222, 226)
STEEL = (128, 134, 146)
STEEL_DARK = (56, 60, 70)
NEAR_WHITE = 236


def _rotated_rect(cx, cy, w, h, degrees):
    a = math.radians(degrees)
    ca, sa = math.cos(a), math.sin(a)
    corners = [(-w / 2, -h / 2), (w / 2, -h / 2), (w / 2, h / 2), (-w / 2, h / 2)]
    return [(cx + x * ca - y * sa, cy + x * sa + y * ca) for x, y in corners]


def _small_card(pen, cx, cy, degrees, suit):
    pen.polygon(_rotated_rect(cx, cy, 10.5, 15.5, degrees), fill=CARD, outline=OUTLINE, width=1.0)
    pen.suit(suit, cx, cy, 6.5)


def _plus(pen, cx, cy, arm, thickness, fill, outline):
    h = thickness / 2
    shape = [(cx - h, cy - arm), (cx + h, cy - arm), (cx + h, cy - h), (cx + arm, cy - h),
             (cx + arm, cy + h), (cx + h, cy + h), (cx + h, cy + arm), (cx - h, cy + arm),
             (cx - h, cy + h), (cx - arm, cy + h), (cx - arm, cy - h), (cx - h, cy - h)]
    pen.polygon(shape, fill=fill, outline=outline, width=0.8)


def draw_hit(pen):
    _small_card(pen, 12.5, 11.5, 0, "Spades")
    _plus(pen, 24.5, 11.5, 5.6, 3.0, GREEN, GREEN_DARK)


def draw_stand(pen):
    """An open palm held up: stop, no more cards."""
    fingers = [(12.4, 5.2), (15.1, 3.2), (17.8, 3.6), (20.5, 5.6)]
    parts = [("rect", x, top, x + 2.5, 13.0) for x, top in fingers]
    parts.append(("rect", 12.2, 10.5, 23.0, 21.2))
    thumb = [(12.6, 13.0), (9.2, 9.0), (7.7, 10.2), (10.6, 16.6), (12.6, 18.5)]
    # Every part is first drawn a little larger in the outline colour, then filled,
    # so the hand gets one outline and dark seams between the fingers.
    pen.polygon(thumb, fill=SKIN_DARK, outline=SKIN_DARK, width=1.4)
    for _, x0, y0, x1, y1 in parts:
        pen.rect(x0 - 0.8, y0 - 0.8, x1 + 0.8, y1 + 0.8, fill=SKIN_DARK, radius=2.0)
    pen.polygon(thumb, fill=SKIN)
    for _, x0, y0, x1, y1 in parts:
        pen.rect(x0, y0, x1, y1, fill=SKIN, radius=1.2)
    pen.rect(12.2, 10.5, 23.0, 21.2, fill=SKIN, radius=2.2)
    for x in (14.9, 17.6, 20.3):
        pen.line([(x, 6.5), (x, 11.8)], SKIN_DARK, width=0.7)


def draw_double(pen):
    pen.text(17.5, 11.5, "\u00d72", 17, (24, 80, 170))


def draw_split(pen):
    _small_card(pen, 9.8, 11.5, -12, "Hearts")
    _small_card(pen, 25.2, 11.5, 12, "Hearts")
    pen.line([(17.5, 4.0), (17.5, 19.0)], OUTLINE, width=0.8)


def draw_surrender(pen):
    """A white flag, drawn light grey with a dark edge since pure white would vanish."""
    pen.line([(9.5, 2.2), (9.5, 21.5)], WOOD_DARK, width=1.9)
    pen.line([(9.5, 2.6), (9.5, 21.2)], WOOD, width=0.9)
    top, bottom = [], []
    for i in range(21):
        x = 10.4 + 17.0 * i / 20
        wave = 1.4 * math.sin(i / 20 * 2 * math.pi)
        top.append((x, 3.2 + wave))
        bottom.append((x, 13.2 + wave))
    pen.polygon(top + list(reversed(bottom)), fill=FLAG, outline=OUTLINE, width=0.9)
    pen.line([(12.5, 6.4 + 0.4), (24.5, 6.4 - 0.6)], (180, 180, 188), width=0.6)


def draw_new_game(pen):
    pen.ellipse(17.5, 11.5, 9.3, 9.3, fill=GREEN, outline=GREEN_DARK, width=0.9)
    _plus(pen, 17.5, 11.5, 5.6, 3.0, (255, 250, 200), GREEN_DARK)


def draw_walk_away(pen):
    """An open door with an arrow leading out of it."""
    pen.rect(6.0, 2.0, 16.5, 21.5, fill=(70, 52, 40), outline=WOOD_DARK, width=0.9)
    pen.polygon([(6.4, 2.4), (12.6, 4.4), (12.6, 22.8), (6.4, 21.2)], fill=WOOD,
                outline=WOOD_DARK, width=0.8)
    pen.ellipse(11.3, 12.8, 0.7, 0.7, fill=GOLD)
    arrow = [(15.0, 9.8), (23.5, 9.8), (23.5, 6.4), (30.0, 11.6), (23.5, 16.8), (23.5, 13.4),
             (15.0, 13.4)]
    pen.polygon(arrow, fill=GREEN, outline=GREEN_DARK, width=0.8)


def draw_scores(pen):
    """A trophy cup."""
    for side in (-1, 1):
        cx = 17.5 + side * 6.8
        pen.ellipse(cx, 7.4, 3.0, 3.3, outline=GOLD_DARK, width=1.8)
        pen.ellipse(cx, 7.4, 3.0, 3.3, outline=GOLD, width=0.8)
    bowl = [(10.6, 2.4), (24.4, 2.4), (24.0, 7.0), (22.2, 11.2), (19.2, 13.4), (15.8, 13.4),
            (12.8, 11.2), (11.0, 7.0)]
    pen.polygon(bowl, fill=GOLD, outline=GOLD_DARK, width=0.9)
    pen.polygon([(16.4, 13.2), (18.6, 13.2), (19.4, 17.4), (15.6, 17.4)], fill=GOLD,
                outline=GOLD_DARK, width=0.8)
    pen.rect(12.4, 17.2, 22.6, 21.0, fill=WOOD, outline=WOOD_DARK, width=0.8, radius=0.6)
    pen.line([(14.0, 4.2), (14.6, 9.4)], (255, 236, 150), width=0.9)


def draw_prefs(pen):
    """A gear wheel."""
    cx, cy = 17.5, 11.5
    outline = []
    teeth = 8
    for i in range(teeth * 4):
        angle = 2 * math.pi * (i - 0.5) / (teeth * 4)
        radius = 9.6 if (i // 2) % 2 == 0 else 7.0
        outline.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    pen.polygon(outline, fill=STEEL, outline=STEEL_DARK, width=0.9)
    pen.ellipse(cx, cy, 3.2, 3.2, fill=(214, 216, 222), outline=STEEL_DARK, width=0.9)


# File name (without extension) -> drawing.
ICONS = {
    "hiticon": draw_hit,
    "standicon": draw_stand,
    "doublebutton": draw_double,
    "spliticon": draw_split,
    "surrendericon": draw_surrender,
    "newgameicon": draw_new_game,
    "walkawayicon": draw_walk_away,
    "scoresicon": draw_scores,
    "prefsicon": draw_prefs,
}


def _snap_near_white(image):
    pixels = image.load()
    for y in range(image.height):
        for x in range(image.width):
            if min(pixels[x, y]) >= NEAR_WHITE:
                pixels[x, y] = WHITE
    return image


def icon(name):
    image, pen = new_canvas(WIDTH, HEIGHT, SCALE, WHITE)
    ICONS[name](pen)
    return _snap_near_white(shrink(image, WIDTH, HEIGHT))


def all_icons():
    for name in ICONS:
        yield name, icon(name)
