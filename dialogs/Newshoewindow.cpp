// The new-shoe notice's layout and its sentence.
#include "dialogs/Newshoewindow.h"

#include "shell/Resources.h"
#include "table/Mainwin.h"
#include "toolkit/Application.h"
#include "toolkit/Numbers.h"

namespace tavrell {

std::string refilledShoeSentence(int decks) {
    const std::string noun = decks == 1 ? " shuffled deck of cards." : " shuffled decks of cards.";
    return "The shoe has been refilled with " + tk::Str(decks) + noun;
}

Newshoewindow::Newshoewindow(Mainwin& table) : table_(table) {
    Layout();
    CreateControls();
}

void Newshoewindow::Layout() {
    setTitle("");
    setFrame(Frame::Sheet);
    setWidth(350);
    setHeight(120);
}

void Newshoewindow::CreateControls() { _CreateControls0(); }

void Newshoewindow::_CreateControls0() {
    tk::TextStyle centred;
    centred.alignment = tk::Alignment::Center;

    PushButton1 = &add<tk::PushButton>("PushButton1");
    PushButton1->setBounds(141, 85, 69, 20);
    PushButton1->setCaption("Okay");
    PushButton1->setDefault(true);
    PushButton1->onAction = [this] { PushButton1_Action(); };

    StaticText1 = &add<tk::StaticText>("StaticText1");
    StaticText1->setBounds(8, 7, 334, 20);
    StaticText1->setText("New Cards");
    tk::TextStyle heading = centred;
    heading.bold = true;
    StaticText1->setStyle(heading);

    Canvas1 = &add<tk::Canvas>("Canvas1");
    Canvas1->setBounds(21, 27, 44, 66);
    Canvas1->setBackdrop(Hearts1());

    Canvas2 = &add<tk::Canvas>("Canvas2");
    Canvas2->setBounds(285, 27, 44, 66);
    Canvas2->setBackdrop(Clubs1());

    thetext = &add<tk::StaticText>("thetext");
    thetext->setBounds(77, 39, 196, 60);
    thetext->setMultiline(true);
    thetext->setStyle(centred);
}

// Runs once per notice: asking for the notice again while it is open shows
// the same sentence.
void Newshoewindow::Event_Open() { thetext->setText(refilledShoeSentence(table_.numberofdecks)); }

void Newshoewindow::PushButton1_Action() { Close(); }

Newshoewindow& newshoewindow(Mainwin& table) { return tk::openWindow<Newshoewindow>(table); }

}  // namespace tavrell
