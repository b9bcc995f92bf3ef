// The table window under test: the application on a scripted platform and a
// virtual clock, with the program's own pictures and sounds. The table is
// created and opened on first use, so a test can script the user's name,
// the host name or the window's stored state before Open runs.
#pragma once

#include "shell/Menu.h"
#include "shell/app.h"
#include "table/Mainwin.h"
#include "tests/support/ScriptedPlatform.h"
#include "tests/support/VirtualClock.h"
#include "toolkit/Application.h"

#include <gtest/gtest.h>

#include <functional>

namespace tavrell::test {

// One running program around the table; a test that needs several in turn
// (a table of start-up cases) makes one per case.
struct TableRun {
    ScriptedPlatform platform;
    VirtualClock clock;
    app application{withProgramResources(platform), clock};

    TableRun() { application.setMenuBar(Menu::shared()); }

    // The table, created and opened at the first call.
    Mainwin& table() { return mainwin(); }

    // Creates the table and lets `beforeOpen` set what the settings would
    // have set, then runs Open.
    Mainwin& openTable(const std::function<void(Mainwin&)>& beforeOpen) {
        auto& window = static_cast<Mainwin&>(application.adopt(std::make_unique<Mainwin>()));
        beforeOpen(window);
        window.open();
        return window;
    }

    // Fires `timer` once: its period passes and nothing else is due first.
    void tick(const tk::Timer& timer) { clock.advance(timer.period()); }

    // Plays time on until `timer` stops; the number of its ticks, or -1 when
    // it does not stop within `limit` milliseconds.
    int ticksUntilStopped(const tk::Timer& timer, long long limit = 60000) {
        const long long start = clock.now();
        if (!clock.runUntil([&] { return timer.mode() == tk::Timer::Off; }, limit)) return -1;
        return static_cast<int>((clock.now() - start) / timer.period());
    }

private:
    static ScriptedPlatform& withProgramResources(ScriptedPlatform& p) {
        p.useProgramResources();
        return p;
    }
};

struct TableFixture : ::testing::Test, TableRun {};

}  // namespace tavrell::test
