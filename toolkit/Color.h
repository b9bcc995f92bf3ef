// A colour as red, green and blue from 0 to 255.
#pragma once

namespace tk {

struct Color {
    int red = 0;
    int green = 0;
    int blue = 0;

    friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace tk
