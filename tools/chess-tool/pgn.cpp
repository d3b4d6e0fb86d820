#include "Command.h"

#include "chess/Pgn.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

constexpr const char* USAGE = "FILE.pgn [OUT_DIR]";

void writeFile(const std::filesystem::path& path, std::string_view text) {
    std::ofstream(path, std::ios::binary)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
}

// Every game of the file written again on standard output, each refusal on standard error.
// With OUT_DIR, game N also as N.pgn (written again), N.orig.pgn (its bytes in the file) and
// N.line (its main line in SAN), for another reader to compare.
int runPgn(const std::vector<std::string>& args) {
    if (args.empty() || args.size() > 2) {
        std::cerr << "usage: chess-tool pgn " << USAGE << '\n';
        return 2;
    }
    std::ifstream in(args[0], std::ios::binary);
    if (!in) {
        std::cerr << "error: cannot read " << args[0] << '\n';
        return 1;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    const std::filesystem::path out = args.size() == 2 ? args[1] : "";
    chess::PgnReader reader(text);
    chess::PgnEntry entry;
    for (int n = 1; reader.next(entry); ++n) {
        if (!entry.game) {
            std::cerr << "game " << n << " refused: " << entry.game.error() << '\n';
            continue;
        }
        const std::string written = chess::writePgn(*entry.game);
        std::cout << written;
        if (out.empty()) continue;
        const std::string stem = std::to_string(n);
        writeFile(out / (stem + ".pgn"), written);
        writeFile(out / (stem + ".orig.pgn"),
                  std::string_view(text).substr(entry.begin, entry.end - entry.begin));
        writeFile(out / (stem + ".line"), chess::sanMainLine(*entry.game) + "\n");
    }
    return 0;
}

const CommandRegistration registration("pgn", USAGE, runPgn);

} // namespace
