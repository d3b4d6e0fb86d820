#include "review/SavedGameFiles.h"

#include "analysis/GameFiles.h"
#include "analysis/ReviewFile.h"
#include "analysis/ReviewPgn.h"

#include <algorithm>
#include <cctype>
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

namespace {

chess::PgnLimits listingLimits() {
    chess::PgnLimits limits;
    limits.tagValue = TAG_BYTES;
    limits.comment = COMMENT_BYTES;
    limits.nags = NAGS;
    limits.headerBytes = HEADER_BYTES;
    limits.plies = MAX_PLIES;
    return limits;
}

bool isClockTime(const std::string& text) {
    return text.size() >= 5 && std::isdigit(static_cast<unsigned char>(text[0])) &&
           std::isdigit(static_cast<unsigned char>(text[1])) && text[2] == ':' &&
           std::isdigit(static_cast<unsigned char>(text[3])) &&
           std::isdigit(static_cast<unsigned char>(text[4]));
}

// The hour and minute the game began: its Time tag, lichess's UTCTime, or for the first game of
// one of the game's own files the moment in the file's name.
std::string timeOfGame(const chess::PgnGame& pgn, const std::string& path, std::size_t index) {
    if (const std::string time = pgn.tag("Time"); isClockTime(time)) return time.substr(0, 5);
    if (const std::string time = pgn.tag("UTCTime"); isClockTime(time))
        return time.substr(0, 5) + " UTC";
    if (index > 0) return {};
    const auto own = analysis::ownGameName(fs::path(path).filename().string());
    if (!own) return {};
    return own->moment.substr(11, 2) + ":" + own->moment.substr(14, 2);
}

SavedGame describeEntry(const std::string& path, std::size_t index, const chess::PgnEntry& entry) {
    SavedGame game;
    game.path = path;
    game.index = index;
    if (!entry.game) {
        game.problem = problemOf(entry.passed);
        return game;
    }
    const chess::PgnGame& pgn = *entry.game;
    game.problem = SavedGame::Problem::None;
    auto tag = [&](const char* name) {
        const std::string value = pgn.tag(name);
        return value.empty() ? std::string("?") : value;
    };
    game.event = pgn.tag("Event");
    game.white = tag("White");
    game.black = tag("Black");
    game.date = tag("Date");
    game.time = timeOfGame(pgn, path, index);
    game.result = pgn.result;
    const bool blackFirst = pgn.start.sideToMove() == chess::Color::Black;
    game.moves = (pgn.line.moves.size() + (blackFirst ? 1 : 0) + 1) / 2;
    game.reviewed = analysis::reviewOfPgn(pgn).complete();
    return game;
}

// Calls `each` with every game of the file, within the listing's limits, until it answers false;
// a problem of the file as a whole otherwise.
template <class Each> SavedGame::Problem readEntries(const std::string& path, Each each) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    if (error) return SavedGame::Problem::Unreadable;
    if (size > analysis::MAX_GAME_FILE_BYTES) return SavedGame::Problem::TooBig;
    std::ifstream in(path, std::ios::binary);
    if (!in) return SavedGame::Problem::Unreadable;
    chess::PgnReader reader(in, listingLimits());
    chess::PgnEntry entry;
    for (std::size_t index = 0; index < MAX_LISTED_GAMES && reader.next(entry); ++index)
        if (!each(index, entry)) break;
    return SavedGame::Problem::None;
}

} // namespace

SavedGame describeSavedGame(const std::string& path) {
    SavedGame first;
    first.path = path;
    std::size_t games = 0;
    const SavedGame::Problem problem =
        readEntries(path, [&](std::size_t index, const chess::PgnEntry& entry) {
            if (index == 0) first = describeEntry(path, 0, entry);
            ++games;
            return true;
        });
    first.games = games;
    if (problem != SavedGame::Problem::None) first.problem = problem;
    return first;
}

std::vector<SavedGame> describeGamesOfFile(const std::string& path) {
    std::vector<SavedGame> games;
    const SavedGame::Problem problem =
        readEntries(path, [&](std::size_t index, const chess::PgnEntry& entry) {
            games.push_back(describeEntry(path, index, entry));
            return true;
        });
    if (games.empty()) {
        SavedGame none;
        none.path = path;
        none.problem =
            problem == SavedGame::Problem::None ? SavedGame::Problem::Unreadable : problem;
        games.push_back(none);
    }
    return games;
}

} // namespace review
