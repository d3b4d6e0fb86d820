#pragma once
#include <map>
#include <vector>

namespace ladder {

// The games of two players against each other: a's points out of games.
struct PairScore {
    int a = 0, b = 0;
    double points = 0;
    int games = 0;
};

// Ratings on the anchors' scale by maximum likelihood under the logistic (Elo) model, the
// anchors held at their given ratings. Each player gets one virtual draw against every
// opponent it met, so that a player who won or lost everything still gets a finite rating.
std::vector<double> fitRatings(int players, const std::vector<PairScore>& scores,
                               const std::map<int, double>& anchors);

// Half the width of each fitted rating's 95 % interval, from the likelihood's curvature in that
// rating with the others held (0 for an anchor): a close guide, narrower than a bootstrap's
// where the neighbours are uncertain too.
std::vector<double> ratingMargins(const std::vector<double>& ratings,
                                  const std::vector<PairScore>& scores,
                                  const std::map<int, double>& anchors);

// The expected score of a rating difference.
double expectedScore(double difference);

} // namespace ladder
