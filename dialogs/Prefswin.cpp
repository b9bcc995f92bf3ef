#include "dialogs/Prefswin.h"

#include "toolkit/Application.h"

namespace tavrell {

Prefswin::Prefswin() { setTitle("Preferences"); }

Prefswin& prefswin() { return tk::openWindow<Prefswin>(); }

}  // namespace tavrell
