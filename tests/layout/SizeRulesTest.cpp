// The size rules on small hand-made dumps: each fault a player meets is named, and a sound
// screen passes.
#include "SizeRules.h"

#include <gtest/gtest.h>

using namespace layouttest;

namespace {

// A 1440x2560 design shown in a 360x640 phone (4 design units a pixel) or a 1280x720 window.
constexpr WindowPixels PHONE{360, 640}, LANDSCAPE{1280, 720};

std::string screen(const std::string& body) {
    return "Scene rect=0,0,1440,2560 visible=1 opacity=255\n"
           "  Layer rect=0,0,1440,2560 visible=1 opacity=255\n" +
           body;
}

std::vector<std::string> problems(const std::string& body, WindowPixels window) {
    return sizeProblems(parseDump(screen(body)), 0, window);
}

TEST(SizeRules, EachFaultIsNamedAndASoundScreenPasses) {
    struct Case {
        const char* what;
        std::string body;
        WindowPixels window;
        const char* found; // a part of the one problem, or "" for none
    } cases[] = {
        {"a 48 px button with a 14 px title",
         "    Button image=\"b.png\" text=\"Play\" rect=0,0,400,192 visible=1 opacity=255 "
         "font=56\n",
         PHONE, ""},
        {"a button of 45 px on a phone",
         "    Button image=\"b.png\" rect=0,0,180,180 visible=1 opacity=255\n", PHONE,
         "is under 48 px"},
        {"the same button in a landscape window is large enough",
         "    Button image=\"b.png\" rect=0,0,180,180 visible=1 opacity=255\n", LANDSCAPE, ""},
        {"a 20 px button alone has its spacing",
         "    Button image=\"b.png\" rect=0,0,72,72 visible=1 opacity=255\n", LANDSCAPE, ""},
        {"a 20 px button beside another has not",
         "    Button image=\"b.png\" rect=0,0,72,72 visible=1 opacity=255\n"
         "    Button image=\"c.png\" rect=76,0,300,300 visible=1 opacity=255\n",
         LANDSCAPE, "with its spacing"},
        {"a title shrunk to 13 px on a phone",
         "    Button image=\"b.png\" text=\"Không\" rect=0,0,400,192 visible=1 opacity=255 font=52 "
         "font-set=60\n",
         PHONE, "under 14 px"},
        {"a caption of 11 px on a phone",
         "    Label text=\"Resign\" rect=0,0,200,50 visible=1 opacity=255 font=44\n", PHONE,
         "under 12 px"},
        {"a hidden caption counts for nothing",
         "    Label text=\"Resign\" rect=0,0,200,50 visible=0 opacity=255 font=44\n", PHONE, ""},
        {"two captions of one size drawn apart",
         "    Label text=\"Sound\" rect=0,0,200,100 visible=1 opacity=255 font=100\n"
         "    Label text=\"Turn Board\" rect=0,200,900,100 visible=1 opacity=255 font=80 "
         "font-set=100\n",
         PHONE, "differ"},
        {"two titles on one kind of button drawn apart",
         "    Button image=\"b.png\" text=\"Có\" rect=0,0,400,192 visible=1 opacity=255 font=72\n"
         "    Button image=\"b.png\" text=\"Không\" rect=500,0,400,192 visible=1 opacity=255 "
         "font=60 font-set=72\n",
         PHONE, "differ"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> found = problems(c.body, c.window);
        if (std::string(c.found).empty()) {
            EXPECT_TRUE(found.empty()) << c.what << ": " << (found.empty() ? "" : found[0]);
        } else {
            ASSERT_EQ(found.size(), 1u) << c.what;
            EXPECT_NE(found[0].find(c.found), std::string::npos) << c.what << ": " << found[0];
        }
    }
}

TEST(SizeRules, SmallestSizesAreInWindowPixels) {
    const DumpTree tree = parseDump(
        screen("    Button image=\"b.png\" text=\"OK\" rect=0,0,400,200 visible=1 opacity=255 "
               "font=60\n"
               "    Label text=\"a\" rect=0,300,20,50 visible=1 opacity=255 font=48\n"));
    const SmallestSizes least = smallestSizes(tree, 0, PHONE);
    EXPECT_FLOAT_EQ(least.text, 12);
    EXPECT_FLOAT_EQ(least.target, 50);
}

} // namespace
