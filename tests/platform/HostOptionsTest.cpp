#include "platform/HostOptions.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using platform::HostOptions;
using platform::parseHostOptions;
using platform::PixelSize;

namespace {

platform::HostOptionsResult parse(std::vector<const char*> args,
                                  const std::string& defaultData = "/home/u/.local/share/chess") {
    return parseHostOptions(static_cast<int>(args.size()), args.data(), defaultData);
}

TEST(HostOptions, DefaultsWithoutArguments) {
    auto result = parse({});
    ASSERT_TRUE(result.options) << result.error;
    const HostOptions& o = *result.options;
    EXPECT_EQ(o.dataDir, "/home/u/.local/share/chess");
    EXPECT_EQ(o.assetsDir, "");
    EXPECT_EQ(o.enginePath, "");
    EXPECT_EQ(o.engineCores, 0);
    EXPECT_FALSE(o.window);
    EXPECT_FALSE(o.headless);
    EXPECT_EQ(o.frameSize, (PixelSize{720, 1280}));
    EXPECT_FALSE(o.hasScript());
}

TEST(HostOptions, EveryOptionIsRead) {
    auto result =
        parse({"--data-dir", "/tmp/d", "--assets", "/a", "--engine", "/usr/bin/sf", "--window",
               "400x700", "--headless", "--size", "360x640", "--script", "-", "--jobs", "2"});
    ASSERT_TRUE(result.options) << result.error;
    const HostOptions& o = *result.options;
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.assetsDir, "/a");
    EXPECT_EQ(o.enginePath, "/usr/bin/sf");
    EXPECT_EQ(o.window, (PixelSize{400, 700}));
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frameSize, (PixelSize{360, 640}));
    EXPECT_TRUE(o.scriptFromStdin());
    EXPECT_EQ(o.engineCores, 2);
}

TEST(HostOptions, LaterOptionWins) {
    auto result = parse({"--size", "100x200", "--size", "300x400"});
    ASSERT_TRUE(result.options);
    EXPECT_EQ(result.options->frameSize, (PixelSize{300, 400}));
}

TEST(HostOptions, BadCommandLinesSayWhy) {
    struct Case {
        std::vector<const char*> args;
        const char* errorPart;
    } cases[] = {
        {{"--frobnicate"}, "unknown option \"--frobnicate\""},
        {{"--data-dir"}, "--data-dir expects a value"},
        {{"--script"}, "--script expects a value"},
        {{"--data-dir", ""}, "--data-dir expects a non-empty value"},
        {{"--size", "360"}, "--size expects WIDTHxHEIGHT"},
        {{"--size", "0x640"}, "--size expects WIDTHxHEIGHT"},
        {{"--size", "-5x640"}, "--size expects WIDTHxHEIGHT"},
        {{"--window", "360x640x2"}, "--window expects WIDTHxHEIGHT"},
        {{"--window", "99999x640"}, "--window expects WIDTHxHEIGHT"},
        {{"--window", "x"}, "--window expects WIDTHxHEIGHT"},
        {{"-headless"}, "unknown option \"-headless\""},
        {{"a.pgn", "b.pgn"}, "only one file can be given"},
        {{"--jobs", "0"}, "--jobs expects a number of cores"},
        {{"--jobs", "two"}, "--jobs expects a number of cores"},
        {{"--jobs", "2x"}, "--jobs expects a number of cores"},
    };
    for (const auto& c : cases) {
        auto result = parse(c.args);
        EXPECT_FALSE(result.options) << c.errorPart;
        EXPECT_NE(result.error.find(c.errorPart), std::string::npos) << "got: " << result.error;
    }
}

// A desktop opens a file with "chess FILE": the file is kept, wherever it stands.
TEST(HostOptions, AFileBesideTheOptionsIsKept) {
    for (const std::vector<const char*>& args :
         {std::vector<const char*>{"/home/u/Game 1.pgn", "--window", "400x700"},
          std::vector<const char*>{"--window", "400x700", "/home/u/Game 1.pgn"}}) {
        auto result = parse(args);
        ASSERT_TRUE(result.options) << result.error;
        EXPECT_EQ(result.options->filePath, "/home/u/Game 1.pgn");
        EXPECT_EQ(result.options->window, (PixelSize{400, 700}));
    }
    EXPECT_EQ(parse({}).options->filePath, "");
}

// The manual page documents every option the program takes.
TEST(HostOptions, TheManualPageNamesEveryOption) {
    std::ifstream file(CHESS_SOURCE_DIR "/packaging/chess.6");
    ASSERT_TRUE(file) << "no packaging/chess.6";
    std::string page((std::istreambuf_iterator<char>(file)), {});
    // roff writes a hyphen as "\-".
    std::erase(page, '\\');
    const std::string usage = platform::hostUsage();
    for (size_t at = usage.find("--"); at != std::string::npos; at = usage.find("--", at + 2)) {
        const std::string option = usage.substr(at, usage.find_first_of(" \n", at) - at);
        EXPECT_NE(page.find(option), std::string::npos) << option;
    }
}

TEST(HostOptions, VersionNeedsNoDataFolder) {
    auto result = parse({"--version"}, "");
    ASSERT_TRUE(result.options) << result.error;
    EXPECT_TRUE(result.options->showVersion);
    EXPECT_FALSE(parse({}).options->showVersion);
    EXPECT_EQ(platform::hostVersion(), "chess " CHESS_VERSION "\n");
    EXPECT_NE(platform::hostUsage().find("--version"), std::string::npos);
}

TEST(HostOptions, NoDataFolderAnywhereIsAnError) {
    auto result = parse({}, "");
    EXPECT_FALSE(result.options);
    EXPECT_NE(result.error.find("data folder"), std::string::npos);
    EXPECT_TRUE(parse({"--data-dir", "/x"}, "").options);
}

TEST(HostOptions, DefaultDataDirPrefersXdg) {
    EXPECT_EQ(platform::defaultDataDir("/xdg", "/home/u"), "/xdg/chess");
    EXPECT_EQ(platform::defaultDataDir("", "/home/u"), "/home/u/.local/share/chess");
    EXPECT_EQ(platform::defaultDataDir(nullptr, "/home/u"), "/home/u/.local/share/chess");
    EXPECT_EQ(platform::defaultDataDir(nullptr, nullptr), "");
}

TEST(HostOptions, PixelSizes) {
    EXPECT_EQ(platform::parsePixelSize("1x1"), (PixelSize{1, 1}));
    EXPECT_EQ(platform::parsePixelSize("16384x16384"), (PixelSize{16384, 16384}));
    EXPECT_FALSE(platform::parsePixelSize("16385x10"));
    EXPECT_FALSE(platform::parsePixelSize("360X640"));
    EXPECT_FALSE(platform::parsePixelSize(" 360x640"));
    EXPECT_FALSE(platform::parsePixelSize("360x"));
}

} // namespace
