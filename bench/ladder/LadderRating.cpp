#include "LadderRating.h"

#include <algorithm>
#include <cmath>

namespace ladder {

namespace {
constexpr double START = 1000;
constexpr int ROUNDS = 2000;
constexpr double MAX_STEP = 200;
const double SCALE = std::log(10.0) / 400;
} // namespace

double expectedScore(double difference) {
    return 1 / (1 + std::pow(10.0, -difference / 400));
}

std::vector<double> fitRatings(int players, const std::vector<PairScore>& scores,
                               const std::map<int, double>& anchors) {
    std::vector<double> rating(static_cast<std::size_t>(players), START);
    for (const auto& [player, value] : anchors)
        rating[static_cast<std::size_t>(player)] = value;
    // One Newton step per player in turn (the log-likelihood is concave in each rating).
    for (int round = 0; round < ROUNDS; ++round) {
        for (int p = 0; p < players; ++p) {
            if (anchors.count(p)) continue;
            double gradient = 0, curvature = 0;
            for (const PairScore& s : scores) {
                if (s.a != p && s.b != p) continue;
                const int other = s.a == p ? s.b : s.a;
                const double points = (s.a == p ? s.points : s.games - s.points) + 0.5;
                const double games = s.games + 1.0;
                const double e = expectedScore(rating[static_cast<std::size_t>(p)] -
                                               rating[static_cast<std::size_t>(other)]);
                gradient += points - games * e;
                curvature += games * e * (1 - e) * SCALE;
            }
            if (curvature <= 0) continue;
            rating[static_cast<std::size_t>(p)] +=
                std::clamp(gradient / curvature, -MAX_STEP, MAX_STEP);
        }
    }
    return rating;
}

std::vector<double> ratingMargins(const std::vector<double>& ratings,
                                  const std::vector<PairScore>& scores,
                                  const std::map<int, double>& anchors) {
    std::vector<double> margin(ratings.size(), 0);
    for (std::size_t p = 0; p < ratings.size(); ++p) {
        if (anchors.count(static_cast<int>(p))) continue;
        double information = 0;
        for (const PairScore& s : scores) {
            if (s.a != static_cast<int>(p) && s.b != static_cast<int>(p)) continue;
            const int other = s.a == static_cast<int>(p) ? s.b : s.a;
            const double e = expectedScore(ratings[p] - ratings[static_cast<std::size_t>(other)]);
            information += (s.games + 1.0) * e * (1 - e) * SCALE * SCALE;
        }
        margin[p] = information > 0 ? 1.96 / std::sqrt(information) : 0;
    }
    return margin;
}

} // namespace ladder
