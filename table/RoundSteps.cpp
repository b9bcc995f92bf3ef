// Small steps of the round engine that several of its source files share.
#include "table/RoundSteps.h"

#include "table/CardModel.h"
#include "table/Mainwin.h"
#include "table/Timings.h"
#include "toolkit/Numbers.h"

namespace tavrell {

double betOnTable(const Mainwin& table) { return tk::UnsignedVal(table.betplaced->text()); }

bool cardSliding(const Mainwin& table) { return table.CardSlidingTimer->mode() != tk::Timer::Off; }

void startDealing(Mainwin& table) { table.CardDealingTimer->setMode(tk::Timer::Multiple); }

void playAtVolume(const std::shared_ptr<tk::Sound>& sound, int volumeSetting) {
    if (!sound) return;
    sound->setVolume(soundVolumePercent(volumeSetting));
    sound->play();
}

// Stand uses this too, so a split hand that already stopped (its second card
// made 21) is never played again: the chain takes over instead of leaving the
// round waiting for a Hit.
void stopMainHand(Mainwin& table) {
    table.PlayerStopped = true;
    const bool splitHandOpen = table.PlayerHasSplit && !table.PlayerStoppedSplit;
    if (splitHandOpen && table.splitarrow->top() == geometry::ArrowTopMainHand) {
        table.splitarrow->setTop(geometry::ArrowTopSplitHand);
        table.bHit->setEnabled(true);
        return;
    }
    startDealing(table);
}

}  // namespace tavrell
