#pragma once
#include "stage/DrawNode.h"
#include "stage/Label.h"
#include "stage/Sprite.h"

#include <optional>
#include <string>

// Whose turn it is, beside the two clocks: a glow behind the running clock (its time in gold,
// the other clock dimmed) and, while the engine searches, a small "Thinking…" sign named
// "THINKING" under the engine's clock. Main thread.
class ClockCues {
public:
    static constexpr const char* THINKING_NAME = "THINKING";
    static constexpr const char* HIGHLIGHT_NAME = "CLOCK_HIGHLIGHT";

    // Builds the cues on the layer that holds the clocks: each clock is its queen sprite with
    // its time label.
    void attach(stage::Node& layer, stage::Sprite& whiteQueen, stage::Label& whiteTime,
                stage::Sprite& blackQueen, stage::Label& blackTime);
    // whiteRunning: which clock runs, nothing when none does. thinking: the colour the engine
    // searches for (true = white), nothing when it does not.
    void show(std::optional<bool> whiteRunning, std::optional<bool> thinking);
    // A clock in its last seconds warns: white on red while it runs, its time red otherwise.
    void warn(bool whiteLow, bool blackLow);
    stage::Label* thinkingSign() const { return thinking_.get(); }

private:
    void markClock(stage::Sprite& queen, stage::Label& time, bool running, bool low);
    static void colourTime(stage::Label& time, bool running, bool low);
    // The glow and both times as the running clock and the warnings stand.
    void redraw();
    stage::Rect clockRect(stage::Sprite& queen, stage::Label& time) const;

    stage::RefPtr<stage::DrawNode> highlight_;
    stage::RefPtr<stage::Label> thinking_;
    stage::RefPtr<stage::Sprite> whiteQueen_, blackQueen_;
    stage::RefPtr<stage::Label> whiteTime_, blackTime_;
    std::optional<bool> shownRunning_;
    std::optional<bool> shownThinking_;
    bool firstShow_ = true;
    bool whiteLow_ = false, blackLow_ = false;
};
