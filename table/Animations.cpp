// The table's animations, one timer tick at a time: a dealt card sliding in,
// the window growing for the split hand and shrinking back, flashing totals
// and winners, the bank label counting to the bank, the late coins sound;
// and the totals display.
#include "table/Mainwin.h"
#include "table/RoundSteps.h"

#include "shell/Resources.h"
#include "table/HandValues.h"
#include "table/Timings.h"
#include "toolkit/Numbers.h"
#include "toolkit/Text.h"

#include <string_view>

namespace tavrell {

namespace {

const std::array<tk::Canvas*, 13>* rowToSlide(Mainwin& w) {
    if (tk::equalsIgnoringAsciiCase(w.PlayerToSlide, "PlayerNormal")) return &w.playercanvas;
    if (tk::equalsIgnoringAsciiCase(w.PlayerToSlide, "PlayerSplit")) return &w.playersplitcanvas;
    if (tk::equalsIgnoringAsciiCase(w.PlayerToSlide, "ComputerNormal")) return &w.computercanvas;
    return nullptr;
}

void toggle(tk::Control& control) { control.setVisible(!control.visible()); }

// One tick of a total's flash; the two total flashes share the counter.
void flashTotal(tk::Timer& timer, tk::StaticText& total, int& counter) {
    toggle(total);
    if (counter < timing::FlashRearms) {
        timer.setMode(tk::Timer::Single);
        ++counter;
        return;
    }
    total.setVisible(true);
    timer.setMode(tk::Timer::Off);
    counter = 0;
}

// The odometer's step for a distance d: the bands are exclusive and tried
// from the top; a distance of 1 or less goes straight to the target.
double odometerStep(double d) {
    constexpr std::pair<double, double> Bands[] = {
        {1'000'000, 500'000}, {100'000, 50'000}, {10'000, 5'000}, {1'000, 500}, {100, 50}, {10, 5}, {1, 1},
    };
    for (const auto& [bound, step] : Bands) {
        if (d > bound) return step;
    }
    return 0.0;
}

std::string playerTotalsText(const Mainwin& w) {
    if (!w.PlayerHasSplit) return tk::Str(w.playerresult);
    // The label shows its text literally, so one ampersand joins the hands.
    return tk::Str(w.playerresult) + " & " + tk::Str(w.playersplitresult);
}

}  // namespace

void Mainwin::CardSlidingTimer_Action() {
    const auto* row = rowToSlide(*this);
    if (!row || thecanvastoslide < 1 || thecanvastoslide > 12) {
        // No canvas answers to this row or slot, so nothing can arrive: end
        // the slide rather than keep the round waiting on it.
        CardSlidingTimer->setMode(tk::Timer::Off);
        return;
    }
    tk::Canvas& card = *(*row)[static_cast<std::size_t>(thecanvastoslide)];
    if (card.left() < geometry::slideMark(thecanvastoslide)) {
        card.setLeft(card.left() + geometry::CardStep);
        return;
    }
    CardSlidingTimer->setMode(tk::Timer::Off);
}

void Mainwin::stretchtimer_Action() {
    // A shrink started since the split has the last word: the table goes
    // back to its normal height and the growth neither ends nor deals on.
    if (shrinktimer->mode() != tk::Timer::Off) {
        stretchtimer->setMode(tk::Timer::Off);
        return;
    }
    if (height() < geometry::SplitHeight) {
        setHeight(height() + geometry::HeightStep);
        return;
    }
    stretchtimer->setMode(tk::Timer::Off);
    splitarrow->setVisible(true);
    startDealing(*this);
}

void Mainwin::shrinktimer_Action() {
    if (stretchtimer->mode() != tk::Timer::Off) stretchtimer->setMode(tk::Timer::Off);
    if (height() > geometry::RestHeight) {
        splitarrow->setVisible(false);
        splitarrow->setTop(geometry::ArrowTopMainHand);
        setHeight(height() - geometry::HeightStep);
        return;
    }
    shrinktimer->setMode(tk::Timer::Off);
}

void Mainwin::flashtotaltimer_Action() { flashTotal(*flashtotaltimer, *playertotaltext, flashnumber); }

void Mainwin::flashcomptimer_Action() { flashTotal(*flashcomptimer, *comptotaltext, flashnumber); }

void Mainwin::flashwinnerstimer_Action() {
    if (playerwon) toggle(*playerwin);
    if (computerwon) toggle(*Compwin);
    if (flashwinnersnumber < timing::FlashRearms) {
        flashwinnerstimer->setMode(tk::Timer::Single);
        ++flashwinnersnumber;
        return;
    }
    playerwin->setVisible(true);
    Compwin->setVisible(true);
    playerwon = false;
    computerwon = false;
    flashwinnerstimer->setMode(tk::Timer::Off);
    flashwinnersnumber = 0;
}

void Mainwin::moneyspinningtimer_Action() {
    const double shown = bankOnLabel(*this);
    const double target = pTargetMoney;
    if (shown == target) {
        moneyamount->setText(bankLabelText(target));
        moneyspinningtimer->setMode(tk::Timer::Off);
        return;
    }
    const double d = shown < target ? target - shown : shown - target;
    const double step = odometerStep(d);
    double next = target;
    if (step > 0.0) next = shown < target ? shown + step : shown - step;
    moneyamount->setText(std::string(BankPrefix) + tk::Str(next));
}

void Mainwin::coinstimer_Action() {
    playAtVolume(coins(), pCoinsVolume);
    moneyspinningtimer->setMode(tk::Timer::Multiple);
}

void Mainwin::mShowTotals() {
    comptotaltext->setText(tk::Str(dealerBestTotal(computertotal, computertotal2)));
    if (comptotaltext->text() == "21") flashcomptimer->setMode(tk::Timer::Single);
    playertotaltext->setText(playerTotalsText(*this));
    if (playerresult == 21 || playersplitresult == 21) flashtotaltimer->setMode(tk::Timer::Single);
}

}  // namespace tavrell
