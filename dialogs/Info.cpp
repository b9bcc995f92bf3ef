// The about window's layout, its links and its version label.
#include "dialogs/Info.h"

#include "shell/Addresses.h"
#include "shell/Resources.h"
#include "shell/app.h"
#include "toolkit/WindowBuilding.h"

#include <string_view>

namespace tavrell {

namespace {

constexpr const char* aboutText =
    "If you would like to contact Hushgrove about anything regarding Tavrell, click the address below. You "
    "are also welcome to visit our web site, where you will find new versions of Tavrell, our other programs "
    "and add-ons for them.\n"
    "\n"
    "We are always glad to hear your comments and suggestions, so please send them to us by e-mail. If you "
    "would like to donate, choose \"How To Donate...\" from the Help menu.\n"
    "\n"
    "The card pictures and sounds of Tavrell were made for it by Hushgrove.";

// The mail link opens a "mailto:" address but shows the plain address.
std::string shownMailAddress() {
    constexpr std::string_view scheme = "mailto:";
    const std::string& address = mailAddress();
    if (std::string_view(address).starts_with(scheme)) return address.substr(scheme.size());
    return address;
}

// The two addresses read as links: small, underlined and blue.
const tk::TextStyle linkStyle{.font = "smallsystem", .underline = true, .color = {0, 0, 255}};

}  // namespace

Info::Info() {
    Layout();
    CreateControls();
    AddMenuHandlers();
}

// Left unplaced, so the platform centres it.
void Info::Layout() {
    tk::setForm(*this, {.title = "About Tavrell", .frame = Frame::Sheet, .width = 350, .height = 200});
}

void Info::CreateControls() { _CreateControls0(); }

void Info::_CreateControls0() {
    E = &tk::addAt<tk::TextArea>(*this, "E", {55, 10, 285, 133});
    E->setText(aboutText);
    E->setReadOnly(true);
    E->setScrollBar(true);
    E->setStyle(tk::styles::Small);

    b = &tk::addPushButton(*this, "b", {271, 151, 69, 20}, "Okay", [this] { b_Action(); });
    b->setDefault(true);

    StaticText1 = &tk::addLabel(*this, "StaticText1", {10, 171, 140, 18}, homePageAddress(), linkStyle);
    // The addresses and the version come from the build: a long one ends in
    // an ellipsis rather than being cut off.
    StaticText1->setOverflow(tk::StaticText::Overflow::Elide);
    StaticText1->onMouseExit = [this] { StaticText1_MouseExit(); };
    StaticText1->onMouseEnter = [this] { StaticText1_MouseEnter(); };
    StaticText1->onMouseDown = [this] { StaticText1_MouseDown(); };

    StaticText2 = &tk::addLabel(*this, "StaticText2", {10, 151, 123, 18}, shownMailAddress(), linkStyle);
    StaticText2->setOverflow(tk::StaticText::Overflow::Elide);
    StaticText2->onMouseExit = [this] { StaticText2_MouseExit(); };
    StaticText2->onMouseDown = [this] { StaticText2_MouseDown(); };
    StaticText2->onMouseEnter = [this] { StaticText2_MouseEnter(); };

    Canvas1 = &tk::addCanvas(*this, "Canvas1", {10, 10, 44, 66}, Clubs1());
    Canvas3 = &tk::addCanvas(*this, "Canvas3", {10, 77, 44, 66}, Diamonds1());

    StaticText3 = &tk::addLabel(*this, "StaticText3", {240, 176, 100, 18}, "",
                                {.font = "smallsystem", .alignment = tk::Alignment::Right});
    StaticText3->setOverflow(tk::StaticText::Overflow::Elide);
    StaticText3->onOpen = [this] { StaticText3_Open(); };
}

void Info::b_Action() { Close(); }

void Info::StaticText1_MouseExit() { StaticText1->setPointingHandCursor(false); }

void Info::StaticText1_MouseEnter() { StaticText1->setPointingHandCursor(true); }

void Info::StaticText1_MouseDown() {
    App().platform().openUrl(homePageAddress());
    Close();
}

void Info::StaticText2_MouseExit() { StaticText2->setPointingHandCursor(false); }

void Info::StaticText2_MouseDown() {
    App().platform().openUrl(mailAddress());
    Close();
}

void Info::StaticText2_MouseEnter() { StaticText2->setPointingHandCursor(true); }

// The program keeps no version text of its own: the platform's is shown.
void Info::StaticText3_Open() { StaticText3->setText(std::string("v").append(App().platform().shortVersion())); }

void Info::AddMenuHandlers() {
    addMenuHandler("fileclose", [this] { return _fileclose_Action(); });
}

bool Info::_fileclose_Action() {
    Close();
    return false;
}

Info& info() { return tk::openWindow<Info>(); }

}  // namespace tavrell
