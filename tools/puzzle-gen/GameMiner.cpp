#include "puzzle-gen/GameMiner.h"

#include <algorithm>
#include <cstdlib>

#include "chess/Fen.h"
#include "puzzle-gen/MateSolver.h"
#include "puzzle-gen/PositionText.h"
#include "puzzle-gen/PuzzleRepeats.h"
#include "puzzle-gen/PuzzleShape.h"

namespace puzzlegen {

namespace {
constexpr uint64_t kForcingNodes = 20000;
}

MoveList triedMoves(ProbeEngine& engine, const std::string& gameMove,
                    const MineSettings& settings) {
    MoveList tried;
    std::vector<PvLine> lines = engine.multiPv(settings.shallowDepth, settings.shallowLines);
    for (const auto& line : lines)
        if (line.rank == 1 && line.depth == settings.shallowDepth &&
            (line.mate != 0 || std::abs(line.cp) > settings.evalWindow ||
             line.cp < settings.minDefenderCp))
            return tried;
    if (!gameMove.empty()) tried.push_back(gameMove);
    MoveList more;
    for (const auto& line : lines)
        more.push_back(line.move);
    if (settings.allMoves) {
        more = engine.legalMoves();
        std::sort(more.begin(), more.end());
    }
    for (const auto& m : more) {
        if (std::find(tried.begin(), tried.end(), m) == tried.end()) tried.push_back(m);
    }
    if (settings.quietStarts) {
        std::optional<chess::Position> here = positionAfter(engine.fen(), {});
        if (!here) return {};
        tried.erase(
            std::remove_if(tried.begin(), tried.end(),
                           [&](const std::string& m) { return checkOrKingStart(*here, m); }),
            tried.end());
    }
    return tried;
}

namespace {

// Plain searches: most tried moves give no mate, and a mate-limited search would be run twice
// for them.
int engineScreen(ProbeEngine& engine, const std::string& base, const MoveList& after,
                 const MineSettings& settings) {
    engine.setPosition(base, after);
    SearchOutcome screen = engine.search(settings.quickNodes);
    if (screen.shortestMate == 0 && screen.cp >= settings.screenCp)
        screen = engine.search(settings.screenNodes);
    return screen.shortestMate;
}

// The shortest mate made only of checks, by trying them all: far cheaper than a search, and
// it sees the long forcing mates a short search misses.
int forcingMate(const std::string& base, const MoveList& after, int maxMate) {
    std::optional<chess::Position> pos =
        positionAfter(base == "startpos" ? std::string(chess::START_FEN) : base, after);
    if (!pos) return 0;
    MateSolver checks(kForcingNodes, true);
    return checks.shortestMate(*pos, maxMate);
}

} // namespace

std::optional<Candidate> tryDefenderMove(ProbeEngine& engine, const std::string& base,
                                         const MoveList& before, const std::string& move,
                                         const MineSettings& settings) {
    MoveList after = before;
    after.push_back(move);
    int mate = settings.forcingScreen ? forcingMate(base, after, settings.maxTheme)
                                      : engineScreen(engine, base, after, settings);
    if (mate < settings.minTheme || mate > settings.maxTheme || !settings.wanted(mate))
        return std::nullopt;
    engine.setPosition(base, before);
    std::string fen = engine.fen();
    auto built =
        buildPuzzle(engine, fen, move, settings.minTheme, settings.maxTheme, settings.budgets);
    if (!built || !settings.wanted(built->mateIn)) return std::nullopt;
    if (settings.quietStarts && !paddingProblem(fen, joinMoves(built->moves)).empty())
        return std::nullopt;
    Candidate c;
    c.theme = built->mateIn;
    c.fen = fen;
    c.moves = joinMoves(built->moves);
    c.effort = built->report.effort;
    engine.setPosition(fen, {move});
    c.solverKey = positionKey(engine.fen()) + " " +
                  joinMoves(MoveList(built->moves.begin() + 1, built->moves.end()));
    c.status = "ok";
    return c;
}

std::optional<Candidate> minePosition(ProbeEngine& engine, const std::string& fen,
                                      const MineSettings& settings) {
    engine.newGame();
    engine.setPosition(fen, {});
    MoveList moves = engine.legalMoves();
    std::sort(moves.begin(), moves.end());
    std::optional<chess::Position> here = positionAfter(fen, {});
    for (const auto& move : moves) {
        if (settings.quietStarts && (!here || checkOrKingStart(*here, move))) continue;
        if (auto c = tryDefenderMove(engine, fen, {}, move, settings)) return c;
    }
    return std::nullopt;
}

std::vector<Candidate> mineGame(ProbeEngine& engine, int64_t game, const MoveList& moves,
                                const MineSettings& settings) {
    std::vector<Candidate> found;
    std::vector<Placement> starts;
    for (size_t ply = 0; ply < moves.size() && engine.ok(); ++ply) {
        MoveList before(moves.begin(), moves.begin() + static_cast<long>(ply));
        std::optional<chess::Position> here = positionAfter(std::string(chess::START_FEN), before);
        // A second puzzle of the game must share nothing with the first.
        if (!here || !farApart(lineShape(chess::writeFen(*here), "").start, starts)) continue;
        // Each position starts from a clear engine, so its result never depends on the others.
        engine.newGame();
        engine.setPosition("startpos", before);
        for (const auto& move : triedMoves(engine, moves[ply], settings)) {
            auto c = tryDefenderMove(engine, "startpos", before, move, settings);
            if (!c) continue;
            c->source = "game";
            c->seq = game;
            c->ply = static_cast<int>(ply);
            c->game = "g" + std::to_string(game);
            found.push_back(*c);
            starts.push_back(lineShape(c->fen, "").start);
            break;
        }
    }
    return found;
}

} // namespace puzzlegen
