// gen-puzzles: checks the seed candidates, then mines self-play games until every wanted
// theme holds its target of verified puzzles. Resumable through the work database.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>

#include "puzzle-gen/ArgList.h"
#include "puzzle-gen/EngineLaunch.h"
#include "puzzle-gen/GameMiner.h"
#include "puzzle-gen/PositionText.h"
#include "puzzle-gen/PuzzleCommands.h"
#include "puzzle-gen/PuzzleRepeats.h"
#include "puzzle-gen/PuzzleShape.h"
#include "puzzle-gen/SeedFile.h"
#include "puzzle-gen/SelfPlay.h"

namespace puzzlegen {

namespace {

using Clock = std::chrono::steady_clock;

struct GenRun {
    WorkDb db;
    std::string engine;
    int jobs = 1;
    int targets[6] = {0, 500, 500, 500, 500, 500}; // by theme 1..5
    int minTheme = 1;
    int maxTheme = 5;
    uint64_t seed = 1;
    int64_t firstGame = 0;
    int64_t lastGame = 1000000;
    Budgets budgets;
    uint64_t screenNodes = 50000;
    bool allMoves = false;
    bool forcingScreen = false;
    bool quietStarts = false;
    Clock::time_point started = Clock::now();
    std::mutex printLock;

    bool full(int theme) { return db.countOk(theme) >= targets[theme]; }
    bool allFull() {
        for (int t = minTheme; t <= maxTheme; ++t)
            if (!full(t)) return false;
        return true;
    }
    double minutes() const {
        return std::chrono::duration<double>(Clock::now() - started).count() / 60.0;
    }
    void progress(const std::string& what) {
        std::lock_guard<std::mutex> lock(printLock);
        std::printf("[%7.1f min] %s |", minutes(), what.c_str());
        for (int t = 1; t <= 5; ++t)
            std::printf(" %d:%d", t, db.countOk(t));
        std::printf("\n");
        std::fflush(stdout);
    }
};

// A game gives a second puzzle only when the two share nothing.
bool apartFromItsGame(WorkDb& db, const Candidate& c) {
    std::vector<Placement> taken;
    for (const auto& fen : db.gameStarts(c.game))
        taken.push_back(lineShape(fen, "").start);
    return farApart(lineShape(c.fen, "").start, taken);
}

void checkSeed(GenRun& run, ProbeEngine& engine, Candidate c) {
    MoveList moves = splitMoves(c.moves);
    engine.newGame();
    RuleReport report = checkPuzzle(engine, c.theme, c.fen, moves, run.budgets);
    if (!engine.ok()) return; // not recorded: a later run tries again
    c.effort = report.effort;
    c.status = report.passed() ? "ok" : "rejected";
    for (const auto& f : report.faults)
        c.faults += f.kind + ": " + f.detail + "; ";
    if (report.passed()) {
        engine.setPosition(c.fen, {moves[0]});
        c.solverKey =
            positionKey(engine.fen()) + " " + joinMoves(MoveList(moves.begin() + 1, moves.end()));
    }
    run.db.record(c);
}

// A start in check, a king move first or a padded line (see PuzzleShape).
bool loudStart(const Candidate& c) {
    PuzzleShape shape = puzzleShape(c.fen, c.moves);
    return !shape.valid || shape.startInCheck || shape.kingBlunder || shape.padded();
}

void seedWorker(GenRun& run, const std::vector<Candidate>& seeds, std::atomic<size_t>& next) {
    auto engine = launchProbeEngine(run.engine, 16);
    if (!engine) return run.progress("engine did not start: " + run.engine);
    for (size_t i = next++; i < seeds.size(); i = next++) {
        const Candidate& c = seeds[i];
        if (c.theme < run.minTheme || c.theme > run.maxTheme || run.full(c.theme) ||
            run.db.hasSeed(c.seq) || !apartFromItsGame(run.db, c) || c.knownLost ||
            (run.quietStarts && loudStart(c)))
            continue;
        checkSeed(run, *engine, c);
        if (!engine->ok()) engine = launchProbeEngine(run.engine, 16);
        if (!engine) return;
        if (i % 50 == 0)
            run.progress("seed " + std::to_string(i) + "/" + std::to_string(seeds.size()));
    }
}

MineSettings mineSettings(GenRun& run) {
    MineSettings settings;
    settings.minTheme = run.minTheme;
    settings.maxTheme = run.maxTheme;
    settings.budgets = run.budgets;
    settings.screenNodes = run.screenNodes;
    settings.allMoves = run.allMoves;
    settings.forcingScreen = run.forcingScreen;
    settings.quietStarts = run.quietStarts;
    settings.wanted = [&run](int theme) { return !run.full(theme); };
    return settings;
}

// The start positions of seeds that were never needed are positions from real games too;
// every defender move there is tried. Each is recorded as done under game number -(index + 1).
void seedPositionWorker(GenRun& run, const std::vector<Candidate>& seeds,
                        std::atomic<size_t>& next) {
    auto engine = launchProbeEngine(run.engine, 16);
    if (!engine) return run.progress("engine did not start: " + run.engine);
    MineSettings settings = mineSettings(run);
    for (size_t i = next++; i < seeds.size() && !run.allFull(); i = next++) {
        const Candidate& seed = seeds[i];
        int64_t doneMark = -(seed.seq + 1);
        if (run.db.hasSeed(seed.seq) || run.db.gameDone(doneMark) || !fenProblem(seed.fen).empty())
            continue;
        auto found = minePosition(*engine, seed.fen, settings);
        if (!engine->ok()) {
            engine = launchProbeEngine(run.engine, 16);
            if (!engine) return;
            continue;
        }
        if (found) {
            found->source = "seedpos";
            found->seq = seed.seq;
            found->game = seed.game;
            run.db.record(*found);
        }
        run.db.markGame(doneMark, "", found ? 1 : 0);
        if (found || i % 50 == 0)
            run.progress("seed position " + std::to_string(i) + (found ? " found one" : ""));
    }
}

void gameWorker(GenRun& run, std::atomic<int64_t>& next) {
    auto engine = launchProbeEngine(run.engine, 16);
    if (!engine) return run.progress("engine did not start: " + run.engine);
    MineSettings settings = mineSettings(run);
    for (int64_t game = next++; game <= run.lastGame && !run.allFull(); game = next++) {
        if (run.db.gameDone(game)) continue;
        auto random = gameRandom(run.seed, game);
        MoveList moves = playGame(*engine, random, 200);
        auto found = mineGame(*engine, game, moves, settings);
        if (!engine->ok()) {
            engine = launchProbeEngine(run.engine, 16);
            if (!engine) return;
            continue; // not marked: a later run plays it again
        }
        for (const auto& c : found)
            run.db.record(c);
        run.db.markGame(game, joinMoves(moves), static_cast<int>(found.size()));
        run.progress("game " + std::to_string(game) + " (" + std::to_string(moves.size()) +
                     " plies, " + std::to_string(found.size()) + " found)");
    }
}

template <typename Work> void runWorkers(int jobs, Work work) {
    std::vector<std::thread> threads;
    for (int i = 0; i < jobs; ++i)
        threads.emplace_back(work);
    for (auto& t : threads)
        t.join();
}

// "--targets 600,550,500,500,500": the verified puzzles wanted of each theme; else --target for
// all of them.
bool readTargets(GenRun& run, ArgList& args) {
    int all = static_cast<int>(args.number("target", 500));
    for (int t = 1; t <= 5; ++t)
        run.targets[t] = all;
    if (!args.has("targets")) return true;
    std::string text = args.text("targets", "") + ",";
    int theme = 1;
    for (size_t at = 0, comma; (comma = text.find(',', at)) != std::string::npos; at = comma + 1) {
        std::string part = text.substr(at, comma - at);
        if (theme > 5 || part.empty() || part.size() > 7 ||
            part.find_first_not_of("0123456789") != std::string::npos)
            return false;
        run.targets[theme++] = std::stoi(part);
    }
    return theme == 6;
}

bool readOptions(GenRun& run, ArgList& args, std::string& workPath) {
    workPath = args.text("work", "");
    run.engine = enginePath(args.text("engine", ""));
    run.jobs = static_cast<int>(args.number("jobs", 1));
    if (!readTargets(run, args)) {
        std::fprintf(stderr, "gen-puzzles: --targets needs five whole numbers, commas between\n");
        return false;
    }
    run.minTheme = static_cast<int>(args.number("min-theme", 1));
    run.maxTheme = static_cast<int>(args.number("max-theme", 5));
    run.seed = static_cast<uint64_t>(args.number("seed", 1));
    run.firstGame = args.number("first-game", 0);
    run.lastGame = args.number("last-game", 1000000);
    run.screenNodes = static_cast<uint64_t>(args.number("screen-nodes", 50000));
    run.allMoves = args.has("all-moves");
    run.forcingScreen = args.has("forcing-screen");
    run.quietStarts = args.has("quiet-starts");
    run.budgets.refute = static_cast<uint64_t>(args.number("refute-nodes", 300000));
    run.budgets.prove = static_cast<uint64_t>(args.number("prove-nodes", 1000000));
    run.budgets.rootEval = static_cast<uint64_t>(args.number("eval-nodes", 200000));
    run.budgets.alternative = static_cast<uint64_t>(args.number("alternative-nodes", 40000));
    run.budgets.escalate = static_cast<uint64_t>(args.number("escalate-nodes", 450000));
    run.budgets.exact = static_cast<uint64_t>(args.number("exact-nodes", 300000));
    run.budgets.worstDefenderCp = static_cast<int>(args.signedNumber("worst-cp", -250));
    if (!args.error().empty()) {
        std::fprintf(stderr, "gen-puzzles: %s\n", args.error().c_str());
        return false;
    }
    bool sane = !workPath.empty() && run.jobs >= 1 && run.jobs <= 64 && run.minTheme >= 1 &&
                run.maxTheme <= 5 && run.minTheme <= run.maxTheme;
    if (!sane)
        std::fprintf(stderr,
                     "gen-puzzles: needs --work FILE, --jobs 1..64 and themes within 1..5\n");
    return sane;
}

} // namespace

int runGenPuzzles(const std::vector<std::string>& argv) {
    ArgList args(argv, {"all-moves", "forcing-screen", "skip-seed-positions", "quiet-starts"});
    GenRun run;
    std::string workPath;
    if (!readOptions(run, args, workPath)) return 2;
    std::string error;
    if (!run.db.open(workPath, error)) {
        std::fprintf(stderr, "gen-puzzles: %s\n", error.c_str());
        return 1;
    }
    if (args.has("seeds")) {
        int skipped = 0;
        auto seeds = readSeedFile(args.text("seeds", ""), skipped, error);
        if (!error.empty()) {
            std::fprintf(stderr, "gen-puzzles: %s\n", error.c_str());
            return 1;
        }
        run.progress("checking " + std::to_string(seeds.size()) + " seeds (" +
                     std::to_string(skipped) + " unreadable)");
        std::atomic<size_t> next{0};
        runWorkers(run.jobs, [&] { seedWorker(run, seeds, next); });
        run.progress("seeds done");
        if (!args.has("skip-seed-positions")) {
            std::atomic<size_t> nextPosition{0};
            runWorkers(run.jobs, [&] { seedPositionWorker(run, seeds, nextPosition); });
            run.progress("seed positions done");
        }
    }
    std::atomic<int64_t> next{run.firstGame};
    runWorkers(run.jobs, [&] { gameWorker(run, next); });
    run.progress("finished after " + std::to_string(run.db.gamesDone()) +
                 " games in the work database");
    return run.allFull() ? 0 : 3;
}

} // namespace puzzlegen
