#pragma once
#include "stage/Layer.h"

#include <functional>
#include <string>
#include <vector>

// A row of small round buttons, each with its caption under it (resign, draw, flip, copy PGN,
// copy FEN under the game board), spread evenly over the row's width. Main thread.
class ActionBar : public stage::Layer {
public:
    struct Action {
        std::string image;
        std::string caption; // already translated
        std::function<void()> run;
        bool enabled = true; // false: shown dimmed, takes no tap
    };
    // Button size and caption size in design units, as at full scale.
    static constexpr float BUTTON_SIZE = 150;
    static constexpr float CAPTION_SIZE = 44;

    static stage::RefPtr<ActionBar> create(float width, const std::vector<Action>& actions);
    // Buttons and captions together.
    float rowHeight() const;

private:
    void build(const std::vector<Action>& actions);
};
