#pragma once
#include "stage/Scene.h"

namespace platform {

// The host's own first screen until the game provides one: the background gradient and the
// title "Chess". Main thread only.
class PlaceholderScene : public stage::Scene {
public:
    static stage::RefPtr<PlaceholderScene> create();
    bool init() override;
    std::string getDescription() const override { return "PlaceholderScene"; }
};

} // namespace platform
