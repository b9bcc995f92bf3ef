// Every control kind, for code that builds windows.
#pragma once

#include "toolkit/Buttons.h"
#include "toolkit/Choices.h"
#include "toolkit/Control.h"
#include "toolkit/ListBox.h"
#include "toolkit/Shapes.h"
#include "toolkit/StaticText.h"
#include "toolkit/TextArea.h"
#include "toolkit/TextField.h"
#include "toolkit/Timer.h"
