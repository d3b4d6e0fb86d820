#pragma once
#include "stage/Label.h"
#include "stage/Layer.h"
#include "stage/Scene.h"
#include "stage/Texture2D.h"

#include <string>
#include <vector>

// The first screen: the game's name, the splash picture and an animated "Loading" label, in the
// player's language (the interface texts are loaded first), while the engine thread starts,
// every image is preloaded asynchronously and the sound effects are preloaded; then the menu
// replaces it. Records whether the device is a tablet. Main thread (texture completions arrive
// on it too).
class LoadingScene : public stage::LayerColor {
public:
    // A scene holding a new loading layer.
    static stage::RefPtr<stage::Scene> createScene();
    // Then shows the file the player named instead of the menu ("": none).
    static stage::RefPtr<stage::Scene> createScene(const std::string& openFile);
    static stage::RefPtr<LoadingScene> create();

    // The images preloaded, in the order their loads start.
    static const std::vector<std::string>& preloadImages();
    // The sound effects preloaded, in load order.
    static const std::vector<std::string>& preloadSounds();
    // True when a visible area of that size counts as a tablet (wider than 9:16).
    static bool isTabletSize(stage::Size visible);

    bool init() override;
    void loadLayer();
    // Builds the pictures again for a new visible size; the loading goes on.
    void relayout();
    void loadImages();
    // Completion of the load of image `index` (null when it failed): after the last one the
    // sounds are preloaded.
    void imageLoadedConcurrently(stage::Texture2D* texture, int index);
    void loadSounds();
    void update(float dt) override;

    stage::Label* getLoadingLabel() const { return loadingLabel.get(); }
    stage::Layer* getContainer() const { return container.get(); }
    int getDotCounter() const { return dotCounter; }
    int getLoadedCount() const { return loadedCount; }
    bool getSoundsLoaded() const { return soundsLoaded; }

private:
    void startImageLoad(int index);
    void addDots();

    stage::Size visibleSize;
    std::string word;
    std::string openFile_;
    stage::RefPtr<stage::Layer> container;
    stage::RefPtr<stage::Label> loadingLabel;
    int dotCounter = 0;
    std::vector<std::string> imageList;
    int imageCount = 0;
    int loadedCount = 0;
    bool soundsLoaded = false;
};
