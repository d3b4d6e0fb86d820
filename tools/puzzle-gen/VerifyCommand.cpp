// verify-puzzles: re-checks every rule of a puzzle database with fresh engine searches and
// prints one line per fault and a summary.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "puzzle-gen/ArgList.h"
#include "puzzle-gen/EngineLaunch.h"
#include "puzzle-gen/PuzzleCommands.h"
#include "puzzle-gen/PuzzleRepeats.h"
#include "puzzle-gen/PuzzleTable.h"
#include "puzzle-gen/VerifyFigures.h"
#include "puzzle-gen/WorkDb.h"

namespace puzzlegen {

namespace {

struct Checked {
    size_t row = 0;
    RuleReport report;
};

struct VerifyRun {
    std::vector<PuzzleRow> rows;
    std::vector<size_t> chosen; // rows to check with the engine
    std::vector<Checked> results;
    std::string engine;
    Budgets budgets;
    int jobs = 1;
    std::mutex printLock;
    std::atomic<size_t> next{0};
    std::atomic<size_t> finished{0};
};

// `perTheme` rows of each theme spread evenly over its numbers; all rows when 0. `theme` 0
// takes every theme.
std::vector<size_t> chooseRows(const std::vector<PuzzleRow>& rows, int64_t perTheme, int theme) {
    std::map<std::string, std::vector<size_t>> byTheme;
    for (size_t i = 0; i < rows.size(); ++i) {
        int n = themeNumber(rows[i].theme);
        if (n != 0 && (theme == 0 || n == theme)) byTheme[rows[i].theme].push_back(i);
    }
    std::vector<size_t> chosen;
    for (auto& [theme, list] : byTheme) {
        std::sort(list.begin(), list.end(),
                  [&](size_t a, size_t b) { return rows[a].number < rows[b].number; });
        size_t take =
            perTheme == 0 ? list.size() : std::min(list.size(), static_cast<size_t>(perTheme));
        for (size_t k = 0; k < take; ++k)
            chosen.push_back(list[k * list.size() / take]);
    }
    return chosen;
}

void checkOne(VerifyRun& run, ProbeEngine& engine, size_t slot) {
    const PuzzleRow& row = run.rows[run.chosen[slot]];
    Checked& out = run.results[slot];
    out.row = run.chosen[slot];
    MoveList moves = splitMoves(row.moves);
    engine.newGame();
    out.report = checkPuzzle(engine, themeNumber(row.theme), row.fen, moves, run.budgets);
    std::lock_guard<std::mutex> lock(run.printLock);
    for (const auto& f : out.report.faults)
        std::printf("fault: %s: %s: %s\n", describeRow(row).c_str(), f.kind.c_str(),
                    f.detail.c_str());
    size_t done = ++run.finished;
    if (done % 100 == 0) std::printf("checked %zu of %zu\n", done, run.chosen.size());
    std::fflush(stdout);
}

void worker(VerifyRun& run) {
    auto engine = launchProbeEngine(run.engine, 16);
    for (size_t slot = run.next++; slot < run.chosen.size(); slot = run.next++) {
        if (!engine) engine = launchProbeEngine(run.engine, 16);
        if (!engine) {
            run.results[slot].row = run.chosen[slot];
            run.results[slot].report.faults.push_back(
                {"engine", "no engine could be started at " + run.engine});
            continue;
        }
        checkOne(run, *engine, slot);
        if (!engine->ok()) engine.reset();
    }
}

// A position met in two lines (the same start, a tail, the same final mate), or two starts
// so alike that they come from one game.
void repeatFaults(const std::vector<PuzzleRow>& rows, std::vector<std::string>& faults) {
    std::vector<LineShape> shapes;
    for (const auto& row : rows)
        shapes.push_back(lineShape(row.fen, row.moves));
    std::map<std::string, size_t> seen;
    for (size_t i = 0; i < rows.size(); ++i) {
        std::set<size_t> met;
        for (const auto& p : shapes[i].positions) {
            auto [it, fresh] = seen.emplace(p, i);
            if (!fresh && it->second != i && met.insert(it->second).second)
                faults.push_back(describeRow(rows[i]) + ": repeat: its line meets the line of " +
                                 describeRow(rows[it->second]));
        }
        for (size_t j = 0; j < i; ++j) {
            double alike = likeness(shapes[i].start, shapes[j].start);
            if (alike >= kSameGameLikeness && !met.count(j))
                faults.push_back(describeRow(rows[i]) +
                                 ": same-game: " + std::to_string(static_cast<int>(alike * 100)) +
                                 "% of its pieces stand as in " + describeRow(rows[j]));
        }
    }
}

// Faults seen only across puzzles: repeats, numbering against the rating.
std::vector<std::string> crossFaults(const VerifyRun& run) {
    std::vector<std::string> faults;
    repeatFaults(run.rows, faults);
    std::map<std::string, std::vector<const PuzzleRow*>> byTheme;
    for (const auto& row : run.rows)
        byTheme[row.theme].push_back(&row);
    for (auto& [theme, list] : byTheme) {
        std::sort(list.begin(), list.end(), [](auto a, auto b) { return a->number < b->number; });
        for (size_t i = 1; i < list.size(); ++i) {
            if (list[i]->rating < list[i - 1]->rating)
                faults.push_back(describeRow(*list[i]) + ": order: rating " +
                                 std::to_string(list[i]->rating) + " is below the " +
                                 std::to_string(list[i - 1]->rating) + " of the puzzle before it");
        }
    }
    return faults;
}

// Marks the puzzles that failed as rejected in the generator's work database, so the next
// build takes others in their place.
void rejectInWork(const std::string& path, const VerifyRun& run,
                  const std::vector<RowFault>& structural) {
    WorkDb work;
    std::string error;
    if (!work.open(path, error)) {
        std::fprintf(stderr, "verify-puzzles: %s\n", error.c_str());
        return;
    }
    for (const auto& c : run.results) {
        std::string faults;
        for (const auto& f : c.report.faults)
            faults += f.kind + ": " + f.detail + "; ";
        const PuzzleRow& row = run.rows[c.row];
        if (!faults.empty()) work.reject(row.fen, row.moves, "verify: " + faults);
    }
    for (const auto& f : structural) {
        const PuzzleRow& row = run.rows[f.row];
        work.reject(row.fen, row.moves, "verify: " + f.fault.kind + ": " + f.fault.detail);
    }
}

bool readVerifyOptions(ArgList& args, VerifyRun& run, int64_t& sample, int& theme) {
    run.engine = enginePath(args.text("engine", ""));
    run.jobs = static_cast<int>(args.number("jobs", 1));
    sample = args.number("sample", 0);
    theme = static_cast<int>(args.number("theme", 0));
    run.budgets.alternative = static_cast<uint64_t>(args.number("alternative-nodes", 100000));
    run.budgets.escalate = static_cast<uint64_t>(args.number("escalate-nodes", 1500000));
    run.budgets.exact = static_cast<uint64_t>(args.number("exact-nodes", 1000000));
    run.budgets.refute = static_cast<uint64_t>(args.number("refute-nodes", 450000));
    run.budgets.prove = static_cast<uint64_t>(args.number("prove-nodes", 1500000));
    run.budgets.rootEval = static_cast<uint64_t>(args.number("eval-nodes", 300000));
    run.budgets.effort = static_cast<uint64_t>(args.number("effort-nodes", 4000000));
    if (!args.error().empty()) {
        std::fprintf(stderr, "verify-puzzles: %s\n", args.error().c_str());
        return false;
    }
    if (args.plain().size() != 1 || run.jobs < 1 || run.jobs > 64 || theme < 0 || theme > 5) {
        std::fprintf(
            stderr,
            "usage: verify-puzzles DB [--sample N per theme] [--theme 1..5] [--jobs "
            "1..64] [--engine PATH] [--work WORK.db] [--no-engine]\n"
            "       [--refute-nodes N] [--prove-nodes N] [--eval-nodes N] "
            "[--effort-nodes N] [--alternative-nodes N] [--escalate-nodes N] [--exact-nodes N]\n");
        return false;
    }
    return true;
}

} // namespace

int runVerifyPuzzles(const std::vector<std::string>& argv) {
    ArgList args(argv, {"no-engine"});
    VerifyRun run;
    int64_t sample = 0;
    int theme = 0;
    if (!readVerifyOptions(args, run, sample, theme)) return 2;
    std::string error;
    if (!readPuzzleRows(args.plain()[0], run.rows, error)) {
        std::fprintf(stderr, "verify-puzzles: %s\n", error.c_str());
        return 2;
    }
    auto started = std::chrono::steady_clock::now();
    size_t faults = 0;
    std::set<size_t> broken;
    std::vector<RowFault> structural = structuralFaults(run.rows);
    for (const auto& f : structural) {
        std::printf("fault: %s: %s: %s\n", describeRow(run.rows[f.row]).c_str(),
                    f.fault.kind.c_str(), f.fault.detail.c_str());
        broken.insert(f.row);
        ++faults;
    }
    // Without the engine only what the rows themselves show is checked.
    if (!args.has("no-engine"))
        for (size_t i : chooseRows(run.rows, sample, theme))
            if (!broken.count(i)) run.chosen.push_back(i);
    run.results.resize(run.chosen.size());
    std::vector<std::thread> threads;
    for (int i = 0; i < run.jobs; ++i)
        threads.emplace_back([&run] { worker(run); });
    for (auto& t : threads)
        t.join();
    for (const auto& c : run.results)
        faults += c.report.faults.size();
    for (const auto& line : crossFaults(run)) {
        std::printf("fault: %s\n", line.c_str());
        ++faults;
    }
    if (args.has("work")) rejectInWork(args.text("work", ""), run, structural);
    std::vector<CheckedPuzzle> figures;
    for (const auto& c : run.results)
        figures.push_back({&run.rows[c.row], c.report.defenderCp, c.report.effort,
                           c.report.exactChecks, c.report.engineChecks});
    printFigures(figures, stdout);
    std::map<std::string, int> perTheme;
    for (size_t i : run.chosen)
        ++perTheme[run.rows[i].theme];
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("summary: %zu puzzles in the database, %zu checked with the engine (",
                run.rows.size(), run.chosen.size());
    for (const auto& [theme, n] : perTheme)
        std::printf("%s %d, ", theme.c_str(), n);
    std::printf("nodes: refute %llu, prove %llu, eval %llu, alternative %llu, exact %llu), %zu "
                "faults, %.1f s, %d engines\n",
                static_cast<unsigned long long>(run.budgets.refute),
                static_cast<unsigned long long>(run.budgets.prove),
                static_cast<unsigned long long>(run.budgets.rootEval),
                static_cast<unsigned long long>(run.budgets.alternative),
                static_cast<unsigned long long>(run.budgets.exact), faults, seconds, run.jobs);
    return faults == 0 ? 0 : 1;
}

} // namespace puzzlegen
