// The list box's peer: a QTreeWidget with the model's headings, column
// widths and rows. The model sorts; a click on a heading asks it to, and the
// heading shows its sort column and direction. Row colours and bold cells
// come from the model's paint callbacks each time the list is updated, and
// each column's heading and cells take the column's alignment.
#pragma once

#include "qt/ControlPeer.h"
#include "toolkit/ListBox.h"

class QTreeWidget;

namespace tavrell::qt {

class ListBoxPeer final : public ControlPeerBase {
    Q_OBJECT
public:
    ListBoxPeer(tk::ListBox& list, QWidget& content);

protected:
    void updateKind() override;

private:
    QTreeWidget& tree() const;
    void applyColumns();
    void applyRows();
    // Each cell's background, weight and alignment, as the model gives them.
    void applyCellLooks();
    void userResized();
    void userSelected();

    bool applying_ = false;
};

}  // namespace tavrell::qt
