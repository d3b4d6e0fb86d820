#include "platform/ScriptCommand.h"

#include <gtest/gtest.h>

using platform::parseScriptLine;
using platform::ScriptVerb;

namespace {

TEST(ScriptCommand, ParsesEveryCommand) {
    struct Case {
        const char* line;
        ScriptVerb verb;
        float x, y;
        double seconds;
        const char* text;
    } cases[] = {
        {"tap 720 1280", ScriptVerb::Tap, 720, 1280, 0, ""},
        {"down 1.5 -2", ScriptVerb::Down, 1.5f, -2, 0, ""},
        {"move 10 20", ScriptVerb::Move, 10, 20, 0, ""},
        {"up 10 20", ScriptVerb::Up, 10, 20, 0, ""},
        {"  tap\t3 4  ", ScriptVerb::Tap, 3, 4, 0, ""},
        {"tap-square e2", ScriptVerb::TapSquare, 0, 0, 0, "e2"},
        {"tap-text New Game", ScriptVerb::TapText, 0, 0, 0, "New Game"},
        {"tap-text Mate In 1\r", ScriptVerb::TapText, 0, 0, 0, "Mate In 1"},
        {"key back", ScriptVerb::KeyBack, 0, 0, 0, ""},
        {"key left", ScriptVerb::Key, 0, 0, 0, "left"},
        {"key right", ScriptVerb::Key, 0, 0, 0, "right"},
        {"key tab", ScriptVerb::Key, 0, 0, 0, "tab"},
        {"key shift-tab", ScriptVerb::Key, 0, 0, 0, "shift-tab"},
        {"key ctrl-b", ScriptVerb::Key, 0, 0, 0, "ctrl-b"},
        {"key escape", ScriptVerb::Key, 0, 0, 0, "escape"},
        {"type Nf3", ScriptVerb::Type, 0, 0, 0, "Nf3"},
        {"wait 1", ScriptVerb::Wait, 0, 0, 1, ""},
        {"wait 0.25", ScriptVerb::Wait, 0, 0, 0.25, ""},
        {"idle", ScriptVerb::Idle, 0, 0, 30, ""},
        {"idle 5", ScriptVerb::Idle, 0, 0, 5, ""},
        {"shot out/a.png", ScriptVerb::Shot, 0, 0, 0, "out/a.png"},
        {"shot \"my shot.png\"", ScriptVerb::Shot, 0, 0, 0, "my shot.png"},
        {"dump", ScriptVerb::Dump, 0, 0, 0, ""},
        {"dump tree.txt", ScriptVerb::Dump, 0, 0, 0, "tree.txt"},
        {"expect-text Chess", ScriptVerb::ExpectText, 0, 0, 0, "Chess"},
        {"expect-scene MenuScene", ScriptVerb::ExpectScene, 0, 0, 0, "MenuScene"},
        {"resize 1280x720", ScriptVerb::Resize, 0, 0, 0, ""},
        {"clipboard", ScriptVerb::Clipboard, 0, 0, 0, ""},
        {"set-clipboard 8/8/8 w - -", ScriptVerb::SetClipboard, 0, 0, 0, "8/8/8 w - -"},
        {"set-clipboard", ScriptVerb::SetClipboard, 0, 0, 0, ""},
        {"kill", ScriptVerb::Kill, 0, 0, 0, ""},
    };
    for (const auto& c : cases) {
        auto line = parseScriptLine(c.line);
        ASSERT_TRUE(line.command) << c.line << ": " << line.error;
        EXPECT_EQ(line.command->verb, c.verb) << c.line;
        EXPECT_FLOAT_EQ(line.command->x, c.x) << c.line;
        EXPECT_FLOAT_EQ(line.command->y, c.y) << c.line;
        EXPECT_DOUBLE_EQ(line.command->seconds, c.seconds) << c.line;
        EXPECT_EQ(line.command->text, c.text) << c.line;
    }
    auto resize = parseScriptLine("resize 1280x720");
    EXPECT_EQ(resize.command->width, 1280);
    EXPECT_EQ(resize.command->height, 720);
}

TEST(ScriptCommand, QuotedTextsKeepSpacesQuotesAndBreaks) {
    struct Case {
        const char* line;
        const char* text;
    } cases[] = {
        {R"(tap-text "  padded  ")", "  padded  "},
        {R"(expect-text "Say \"hi\"")", "Say \"hi\""},
        {R"(expect-text "two\nlines")", "two\nlines"},
        {R"(expect-text "back\\slash")", "back\\slash"},
        {R"(expect-text a "quote" inside)", "a \"quote\" inside"},
        {R"(expect-text Player 1's turn)", "Player 1's turn"},
    };
    for (const auto& c : cases) {
        auto line = parseScriptLine(c.line);
        ASSERT_TRUE(line.command) << c.line << ": " << line.error;
        EXPECT_EQ(line.command->text, c.text) << c.line;
    }
}

TEST(ScriptCommand, BlankAndCommentLinesAreNothing) {
    for (const char* text : {"", "   ", "\r", "# a comment", "   # indented comment"}) {
        auto line = parseScriptLine(text);
        EXPECT_TRUE(line.isEmpty()) << '"' << text << '"';
    }
}

TEST(ScriptCommand, MalformedLinesSayWhy) {
    struct Case {
        const char* line;
        const char* errorPart;
    } cases[] = {
        {"jump 1 2", "unknown command \"jump\""},
        {"TAP 1 2", "unknown command \"TAP\""},
        {"tap 1", "tap expects two numbers"},
        {"tap 1 2 3", "tap expects two numbers"},
        {"tap x 2", "tap expects two numbers"},
        {"tap 1e999 2", "tap expects two numbers"},
        {"down nan 2", "down expects two numbers"},
        {"tap-square", "tap-square expects a square"},
        {"tap-square i9", "tap-square expects a square"},
        {"tap-square E2", "tap-square expects a square"},
        {"tap-square e2 e4", "tap-square expects a square"},
        {"tap-text", "tap-text expects a text"},
        {"tap-text \"\"", "tap-text expects a text"},
        {"tap-text \"open", "missing closing quote"},
        {"tap-text \"a\" b", "text after the closing quote"},
        {"tap-text \"a\\tb\"", "unknown escape \\t"},
        {"key homes", "key expects back, tab"},
        {"key", "key expects back, tab"},
        {"key b", "key expects back, tab"},
        {"key ctrl-B", "key expects back, tab"},
        {"key tab enter", "key expects back, tab"},
        {"type", "type expects a text"},
        {"wait", "wait expects a number of seconds"},
        {"wait -1", "wait expects a number of seconds"},
        {"wait soon", "wait expects a number of seconds"},
        {"wait 1 2", "wait expects a number of seconds"},
        {"idle 1 2", "idle expects a number of seconds"},
        {"shot", "shot expects a text"},
        {"shot a.jpg", "shot expects a file name ending in .png"},
        {"shot .png", "shot expects a file name ending in .png"},
        {"expect-text", "expect-text expects a text"},
        {"expect-scene", "expect-scene expects one class name"},
        {"expect-scene A B", "expect-scene expects one class name"},
        {"resize", "resize expects a size WxH"},
        {"resize 1280 720", "resize expects a size WxH"},
        {"resize 0x720", "resize expects a size WxH"},
        {"kill now", "kill takes no arguments"},
    };
    for (const auto& c : cases) {
        auto line = parseScriptLine(c.line);
        EXPECT_FALSE(line.command) << c.line;
        EXPECT_NE(line.error.find(c.errorPart), std::string::npos)
            << c.line << " gave: " << line.error;
    }
}

} // namespace
