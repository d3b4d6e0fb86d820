#pragma once
#include <vector>

// Glicko-2 ratings (Mark Glickman, "Example of the Glicko-2 system", 2013): a rating, its
// deviation (how sure it is) and its volatility (how much it moves). Pure functions, any thread.
namespace training {

struct Glicko2Rating {
    double rating = 1500;
    double deviation = 350;
    double volatility = 0.06;
};

// One game of a rating period against an opponent of that rating and deviation; score 1 for a
// win, 0.5 a draw, 0 a loss.
struct Glicko2Game {
    double rating = 1500;
    double deviation = 350;
    double score = 0;
};

// The system constant that limits how fast the volatility changes; the paper's example uses
// 0.5, and 0.3 to 1.2 are its reasonable choices.
constexpr double kGlicko2Tau = 0.5;

// The player's rating after one rating period with these games; with no games only the
// deviation grows, as the paper's step for an inactive player.
Glicko2Rating glicko2Update(const Glicko2Rating& player, const std::vector<Glicko2Game>& games,
                            double tau = kGlicko2Tau);

} // namespace training
