// The update check from request to report: the socket's one request per
// check, its result codes, the update window it opens and reuses, what that
// window's buttons do, and what the table window tells the player.
#include "dialogs/MacPADVersionCheckSocket.h"
#include "dialogs/UpdateDocument.h"
#include "dialogs/Versionwindow.h"
#include "shell/Addresses.h"
#include "shell/app.h"
#include "table/Mainwin.h"
#include "tests/support/ScriptedPlatform.h"
#include "tests/support/VirtualClock.h"
#include "toolkit/Application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavrell::test {
namespace {

// A fixed address; the tests check only that each request goes to it.
constexpr const char* kAddress = "https://www.hushgrove.example/updates/tavrell.xml";

// An update document naming `version` and, when not empty, a product page.
std::string document(const std::string& version, const std::string& productPage = "") {
    // A property list holding productVersion, and productPageURL only when a page is given.
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
                       "\t<key>productVersion</key>\n\t<string>" + version + "</string>\n";
    if (!productPage.empty()) text += "\t<key>productPageURL</key>\n\t<string>" + productPage + "</string>\n";
    return text + "</dict>\n</plist>\n";
}

tk::HttpReply page(int status, std::string content) {
    tk::HttpReply reply;
    reply.status = status;
    reply.content = std::move(content);
    return reply;
}

tk::HttpReply failure() {
    // A reply marked as failed, with no status or content set.
    tk::HttpReply reply;
    reply.failed = true;
    return reply;
}

// The socket on a plain window, as the table window holds it.
struct UpdateCheckTest : ::testing::Test {
    // Members are built in declaration order: the application needs the platform and the clock,
    // the owner window needs the application, and the socket is added to the owner, so this order
    // must be kept.
    ScriptedPlatform platform;
    VirtualClock clock;
    tk::Application application{platform, clock};
    tk::Window& owner = openOwner();
    MacPADVersionCheckSocket& socket = owner.add<MacPADVersionCheckSocket>("versionsocket");
    std::vector<int> codes;

    UpdateCheckTest() {
        platform.version = "1.0.0";
        // Each result code the socket raises is recorded so the tests can check that exactly one
        // is raised per check.
        socket.Finished = [this](int code) { codes.push_back(code); };
    }

    tk::Window& openOwner() {
        // The application takes ownership of the new window, and the reference stays valid while
        // the window is held.
        auto& window = application.adopt(std::make_unique<tk::Window>());
        window.open();
        return window;
    }

    int updateWindows() const {
        int count = 0;
        // Each update window found adds 1, so the count shows whether a result opened a second
        // one.
        for (auto* window : application.windows()) count += dynamic_cast<Versionwindow*>(window) != nullptr;
        return count;
    }
};

struct ReplyCase {
    const char* name;
    tk::HttpReply reply;
    int code;
    bool opensUpdateWindow;
};

TEST_F(UpdateCheckTest, EachReplyEndsTheCheckWithOneCode) {
    // Each row pairs a reply with the code it must end in: a newer version gives 5 and opens the
    // update window, a same or older version gives 0, a 404 or a page that is not a document gives
    // 3, a document without a version gives 4, and no reply or a reply over kHttpReplyLimit gives
    // 2.
    const ReplyCase cases[] = {
        {"newer version", page(200, document("1.1")), 5, true},
        {"same version", page(200, document("1.0.0")), 0, false},
        {"older version", page(200, document("0.9")), 0, false},
        {"404", page(404, document("1.1")), 3, false},
        {"not a document", page(200, "<html>Moved</html>"), 3, false},
        {"no version", page(200, "<?xml version=\"1.0\"?><dict></dict>"), 4, false},
        {"no reply", failure(), 2, false},
        {"reply past the cap", page(200, document("1.1") + std::string(tk::kHttpReplyLimit, ' ')), 2, false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        codes.clear();
        // The index of the request this check will make, taken before the check.
        const auto request = platform.requests.size();
        socket.CheckVersion(kAddress, false);
        ASSERT_EQ(request + 1, platform.requests.size());
        EXPECT_EQ(kAddress, platform.requests[request]->url);
        // No code is raised until the reply arrives, and the socket stays busy while it waits.
        EXPECT_TRUE(codes.empty());
        EXPECT_TRUE(socket.busy());

        platform.reply(request, row.reply);
        EXPECT_EQ(std::vector<int>{row.code}, codes);
        EXPECT_FALSE(socket.busy());
        EXPECT_EQ(row.opensUpdateWindow ? 1 : 0, updateWindows());
        // Any update window is closed so that the next row counts from zero.
        if (auto* window = application.findOpen<Versionwindow>()) window->Close();
    }
}

TEST_F(UpdateCheckTest, EmptyAddressEndsAtOnceWithoutARequest) {
    // An empty address makes no request and raises code 1 at once; the start-up flag still takes
    // the value passed in.
    socket.CheckVersion("", true);
    EXPECT_EQ(std::vector<int>{1}, codes);
    EXPECT_TRUE(socket.pStartupCheck);
    EXPECT_TRUE(platform.requests.empty());
}

TEST_F(UpdateCheckTest, ConnectionIsClosedBeforeTheResultIsRaised) {
    bool cancelledFirst = false;
    socket.Finished = [&](int code) {
        codes.push_back(code);
        // Records, while the result is being raised, whether the request was already cancelled and
        // the socket no longer busy.
        cancelledFirst = platform.requests[0]->cancelled && !socket.busy();
    };
    socket.CheckVersion(kAddress, false);
    platform.reply(0, page(200, document("0.9")));
    EXPECT_EQ(std::vector<int>{0}, codes);
    EXPECT_TRUE(cancelledFirst);
}

TEST_F(UpdateCheckTest, OnlyTheLatestOfTwoChecksInFlightAnswers) {
    socket.CheckVersion(kAddress, true);
    // The second check cancels the first request and takes over the start-up flag, here false.
    socket.CheckVersion(kAddress, false);
    ASSERT_EQ(2u, platform.requests.size());
    EXPECT_TRUE(platform.requests[0]->cancelled);
    EXPECT_FALSE(socket.pStartupCheck);

    // A reply to the cancelled request is ignored, even one naming a newer version.
    platform.reply(0, page(200, document("1.1")));
    EXPECT_TRUE(codes.empty());
    EXPECT_EQ(0, updateWindows());

    platform.reply(1, failure());
    EXPECT_EQ(std::vector<int>{2}, codes);
}

TEST_F(UpdateCheckTest, SecondNewerResultReusesTheOpenUpdateWindow) {
    socket.CheckVersion(kAddress, false);
    platform.reply(0, page(200, document("1.1", "https://www.hushgrove.example/tavrell-1.1.html")));
    auto* first = application.findOpen<Versionwindow>();
    ASSERT_NE(nullptr, first);
    EXPECT_EQ("https://www.hushgrove.example/tavrell-1.1.html", first->productURL);
    EXPECT_EQ(first, application.frontWindow());

    // Brings the owner to the front before the second check.
    owner.activated();
    socket.CheckVersion(kAddress, true);
    // A start-up check with a newer version reuses the open window and leaves the owner in front.
    platform.reply(1, page(200, document("1.2")));
    EXPECT_EQ((std::vector<int>{5, 5}), codes);
    EXPECT_EQ(1, updateWindows());
    EXPECT_EQ(first, application.findOpen<Versionwindow>());
    // Without a page of its own the document sends the player home.
    EXPECT_EQ(homePageAddress(), first->productURL);
    EXPECT_EQ(&owner, application.frontWindow());
}

TEST_F(UpdateCheckTest, UnsafeProductPageIsReplacedByTheHomePage) {
    socket.CheckVersion(kAddress, false);
    // This product page is not the one Download opens; the home page is used instead.
    platform.reply(0, page(200, document("1.1", "file:///etc/passwd")));
    auto* window = application.findOpen<Versionwindow>();
    ASSERT_NE(nullptr, window);
    window->PushButton1->push();
    EXPECT_EQ(std::vector<std::string>{homePageAddress()}, platform.urls);
}

TEST_F(UpdateCheckTest, DownloadOpensTheProductPageAndCancelDoesNot) {
    auto& window = versionwindow();
    EXPECT_EQ("Update Available", window.title());
    EXPECT_TRUE(window.PushButton1->isDefault());
    EXPECT_TRUE(window.PushButton2->isCancel());
    window.productURL = "https://www.hushgrove.example/tavrell.html";
    window.PushButton1->push();
    EXPECT_EQ(std::vector<std::string>{"https://www.hushgrove.example/tavrell.html"}, platform.urls);
    EXPECT_TRUE(window.isClosed());

    // Each call after the previous window closed opens a new window.
    auto& again = versionwindow();
    EXPECT_NE(&window, &again);
    again.PushButton2->push();
    EXPECT_TRUE(again.isClosed());
    // Cancel opens no page, so only Download's URL is logged.
    EXPECT_EQ(1u, platform.urls.size());
}

TEST_F(UpdateCheckTest, DestroyingTheSocketCancelsItsRequest) {
    auto& other = owner.add<MacPADVersionCheckSocket>("other");
    other.CheckVersion(kAddress, false);
    // The socket is destroyed only once the closed owner is collected, so the check comes after
    // collectGarbage.
    owner.Close();
    application.collectGarbage();
    EXPECT_TRUE(platform.requests[0]->cancelled);
}


// The table window with its own socket, opened as the program opens it.
struct UpdateCheckReportTest : ::testing::Test {
    ScriptedPlatform platform;
    VirtualClock clock;
    app application{platform, clock};
    Mainwin& table = openTable();

    Mainwin& openTable() {
        // The version is set before the table opens, so the report shows 2.5.4; the log is cleared
        // afterwards so entries from opening are not counted.
        platform.version = "2.5.4";
        auto& window = mainwin();
        platform.log.clear();
        return window;
    }
};

constexpr const char* kCheckFailed = "message: An error occurred, version checking was not possible.";
constexpr const char* kNoUpdate = "message: The current version of Tavrell is v2.5.4.\nNo updates are available at present.";

struct ReportCase {
    bool startup;
    int code;
    std::vector<std::string> log;
};

TEST_F(UpdateCheckReportTest, ReportsOnlyAManualCheckThatFoundNoUpdateOrFailed) {
    // A manual check with code 0 shows the no-update message, codes 1 to 4 beep and show the
    // failure message, and code 5 shows nothing from the table. Every code from a start-up check
    // shows nothing.
    const ReportCase cases[] = {
        {false, 0, {kNoUpdate}},
        {false, 1, {"beep", kCheckFailed}},
        {false, 2, {"beep", kCheckFailed}},
        {false, 3, {"beep", kCheckFailed}},
        {false, 4, {"beep", kCheckFailed}},
        {false, 5, {}},
        {true, 0, {}},
        {true, 1, {}},
        {true, 2, {}},
        {true, 3, {}},
        {true, 4, {}},
        {true, 5, {}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE((row.startup ? "start-up check, code " : "manual check, code ") + std::to_string(row.code));
        platform.log.clear();
        table.versionsocket->pStartupCheck = row.startup;
        // The table's handler is called directly with the code, without any request.
        table.versionsocket_Finished(row.code);
        EXPECT_EQ(row.log, platform.log);
    }
}

TEST_F(UpdateCheckReportTest, HelpMenuCheckReportsThroughTheTable) {
    const auto request = platform.requests.size();
    application._helpCheckForUpdates_Action();
    ASSERT_EQ(request + 1, platform.requests.size());
    EXPECT_EQ(updateDocumentAddress(), platform.requests[request]->url);
    // The reply names the running version, so the manual check ends in the no-update message after
    // the logged request.
    platform.reply(request, page(200, document("2.5.4")));
    EXPECT_EQ((std::vector<std::string>{"get: " + updateDocumentAddress(), kNoUpdate}), platform.log);
}

TEST_F(UpdateCheckReportTest, StartupCheckOpensTheUpdateWindowSilently) {
    const auto request = platform.requests.size();
    table.versionsocket->CheckVersion(updateDocumentAddress(), true);
    platform.reply(request, page(200, document("2.6", "https://www.hushgrove.example/tavrell.html")));
    // Neither messages nor beeps are shown for a start-up check, even though it finds a newer
    // version and opens the window.
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(0, platform.beeps);
    auto* window = application.findOpen<Versionwindow>();
    ASSERT_NE(nullptr, window);
    EXPECT_EQ("https://www.hushgrove.example/tavrell.html", window->productURL);
}

}  // namespace
}  // namespace tavrell::test
