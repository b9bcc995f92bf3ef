/*
 * Records each outside effect the game asks for in its own list and in the ordered log, and
 * answers each question from a field the test sets beforehand. GETs become shared Request records
 * that a test answers later with reply(i); dropping the handle the game holds marks its record
 * cancelled. random() serves queued numbers before a fixed sequence, and every folder sits under
 * one temporary directory that is removed on destruction.
 */
#include "tests/support/ScriptedPlatform.h"

#include "tests/support/Cards.h"
#include "toolkit/Application.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

namespace tavrell::test {

namespace {

// mkdtemp fills in the trailing XXXXXX in place and creates the folder, so the edited pattern is
// the path returned.
std::filesystem::path makeTemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tavrell-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    return pattern;
}

// Shares its Request with requests; destroying it sets cancelled, which reply() checks before
// calling back.
class ScriptedRequest final : public tk::HttpRequest {
public:
    explicit ScriptedRequest(std::shared_ptr<ScriptedPlatform::Request> request) : request_(std::move(request)) {}
    ~ScriptedRequest() override { request_->cancelled = true; }

private:
    std::shared_ptr<ScriptedPlatform::Request> request_;
};

}  // namespace

ScriptedPlatform::ScriptedPlatform() : root_(makeTemporaryFolder()) {
    preferences = root_ / "config";
    std::filesystem::create_directories(preferences);
}

// Owner permissions are restored first so remove_all can delete folders a test made read-only;
// errors go to ignored, so the destructor never throws.
ScriptedPlatform::~ScriptedPlatform() {
    std::error_code ignored;
    std::filesystem::permissions(root_, std::filesystem::perms::owner_all, ignored);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root_, ignored)) {
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
    }
    std::filesystem::remove_all(root_, ignored);
}

void ScriptedPlatform::useProgramResources() { resources = std::filesystem::path(TAVRELL_SOURCE_DIR) / "Resources"; }

// The callback is moved out and cleared before it runs, so a second reply to the same request does
// nothing.
void ScriptedPlatform::reply(std::size_t i, const tk::HttpReply& answer) {
    ASSERT_LT(i, requests.size());
    auto request = requests[i];
    if (request->cancelled || !request->onReply) return;
    auto onReply = std::move(request->onReply);
    request->onReply = nullptr;
    onReply(answer);
}

void ScriptedPlatform::queueCards(std::initializer_list<int> cards) {
    for (const int card : cards) randoms.push_back(randomForCard(card));
}

void ScriptedPlatform::beep() {
    ++beeps;
    log.push_back("beep");
}

void ScriptedPlatform::messageBox(const std::string& text) {
    messages.push_back(text);
    log.push_back("message: " + text);
    if (onMessage) onMessage(text);
}

// Every attempt is counted, even one that fails; no resource folder or no such file gives nullptr.
std::shared_ptr<tk::Picture> ScriptedPlatform::openPicture(const std::filesystem::path& file) {
    ++opens[file.filename().string()];
    if (resources.empty() || !std::filesystem::is_regular_file(file)) return nullptr;
    return std::make_shared<tk::Picture>(file, 0, 0);
}

std::shared_ptr<tk::Sound> ScriptedPlatform::openSound(const std::filesystem::path& file) {
    ++opens[file.filename().string()];
    if (resources.empty() || !std::filesystem::is_regular_file(file)) return nullptr;
    return std::make_shared<tk::Sound>(file);
}

void ScriptedPlatform::playSound(const tk::Sound& sound) {
    sounds.push_back({sound.file().filename().string(), sound.volume()});
    log.push_back("sound: " + sound.file().filename().string() + " " + std::to_string(sound.volume()));
}

void ScriptedPlatform::openUrl(const std::string& url) {
    urls.push_back(url);
    log.push_back("url: " + url);
}

// Kept in call order, so the i of reply(i) is the i-th GET, counting from 0.
std::unique_ptr<tk::HttpRequest> ScriptedPlatform::httpGet(const std::string& url,
                                                           std::function<void(const tk::HttpReply&)> onReply) {
    auto request = std::make_shared<Request>(Request{url, std::move(onReply)});
    requests.push_back(request);
    log.push_back("get: " + url);
    return std::make_unique<ScriptedRequest>(request);
}

double ScriptedPlatform::random() {
    if (!randoms.empty()) {
        const double r = randoms.front();
        randoms.pop_front();
        return r;
    }
    // A fixed linear congruential sequence: deterministic, spread over [0, 1).
    seed_ = seed_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(seed_ >> 11) / 9007199254740992.0;
}

std::optional<tk::Color> ScriptedPlatform::pickColor(const tk::Color&, const std::string& prompt) {
    log.push_back("colour picker: " + prompt);
    return colorAnswer;
}

// A dialog left open, with no onModal or with one that did not close it, fails the test and is
// closed so the run goes on.
void ScriptedPlatform::runModal(tk::Window& dialog, tk::Window&) {
    log.push_back("modal: " + dialog.title());
    if (onModal) onModal(dialog, *dialog.app().frontWindow());
    if (!dialog.isClosed()) {
        ADD_FAILURE() << "the modal window \"" << dialog.title() << "\" was left open; it would hang the program";
        dialog.Close();
    }
}

}  // namespace tavrell::test
