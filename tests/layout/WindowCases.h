#pragma once
// The window shapes and languages every layout test runs at, and what each case starts with:
// its scratch folder, where its shots go and the switch to its language.
#include "AppDriver.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>

namespace layouttest {

enum class Language { English, Vietnamese };
using WindowCase = std::tuple<WindowShape, Language>;

// Phone, small and tall phones, tablet, landscape, small and wide screens, each in both
// languages; shots at the small phone and the landscape window.
inline auto everyWindowCase() {
    return ::testing::Combine(
        ::testing::Values(WindowShape{720, 1280, false}, WindowShape{360, 640, true},
                          WindowShape{390, 844, false}, WindowShape{1536, 2048, false},
                          WindowShape{1280, 720, true}, WindowShape{800, 600, false},
                          WindowShape{1920, 1080, false}),
        ::testing::Values(Language::English, Language::Vietnamese));
}

inline std::string windowCaseName(const ::testing::TestParamInfo<WindowCase>& info) {
    const auto& [shape, language] = info.param;
    return "w" + std::to_string(shape.width) + "x" + std::to_string(shape.height) +
           (language == Language::Vietnamese ? "_vi" : "_en");
}

// The program at the case's window size, on a scratch folder named after the test and the case;
// its shots go to build/screenshots/layout/ when the shape takes them.
inline AppDriver startApp(const std::string& test, const WindowCase& windowCase) {
    const auto& [shape, language] = windowCase;
    const std::string size = std::to_string(shape.width) + "x" + std::to_string(shape.height);
    const bool vietnamese = language == Language::Vietnamese;
    std::string prefix;
    if (shape.shots) {
        const std::string dir = std::string(CHESS_BINARY_DIR) + "/screenshots/layout/";
        std::filesystem::create_directories(dir);
        prefix = dir + size + (vietnamese ? "-vi-" : "-en-");
    }
    return AppDriver(shape,
                     testsupport::scratchFolder(test + "-" + size + (vietnamese ? "-vi" : "-en")),
                     prefix);
}

// From the menu, through the settings, to the case's language and back to the menu.
inline void chooseLanguage(AppDriver& app, Language language) {
    if (language != Language::Vietnamese) return;
    app.tapImage("setting_icon.png");
    app.ok({"tap-text \"Tiếng Việt\"", "idle 30"});
    app.tapImage("ok_circle_btn.png");
}

} // namespace layouttest
