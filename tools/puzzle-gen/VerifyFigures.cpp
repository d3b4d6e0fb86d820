#include "puzzle-gen/VerifyFigures.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

#include "chess/Fen.h"
#include "chess/Types.h"
#include "puzzle-gen/PositionText.h"

namespace puzzlegen {

namespace {

int quantile(std::vector<int> values, int percent) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[(values.size() - 1) * static_cast<size_t>(percent) / 100];
}

void printTheme(const std::string& theme, const std::vector<const CheckedPuzzle*>& list,
                std::FILE* out) {
    std::vector<int> cp;
    std::vector<uint64_t> effort;
    std::map<std::string, int> colours;
    std::map<char, int> pieces;
    int below = 0;
    long exact = 0, engine = 0;
    for (const CheckedPuzzle* c : list) {
        cp.push_back(c->defenderCp);
        effort.push_back(c->effort);
        below += c->defenderCp < -300;
        ++colours[solverColour(*c->row)];
        ++pieces[matingPiece(*c->row)];
        exact += c->exactChecks;
        engine += c->engineChecks;
    }
    std::fprintf(out,
                 "figures: %s: %zu puzzles; defender before its move (cp): min %d, 10%% %d, "
                 "median %d, 90%% %d, max %d, below -300: %d\n",
                 theme.c_str(), list.size(), quantile(cp, 0), quantile(cp, 10), quantile(cp, 50),
                 quantile(cp, 90), quantile(cp, 100), below);
    std::fprintf(out, "figures: %s: solver white %d, black %d; mating piece", theme.c_str(),
                 colours["white"], colours["black"]);
    for (const auto& [piece, n] : pieces)
        std::fprintf(out, " %c %d", piece, n);
    std::fprintf(out, "; alternatives and defences proved exactly %ld, by engine search %ld\n",
                 exact, engine);
    std::vector<double> ratings;
    std::vector<double> efforts;
    for (const CheckedPuzzle* c : list) {
        ratings.push_back(c->row->rating);
        efforts.push_back(static_cast<double>(c->effort));
    }
    if (list.size() > 1)
        std::fprintf(out, "figures: %s: rating median %d, rank correlation with the effort %.2f\n",
                     theme.c_str(), quantile(std::vector<int>(ratings.begin(), ratings.end()), 50),
                     rankCorrelation(ratings, efforts));
    std::sort(effort.begin(), effort.end());
    if (!effort.empty())
        std::fprintf(out, "figures: %s: effort (nodes) min %llu, median %llu, max %llu\n",
                     theme.c_str(), static_cast<unsigned long long>(effort.front()),
                     static_cast<unsigned long long>(effort[effort.size() / 2]),
                     static_cast<unsigned long long>(effort.back()));
}

} // namespace

namespace {

// Each value's rank, ties sharing the mean of their ranks.
std::vector<double> ranks(const std::vector<double>& values) {
    std::vector<size_t> order(values.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(),
              [&](size_t a, size_t b) { return values[a] < values[b]; });
    std::vector<double> out(values.size());
    for (size_t i = 0; i < order.size();) {
        size_t j = i;
        while (j + 1 < order.size() && values[order[j + 1]] == values[order[i]])
            ++j;
        for (size_t k = i; k <= j; ++k)
            out[order[k]] = 0.5 * static_cast<double>(i + j);
        i = j + 1;
    }
    return out;
}

} // namespace

double rankCorrelation(const std::vector<double>& a, const std::vector<double>& b) {
    std::vector<double> ra = ranks(a), rb = ranks(b);
    size_t n = std::min(ra.size(), rb.size());
    if (n < 2) return 0;
    double ma = 0, mb = 0;
    for (size_t i = 0; i < n; ++i) {
        ma += ra[i] / static_cast<double>(n);
        mb += rb[i] / static_cast<double>(n);
    }
    double cov = 0, va = 0, vb = 0;
    for (size_t i = 0; i < n; ++i) {
        cov += (ra[i] - ma) * (rb[i] - mb);
        va += (ra[i] - ma) * (ra[i] - ma);
        vb += (rb[i] - mb) * (rb[i] - mb);
    }
    return va > 0 && vb > 0 ? cov / std::sqrt(va * vb) : 0;
}

std::string solverColour(const PuzzleRow& row) {
    chess::Result<chess::Position> start = chess::readFen(row.fen);
    // The defender moves first: the solver is the side not to move in the FEN.
    return start && start->sideToMove() == chess::Color::White ? "black" : "white";
}

char matingPiece(const PuzzleRow& row) {
    MoveList moves = splitMoves(row.moves);
    std::optional<chess::Position> end = positionAfter(row.fen, moves);
    if (!end || moves.empty() || moves.back().size() < 4) return '?';
    const std::string& last = moves.back();
    auto square = static_cast<chess::Square>((last[2] - 'a') + 8 * (last[3] - '1'));
    static const char kLetters[] = "?PNBRQK";
    return kLetters[chess::index(chess::typeOf(end->pieceOn(square)))];
}

void printFigures(const std::vector<CheckedPuzzle>& checked, std::FILE* out) {
    std::map<std::string, std::vector<const CheckedPuzzle*>> byTheme;
    for (const auto& c : checked)
        byTheme[c.row->theme].push_back(&c);
    for (const auto& [theme, list] : byTheme)
        printTheme(theme, list, out);
}

} // namespace puzzlegen
