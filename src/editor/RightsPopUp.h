#pragma once
#include "editor/RightsPanel.h"
#include "shell/PopUpLayer.h"

#include <functional>

// The castling and en-passant rows in a dialog, for a screen too short to show them under the
// palette: a dimmed scene, the rows, and "OK" to close. The editor keeps the rows up to date
// through panel(). Owned by the scene graph. Main thread.
class RightsPopUp : public PopUpLayer {
public:
    static stage::RefPtr<RightsPopUp> create(RightsPanel::Actions actions);

    void loadLayer() override;
    RightsPanel* panel() const { return panel_.get(); }

private:
    RightsPanel::Actions actions_;
    stage::RefPtr<RightsPanel> panel_;
};
