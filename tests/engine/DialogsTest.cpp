#include "engine/core/Dialogs.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> logged(void (*show)()) {
    std::vector<std::string> lines;
    eng::log::setSink([&](eng::log::Level, std::string_view line) { lines.emplace_back(line); });
    show();
    eng::log::setSink(nullptr);
    return lines;
}

} // namespace

// Neither headless nor without a window may a dialog block the run: both only log.
TEST(Dialogs, WithoutAWindowOrWhenHeadlessTheyOnlyLog) {
    // Headless wins over a window, so this stand-in is never handed to the system.
    int standIn = 0;
    auto* window = reinterpret_cast<SDL_Window*>(&standIn);
    const std::pair<bool, SDL_Window*> cases[] = {{true, window}, {true, nullptr}, {false, nullptr}};
    for (auto [headless, w] : cases) {
        SCOPED_TRACE(headless);
        eng::dialogs::setWindow(w);
        eng::dialogs::setHeadless(headless);
        auto box = logged([] { eng::dialogs::messageBox("level 12: spawn weights do not add up", "12"); });
        ASSERT_EQ(box.size(), 1u);
        EXPECT_NE(box[0].find("level 12: spawn weights do not add up"), std::string::npos);
        EXPECT_NE(box[0].find("\"12\""), std::string::npos);

        static bool opened;
        auto url = logged([] { opened = eng::dialogs::openURL("https://example.org/rate"); });
        EXPECT_FALSE(opened);
        ASSERT_EQ(url.size(), 1u);
        EXPECT_NE(url[0].find("https://example.org/rate"), std::string::npos);
    }
    eng::dialogs::setWindow(nullptr);
    eng::dialogs::setHeadless(false);
}
