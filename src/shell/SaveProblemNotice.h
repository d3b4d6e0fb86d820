#pragma once

namespace stage {
class Node;
}

// Tells the player once per run, on the screen at hand, what cannot be saved: the progress (a
// read-only or full data folder, or another copy of the game holding it) or the game files (a
// games folder that cannot be made or written), or that damaged saved data was rebuilt from what
// could be read; the game goes on. A line of text at the bottom
// of that screen, where no control sits, until the screen is left. Main thread only.
void showSaveProblemIfAny(stage::Node* parent);
