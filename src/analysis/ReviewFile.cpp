#include "analysis/ReviewFile.h"

#include "analysis/ReviewPgn.h"
#include "stage/FileReplace.h"
#include "stage/FileUtils.h"
#include "stage/FileWriter.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace analysis {

namespace {
bool sameGame(const chess::Game& a, const chess::Game& b) {
    return a.start() == b.start() && a.moves() == b.moves();
}

} // namespace

chess::Result<chess::PgnGame> readPgnFile(const std::string& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) return chess::Result<chess::PgnGame>::fail("the file cannot be read");
    if (size > MAX_GAME_FILE_BYTES)
        return chess::Result<chess::PgnGame>::fail("the file is too big");
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) return chess::Result<chess::PgnGame>::fail("the file cannot be read");
    return chess::readPgn(text.str());
}

bool saveReviewToFile(const std::string& path, const GameReview& review, std::string& reason) {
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
    chess::Result<chess::PgnGame> kept = readPgnFile(path);
    if (!kept) {
        reason = kept.error();
        return false;
    }
    chess::PgnGame pgn = *kept;
    if (!sameGame(pgn.game(), review.game())) {
        reason = "the file holds another game now";
        return false;
    }
    annotatePgn(pgn, review);
    const std::string text = chess::writePgn(pgn);
    if (text.size() > MAX_GAME_FILE_BYTES) {
        reason = REVIEW_TOO_BIG;
        return false;
    }
    if (!stage::replaceFile(path, text)) {
        reason = "the file cannot be written";
        return false;
    }
    return true;
}

} // namespace analysis
