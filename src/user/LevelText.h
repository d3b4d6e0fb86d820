#pragma once
#include <string>

// A level's name in the interface language ("Level 5", "Cấp 5"), from engine/LevelNames.h.
std::string levelText(int level);
