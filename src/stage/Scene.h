#pragma once
#include "stage/Node.h"

namespace stage {

// The root of a screen; its content size is the visible size when created. Main thread only.
class Scene : public Node {
public:
    static RefPtr<Scene> create();
    Scene();
    bool init() override;
};

} // namespace stage
