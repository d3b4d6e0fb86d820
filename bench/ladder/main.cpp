// The ladder: the beginner rungs and levels 1 to 8 played as the game plays them (through
// chess-tool level-engine) against a random mover, a one-move greedy player, each other and
// Stockfish's own UCI_Elo players, from fixed openings with colours swapped. Writes the table of
// scores, fitted ratings with 95 % intervals, time per move and each player's habits (what a
// beginner sees, taken or not) to standard output.
#include "LadderGame.h"
#include "LadderRating.h"

#include "engine/AIRobot.h"
#include "engine/EngineLevel.h"
#include "engine/EngineProcess.h"

#include <condition_variable>
#include <cstdio>
#include <iostream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

namespace {

using namespace ladder;

struct Settings {
    int games = 16;
    int maxPlies = 300;
    int engines = 4; // engine processes running at once, at most
    std::string chessTool = CHESS_BINARY_DIR "/chess-tool";
    std::string stockfish;
    // The engine behind the game's levels and its level table; the anchors stay on stockfish.
    std::string levelEngine;
    std::string levels = "stockfish-15";
    std::vector<std::string> only; // pairings to play, "B1-greedy"; empty: all
};

// The players by name: "B1".."B4", "L1".."L20", "random", "greedy", "SF1350" (UCI_Elo).
// What a player takes while it plays: engine processes, and the robot's pause before a reply.
struct PlayerCost {
    int engines = 0;
    double replyPauseMs = 0;
};

std::optional<int> robotLevel(const std::string& name) {
    if (name.size() >= 2 && name[0] == 'L') return levels::fromName(name.substr(1));
    const std::optional<int> rung = levels::fromName(name);
    if (rung && levels::isRung(*rung)) return rung;
    return std::nullopt;
}

std::optional<int> anchorElo(const std::string& name) {
    if (name.rfind("SF", 0) != 0) return std::nullopt;
    return std::stoi(name.substr(2));
}

PlayerCost costOf(const std::string& name) {
    PlayerCost cost;
    if (const std::optional<int> level = robotLevel(name)) {
        cost.engines = 1;
        if (AIRobot::holdsReplies(*level))
            cost.replyPauseMs = static_cast<double>(AIRobot::REPLY_PAUSE.count());
    } else if (anchorElo(name)) {
        cost.engines = 1;
    }
    return cost;
}

std::unique_ptr<Player> makePlayer(const std::string& name, std::uint64_t seed,
                                   const Settings& settings) {
    if (name == "random") return std::make_unique<RandomPlayer>(seed);
    if (name == "greedy") return std::make_unique<GreedyPlayer>(seed);
    if (const std::optional<int> level = robotLevel(name))
        return std::make_unique<UciPlayer>(
            settings.chessTool,
            std::vector<std::string>{"level-engine", "--level", levels::name(*level), "--seed",
                                     std::to_string(seed), "--engine", settings.levelEngine,
                                     "--levels", settings.levels},
            UciPlayer::Options{}, "");
    const int elo = anchorElo(name).value_or(1350);
    return std::make_unique<UciPlayer>(settings.stockfish, std::vector<std::string>{},
                                       UciPlayer::Options{{"Threads", "1"},
                                                          {"Hash", "16"},
                                                          {"UCI_LimitStrength", "true"},
                                                          {"UCI_Elo", std::to_string(elo)}},
                                       "movetime 100");
}

// Who plays whom: the weakest against the random mover and the greedy player, each subject
// against the anchors near its strength (a game certain to be lost or won tells the fit nothing,
// and a Stockfish game is the dearest; B1 meets the 1350 anchor for its habits), and against its
// neighbours one and two up. Level 9, the first of Stockfish's own skill, checks the order
// above the picked levels.
std::vector<std::pair<std::string, std::string>> schedule() {
    std::vector<std::pair<std::string, std::string>> pairs = {{"random", "greedy"}};
    const std::vector<std::string> subjects = {"B1", "B2", "B3", "B4", "L1", "L2", "L3",
                                               "L4", "L5", "L6", "L7", "L8", "L9"};
    const auto within = [](std::size_t i, std::size_t from, std::size_t to) {
        return i >= from && i <= to;
    };
    for (std::size_t i = 0; i < subjects.size(); ++i) {
        if (within(i, 0, 1)) pairs.emplace_back(subjects[i], "random");
        if (within(i, 0, 4)) pairs.emplace_back(subjects[i], "greedy");
        if (i == 0 || within(i, 2, 11)) pairs.emplace_back(subjects[i], "SF1350");
        if (within(i, 7, 12)) pairs.emplace_back(subjects[i], "SF1600");
        if (within(i, 10, 12)) pairs.emplace_back(subjects[i], "SF2000");
    }
    for (std::size_t step : {1, 2})
        for (std::size_t i = 0; i + step < subjects.size(); ++i)
            pairs.emplace_back(subjects[i], subjects[i + step]);
    return pairs;
}

// Engine processes handed out so that no more than the limit run at once.
class EngineSlots {
public:
    explicit EngineSlots(int count) : free_(count) {}
    void take(int count) {
        std::unique_lock lock(mutex_);
        freed_.wait(lock, [&] { return free_ >= count; });
        free_ -= count;
    }
    void give(int count) {
        {
            std::lock_guard lock(mutex_);
            free_ += count;
        }
        freed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable freed_;
    int free_;
};

struct PairingResult {
    std::string a, b;
    int games = 0, wins = 0, draws = 0, losses = 0, failures = 0;
    double points = 0; // a's
    MoveTimes aTimes, bTimes;
    Habits aHabits, bHabits;
};

PairingResult playPairing(const std::string& a, const std::string& b, std::uint64_t seed,
                          const Settings& settings) {
    const PlayerCost costA = costOf(a), costB = costOf(b);
    std::unique_ptr<Player> playerA = makePlayer(a, seed * 2, settings);
    std::unique_ptr<Player> playerB = makePlayer(b, seed * 2 + 1, settings);
    PairingResult result;
    result.a = a;
    result.b = b;
    const auto& lines = openings();
    for (int i = 0; i < settings.games; ++i) {
        const bool aWhite = i % 2 == 0;
        const std::vector<std::string>& opening =
            lines[static_cast<std::size_t>(i / 2) % lines.size()];
        Side sideA{*playerA, costA.replyPauseMs}, sideB{*playerB, costB.replyPauseMs};
        const GameResult game = aWhite ? playGame(sideA, sideB, opening, settings.maxPlies)
                                       : playGame(sideB, sideA, opening, settings.maxPlies);
        const double score = aWhite ? game.whiteScore : 1 - game.whiteScore;
        ++result.games;
        result.points += score;
        result.wins += score == 1;
        result.draws += score == 0.5;
        result.losses += score == 0;
        if (game.ending.rfind("failed", 0) == 0) {
            ++result.failures;
            std::cerr << "  " << a << " vs " << b << ": " << game.ending << '\n';
        }
        result.aTimes.add(aWhite ? game.white : game.black);
        result.bTimes.add(aWhite ? game.black : game.white);
        result.aHabits.add(aWhite ? game.whiteHabits : game.blackHabits);
        result.bHabits.add(aWhite ? game.blackHabits : game.whiteHabits);
    }
    return result;
}

std::vector<PairingResult> playAll(const Settings& settings) {
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const auto& pair : schedule()) {
        const std::string name = pair.first + "-" + pair.second;
        if (settings.only.empty() ||
            std::find(settings.only.begin(), settings.only.end(), name) != settings.only.end())
            pairs.push_back(pair);
    }
    std::vector<PairingResult> results(pairs.size());
    EngineSlots slots(settings.engines);
    std::mutex nextMutex;
    std::size_t next = 0;
    auto worker = [&] {
        for (;;) {
            std::size_t index;
            {
                std::lock_guard lock(nextMutex);
                if (next == pairs.size()) return;
                index = next++;
            }
            const auto& [a, b] = pairs[index];
            const int engines = costOf(a).engines + costOf(b).engines;
            slots.take(engines);
            results[index] = playPairing(a, b, 1000 + index, settings);
            slots.give(engines);
            std::lock_guard lock(nextMutex);
            std::cerr << a << " vs " << b << ": " << results[index].points << " / "
                      << results[index].games << '\n';
        }
    };
    std::vector<std::thread> workers;
    for (int i = 0; i < settings.engines; ++i)
        workers.emplace_back(worker);
    for (std::thread& t : workers)
        t.join();
    return results;
}

std::string fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// A share in per cent with its count of chances, "-" without any.
std::string share(int hits, int chances) {
    return chances == 0 ? "-"
                        : fixed(100.0 * hits / chances, 0) + "% of " + std::to_string(chances);
}

void printHabits(const std::vector<std::string>& names, std::map<std::string, Habits>& habits,
                 std::ostream& out) {
    out << "\n| player | free piece taken | recapture | hanging piece saved | mate in 1 played | "
           "queen hanging /100 moves | castled by move 15 |\n|---|---|---|---|---|---|---|\n";
    for (const std::string& name : names) {
        const Habits& h = habits[name];
        out << "| " << name << " | " << share(h.freeTaken, h.freeChances) << " | "
            << share(h.recaptured, h.recaptureChances) << " | " << share(h.saved, h.savingChances)
            << " | " << share(h.mated, h.mateChances) << " | "
            << (h.moves ? fixed(100.0 * h.queenHung / h.moves, 1) : "-") << " | "
            << share(h.castledBy15, h.sides) << " |\n";
    }
}

void printTables(const std::vector<PairingResult>& results, std::ostream& out) {
    out << "| pairing | games | score | W-D-L |\n|---|---|---|---|\n";
    std::vector<std::string> names;
    auto indexOf = [&](const std::string& name) {
        auto it = std::find(names.begin(), names.end(), name);
        if (it != names.end()) return static_cast<int>(it - names.begin());
        names.push_back(name);
        return static_cast<int>(names.size() - 1);
    };
    std::vector<PairScore> scores;
    std::map<std::string, MoveTimes> times;
    std::map<std::string, Habits> habits;
    std::map<std::string, std::pair<double, int>> totals;
    for (const PairingResult& r : results) {
        if (r.games == 0) continue;
        out << "| " << r.a << " vs " << r.b << " | " << r.games << " | "
            << fixed(100 * r.points / r.games, 1) << "% | " << r.wins << '-' << r.draws << '-'
            << r.losses << (r.failures ? " (" + std::to_string(r.failures) + " failed)" : "")
            << " |\n";
        scores.push_back({indexOf(r.a), indexOf(r.b), r.points, r.games});
        times[r.a].add(r.aTimes);
        times[r.b].add(r.bTimes);
        habits[r.a].add(r.aHabits);
        habits[r.b].add(r.bHabits);
        totals[r.a].first += r.points;
        totals[r.a].second += r.games;
        totals[r.b].first += r.games - r.points;
        totals[r.b].second += r.games;
    }
    std::map<int, double> anchors;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (const std::optional<int> elo = anchorElo(names[i])) anchors[static_cast<int>(i)] = *elo;
    const std::vector<double> ratings = fitRatings(static_cast<int>(names.size()), scores, anchors);
    const std::vector<double> margins = ratingMargins(ratings, scores, anchors);
    out << "\n| player | rating | 95 % interval | games | score | engine ms/move | reply ms/move "
           "|\n"
           "|---|---|---|---|---|---|---|\n";
    for (std::size_t i = 0; i < names.size(); ++i) {
        const MoveTimes& t = times[names[i]];
        const auto& [points, games] = totals[names[i]];
        const double moves = std::max(1, t.moves);
        out << "| " << names[i] << " | " << fixed(ratings[i], 0)
            << (anchors.count(static_cast<int>(i)) ? " (anchor)" : "") << " | "
            << (anchors.count(static_cast<int>(i))
                    ? std::string("-")
                    : fixed(ratings[i] - margins[i], 0) + " … " + fixed(ratings[i] + margins[i], 0))
            << " | " << games << " | " << fixed(100 * points / games, 1) << "% | "
            << fixed(t.totalMs / moves, 1) << " | " << fixed(t.pausedTotalMs / moves, 1) << " |\n";
    }
    printHabits(names, habits, out);
}

std::optional<Settings> readSettings(int argc, char** argv) {
    Settings settings;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--games" && hasValue)
            settings.games = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--max-plies" && hasValue)
            settings.maxPlies = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--engines" && hasValue)
            settings.engines = std::clamp(std::atoi(argv[++i]), 2, 6);
        else if (arg == "--chess-tool" && hasValue)
            settings.chessTool = argv[++i];
        else if (arg == "--stockfish" && hasValue)
            settings.stockfish = argv[++i];
        else if (arg == "--level-engine" && hasValue)
            settings.levelEngine = argv[++i];
        else if (arg == "--levels" && hasValue)
            settings.levels = argv[++i];
        else if (arg == "--only" && hasValue) {
            std::stringstream list(argv[++i]);
            for (std::string name; std::getline(list, name, ',');)
                settings.only.push_back(name);
        } else {
            std::cerr << "usage: ladder [--games N] [--max-plies N] [--engines 2..6] "
                         "[--chess-tool PATH] [--stockfish PATH] [--level-engine PATH] "
                         "[--levels TABLE] [--only A-B,C-D]\n";
            return std::nullopt;
        }
    }
    settings.stockfish = engine::EngineProcess::findEngine(settings.stockfish);
    if (settings.levelEngine.empty()) settings.levelEngine = settings.stockfish;
    return settings;
}

} // namespace

int main(int argc, char** argv) {
    const std::optional<Settings> settings = readSettings(argc, argv);
    if (!settings) return 2;
    if (settings->stockfish.empty()) {
        std::cout << "ladder skipped: no stockfish\n";
        return 0;
    }
    const std::vector<PairingResult> results = playAll(*settings);
    std::cout << "Ladder: " << settings->games << " games a pairing, openings with colours "
              << "swapped, levels at \"Unlimited\" on " << settings->levels
              << ", anchors Stockfish UCI_Elo at 100 ms a move.\n\n";
    printTables(results, std::cout);
    return 0;
}
