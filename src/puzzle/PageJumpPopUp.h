#pragma once
#include "shell/PopUpLayer.h"

#include <functional>

// The chooser's page jump: every page of a theme as a button showing its first puzzle's number
// (1, 21, …, 481), solved pages marked; a tap turns the chooser to that page and closes it, the
// back key or a tap beside the buttons closes it alone. Main thread.
class PageJumpPopUp : public PopUpLayer {
public:
    static constexpr const char* NODE_NAME = "PAGE_JUMP_POPUP";
    static constexpr int Z_ORDER = 100;

    // `onPage` receives the page chosen (1-based); `current` is drawn as selected.
    static stage::RefPtr<PageJumpPopUp> create(int current, std::function<void(int)> onPage);

    void loadLayer() override;

private:
    int current_ = 1;
    std::function<void(int)> onPage_;
};
