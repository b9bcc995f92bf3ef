// The picture and sound accessors: which file each opens, and when a file is
// opened again or not at all.
#include "shell/Resources.h"
#include "shell/app.h"
#include "tests/support/ScriptedPlatform.h"
#include "tests/support/VirtualClock.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

namespace tavrell::test {
namespace {

using PictureAccessor = std::shared_ptr<tk::Picture> (*)();
using SoundAccessor = std::shared_ptr<tk::Sound> (*)();

// One picture accessor: the file it must open, and whether it must come back with white made
// transparent.
struct PictureRow {
    PictureAccessor accessor;
    std::string file;
    bool whiteTransparent;
};

struct SoundRow {
    SoundAccessor accessor;
    std::string file;
};

// Builds 65 rows: the 52 card faces, named suit, rank and ".gif", followed by 13 other pictures.
std::vector<PictureRow> allPictures() {
    // Card faces in card order: hearts, diamonds, spades, clubs; ace to king.
    const PictureAccessor faces[] = {
        Hearts1, Hearts2, Hearts3, Hearts4, Hearts5, Hearts6, Hearts7, Hearts8, Hearts9, Hearts10, HeartsJ, HeartsQ, HeartsK,
        Diamonds1, Diamonds2, Diamonds3, Diamonds4, Diamonds5, Diamonds6, Diamonds7, Diamonds8, Diamonds9, Diamonds10,
        DiamondsJ, DiamondsQ, DiamondsK,
        Spades1, Spades2, Spades3, Spades4, Spades5, Spades6, Spades7, Spades8, Spades9, Spades10, SpadesJ, SpadesQ, SpadesK,
        Clubs1, Clubs2, Clubs3, Clubs4, Clubs5, Clubs6, Clubs7, Clubs8, Clubs9, Clubs10, ClubsJ, ClubsQ, ClubsK,
    };
    const char* suits[] = {"Hearts", "Diamonds", "Spades", "Clubs"};
    const char* ranks[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    std::vector<PictureRow> rows;
    for (int card = 0; card < 52; ++card) {
        // Worked example: card 27 gives suits[27 / 13 = 2] "Spades" and ranks[27 % 13 = 1] "2", so
        // "Spades2.gif", which matches faces[27], Spades2. The order of faces must follow suits
        // and ranks exactly.
        rows.push_back({faces[card], std::string(suits[card / 13]) + ranks[card % 13] + ".gif", false});
    }
    // Only the nine button icons expect white transparency. surrendericon and both CardsIcon files
    // are JPEGs, not GIFs.
    const PictureRow others[] = {
        {ClubsSideways, "ClubsSideways.gif", false},
        {HeartsSideways, "HeartsSideways.gif", false},
        {hiticon, "hiticon.gif", true},
        {standicon, "standicon.gif", true},
        {doublebutton, "doublebutton.gif", true},
        {spliticon, "spliticon.gif", true},
        {surrendericon, "surrendericon.jpg", true},
        {newgameicon, "newgameicon.gif", true},
        {walkawayicon, "walkawayicon.gif", true},
        {scoresicon, "scoresicon.gif", true},
        {prefsicon, "prefsicon.gif", true},
        {CardsIcon, "CardsIcon.jpg", false},
        {CardsIconMask, "CardsIconMask.jpg", false},
    };
    rows.insert(rows.end(), std::begin(others), std::end(others));
    return rows;
}

const SoundRow allSounds[] = {
    {coins, "coins.mp3"},
    {cashregister, "cashregister.mp3"},
    {dealcard, "dealcard.mp3"},
    {shuffle_cards, "shuffle_cards.wav"},
    {sBlackJackSound, "sBlackJackSound.wav"},
};

// Each test gets its own Resources folder under the scripted platform's root and points
// platform.resources at it. The application is made last, inside an optional so tests can destroy
// and rebuild it.
struct ResourceAccessors : ::testing::Test {
    ResourceAccessors() {
        folder = platform.root() / "Resources";
        std::filesystem::create_directories(folder);
        platform.resources = folder;
        application.emplace(platform, clock);
    }

    // Every file gets the same four bytes; only its name and whether it exists matter to these
    // tests.
    void addFile(const std::string& name) const { std::ofstream(folder / name) << "data"; }

    ScriptedPlatform platform;
    VirtualClock clock;
    std::optional<app> application;
    std::filesystem::path folder;
};

TEST_F(ResourceAccessors, EachOpensItsOwnFileOnce) {
    const auto pictures = allPictures();
    // 52 faces plus 13 other pictures.
    ASSERT_EQ(65u, pictures.size());
    for (const auto& row : pictures) addFile(row.file);
    for (const auto& row : allSounds) addFile(row.file);

    for (const auto& row : pictures) {
        SCOPED_TRACE(row.file);
        const auto picture = row.accessor();
        ASSERT_NE(nullptr, picture);
        EXPECT_EQ(row.file, picture->file().filename().string());
        EXPECT_EQ(row.whiteTransparent, picture->whiteTransparent());
        // A second call returns the same object, so the accessor caches what it opened.
        EXPECT_EQ(picture, row.accessor());
        // opens counts open attempts per file name. A count of 1 after two accessor calls shows
        // the second call did not touch the file. For CardsIconMask.jpg the count stays 1 even
        // though CardsIcon, listed earlier, already loaded it as its mask.
        EXPECT_EQ(1, platform.opens[row.file]);
    }
    for (const auto& row : allSounds) {
        SCOPED_TRACE(row.file);
        const auto sound = row.accessor();
        ASSERT_NE(nullptr, sound);
        EXPECT_EQ(row.file, sound->file().filename().string());
        EXPECT_EQ(sound, row.accessor());
        EXPECT_EQ(1, platform.opens[row.file]);
    }
    // 65 pictures plus 5 sounds: no file outside the two tables was opened.
    EXPECT_EQ(70u, platform.opens.size());
}

// A missing picture is not remembered as missing. Each call tries the file again: two misses count
// 2 opens, and the third succeeds and is cached, so the fourth call adds nothing.
TEST_F(ResourceAccessors, MissingPictureIsLookedForAgainUntilItOpens) {
    EXPECT_EQ(nullptr, ClubsQ());
    EXPECT_EQ(nullptr, ClubsQ());
    EXPECT_EQ(2, platform.opens["ClubsQ.gif"]);

    addFile("ClubsQ.gif");
    const auto found = ClubsQ();
    ASSERT_NE(nullptr, found);
    EXPECT_EQ(found, ClubsQ());
    EXPECT_EQ(3, platform.opens["ClubsQ.gif"]);
}

// Sounds differ from pictures here: the first miss is remembered, so the file added afterwards is
// never opened and the count stays 1.
TEST_F(ResourceAccessors, SoundIsTriedOnceEvenWhenItIsMissing) {
    EXPECT_EQ(nullptr, dealcard());
    addFile("dealcard.mp3");
    EXPECT_EQ(nullptr, dealcard());
    EXPECT_EQ(1, platform.opens["dealcard.mp3"]);
}

// releaseSounds drops the cached sound, and the accessor then returns null without opening the
// file again.
TEST_F(ResourceAccessors, ReleasedSoundsAreNotOpenedAgain) {
    addFile("coins.mp3");
    // A weak_ptr keeps the test from owning the sound; a shared_ptr here would keep it alive and
    // expired() would stay false.
    const std::weak_ptr<tk::Sound> sound = coins();
    ASSERT_FALSE(sound.expired());
    application->resources().releaseSounds();
    EXPECT_TRUE(sound.expired());
    EXPECT_EQ(nullptr, coins());
    EXPECT_EQ(1, platform.opens["coins.mp3"]);
}

TEST_F(ResourceAccessors, IconIsMadeTransparentOnlyWhenItFirstOpens) {
    EXPECT_EQ(nullptr, surrendericon());
    addFile("surrendericon.jpg");
    const auto icon = surrendericon();
    ASSERT_NE(nullptr, icon);
    EXPECT_TRUE(icon->whiteTransparent());

    // Were it treated again at each call, this would be undone.
    icon->setWhiteTransparent(false);
    // The same object comes back and keeps the flag the test set, so transparency was applied only
    // at the first load.
    EXPECT_EQ(icon, surrendericon());
    EXPECT_FALSE(icon->whiteTransparent());
}

// The mask is attached when the icon first loads. It is the very picture CardsIconMask returns, so
// the mask file is opened only once across both accessors.
TEST_F(ResourceAccessors, CardsIconTakesItsMaskOnceAtItsFirstLoad) {
    addFile("CardsIcon.jpg");
    addFile("CardsIconMask.jpg");
    const auto icon = CardsIcon();
    ASSERT_NE(nullptr, icon);
    EXPECT_EQ(CardsIconMask(), icon->mask());
    EXPECT_EQ(icon, CardsIcon());
    EXPECT_EQ(1, platform.opens["CardsIconMask.jpg"]);
}

// If the mask file is missing at the icon's first load, the icon stays unmasked even after the
// mask appears. CardsIconMask itself does load once the file exists, because missing pictures are
// retried.
TEST_F(ResourceAccessors, CardsIconWithoutItsMaskFileStaysUnmasked) {
    addFile("CardsIcon.jpg");
    const auto icon = CardsIcon();
    ASSERT_NE(nullptr, icon);
    EXPECT_EQ(nullptr, icon->mask());

    addFile("CardsIconMask.jpg");
    EXPECT_EQ(icon, CardsIcon());
    EXPECT_EQ(nullptr, icon->mask());
    EXPECT_NE(nullptr, CardsIconMask());
}

// With no resource folder set, no accessor opens or logs anything. Once the folder returns,
// pictures load on their next call, but shuffle_cards stays null because its earlier miss is
// remembered.
TEST_F(ResourceAccessors, NoResourceFolderIsSilentAndPicturesAppearWhenItReturns) {
    for (const auto& row : allPictures()) addFile(row.file);
    for (const auto& row : allSounds) addFile(row.file);
    platform.resources.clear();

    for (const auto& row : allPictures()) EXPECT_EQ(nullptr, row.accessor()) << row.file;
    for (const auto& row : allSounds) EXPECT_EQ(nullptr, row.accessor()) << row.file;
    // Not one open was even attempted, so no file counts were recorded.
    EXPECT_TRUE(platform.opens.empty());
    EXPECT_TRUE(platform.log.empty());

    platform.resources = folder;
    EXPECT_NE(nullptr, Spades1());
    EXPECT_NE(nullptr, prefsicon());
    EXPECT_EQ(nullptr, shuffle_cards());
}

// A new application starts with empty caches, so each file is opened a second time and new objects
// come back.
TEST_F(ResourceAccessors, EachApplicationStartsWithNothingOpened) {
    addFile("Diamonds7.gif");
    addFile("cashregister.mp3");
    const auto picture = Diamonds7();
    const auto sound = cashregister();
    application.reset();

    application.emplace(platform, clock);
    // The test still holds the old picture and sound, so the new objects cannot share their
    // addresses; inequality means they were loaded again.
    EXPECT_NE(picture, Diamonds7());
    EXPECT_NE(sound, cashregister());
    EXPECT_EQ(2, platform.opens["Diamonds7.gif"]);
    EXPECT_EQ(2, platform.opens["cashregister.mp3"]);
}

}  // namespace
}  // namespace tavrell::test
