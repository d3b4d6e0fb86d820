#pragma once
#include "stage/Label.h"
#include "stage/Layer.h"
#include "stage/Scene.h"
#include "stage/Texture2D.h"

#include <string>
#include <vector>

// The first screen: the game's name, the splash picture and an animated "Loading" label, in the
// player's language (the interface texts are loaded first), while every image is preloaded
// asynchronously, its own and the menu's first; the menu replaces it once the menu's pictures
// are in, and the rest go on decoding in the background, the sound effects after the last. Records
// whether the device is a tablet. Main thread (texture completions arrive on it too).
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
    // Every picture the menu shows has been loaded (or failed to).
    bool menuImagesLoaded() const { return menuImagesLeft == 0; }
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
    std::vector<bool> loaded; // by index
    int menuImagesLeft = 0;
    bool soundsLoaded = false;
};
