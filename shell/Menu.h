// The program's one menu bar: File, Edit, Game and Help, every entry with its
// name, text, shortcut and automatic-enabling flag.
//
// Everything else reaches the entries by name only: the application and the
// windows bind their handlers to item names, and the table window looks items
// up by name to enable them. The application and the table window show the
// same bar, the one Menu::shared() hands out.
#pragma once

#include "toolkit/MenuBar.h"

#include <memory>
#include <string>

namespace tavrell {

class Menu final : public tk::MenuBar {
public:
    // Builds the four menus, left to right.
    Menu();

    // The shared bar of the running application, built at the first call and
    // the same object at every later one. (A static member rather than a free
    // function Menu(): a function may not share its name with the class.)
    static std::shared_ptr<tk::MenuBar> shared();

    // Each builds one menu with its entries; the constructor calls them once.
    void Untitled1();   // File
    void Untitled2();   // Edit
    void Untitled3();   // Game
    void Untitled4();   // Help

private:
    void addMenu(std::string name, std::string text);
    void addItem(const std::string& menu, std::string name, std::string text, std::string shortcut,
                 bool autoEnable, tk::MenuItem::Role role = tk::MenuItem::Role::Normal);
    void addSeparator(const std::string& menu, std::string name, bool autoEnable);
};

}  // namespace tavrell
