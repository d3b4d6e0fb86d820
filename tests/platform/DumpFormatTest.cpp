#include "platform/DumpFormat.h"

#include <gtest/gtest.h>

using platform::DumpEntry;
using platform::formatDumpLine;

namespace {

TEST(DumpFormat, FullLineKeepsTheFieldOrder) {
    DumpEntry e{"Button", "PLAY", 7, "btn.png", "Play", 10, 20.5f, 300, 120, true, 128};
    EXPECT_EQ(formatDumpLine(e, 2),
              "    Button name=\"PLAY\" tag=7 image=\"btn.png\" text=\"Play\" "
              "rect=10,20.5,300,120 visible=1 opacity=128");
}

TEST(DumpFormat, ADrawnTextEndsWithItsFontHeight) {
    DumpEntry e{"Label", "", std::nullopt, "", "Play", 0, 0, 80, 30, true, 255};
    e.textSize = e.setTextSize = 40;
    EXPECT_EQ(formatDumpLine(e, 0),
              "Label text=\"Play\" rect=0,0,80,30 visible=1 opacity=255 font=40");
    // Shrunk to fit: the size it was given follows.
    e.textSize = 28.5f;
    EXPECT_EQ(formatDumpLine(e, 0),
              "Label text=\"Play\" rect=0,0,80,30 visible=1 opacity=255 font=28.5 font-set=40");
}

TEST(DumpFormat, EmptyFieldsAndUnsetTagAreLeftOut) {
    DumpEntry e{"Layer", "", std::nullopt, "", "", 0, 0, 1440, 2560, false, 255};
    EXPECT_EQ(formatDumpLine(e, 0), "Layer rect=0,0,1440,2560 visible=0 opacity=255");
    e.tag = 0; // a tag of zero is still a tag
    EXPECT_EQ(formatDumpLine(e, 0), "Layer tag=0 rect=0,0,1440,2560 visible=0 opacity=255");
}

TEST(DumpFormat, TextsAreEscaped) {
    DumpEntry e{"Label", "a\"b", std::nullopt, "", "line1\nline2 \"q\" c:\\x", 0, 0,
                0,       0,      true,         255};
    EXPECT_EQ(formatDumpLine(e, 1), "  Label name=\"a\\\"b\" text=\"line1\\nline2 \\\"q\\\" "
                                    "c:\\\\x\" rect=0,0,0,0 visible=1 opacity=255");
}

TEST(DumpFormat, Numbers) {
    struct Case {
        float value;
        const char* text;
    } cases[] = {{0, "0"},          {-0.001f, "0"},      {1440, "1440"}, {12.5f, "12.5"},
                 {-7.25f, "-7.25"}, {1.333333f, "1.33"}, {2.999f, "3"},  {-100, "-100"}};
    for (const auto& c : cases)
        EXPECT_EQ(platform::formatDumpNumber(c.value), c.text) << c.value;
}

} // namespace
