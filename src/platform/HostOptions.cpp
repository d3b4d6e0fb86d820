#include "platform/HostOptions.h"

#include <charconv>
#include <functional>
#include <map>

#ifndef CHESS_VERSION
#define CHESS_VERSION "unknown"
#endif

namespace platform {
namespace {

constexpr int kMaxPixels = 16384;

std::optional<int> parseDimension(std::string_view text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    if (value < 1 || value > kMaxPixels) return std::nullopt;
    return value;
}

using ValueSetter = std::function<std::string(HostOptions&, const std::string&)>;

std::string setSize(std::optional<PixelSize>& target, const std::string& option,
                    const std::string& value) {
    auto size = parsePixelSize(value);
    if (!size) return option + " expects WIDTHxHEIGHT (for example 360x640), got \"" + value + "\"";
    target = size;
    return {};
}

std::string setNonEmpty(std::string& target, const std::string& option, const std::string& value) {
    if (value.empty()) return option + " expects a non-empty value";
    target = value;
    return {};
}

// Options that take one value; each setter returns an error text or "".
const std::map<std::string, ValueSetter>& valueOptions() {
    static const std::map<std::string, ValueSetter> options = {
        {"--data-dir",
         [](HostOptions& o, const std::string& v) {
             return setNonEmpty(o.dataDir, "--data-dir", v);
         }},
        {"--assets", [](HostOptions& o,
                        const std::string& v) { return setNonEmpty(o.assetsDir, "--assets", v); }},
        {"--engine", [](HostOptions& o,
                        const std::string& v) { return setNonEmpty(o.enginePath, "--engine", v); }},
        {"--jobs",
         [](HostOptions& o, const std::string& v) -> std::string {
             int cores = 0;
             const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), cores);
             if (ec != std::errc() || end != v.data() + v.size() || cores < 1 || cores > 1024)
                 return "--jobs expects a number of cores from 1 to 1024, got \"" + v + "\"";
             o.engineCores = cores;
             return {};
         }},
        {"--script", [](HostOptions& o,
                        const std::string& v) { return setNonEmpty(o.scriptPath, "--script", v); }},
        {"--window",
         [](HostOptions& o, const std::string& v) { return setSize(o.window, "--window", v); }},
        {"--size",
         [](HostOptions& o, const std::string& v) {
             std::optional<PixelSize> size;
             std::string error = setSize(size, "--size", v);
             if (size) o.frameSize = *size;
             return error;
         }},
    };
    return options;
}

HostOptionsResult failure(std::string reason) {
    return {std::nullopt, std::move(reason)};
}

} // namespace

std::optional<PixelSize> parsePixelSize(const std::string& text) {
    auto x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    auto width = parseDimension(std::string_view(text).substr(0, x));
    auto height = parseDimension(std::string_view(text).substr(x + 1));
    if (!width || !height) return std::nullopt;
    return PixelSize{*width, *height};
}

std::string defaultDataDir(const char* xdgDataHome, const char* home) {
    if (xdgDataHome && *xdgDataHome) return std::string(xdgDataHome) + "/chess";
    if (home && *home) return std::string(home) + "/.local/share/chess";
    return {};
}

HostOptionsResult parseHostOptions(int argc, const char* const* argv,
                                   const std::string& defaultData) {
    HostOptions options;
    for (int i = 0; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--speech") {
            options.speech = true;
        } else if (arg == "--help" || arg == "-h") {
            options.showHelp = true;
        } else if (arg == "--version") {
            options.showVersion = true;
        } else if (auto it = valueOptions().find(arg); it != valueOptions().end()) {
            if (i + 1 >= argc) return failure(arg + " expects a value");
            std::string error = it->second(options, argv[++i]);
            if (!error.empty()) return failure(error);
        } else if (!arg.empty() && arg[0] != '-') {
            if (!options.filePath.empty()) return failure("only one file can be given");
            options.filePath = arg;
        } else {
            return failure("unknown option \"" + arg + "\"");
        }
    }
    if (options.dataDir.empty()) options.dataDir = defaultData;
    if (options.dataDir.empty() && !options.showHelp && !options.showVersion)
        return failure("no data folder: set --data-dir, XDG_DATA_HOME or HOME");
    return {options, {}};
}

std::string hostUsage() {
    return "usage: chess [options] [FILE]\n"
           "  --data-dir DIR    writable folder (default $XDG_DATA_HOME/chess or\n"
           "                    ~/.local/share/chess)\n"
           "  --assets DIR      asset folder (default: the installed or source assets)\n"
           "  --engine PATH     the UCI engine to run (default: stockfish)\n"
           "  --jobs N          cores the engines may use at most (default: all)\n"
           "  --window WxH      window size in pixels (default: fits the screen)\n"
           "  --headless        no window; software rendering off screen\n"
           "  --size WxH        headless frame size (default 720x1280)\n"
           "  --speech          say moves, results and the board reader aloud\n"
           "                    (speech-dispatcher), whatever the setting\n"
           "  --script FILE     run automation commands from FILE, or from standard input\n"
           "                    with \"-\", answering each with ok or error: REASON\n"
           "  --version         print the version and exit\n"
           "  --help            this text\n"
           "  FILE              a PGN file to open (its games), or a FEN file (a game from it)\n";
}

std::string hostVersion() {
    return "chess " CHESS_VERSION "\n";
}

std::string startLine(const std::string& dataDir) {
    return "Chess " CHESS_VERSION " is starting; games and settings are kept in " + dataDir + "\n";
}

} // namespace platform
