/*
 * Stateless helpers, of which only playSoundFx reaches outside: it reads the user's setting on
 * each call, so a change counts from the next effect.
 */
#include "look/cuti.h"

#include "stage/AudioEngine.h"
#include "user/UserModel.h"

#include <cmath>
#include <sstream>

namespace cuti {

// Large values come out rounded in exponent form: 1234567 gives 1.23457e+06.
std::string doubleToString(double x) {
    std::ostringstream out;
    out << x;
    return out.str();
}

double getDistance(float x1, float y1, float x2, float y2) {
    float dx = x1 - x2;
    float dy = y1 - y2;
    return std::sqrt(dx * dx + dy * dy);
}

float myAbs(float x) {
    return std::fabs(x);
}

void playSoundFx(const std::string& name) {
    if (!UserModel::getInstance()->getIsSoundFx()) return;
    stage::AudioEngine::getInstance()->playEffect(name, false, 1.0f, 0.0f, 1.0f);
}

} // namespace cuti
