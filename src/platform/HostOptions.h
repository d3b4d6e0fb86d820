#pragma once
#include <optional>
#include <string>

namespace platform {

// A width and height in pixels, as given by --window and --size.
struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

// The desktop host's command line, parsed once in main and read by the app (for example the
// engine bridge reads enginePath). A plain value; copy freely, any thread.
struct HostOptions {
    std::string dataDir;             // writable folder; filled with the default when not given
    std::string assetsDir;           // empty: the default asset folder
    std::string enginePath;          // empty: the engine bridge looks for Stockfish itself
    int engineCores = 0;             // --jobs: cores the engines may use; 0: every core
    std::optional<PixelSize> window; // empty: a size that fits the screen
    bool headless = false;
    PixelSize frameSize{720, 1280}; // headless frame size
    std::string scriptPath;         // empty: no script; "-": commands from standard input
    bool speech = false;            // moves and the board reader said aloud for this run
    bool showHelp = false;
    bool showVersion = false;
    std::string filePath; // a file named on the command line, as a desktop passes one it opens

    bool hasScript() const { return !scriptPath.empty(); }
    bool scriptFromStdin() const { return scriptPath == "-"; }
};

// Either the options or the reason they could not be parsed.
struct HostOptionsResult {
    std::optional<HostOptions> options;
    std::string error;
};

// Where the data folder is when --data-dir is not given: $XDG_DATA_HOME/chess, else
// $HOME/.local/share/chess; empty when neither variable is set. Empty values count as unset.
std::string defaultDataDir(const char* xdgDataHome, const char* home);

// Parses the arguments after the program name. defaultData fills dataDir when --data-dir is
// missing; an empty default with no --data-dir is an error.
HostOptionsResult parseHostOptions(int argc, const char* const* argv,
                                   const std::string& defaultData);

// Parses "WxH" with both sides between 1 and 16384.
std::optional<PixelSize> parsePixelSize(const std::string& text);

// The usage text printed by --help and after a command-line error.
std::string hostUsage();

// The line printed by --version: the program's name and version.
std::string hostVersion();

// The line a window start prints first: the version and where the player's data is kept.
std::string startLine(const std::string& dataDir);

} // namespace platform
