// Small steps of the round engine that several of its source files share.
#include "table/RoundSteps.h"

#include "shell/Resources.h"
#include "table/CardModel.h"
#include "table/Mainwin.h"
#include "table/Timings.h"
#include "toolkit/Numbers.h"
#include "toolkit/Utf8.h"

#include <algorithm>

namespace tavrell {

namespace {

constexpr const char* SurrenderOfferedTag = "Surrender Current Hand";
constexpr const char* SurrenderRefusedTag =
    "Surrender is unavailable when you have been dealt more than two cards, the dealer has BlackJack, "
    "or you are already unable to take more cards.";

}  // namespace

double betOnTable(const Mainwin& table) { return tk::UnsignedVal(table.betplaced->text()); }

// Characters, not bytes: a label read back from a settings file may hold
// anything before the amount. A byte that starts no character counts as one,
// as the decoder reads it.
double bankOnLabel(const Mainwin& table) {
    const std::string_view text = table.moneyamount->text();
    std::size_t at = 0;
    for (std::size_t skipped = 0; skipped < BankPrefix.size(); ++skipped) {
        if (at >= text.size()) return 0.0;
        char32_t ignored = 0;
        at += std::max<std::size_t>(1, tk::decodeUtf8At(text, at, ignored));
    }
    return at < text.size() ? tk::Val(text.substr(at)) : 0.0;
}

std::string bankLabelText(double amount) { return std::string(BankPrefix) + tk::Format(amount, "#.00"); }

bool bankCounting(const Mainwin& table) {
    return table.moneyspinningtimer->mode() != tk::Timer::Off || table.coinstimer->mode() != tk::Timer::Off;
}

bool cardSliding(const Mainwin& table) { return table.CardSlidingTimer->mode() != tk::Timer::Off; }

void offerSurrender(Mainwin& table, bool offered) {
    table.bSurrender->setEnabled(offered);
    table.bSurrender->setHelpTag(offered ? SurrenderOfferedTag : SurrenderRefusedTag);
}

void startDealing(Mainwin& table) { table.CardDealingTimer->setMode(tk::Timer::Multiple); }

void playAtVolume(const std::shared_ptr<tk::Sound>& sound, int volumeSetting) {
    if (!sound) return;
    sound->setVolume(soundVolumePercent(volumeSetting));
    sound->play();
}

void playShuffleSound(const Mainwin& table) {
    if (table.dealnewcardssound) playAtVolume(shuffle_cards(), table.pShuffleCardsVolume);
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

void stopSplitHand(Mainwin& table) {
    table.PlayerStoppedSplit = true;
    startDealing(table);
}

}  // namespace tavrell
