#include "review/SavedGameFiles.h"

#include "analysis/GameFiles.h"
#include "analysis/ReviewFile.h"
#include "analysis/ReviewPgn.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace review {

namespace fs = std::filesystem;

namespace {

struct Listed {
    std::string path;
    std::optional<analysis::OwnGameName> own;
    fs::file_time_type written;
};

bool listedBefore(const Listed& a, const Listed& b) {
    if (a.own.has_value() != b.own.has_value()) return a.own.has_value();
    if (a.own && a.own->moment != b.own->moment) return a.own->moment > b.own->moment;
    if (a.own && a.own->number != b.own->number) return a.own->number > b.own->number;
    if (!a.own && a.written != b.written) return a.written > b.written;
    return a.path < b.path;
}

SavedGame::Problem problemOf(chess::PgnLimit passed) {
    switch (passed) {
    case chess::PgnLimit::Header:
        return SavedGame::Problem::LongTags;
    case chess::PgnLimit::Plies:
    case chess::PgnLimit::Moves:
        return SavedGame::Problem::LongGame;
    case chess::PgnLimit::Variant:
        return SavedGame::Problem::Variant;
    case chess::PgnLimit::Depth:
    case chess::PgnLimit::Word:
    case chess::PgnLimit::None:
        break;
    }
    return SavedGame::Problem::Unreadable;
}

} // namespace

std::vector<std::string> savedGameFiles(const std::string& folder) {
    std::vector<Listed> listed;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->path().extension() != ".pgn" || !it->is_regular_file(error)) continue;
        const std::string name = it->path().filename().string();
        Listed file{it->path().string(), analysis::ownGameName(name), {}};
        if (!file.own) file.written = it->last_write_time(error);
        listed.push_back(std::move(file));
    }
    std::sort(listed.begin(), listed.end(), listedBefore);
    std::vector<std::string> paths;
    paths.reserve(listed.size());
    for (Listed& file : listed)
        paths.push_back(std::move(file.path));
    return paths;
}

SavedGame describeSavedGame(const std::string& path) {
    SavedGame game;
    game.path = path;
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    if (error) return game;
    if (size > analysis::MAX_GAME_FILE_BYTES) {
        game.problem = SavedGame::Problem::TooBig;
        return game;
    }
    std::ifstream in(path, std::ios::binary);
    chess::PgnLimits limits;
    limits.tagValue = TAG_BYTES;
    limits.comment = COMMENT_BYTES;
    limits.nags = NAGS;
    limits.headerBytes = HEADER_BYTES;
    limits.plies = MAX_PLIES;
    chess::PgnLimit passed = chess::PgnLimit::None;
    const chess::Result<chess::PgnGame> pgn = chess::readPgn(in, limits, &passed);
    if (!pgn) {
        game.problem = problemOf(passed);
        return game;
    }
    game.problem = SavedGame::Problem::None;
    auto tag = [&](const char* name) {
        const std::string value = pgn->tag(name);
        return value.empty() ? std::string("?") : value;
    };
    game.event = pgn->tag("Event");
    game.white = tag("White");
    game.black = tag("Black");
    game.date = tag("Date");
    game.result = pgn->result;
    const bool blackFirst = pgn->start.sideToMove() == chess::Color::Black;
    game.moves = (pgn->line.moves.size() + (blackFirst ? 1 : 0) + 1) / 2;
    game.reviewed = analysis::reviewOfPgn(*pgn).complete();
    return game;
}

} // namespace review
