// Feeds arbitrary replies to the update check's decision and checks what it
// promises: a known result code, a product page that is either the home page
// or one the browser may open, and a version order that is a real order.
#include "dialogs/UpdateDocument.h"
#include "toolkit/Platform.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

constexpr std::string_view kHome = "https://www.hushgrove.example/";
constexpr std::string_view kRunning = "2.9";

void require(bool condition) {
    if (!condition) std::abort();
}

void checkOutcome(const tavrell::UpdateCheckOutcome& outcome) {
    using enum tavrell::UpdateCheckCode;
    const auto code = outcome.code;
    require(code == NotNewer || code == SocketError || code == NotADocument || code == NoVersion ||
            code == NewerVersion);
    if (code != NotNewer && code != NewerVersion) {
        require(outcome.productPage.empty() && outcome.newVersion.empty());
        return;
    }
    require(outcome.productPage == kHome || tavrell::isOpenableProductPage(outcome.productPage));
    require(outcome.productPage.size() <= tavrell::kProductPageLimit);
    require((code == NewerVersion) == (tavrell::compareVersionTexts(outcome.newVersion, kRunning) > 0));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    checkOutcome(tavrell::decideUpdate(200, input, kRunning, kHome));
    require(tavrell::decideUpdate(404, input, kRunning, kHome).code == (size > tk::kHttpReplyLimit
                                                                            ? tavrell::UpdateCheckCode::SocketError
                                                                            : tavrell::UpdateCheckCode::NotADocument));

    const auto left = input.substr(0, size / 2);
    const auto right = input.substr(size / 2);
    require(tavrell::compareVersionTexts(left, right) == -tavrell::compareVersionTexts(right, left));
    require(tavrell::compareVersionTexts(left, left) == 0);
    return 0;
}
