// A seeded random player: keys, buttons, menu commands, bets, insurance
// answers, the preferences changed and confirmed in the middle of rounds,
// New Game and Walk Away, at random moments on the virtual clock. After every
// input and every timer tick the table is checked for what must always hold:
// its own invariants, no card dealt without a bet on the table, the bank
// moving only at a settlement and at most once per bet, the next round
// offered the bet as placed, and always some enabled way forward. A failure
// names the seed and the inputs that led to it.
#include "dialogs/Prefswin.h"
#include "dialogs/WInsuranceWindow.h"
#include "tests/support/Keys.h"
#include "tests/support/NameDialog.h"
#include "tests/support/Rounds.h"
#include "tests/table/TableFixture.h"
#include "toolkit/Numbers.h"

#include <deque>
#include <random>

namespace tavrell::test {
namespace {

constexpr unsigned Seeds = 300;
constexpr int StepsPerSeed = 150;
// The inputs shown with a failure, the latest last.
constexpr std::size_t InputsShown = 40;

// Text from pieces, appended in turn (a literal before a temporary string is
// what an optimising GCC 12 warns about).
template <class... Pieces>
std::string joined(const Pieces&... pieces) {
    std::string text;
    (text.append(pieces), ...);
    return text;
}

int cardsIn(const HandSlots& hand) {
    int count = 0;
    for (int slot = 1; slot <= 12; ++slot) count += hand[static_cast<std::size_t>(slot)] != 0;
    return count;
}

// What the checks compare from one moment to the next.
struct Snapshot {
    bool betFieldEnabled = false;
    bool walkedaway = true;
    double bank = 0;
    int cardsInHands = 0;
    int newGames = 0;
};

class RandomPlayer {
public:
    explicit RandomPlayer(unsigned seed) : random_(seed) {
        run_.platform.onModal = [this](tk::Window& dialog, tk::Window& parent) {
            ++newGames_;
            typeName("Ann")(dialog, parent);
        };
        table_ = &run_.table();
        last_ = snapshot();
    }

    // Plays `steps` inputs; the first fault found, or empty.
    std::string play(int steps) {
        note("New Game");
        t().newgame();
        if (auto fault = check(); !fault.empty()) return fault;
        for (int step = 0; step < steps; ++step) {
            topUpRandomNumbers();
            act();
            run_.application.collectGarbage();
            if (auto fault = check(); !fault.empty()) return fault;
            if (auto fault = playTime(); !fault.empty()) return fault;
        }
        return {};
    }

    std::string inputs() const {
        std::string text;
        for (const auto& input : inputs_) text += "  " + input + "\n";
        return text;
    }

private:
    Mainwin& t() { return *table_; }

    // The engine's output is the same with every standard library, the
    // library's distributions are not: a seed replays anywhere this way.
    int below(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }
    double uniform() { return random_() / 4294967296.0; }
    template <class T>
    T pick(std::initializer_list<T> choices) {
        return *(choices.begin() + below(static_cast<int>(choices.size())));
    }

    void note(std::string input) {
        inputs_.push_back(std::move(input));
        if (inputs_.size() > InputsShown) inputs_.pop_front();
    }

    // The shoe draws from this player's own sequence, so each seed deals
    // its own cards.
    void topUpRandomNumbers() {
        while (run_.platform.randoms.size() < 32) run_.platform.randoms.push_back(uniform());
    }

    // A sheet over the table takes the input while it is open, as on screen.
    tk::Window* openSheet() const {
        for (tk::Window* window : run_.application.windows()) {
            if (window->frame() == tk::Window::Frame::Sheet && !window->isClosed()) return window;
        }
        return nullptr;
    }

    void act() {
        if (tk::Window* sheet = openSheet()) {
            answerSheet(*sheet);
            return;
        }
        // Mostly what the moment calls for, so that rounds get played; any
        // other input at any moment too.
        if (below(2) == 0) {
            if (t().walkedaway) return newGame();
            if (t().bPlaceBet->enabled()) return editBet();
            return decide();
        }
        switch (below(9)) {
            case 0:
            case 1: pushButton(); break;
            case 2:
            case 3: typeKey(); break;
            case 4: chooseMenuItem(); break;
            case 5: editBet(); break;
            case 6: changePreferences(); break;
            case 7: otherWindow(); break;
            default: note("wait"); break;
        }
    }

    void newGame() {
        note("New Game");
        t().bNewGame->push();
    }

    // One of the round's decisions, by button, key or menu.
    void decide() {
        struct Decision {
            tk::BevelButton* Mainwin::*button;
            const char* key;
            const char* item;
        };
        constexpr Decision decisions[] = {
            {&Mainwin::bHit, "h", "GameShortcutsHit"},          {&Mainwin::bStay, "s", "GameShortcutsStand"},
            {&Mainwin::bDouble, "d", "GameShortcutsDouble"},    {&Mainwin::bSplit, "t", "GameShortcutsSplit"},
            {&Mainwin::bSurrender, "r", "GameSurrenderHand"},
        };
        const Decision& decision = decisions[below(static_cast<int>(std::size(decisions)))];
        tk::BevelButton& button = *(t().*decision.button);
        switch (below(3)) {
            case 0:
                note("push " + button.name() + (button.enabled() ? "" : " (disabled)"));
                button.push();
                break;
            case 1:
                note(std::string("key ") + decision.key + " on the table");
                pressKey(t(), decision.key);
                break;
            default:
                run_.application.enableMenuItems();
                note(std::string("menu ") + decision.item);
                run_.application.chooseMenuItem(decision.item);
                break;
        }
    }

    void pushButton() {
        tk::BevelButton* buttons[] = {t().bPlaceBet, t().bHit,     t().bStay,    t().bDouble,  t().bSplit,
                                      t().bSurrender, t().bNewGame, t().bWalkAway, t().bShowHighScores,
                                      t().bSettings, t().bHelp};
        tk::BevelButton* button = buttons[below(static_cast<int>(std::size(buttons)))];
        // New Game and Walk Away now and then, the round's own buttons mostly.
        if ((button == t().bNewGame || button == t().bWalkAway) && below(4) != 0) button = t().bHit;
        note("push " + button->name() + (button->enabled() ? "" : " (disabled)"));
        button->push();
    }

    void typeKey() {
        const std::string key = pick<std::string>({"s", "h", "b", "d", "t", "r", "S", "H", "B", "D", "T", "R", "w",
                                                   "n", "\r", "\x03", "\x1b", "x", "5", "0"});
        if ((key == "w" || key == "n") && below(4) != 0) return typeKey();
        tk::Window* front = run_.application.frontWindow();
        if (!front) return;
        note(joined("key ", key[0] < 32 ? joined("code ", tk::Str(key[0])) : key, " in ", front->title()));
        if (!front->typeKey(key)) pressKey(*front, key);
    }

    void chooseMenuItem() {
        const std::string item =
            pick<std::string>({"GameShortcutsPlaceBet", "GameShortcutsHit", "GameShortcutsStand", "GameShortcutsDouble",
                               "GameShortcutsSplit", "GameSurrenderHand", "GameWalkAway", "FileNewGame",
                               "FileViewHighscores", "EditPreferences", "HelpTavrellHelp", "About"});
        if ((item == "GameWalkAway" || item == "FileNewGame") && below(4) != 0) return chooseMenuItem();
        run_.application.enableMenuItems();
        note("menu " + item);
        run_.application.chooseMenuItem(item);
    }

    void editBet() {
        if (!t().betplaced->enabled()) return pushButton();
        const std::string bet = pick<std::string>({"10", "25", "100", "100", "250.5", "0.01", "0", "", "999", "5000",
                                                   "1000", "50"});
        note("bet " + bet);
        t().betplaced->userEdited(bet);
        switch (below(4)) {
            case 0: break;
            case 1:
                note("Return in the bet field");
                t().typeKey("\r");
                break;
            default:
                note("place bet");
                t().bPlaceBet->push();
                break;
        }
    }

    // Opens the preferences, changes one to four rules and mostly confirms.
    void changePreferences() {
        auto& prefs = prefswin();
        std::string changed;
        for (int n = 1 + below(4); n > 0; --n) changed.append(" ").append(changeRule(prefs));
        const int answer = below(6);
        note(joined("preferences", changed, answer < 4 ? ", Okay" : answer == 4 ? ", Cancel" : ", left open"));
        if (answer < 4) prefs.PushButton1->push();
        else if (answer == 4) prefs.PushButton2->push();
    }

    std::string changeRule(Prefswin& p) {
        const auto choose = [this](tk::PopupMenu& popup) {
            popup.setListIndex(below(popup.listCount()));
            return popup.name() + "=" + popup.text();
        };
        const auto tick = [](tk::CheckBox& box) {
            box.click();
            return box.name() + (box.value() ? " on" : " off");
        };
        switch (below(13)) {
            case 0:
            case 1: return tick(*p.fivecardcheck);
            case 2: return tick(*p.cInsuranceCheckbox);
            case 3: return tick(*p.seetwodealercardsbox);
            case 4: return tick(*p.computerstopcheck);
            case 5: return tick(*p.cDealerWinsIfBust);
            case 6: return tick(*p.CheckBox1);
            case 7: return tick(*p.showtotalscheck);
            case 8: return tick(*p.cShowShuffleDIalog);
            case 9: return choose(*p.pNumberOfDecks);
            case 10: return choose(*p.pRefillPercentage);
            case 11: return choose(below(2) ? *p.comphardstay : *p.compsoftstay);
            default: {
                const std::string bank = pick<std::string>({"1000", "500", "0.5", "100000", ""});
                p.newbanklevel->userEdited(bank);
                return "newbanklevel=" + bank;
            }
        }
    }

    // Brings another open window forward, or closes it with its close box.
    void otherWindow() {
        const auto open = run_.application.windows();
        tk::Window* window = open[static_cast<std::size_t>(below(static_cast<int>(open.size())))];
        if (window == table_ || below(2) == 0) {
            note("activate " + window->title());
            window->activated();
            return;
        }
        note("close box of " + window->title());
        window->userClose();
    }

    void answerSheet(tk::Window& sheet) {
        if (auto* insurance = dynamic_cast<WInsuranceWindow*>(&sheet)) return answerInsurance(*insurance);
        switch (below(4)) {
            case 0: note("wait with " + sheet.title() + " open"); break;
            case 1:
                note("close box of sheet " + sheet.title());
                sheet.userClose();
                break;
            default:
                note("Return in sheet " + sheet.title());
                if (!sheet.typeKey("\r")) sheet.typeKey("\x1b");
                break;
        }
    }

    void answerInsurance(WInsuranceWindow& sheet) {
        if (below(5) == 0) {
            sheet.cInsuranceCheckbox->click();
            note(std::string("insurance offer box ") + (sheet.cInsuranceCheckbox->value() ? "on" : "off"));
        }
        const double half = tk::UnsignedVal(t().betplaced->text()) / 2;
        switch (below(6)) {
            case 0: {
                const std::string stake = pick<std::string>({"", "0", tk::Str(half), tk::Str(half + 1), "1"});
                note("insurance " + stake + ", Okay");
                sheet.eInsuranceBet->userEdited(stake);
                sheet.PushButton1->push();
                break;
            }
            case 1:
                note(joined("insurance ", tk::Str(half), ", Return"));
                sheet.eInsuranceBet->userEdited(tk::Str(half));
                sheet.typeKey("\r");
                break;
            case 2:
                note("insurance Cancel");
                sheet.PushButton2->push();
                break;
            case 3:
                note("insurance Escape");
                sheet.typeKey("\x1b");
                break;
            case 4:
                note("insurance close box");
                sheet.userClose();
                break;
            default: note("wait with insurance open"); break;
        }
    }

    // Plays time on by a random span, checking after every tick.
    std::string playTime() {
        const long long span = pick<long long>({0, 1, 5, 20, 50, 50, 120, 300, 1000, 5000});
        if (span == 0) return {};
        note(joined("time +", tk::Str(static_cast<double>(span)), " ms"));
        auto& clock = run_.clock;
        const long long until = clock.now() + span;
        std::string fault;
        clock.runUntil(
            [&] {
                fault = check();
                return !fault.empty();
            },
            span);
        if (fault.empty()) clock.advance(until - clock.now());
        return fault;
    }

    Snapshot snapshot() const {
        const Mainwin& w = *table_;
        return {w.betplaced->enabled(), w.walkedaway, w.pTargetMoney,
                cardsIn(w.PlayerCard) + cardsIn(w.PlayerSplitCard) + cardsIn(w.ComputerCard), newGames_};
    }

    std::string check() {
        if (auto fault = t().checkInvariants(); !fault.empty()) return fault;
        const Snapshot now = snapshot();
        const Snapshot before = last_;
        last_ = now;
        if (now.newGames != before.newGames) {
            betOpen_ = false;
            bankMayMove_ = false;
            if (now.bank != t().newbanklevel) return joined("New Game left the bank at ", tk::Str(now.bank));
        } else {
            if (before.betFieldEnabled && !now.betFieldEnabled && !now.walkedaway) {
                const double bet = tk::UnsignedVal(t().betplaced->text());
                if (!(bet > 0) || bet > now.bank) {
                    return joined("a bet of ", tk::Str(bet), " was taken against a bank of ", tk::Str(now.bank));
                }
                betOpen_ = true;
                bankMayMove_ = true;
                betTaken_ = bet;
            }
            if (now.bank != before.bank) {
                if (!bankMayMove_) {
                    return joined("the bank moved from ", tk::Str(before.bank), " to ", tk::Str(now.bank),
                                  " with no bet left to settle");
                }
                bankMayMove_ = false;
            }
        }
        // The next round starts from the bet as placed, whatever Double and
        // the insurance stake did to the bet field meanwhile.
        if (betOpen_ && now.betFieldEnabled && !now.walkedaway) {
            const double next = tk::UnsignedVal(t().betplaced->text());
            if (next != betTaken_) {
                return joined("the bet field offers ", tk::Str(next), " after a round bet with ", tk::Str(betTaken_));
            }
        }
        if (now.betFieldEnabled || now.walkedaway) betOpen_ = false;
        if (now.cardsInHands > before.cardsInHands && !betOpen_) return "a card was dealt with no bet on the table";
        return wayForward(now);
    }

    // Some enabled control, open sheet or running timer moves the game on.
    std::string wayForward(const Snapshot& now) {
        Mainwin& w = t();
        if (now.walkedaway) return w.bNewGame->enabled() ? "" : "the game is over and New Game is disabled";
        if (!betOpen_ && now.cardsInHands == 0) {
            return w.bPlaceBet->enabled() && w.betplaced->enabled() ? "" : "between rounds with no way to bet";
        }
        const bool moving = !dealingWaits(w);
        const bool asked = run_.application.findOpen<WInsuranceWindow>() != nullptr;
        bool offered = false;
        for (auto* button : {w.bHit, w.bStay, w.bDouble, w.bSplit, w.bSurrender}) offered = offered || button->enabled();
        return moving || asked || offered ? "" : "a round waits with nothing enabled to move it on";
    }

    TableRun run_;
    Mainwin* table_ = nullptr;
    std::mt19937 random_;
    std::deque<std::string> inputs_;
    Snapshot last_;
    int newGames_ = 0;
    bool betOpen_ = false;
    bool bankMayMove_ = false;
    double betTaken_ = 0;
};

TEST(RandomPlay, EverySeedKeepsTheTableSound) {
    for (unsigned seed = 1; seed <= Seeds; ++seed) {
        RandomPlayer player(seed);
        const std::string fault = player.play(StepsPerSeed);
        if (!fault.empty()) {
            FAIL() << "seed " << seed << ": " << fault << "\nafter these inputs:\n" << player.inputs();
        }
    }
}

}  // namespace
}  // namespace tavrell::test
