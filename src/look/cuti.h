#pragma once
#include <string>

// Small helpers shared by the scenes: numbers in asset names, touch geometry and sound effects
// that honour the user's setting. Main thread only (playSoundFx reaches the user model).
namespace cuti {

// General notation with 6 significant digits, as a default text stream writes it: 2 -> "2".
std::string doubleToString(double x);
// Planar distance, computed in single precision.
double getDistance(float x1, float y1, float x2, float y2);
float myAbs(float x);
// Plays the effect once at pitch 1, pan 0, gain 1 while sound effects are on; otherwise nothing.
void playSoundFx(const std::string& name);

} // namespace cuti
