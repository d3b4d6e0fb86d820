#pragma once
#include "chess/Game.h"
#include "stage/Label.h"

#include <string>

// The line above the game's move list naming the opening the game has reached ("B90  Sicilian
// Defense: Najdorf Variation"), shrunk to its width; empty before any named position. Main
// thread.
class OpeningLine {
public:
    static constexpr const char* NODE_NAME = "OPENING";

    OpeningLine(float width, float fontSize);
    stage::Label* label() const { return label_.get(); }
    void show(const chess::Game& game);

private:
    stage::RefPtr<stage::Label> label_;
    float width_;
    std::string shown_;
};
