#include "training/Glicko2.h"

#include <cmath>

namespace training {
namespace {

// The Glicko-2 scale: 173.7178 = 400 / ln 10.
constexpr double kScale = 173.7178;
constexpr double kCentre = 1500;
// The convergence tolerance of the volatility's iteration, as the paper's.
constexpr double kEpsilon = 0.000001;
constexpr double kPi = 3.14159265358979323846;

double g(double phi) {
    return 1 / std::sqrt(1 + 3 * phi * phi / (kPi * kPi));
}

double expected(double mu, double muJ, double phiJ) {
    return 1 / (1 + std::exp(-g(phiJ) * (mu - muJ)));
}

// Step 5 of the paper: the new volatility by the Illinois algorithm.
double newVolatility(double sigma, double phi, double v, double delta, double tau) {
    const double a = std::log(sigma * sigma);
    auto f = [&](double x) {
        const double ex = std::exp(x);
        const double d = phi * phi + v + ex;
        return ex * (delta * delta - phi * phi - v - ex) / (2 * d * d) - (x - a) / (tau * tau);
    };
    double A = a;
    double B = 0;
    if (delta * delta > phi * phi + v) {
        B = std::log(delta * delta - phi * phi - v);
    } else {
        int k = 1;
        while (f(a - k * tau) < 0)
            ++k;
        B = a - k * tau;
    }
    double fA = f(A), fB = f(B);
    while (std::fabs(B - A) > kEpsilon) {
        const double C = A + (A - B) * fA / (fB - fA);
        const double fC = f(C);
        if (fC * fB <= 0) {
            A = B;
            fA = fB;
        } else {
            fA /= 2;
        }
        B = C;
        fB = fC;
    }
    return std::exp(A / 2);
}

} // namespace

Glicko2Rating glicko2Update(const Glicko2Rating& player, const std::vector<Glicko2Game>& games,
                            double tau) {
    const double mu = (player.rating - kCentre) / kScale;
    const double phi = player.deviation / kScale;
    const double sigma = player.volatility;
    if (games.empty()) return {player.rating, std::sqrt(phi * phi + sigma * sigma) * kScale, sigma};
    double vInverse = 0, sum = 0;
    for (const Glicko2Game& game : games) {
        const double muJ = (game.rating - kCentre) / kScale;
        const double phiJ = game.deviation / kScale;
        const double e = expected(mu, muJ, phiJ);
        vInverse += g(phiJ) * g(phiJ) * e * (1 - e);
        sum += g(phiJ) * (game.score - e);
    }
    const double v = 1 / vInverse;
    const double delta = v * sum;
    const double sigmaNew = newVolatility(sigma, phi, v, delta, tau);
    const double phiStar = std::sqrt(phi * phi + sigmaNew * sigmaNew);
    const double phiNew = 1 / std::sqrt(1 / (phiStar * phiStar) + 1 / v);
    const double muNew = mu + phiNew * phiNew * sum;
    return {muNew * kScale + kCentre, phiNew * kScale, sigmaNew};
}

} // namespace training
