#include "analysis/ReviewFile.h"

#include "analysis/GameFiles.h"
#include "analysis/ReviewPgn.h"
#include "stage/FileReplace.h"
#include "stage/FileUtils.h"
#include "stage/FileWriter.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace analysis {

namespace {
bool sameGame(const chess::Game& a, const chess::Game& b) {
    return a.start() == b.start() && a.moves() == b.moves();
}

} // namespace

chess::Result<std::string> readGameFileText(const std::string& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) return chess::Result<std::string>::fail("the file cannot be read");
    if (size > MAX_GAME_FILE_BYTES) return chess::Result<std::string>::fail("the file is too big");
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) return chess::Result<std::string>::fail("the file cannot be read");
    return chess::Result<std::string>::ok(text.str());
}

namespace {

bool sameGameAndPlayers(const chess::PgnGame& a, const chess::PgnGame& b) {
    for (const char* tag : {"Event", "Date", "White", "Black"})
        if (a.tag(tag) != b.tag(tag)) return false;
    return sameGame(a.game(), b.game());
}

// The game and its review in its review copy, else in a file of their own named after this
// moment.
bool writeReviewCopy(const chess::PgnGame& game, const std::string& text, std::string& reason,
                     std::string* savedTo) {
    if (const std::string copy = findReviewCopy(game); !copy.empty()) {
        if (!stage::replaceFile(copy, text)) {
            reason = "the file cannot be written";
            return false;
        }
        if (savedTo) *savedTo = copy;
        return true;
    }
    const std::string folder = gamesFolder();
    if (folder.empty() || !stage::makeFolders(folder)) {
        reason = "the games folder cannot be made";
        return false;
    }
    const std::string stem = folder + momentName() + "_review";
    for (int number = 1; number <= 100; ++number) {
        const std::string path = stem + (number == 1 ? "" : "_" + std::to_string(number)) + ".pgn";
        if (stage::createNewFile(path, text)) {
            if (savedTo) *savedTo = path;
            return true;
        }
        if (errno != EEXIST) break;
    }
    reason = "no new file can be written in the games folder";
    return false;
}
} // namespace

std::string findReviewCopy(const chess::PgnGame& game) {
    const std::string folder = gamesFolder();
    if (folder.empty()) return {};
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const auto name = ownGameName(it->path().filename().string());
        if (!name || name->writer != "review" || !it->is_regular_file(error)) continue;
        const chess::Result<chess::PgnGame> copy = readPgnFile(it->path().string());
        if (copy && sameGameAndPlayers(*copy, game)) return it->path().string();
    }
    return {};
}

chess::Result<chess::PgnGame> readPgnFile(const std::string& path, std::size_t index) {
    const chess::Result<std::string> text = readGameFileText(path);
    if (!text) return chess::Result<chess::PgnGame>::fail(text.error());
    if (index == 0) return chess::readPgn(*text);
    chess::PgnReader reader(*text);
    chess::PgnEntry entry;
    for (std::size_t at = 0; reader.next(entry); ++at)
        if (at == index) return entry.game;
    return chess::Result<chess::PgnGame>::fail("no such game in the file");
}

bool saveReviewToFile(const std::string& path, const GameReview& review, std::string& reason,
                      std::string* savedTo) {
    if (path.empty()) {
        reason = "the game is not kept in a file";
        return false;
    }
    if (stage::FileUtils::getInstance()->isWritablePathReadOnly()) {
        reason = "nothing is written in the data folder this run";
        return false;
    }
    // The game's own last write comes first.
    stage::FileWriter::getInstance()->flush();
    const chess::Result<std::string> text = readGameFileText(path);
    if (!text) {
        reason = text.error();
        return false;
    }
    chess::PgnReader reader(*text);
    chess::PgnEntry entry;
    std::optional<chess::PgnGame> found;
    std::size_t games = 0;
    while (reader.next(entry)) {
        ++games;
        if (!found && entry.game && sameGame(entry.game->game(), review.game()))
            found = *entry.game;
    }
    if (!found) {
        reason = games == 0 ? "no game in the file" : "the file holds another game now";
        return false;
    }
    chess::PgnGame pgn = *found;
    const bool alone = games == 1;
    const chess::PgnGame original = pgn;
    annotatePgn(pgn, review);
    const std::string written = chess::writePgn(pgn);
    if (written.size() > MAX_GAME_FILE_BYTES) {
        reason = REVIEW_TOO_BIG;
        return false;
    }
    if (!alone || !isOwnGameFile(path)) return writeReviewCopy(original, written, reason, savedTo);
    if (!stage::replaceFile(path, written)) {
        reason = "the file cannot be written";
        return false;
    }
    if (savedTo) *savedTo = path;
    return true;
}

} // namespace analysis
