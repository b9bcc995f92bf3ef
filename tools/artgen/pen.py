# Drawing in the final picture's pixel units on an oversized image, so every
# shape comes out smoothed once the image is shrunk to its real size.
from PIL import Image, ImageDraw, ImageFont

import suits

FONT_DIR = "/usr/share/fonts/truetype/dejavu/"
FONTS = {
    "bold": FONT_DIR + "DejaVuSans-Bold.ttf",
    "condensed": FONT_DIR + "DejaVuSansCondensed-Bold.ttf",
    "serif": FONT_DIR + "DejaVuSerif-Bold.ttf",
}


class Pen:
    def __init__(self, image, scale):
        self.image = image
        self.scale = scale
        self.draw = ImageDraw.Draw(image)

    def _p(self, points):
        return [(x * self.scale, y * self.scale) for x, y in points]

    def _w(self, width):
        return max(1, round(width * self.scale))

    def polygon(self, points, fill=None, outline=None, width=1.0):
        self.draw.polygon(self._p(points), fill=fill)
        if outline is not None:
            closed = list(points) + [points[0]]
            self.draw.line(self._p(closed), fill=outline, width=self._w(width), joint="curve")

    def line(self, points, colour, width=1.0):
        self.draw.line(self._p(points), fill=colour, width=self._w(width), joint="curve")

    def ellipse(self, cx, cy, rx, ry, fill=None, outline=None, width=1.0):
        box = self._p([(cx - rx, cy - ry), (cx + rx, cy + ry)])
        self.draw.ellipse(box, fill=fill, outline=outline,
                          width=self._w(width) if outline is not None else 0)

    def rect(self, x0, y0, x1, y1, fill=None, outline=None, width=1.0, radius=0.0):
        box = self._p([(x0, y0), (x1, y1)])
        self.draw.rounded_rectangle(box, radius=radius * self.scale, fill=fill, outline=outline,
                                    width=self._w(width) if outline is not None else 0)

    def text(self, cx, cy, text, size, colour, font="bold"):
        """Centres the ink of the text (not its line box) on cx, cy."""
        face = ImageFont.truetype(FONTS[font], round(size * self.scale))
        left, top, right, bottom = self.draw.textbbox((0, 0), text, font=face)
        x = cx * self.scale - (left + right) / 2
        y = cy * self.scale - (top + bottom) / 2
        self.draw.text((x, y), text, font=face, fill=colour)

    def suit(self, suit, cx, cy, size, flip=False, colour=None):
        suits.draw_suit(self.draw, suit, cx * self.scale, cy * self.scale, size * self.scale,
                        flip=flip, colour=colour)


def new_canvas(width, height, scale, background, mode="RGB"):
    image = Image.new(mode, (width * scale, height * scale), background)
    return image, Pen(image, scale)


def shrink(image, width, height):
    return image.resize((width, height), Image.Resampling.BOX)
