// The list box's peer; see ListBoxPeer.h.
#include "qt/ListBoxPeer.h"

#include "qt/Style.h"
#include "toolkit/Numbers.h"

#include <QHeaderView>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace tavrell::qt {

namespace {

// A column's heading and its cells sit alike in the column's width.
Qt::Alignment cellAlignment(const tk::ListBox& list, int column) {
    // Horizontal alignment comes from the model's column alignment and vertical is always centred;
    // the heading and every cell of that column use this same value, so they line up.
    return horizontalAlignment(list.columnAlignment(column)) | Qt::AlignVCenter;
}

}  // namespace

// The QTreeWidget is created as a child of `content` and handed to ControlPeerBase. It is set up
// as a flat, single-selection list with Qt's own sorting off, because the model orders the rows.
ListBoxPeer::ListBoxPeer(tk::ListBox& list, QWidget& content) : ControlPeerBase(list, *new QTreeWidget(&content)) {
    tree().setFocusPolicy(Qt::StrongFocus);
    tree().setRootIsDecorated(false);
    tree().setItemsExpandable(false);
    tree().setUniformRowHeights(true);
    tree().setSortingEnabled(false);
    tree().setSelectionMode(QAbstractItemView::SingleSelection);
    QHeaderView& header = *tree().header();
    header.setSectionsClickable(true);
    header.setSortIndicatorShown(true);
    header.setStretchLastSection(false);
    // A heading click reaches the model only while no update is being applied and the control
    // still exists.
    connect(&header, &QHeaderView::sectionClicked, this, [this](int column) {
        if (applying_ || !control()) return;
        auto& list = model<tk::ListBox>();
        userAction([&list, column] { list.headingClicked(column); });
    });
    connect(&header, &QHeaderView::sectionResized, this, &ListBoxPeer::userResized);
    connect(&tree(), &QTreeWidget::itemSelectionChanged, this, &ListBoxPeer::userSelected);
}

QTreeWidget& ListBoxPeer::tree() const { return static_cast<QTreeWidget&>(widget()); }

void ListBoxPeer::updateKind() {
    // applying_ stays true until updateKind returns, so the resize and selection signals that
    // these settings raise are not reported back to the model as the user's actions.
    const QScopedValueRollback<bool> applying(applying_, true);
    tree().setFont(styleFont("system", 0, false));
    const auto& list = model<tk::ListBox>();
    const auto scrollBars = list.hasScrollBars() ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    tree().setVerticalScrollBarPolicy(scrollBars);
    tree().setHorizontalScrollBarPolicy(scrollBars);
    // Columns come before rows because the column count decides how many texts an item holds. Rows
    // come before looks because looks address existing items. The selection comes last because
    // applyRows may have rebuilt every item.
    applyColumns();
    applyRows();
    applyCellLooks();
    // A listIndex of -1 means no selection; topLevelItem also yields null for a row past the end,
    // so that case clears the selection too.
    QTreeWidgetItem* selected = list.listIndex() >= 0 ? tree().topLevelItem(list.listIndex()) : nullptr;
    if (tree().currentItem() != selected) tree().setCurrentItem(selected);
    // Setting a null current item can leave a row selected, so the selection is also cleared
    // explicitly.
    if (!selected) tree().clearSelection();
}

void ListBoxPeer::applyColumns() {
    const auto& list = model<tk::ListBox>();
    tree().setColumnCount(list.columnCount());
    tree().setHeaderHidden(!list.hasHeading());
    QStringList headings;
    for (const std::string& heading : list.headings()) headings << toQString(heading);
    if (auto* item = tree().headerItem()) {
        // Only as many headings as the model gives are set; columns past them keep whatever text
        // they had.
        for (int column = 0; column < headings.size(); ++column) {
            item->setText(column, headings[column]);
            item->setTextAlignment(column, cellAlignment(list, column));
        }
    }
    const std::vector<int> widths = list.columnLayout();
    for (int column = 0; column < static_cast<int>(widths.size()); ++column) {
        const int width = widths[static_cast<std::size_t>(column)];
        // A width of 0 hides the column; for example, the layout {120, 0, 80} hides column 1 and
        // sizes columns 0 and 2. A width is set only when it differs, so an unchanged layout is
        // left untouched.
        tree().setColumnHidden(column, width == 0);
        if (width > 0 && tree().columnWidth(column) != width) tree().setColumnWidth(column, width);
    }
    QHeaderView& header = *tree().header();
    // A positive row height also fixes the heading's height. Otherwise the earlier fixed limits
    // are lifted, so the heading sizes itself again.
    if (list.rowHeight() > 0) {
        header.setFixedHeight(list.rowHeight());
    } else {
        header.setMinimumHeight(0);
        header.setMaximumHeight(QWIDGETSIZE_MAX);
    }
    if (list.sortedColumn() < 0) {
        // A negative sortedColumn means the list is unsorted, and an indicator on section -1 shows
        // no arrow.
        header.setSortIndicator(-1, Qt::AscendingOrder);
    } else {
        const auto order = list.sortDirection() == tk::ListBox::Direction::Ascending ? Qt::AscendingOrder : Qt::DescendingOrder;
        header.setSortIndicator(list.sortedColumn(), order);
    }
}

// Items are rebuilt only when the text differs, so an update that changed
// nothing in the rows keeps the scroll position.
void ListBoxPeer::applyRows() {
    const auto& list = model<tk::ListBox>();
    // The comparison stops at the first difference, checking the row count first and then every
    // cell's text.
    bool same = tree().topLevelItemCount() == list.rowCount();
    for (int row = 0; same && row < list.rowCount(); ++row) {
        const QTreeWidgetItem* item = tree().topLevelItem(row);
        for (int column = 0; same && column < list.columnCount(); ++column) {
            same = item->text(column) == toQString(list.cell(row, column));
        }
    }
    if (same) return;
    // clear() deletes every item and its selection; updateKind puts the selection back afterwards.
    tree().clear();
    QList<QTreeWidgetItem*> items;
    for (int row = 0; row < list.rowCount(); ++row) {
        auto* item = new QTreeWidgetItem();
        for (int column = 0; column < list.columnCount(); ++column) item->setText(column, toQString(list.cell(row, column)));
        items << item;
    }
    tree().addTopLevelItems(items);
}

void ListBoxPeer::applyCellLooks() {
    auto& list = model<tk::ListBox>();
    const QFont plain = tree().font();
    QFont bold = plain;
    bold.setBold(true);
    // A row height of zero or less gives an invalid size hint, which leaves the row height to Qt.
    const QSize rowSize = list.rowHeight() > 0 ? QSize(0, list.rowHeight()) : QSize();
    for (int row = 0; row < list.rowCount(); ++row) {
        QTreeWidgetItem* item = tree().topLevelItem(row);
        // The background callback is asked once per row, and its colour covers every cell of that
        // row; no callback or no colour gives the default brush.
        const std::optional<tk::Color> colour = list.onCellBackgroundPaint ? list.onCellBackgroundPaint(row) : std::nullopt;
        for (int column = 0; column < list.columnCount(); ++column) {
            item->setBackground(column, colour ? QBrush(toQColor(*colour)) : QBrush());
            // The text callback is asked once per cell; true makes that cell a bold copy of the
            // tree's font.
            const bool marked = list.onCellTextPaint && list.onCellTextPaint(row, column);
            item->setFont(column, marked ? bold : plain);
            item->setTextAlignment(column, cellAlignment(list, column));
            item->setSizeHint(column, rowSize);
        }
    }
}

void ListBoxPeer::userResized() {
    if (applying_ || !control()) return;
    std::string widths;
    // The widths are joined with commas in column order; for example, three columns of 120, 60 and
    // 80 give "120,60,80".
    for (int column = 0; column < tree().columnCount(); ++column) {
        if (column > 0) widths += ',';
        widths += tk::Str(tree().columnWidth(column));
    }
    model<tk::ListBox>().userResizedColumns(widths);
}

void ListBoxPeer::userSelected() {
    if (applying_ || !control()) return;
    auto& list = model<tk::ListBox>();
    const QList<QTreeWidgetItem*> selected = tree().selectedItems();
    // Single selection allows at most one selected item; none gives row -1.
    const int row = selected.isEmpty() ? -1 : tree().indexOfTopLevelItem(selected.first());
    // The model hears only a real change, so the selection that updateKind itself sets causes no
    // user action.
    if (row != list.listIndex()) userAction([&list, row] { list.setListIndex(row); });
}

}  // namespace tavrell::qt
