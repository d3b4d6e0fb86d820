#pragma once
#include "match/GameTypes.h"
#include "shell/PopUpLayer.h"

#include <functional>
#include <vector>

// The two players' choice of a clock over a dimmed screen: none, or one of the count-down time
// controls, the current one marked. A choice closes it and is handed on; the back key and a tap
// beside the panel close it without one. Main thread.
class ClockChoicePopUp : public PopUpLayer {
public:
    static constexpr const char* NODE_NAME = "CLOCK_CHOICE";

    static stage::RefPtr<ClockChoicePopUp> create(GAME_LEVEL current,
                                                  std::function<void(GAME_LEVEL)> chosen);
    // The choices in their order on the panel; LEVEL_UNLIMITED stands for no clock.
    static const std::vector<GAME_LEVEL>& choices();
    // A choice's text in the interface language: "No clock", "5 min", "3 + 2".
    static std::string choiceText(GAME_LEVEL level);

    void loadLayer() override;

private:
    GAME_LEVEL current_ = LEVEL_UNLIMITED;
    std::function<void(GAME_LEVEL)> chosen_;
};
