// The table window: the game's one state object.
//
// Hands, totals, the shoe, the round's flags, the money of the game, every
// setting and the high-score table are plain fields of this window, and the
// round engine, the settings code and the dialogs read and write them
// directly. The windows over the table are handed it when they are made, and
// the insurance dialog answers through the table's own steps. The methods are
// spread over several source files by concern:
//   table/Mainwin.cpp        creation, the accessor, the menu-item accessors
//   table/Layout.cpp         the window's properties and its 78 controls
//   table/Cards.cpp          card values, the shoe, card pictures
//   table/HandValues.cpp     hand totals and result codes
//   table/DealingChain.cpp   the dealing timer's rule chain, the insurance
//                            answer and the tidy-up
//   table/TakingCards.cpp    dealing one card to a hand
//   table/PlayerActions.cpp  bet, hit, stand, double, split, surrender, buttons
//   table/Settlement.cpp     settling a round and moving money
//   table/GameStartEnd.cpp   new game, walk away, game over
//   table/Animations.cpp     slides, growth, flashes, the counting bank, totals
//   table/Input.cpp          buttons, menu commands and single keys
//   table/OpenClose.cpp      opening and closing the table
//   settings/...             readpreferences, writetoprefsfile, the import of
//                            older files and the high-score methods
//   dialogs/...              versionsocket_Finished
// The rules themselves are plain functions with no window, tested from tables:
//   table/CardTypes.h        the hand and shoe types
//   table/CardModel.h        card values, faces, the draw, the refill test
//   table/HandValues.h       hand totals and result codes
//   table/SettlementRules.h  what hands, insurance and surrender pay
//   table/RoundSteps.h       small steps the round engine's files share
#pragma once

#include "table/CardTypes.h"
#include "toolkit/Controls.h"
#include "toolkit/Window.h"

#include <array>
#include <string>

namespace tavrell {

class MacPADVersionCheckSocket;

class Mainwin final : public tk::Window {
public:
    Mainwin();
    ~Mainwin() override;

    // Construction hooks.
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void _CreateControls1();

    // Controls, reached by name.
    tk::StaticText* computerwintext = nullptr;
    tk::StaticText* Compwin = nullptr;
    tk::StaticText* playerwin = nullptr;
    tk::StaticText* playerwintext = nullptr;
    tk::Rectangle* Rectangle1 = nullptr;
    tk::TextField* betplaced = nullptr;
    tk::BevelButton* bPlaceBet = nullptr;
    tk::BevelButton* bHit = nullptr;
    tk::BevelButton* bStay = nullptr;
    tk::BevelButton* bDouble = nullptr;
    tk::BevelButton* bSplit = nullptr;
    tk::BevelButton* bSurrender = nullptr;
    tk::StaticText* moneyamount = nullptr;
    tk::BevelButton* bNewGame = nullptr;
    tk::BevelButton* bWalkAway = nullptr;
    tk::BevelButton* bShowHighScores = nullptr;
    tk::BevelButton* bSettings = nullptr;
    tk::BevelButton* bHelp = nullptr;
    tk::StaticText* dollartext = nullptr;
    // Card canvases by slot, elements 1 to 12 (element 0 unused).
    std::array<tk::Canvas*, 13> playersplitcanvas{};
    std::array<tk::Canvas*, 13> computercanvas{};
    std::array<tk::Canvas*, 13> playercanvas{};
    tk::StaticText* computername = nullptr;
    tk::Timer* CardDealingTimer = nullptr;
    tk::Timer* stretchtimer = nullptr;
    tk::Timer* shrinktimer = nullptr;
    tk::Timer* flashtotaltimer = nullptr;
    tk::PopupArrow* splitarrow = nullptr;
    tk::Timer* flashcomptimer = nullptr;
    MacPADVersionCheckSocket* versionsocket = nullptr;
    tk::StaticText* comptotaltext = nullptr;
    tk::Timer* flashwinnerstimer = nullptr;
    tk::Timer* moneyspinningtimer = nullptr;
    tk::Timer* coinstimer = nullptr;
    tk::Timer* CardSlidingTimer = nullptr;
    tk::StaticText* Compwin1 = nullptr;
    tk::Separator* Separator2 = nullptr;
    tk::StaticText* tDonationwareRemind = nullptr;
    tk::Canvas* cSidewaysCanvas1 = nullptr;
    tk::Canvas* cSidewaysCanvas2 = nullptr;
    tk::Canvas* cSidewaysCanvas3 = nullptr;
    tk::Canvas* cSidewaysCanvas4 = nullptr;
    tk::StaticText* playername = nullptr;
    tk::StaticText* tInsuranceAmount = nullptr;
    tk::StaticText* playertotaltext = nullptr;

    // Control handlers (keys, buttons and menu commands).
    bool betplaced_KeyDown(const std::string& key);
    void bPlaceBet_Action();
    void bHit_Action();
    void bStay_Action();
    void bDouble_Action();
    void bSplit_Action();
    void bSurrender_Action();
    void bNewGame_Action();
    void bWalkAway_Action();
    void bShowHighScores_Action();
    void bSettings_Action();
    void bHelp_Action();

    // Timer and socket handlers.
    void CardDealingTimer_Action();
    void stretchtimer_Action();
    void shrinktimer_Action();
    void flashtotaltimer_Action();
    void flashcomptimer_Action();
    void versionsocket_Finished(int code);
    void flashwinnerstimer_Action();
    void moneyspinningtimer_Action();
    void coinstimer_Action();
    void CardSlidingTimer_Action();

    // Menu-item accessors: the item of that name in the window's menu bar,
    // or null when the bar has none.
    tk::MenuItem* UntitledMenu0();
    tk::MenuItem* About();
    tk::MenuItem* HelpCheckForUpdates();
    tk::MenuItem* UntitledMenu1();
    tk::MenuItem* HelpSubmitAQuestion();
    tk::MenuItem* UntitledMenu2();
    tk::MenuItem* HELPHowToRegister();
    tk::MenuItem* HelpHushGroveOnline();
    tk::MenuItem* UntitledMenu3();
    tk::MenuItem* HelpTavrellHelp();
    tk::MenuItem* GameShortcutsMenu();
    tk::MenuItem* GameWalkAway();
    tk::MenuItem* UntitledSeparator();
    tk::MenuItem* GameSurrenderHand();
    tk::MenuItem* GameShortcutsSplit();
    tk::MenuItem* GameShortcutsDouble();
    tk::MenuItem* GameShortcutsStand();
    tk::MenuItem* GameShortcutsHit();
    tk::MenuItem* UntitledMenu4();
    tk::MenuItem* GameShortcutsPlaceBet();
    tk::MenuItem* UntitledMenu5();
    tk::MenuItem* EditPreferences();
    tk::MenuItem* UntitledMenu6();
    tk::MenuItem* EditSelectAll();
    tk::MenuItem* UntitledMenu7();
    tk::MenuItem* EditClear();
    tk::MenuItem* EditPaste();
    tk::MenuItem* EditCopy();
    tk::MenuItem* EditCut();
    tk::MenuItem* UntitledMenu8();
    tk::MenuItem* EditUndo();
    tk::MenuItem* UntitledMenu9();
    tk::MenuItem* FileQuit();
    tk::MenuItem* UntitledMenu10();
    tk::MenuItem* FileViewHighscores();
    tk::MenuItem* UntitledMenu11();
    tk::MenuItem* FileClose();
    tk::MenuItem* UntitledMenu12();
    tk::MenuItem* FileNewGame();
    tk::MenuItem* UntitledMenu13();

    // Menu binding and window events.
    void AddMenuHandlers();
    void Event_EnableMenuItems() override;
    void Event_Close() override;
    void Event_Open() override;
    void Event_Activate() override;
    bool Event_KeyDown(const std::string& key) override;

    // Menu handlers; each returns false.
    bool _GameShortcutsHit_Action();
    bool _GameShortcutsStand_Action();
    bool _GameShortcutsDouble_Action();
    bool _GameShortcutsSplit_Action();
    bool _GameShortcutsPlaceBet_Action();
    bool _FileNewGame_Action();
    bool _FIleClose_Action();
    bool _GameWalkAway_Action();
    bool _About_Action();
    bool _HelpTavrellHelp_Action();
    bool _FileViewHighScores_Action();
    bool _GameSurrenderHand_Action();

    // Methods.
    int getvalue(int card);
    void calculateresults();
    int mGenerateCardNumber();
    void calculatecomputerresult();
    void calculateplayerresult();
    void calculateoverall();
    void tidyup();
    void clearthecards();
    void positionplayercard(int card);
    void positioncomputercard(int card);
    void positionplayersplitcard(int card);
    void calculateplayersplitresult();
    void newgame();
    void readpreferences();
    void mLookForOldSavedGame();
    void showhighscoreswin();
    void sortthehighscore();
    void checkthe1000s();
    void readyfornewgame();
    void mWalkAway();
    void mTakeOrGiveMoney();
    void writetoprefsfile();
    void calculatesurrenderresults();
    void mNewcards();
    void mCheckIfNewDecksAreNeeded();
    void mPlayerTakeCard();
    void mComputerTakeCard();
    void mPlayerTakeSplitCard();
    void mEnableandDisableButtons();
    void mSurrender();
    void mShowTotals();
    void mHit();
    void mStay();
    void mDouble();
    void mSplit();
    void mPlaceBet();
    void mReadOldPreferences();

    // Steps of the round that the windows over the table take.
    // Okay on the insurance offer took `stake` out of the bet; the table's
    // label shows the amount as the player typed it.
    void insuranceTaken(double stake, const std::string& typed);
    // The offer is answered, by Okay with a stake or by Cancel: it is not
    // made again this round (nor in later ones unless `offerAgain`), the
    // dealer's second card is dealt and the dealing goes on.
    void insuranceAnswered(bool offerAgain);

    // Stored properties. The round.
    HandSlots ComputerCard{};
    int computertotal = 0;
    HandSlots PlayerCard{};
    int playertotal = 0;
    int computertotal2 = 0;
    int computerresult = 0;
    int playerresult = 0;
    std::string overallresult;   // nothing reads or writes it, and the settings file does not hold it
    HandSlots PlayerSplitCard{};
    int playersplittotal = 0;
    int playersplitresult = 0;
    bool savedgameloaded = false;
    bool preferencesread = false;
    std::array<double, 5> moneyreached{};
    double currentmoneyreached = 0.0;
    int computerplayto = 0;
    bool doubled = false;
    bool PlayerHasSplit = false;
    std::array<std::string, 5> playerreached;
    int computerplaytosoft = 0;
    bool doubletavrell = false;
    bool fivecardcharlieon = false;
    bool computerstop = false;
    bool showtotals = false;
    int flashnumber = 0;
    double newbanklevel = 0.0;
    double moneystartedon = 0.0;
    std::array<std::string, 5> playerstarted;
    bool autoversioncheck = false;
    int flashwinnersnumber = 0;
    bool playerwon = false;
    bool computerwon = false;
    bool cashregisterenabled = false;
    bool coinsenabled = false;
    bool shuffleenabled = false;
    bool walkedaway = false;
    double pTargetMoney = 0.0;
    int thecanvastoslide = 0;
    bool PlayUsingKeys = false;
    bool dealtwocomputercards = false;
    bool pDoNotShowReminder = false;
    int pWinningsAmount = 0;
    ShoeCounts thecard{};
    int numberofdecks = 0;
    int pNewCardPercentage = 0;
    bool dealnewcardssound = false;
    std::string PlayerToSlide;
    bool PlayerStopped = false;
    bool pSurrendered = false;
    bool PlayerStoppedSplit = false;
    int pCashRegisterVolume = 0;
    std::array<std::string, 5> playerdate;
    bool pOfferInsurance = false;
    double pInsuranceBet = 0.0;
    bool pAskedForInsurance = false;
    std::array<std::string, 5> pNumberOfRoundsWon;
    std::array<std::string, 5> pNumberOfRoundsLost;
    bool pHideShuffleWindow = false;
    bool pDealerWinsIfBust = false;
    bool pBlackJackSoundPlay = false;
    int pDealCardVolume = 0;
    int pCoinsVolume = 0;
    int pShuffleCardsVolume = 0;
    int pBlackJackSoundVolume = 0;
    std::string pHighScoreColumnWidths;
    int pNewHighScore = 0;
    int pVersionLastUsed = 0;
    int pHighScoresSortedColumn = 0;
    int pHighScoresSortedDirection = 0;

    // The bet as Place Bet took it. Double and the insurance stake both
    // rewrite the bet field during the round, in either order; the next round
    // starts from this amount.
    double betAsPlaced = 0.0;

    // Checks what must hold between events: card slots filled without gaps,
    // shoe counts within the number of decks, the bank in whole cents and
    // never negative. Returns a description of the first fault, or empty.
    std::string checkInvariants() const;
};

// The one table window: the open one, or a new one, created and opened.
Mainwin& mainwin();

// This program's version number as the settings file records it.
inline constexpr int CurrentVersionNumber = 254;

// The table's own colour, shown while the coloured background is switched on.
inline constexpr tk::Color TableGreen{100, 200, 100};

}  // namespace tavrell
