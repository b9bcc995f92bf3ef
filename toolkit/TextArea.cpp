/*
 * Joins the runs' texts in order into one plain text, dropping bold and size.
 */
#include "toolkit/TextArea.h"

namespace tk {

std::string TextArea::text() const {
    std::string all;
    for (const auto& run : runs_) all += run.text;
    return all;
}

}  // namespace tk
