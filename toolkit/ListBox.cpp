/*
 * The per-column vectors of headings, alignments and hidden flags are kept at columnCount_
 * entries, and each row is stored with one cell per column. Column accessors ignore out-of-range
 * columns or return a default. Mutators call changed() so the window and the peer hear of them.
 */
#include "toolkit/ListBox.h"

#include "toolkit/Numbers.h"
#include "toolkit/Text.h"

#include <algorithm>

namespace tk {

namespace {
// cell returns this by reference for out-of-range positions, so it must outlive every caller, as a
// namespace-level constant does.
const std::string emptyCell;
}

void ListBox::setColumnCount(int count) {
    // At least one column is kept, so 0 or a negative count gives 1. Growing adds empty headings,
    // Left and not hidden; shrinking drops the last columns.
    columnCount_ = std::max(1, count);
    headings_.resize(static_cast<std::size_t>(columnCount_));
    alignments_.resize(static_cast<std::size_t>(columnCount_), Alignment::Left);
    hidden_.resize(static_cast<std::size_t>(columnCount_), false);
    changed();
}

void ListBox::setHeading(int column, std::string text) {
    if (column < 0 || column >= columnCount_) return;
    headings_[static_cast<std::size_t>(column)] = std::move(text);
    changed();
}

Alignment ListBox::columnAlignment(int column) const {
    if (column < 0 || column >= columnCount_) return Alignment::Left;
    return alignments_[static_cast<std::size_t>(column)];
}

void ListBox::setColumnAlignment(int column, Alignment alignment) {
    if (column < 0 || column >= columnCount_) return;
    alignments_[static_cast<std::size_t>(column)] = alignment;
    changed();
}

std::vector<int> ListBox::columnWidthPixels() const {
    std::vector<int> widths(static_cast<std::size_t>(columnCount_), 0);
    const auto pieces = splitAtCommas(columnWidths_);
    for (std::size_t column = 0; column < widths.size() && column < pieces.size(); ++column) {
        const double width = UnsignedVal(pieces[column]);
        // Missing, empty, non-numeric, zero and huge pieces become 0, and fractions are cut off,
        // so "120,abc,60.7" gives 120, 0, 60.
        widths[column] = width > 0 && width < 100000 ? static_cast<int>(width) : 0;
    }
    return widths;
}

bool ListBox::columnHidden(int column) const {
    return column >= 0 && column < columnCount_ && hidden_[static_cast<std::size_t>(column)];
}

void ListBox::setColumnHidden(int column, bool hidden) {
    if (column < 0 || column >= columnCount_) return;
    hidden_[static_cast<std::size_t>(column)] = hidden;
    changed();
}

std::vector<int> ListBox::columnLayout() const {
    std::vector<int> widths = columnWidthPixels();
    int given = 0;
    int missing = 0;
    for (std::size_t column = 0; column < widths.size(); ++column) {
        if (hidden_[column]) widths[column] = 0;
        else if (widths[column] == 0) ++missing;
        given += widths[column];
    }
    if (missing == 0) return widths;
    // Example: list width 301, widths "100" over three visible columns: given 100, two missing,
    // share 201/2 = 100, and the remainder of 1 pixel stays unused. When the given widths exceed
    // the list width, the share is 0.
    const int share = std::max(0, width() - given) / missing;
    for (std::size_t column = 0; column < widths.size(); ++column) {
        if (widths[column] == 0 && !hidden_[column]) widths[column] = share;
    }
    return widths;
}

void ListBox::addRow(std::vector<std::string> cells, int tag) {
    // Pads short rows with empty cells and drops extra cells, so each row holds exactly
    // columnCount_ cells when it is added.
    cells.resize(static_cast<std::size_t>(columnCount_));
    rows_.push_back(Row{std::move(cells), tag});
    changed();
}

void ListBox::deleteAllRows() {
    rows_.clear();
    listIndex_ = -1;
    changed();
}

const std::string& ListBox::cell(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount_) return emptyCell;
    return rows_[static_cast<std::size_t>(row)].cells[static_cast<std::size_t>(column)];
}

void ListBox::setListIndex(int index) {
    // Any index outside the rows clears the selection to -1; no handler runs here.
    listIndex_ = (index >= 0 && index < rowCount()) ? index : -1;
    changed();
}

void ListBox::sort() {
    const int column = sortedColumn_;
    if (column < 0 || column >= columnCount_ || rows_.size() < 2) return;
    // Sort an order of row numbers so the compare handler sees the rows as
    // they stand before the sort, then rearrange once.
    std::vector<int> order(rows_.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    const int sign = sortDirection_ == Direction::Ascending ? 1 : -1;
    // stable_sort keeps equal rows in their current order, and the direction only flips the sign
    // of the result, so ties keep their order in descending sorts too. When the handler is unbound
    // or returns false, std::string::compare orders by byte value, so "Zeta" comes before "alpha".
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        int result = 0;
        if (!(onCompareRows && onCompareRows(a, b, column, result))) {
            result = cell(a, column).compare(cell(b, column));
        }
        return sign * result < 0;
    });
    std::vector<Row> sorted;
    sorted.reserve(rows_.size());
    for (const int i : order) sorted.push_back(std::move(rows_[static_cast<std::size_t>(i)]));
    rows_ = std::move(sorted);
    // The rows have moved, so the old selection would name a different row and is cleared.
    listIndex_ = -1;
    changed();
}

void ListBox::headingClicked(int column) {
    if (column < 0 || column >= columnCount_) return;
    // Example: sorted ascending on column 1; a click on 1 turns it descending, and a click on 2
    // moves to column 2 and keeps the direction.
    if (column == sortedColumn_) {
        sortDirection_ = sortDirection_ == Direction::Ascending ? Direction::Descending : Direction::Ascending;
    } else {
        sortedColumn_ = column;
    }
    sort();
    // Runs after the sort, so the handler sees the rows in their new order.
    if (onSortColumn) onSortColumn(column);
}

}  // namespace tk
