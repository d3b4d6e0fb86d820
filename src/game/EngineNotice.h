#pragma once
#include "stage/Button.h"
#include "stage/Label.h"
#include "stage/Layer.h"

#include <functional>
#include <string>

class AIRobot;

// The band over the game board that tells the player when the computer player cannot play:
// while it is tried again, and once it has been given up, what happened, with a Try again
// button. Hidden while the engine plays. Main thread.
class EngineNotice : public stage::Layer {
public:
    // The band's height in design units at full scale.
    static constexpr float HEIGHT = 120;
    // width: the band's; retry: the button's action.
    static stage::RefPtr<EngineNotice> create(float width, std::function<void()> retry);
    // Shows what the robot's state calls for.
    void follow(const AIRobot& robot);
    // A retry that changed nothing: the text comes again, so the tap is seen to have been tried.
    void showRetried();
    // The English text shown; "" when hidden.
    const std::string& shownText() const { return shown_; }
    stage::Button* retryButton() const { return retry_.get(); }

private:
    void build(std::function<void()> retry);
    void show(const std::string& text, bool withRetry);

    std::string shown_;
    stage::RefPtr<stage::Label> label_;
    stage::RefPtr<stage::Button> retry_;
};
