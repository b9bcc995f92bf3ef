// The table window while its Close event runs.
//
// Closing the table closes the other windows first, and their Close events
// may reach for the table through mainwin(). The table is already marked
// closed then, so the accessor would make a new one; it asks here first.
#pragma once

namespace tavrell {

class Mainwin;

// The table whose Close event is running, or null.
Mainwin* closingTable();

// Marks `table` as closing for as long as the guard lives.
class ClosingTable {
public:
    explicit ClosingTable(Mainwin& table);
    ~ClosingTable();
    ClosingTable(const ClosingTable&) = delete;
    ClosingTable& operator=(const ClosingTable&) = delete;
};

}  // namespace tavrell
