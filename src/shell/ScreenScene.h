#pragma once
#include "stage/Scene.h"

#include <string>

namespace shell {

// Records whether the visible area now counts as a tablet's, for the layouts that follow.
void recordScreenShape();

// The scene of one screen: a plain scene holding the screen's layer. When the visible size
// changes (the window was resized) the screen is laid out again at once: in place when the layer
// has relayout() (screens holding state of their own: a game, a puzzle, the editor, the
// chooser's page), otherwise as a new layer of the same kind, since such a screen shows only what
// the models hold.
template <class ScreenLayer> class ScreenScene : public stage::Scene {
public:
    explicit ScreenScene(stage::RefPtr<ScreenLayer> layer) : layer_(std::move(layer)) {}

    bool init() override {
        if (!stage::Scene::init()) return false;
        addChild(layer_);
        return true;
    }

    void relayout() override {
        stage::Scene::relayout();
        recordScreenShape();
        if constexpr (requires(ScreenLayer & l) { l.relayout(); }) {
            layer_->relayout();
        } else if (auto fresh = ScreenLayer::create()) {
            removeChild(layer_.get());
            layer_ = fresh;
            addChild(layer_);
        }
    }

    // Named as the plain scene it is; the layer's class names the screen.
    std::string getDescription() const override { return "Scene"; }

private:
    stage::RefPtr<ScreenLayer> layer_;
};

// Nothing when the layer could not be built, which the Director's scene changes ignore.
template <class ScreenLayer>
stage::RefPtr<stage::Scene> sceneHolding(stage::RefPtr<ScreenLayer> layer) {
    if (!layer) return nullptr;
    auto scene = stage::makeRef<ScreenScene<ScreenLayer>>(std::move(layer));
    if (!scene->init()) return nullptr;
    return scene;
}

} // namespace shell
