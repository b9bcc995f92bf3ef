// A list with column headings, column widths, rows of text cells, a tag per
// row, and sorting by one column in either direction.
//
// Sorting compares rows through onCompareRows when it is bound and decides,
// else by the cells' text. Painting asks onCellBackgroundPaint for a row's
// colour and onCellTextPaint whether a cell is to be marked; the peer draws.
#pragma once

#include "toolkit/Color.h"
#include "toolkit/Control.h"
#include "toolkit/StaticText.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace tk {

class ListBox final : public Control {
public:
    using Control::Control;
    ControlKind kind() const override { return ControlKind::ListBox; }

    enum class Direction { Ascending = 1, Descending = -1 };

    int columnCount() const { return columnCount_; }
    void setColumnCount(int count);

    bool hasHeading() const { return hasHeading_; }
    void setHasHeading(bool on) { hasHeading_ = on; changed(); }
    // Without scroll bars, rows beyond the list's height are not reached.
    bool hasScrollBars() const { return hasScrollBars_; }
    void setHasScrollBars(bool on) { hasScrollBars_ = on; changed(); }
    // The height of the heading row and of every row, in pixels; 0 leaves
    // it to the platform and the font.
    int rowHeight() const { return rowHeight_; }
    void setRowHeight(int pixels) { rowHeight_ = std::max(0, pixels); changed(); }
    const std::vector<std::string>& headings() const { return headings_; }
    void setHeading(int column, std::string text);
    // How the cells of a column sit in its width; Left unless set.
    Alignment columnAlignment(int column) const;
    void setColumnAlignment(int column, Alignment alignment);

    // Column widths as a comma-separated text of pixels ("120,60,60").
    const std::string& columnWidths() const { return columnWidths_; }
    void setColumnWidths(std::string widths) { columnWidths_ = std::move(widths); changed(); }
    // The widths in pixels, from columnWidths; 0 where a width is missing.
    std::vector<int> columnWidthPixels() const;
    // A hidden column holds cells that rows are sorted by but is never
    // shown, whatever the widths say or the user drags.
    bool columnHidden(int column) const;
    void setColumnHidden(int column, bool hidden);
    // The width each column is shown at: 0 for a hidden column, else its own
    // width where the text gives one, else an equal share of what the given
    // widths leave of the list's width; 0 hides the column (nothing is left
    // for it).
    std::vector<int> columnLayout() const;
    // The user dragged a column edge.
    void userResizedColumns(std::string widths) { columnWidths_ = std::move(widths); }

    struct Row {
        std::vector<std::string> cells;
        int tag = 0;
    };
    int rowCount() const { return static_cast<int>(rows_.size()); }
    void addRow(std::vector<std::string> cells, int tag = 0);
    void deleteAllRows();
    const Row& row(int index) const { return rows_.at(static_cast<std::size_t>(index)); }
    const std::string& cell(int row, int column) const;
    int rowTag(int row) const { return this->row(row).tag; }

    int listIndex() const { return listIndex_; }
    void setListIndex(int index);

    // The sort column (-1: none) and its direction.
    int sortedColumn() const { return sortedColumn_; }
    void setSortedColumn(int column) { sortedColumn_ = column; changed(); }
    Direction sortDirection() const { return sortDirection_; }
    void setSortDirection(Direction direction) { sortDirection_ = direction; changed(); }
    // Sorts the rows by the sort column and direction; stable.
    void sort();
    // A click on a heading: sorts by that column, turning the direction
    // round when it already was the sort column.
    void headingClicked(int column);

    // Returns true and sets result (<0, 0, >0) when it decides the order.
    std::function<bool(int row1, int row2, int column, int& result)> onCompareRows;
    std::function<std::optional<Color>(int row)> onCellBackgroundPaint;
    std::function<bool(int row, int column)> onCellTextPaint;   // true: draw the cell marked (bold)
    std::function<void(int column)> onSortColumn;

private:
    int columnCount_ = 1;
    bool hasHeading_ = false;
    bool hasScrollBars_ = true;
    int rowHeight_ = 0;
    std::vector<std::string> headings_ = std::vector<std::string>(1);
    std::vector<Alignment> alignments_ = std::vector<Alignment>(1, Alignment::Left);
    std::vector<bool> hidden_ = std::vector<bool>(1, false);
    std::string columnWidths_;
    std::vector<Row> rows_;
    int listIndex_ = -1;
    int sortedColumn_ = -1;
    Direction sortDirection_ = Direction::Ascending;
};

}  // namespace tk
