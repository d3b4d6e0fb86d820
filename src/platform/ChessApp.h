#pragma once
#include "stage/Ref.h"
#include "stage/Scene.h"
#include <string>

// The application around the scenes, called by the host: at launch it sets the screen model,
// the asset lookup folders, the frame interval and the background/foreground hooks, and gives
// the first scene (loading); in the background the frame loop and sounds pause and a running
// game is saved. Holds no data. Main thread.
class ChessApp {
public:
    // Launch: the host runs the scene it returns (null when it cannot be built).
    // openFile: a file the player named, shown once the game has loaded ("": none).
    static stage::RefPtr<stage::Scene>
    applicationDidFinishLaunching(const std::string& openFile = {});
    // The asset folders tried for a bare file name, in order (the asset root comes last).
    static void addMyCustomeSearchPath();
    static void applicationDidEnterBackground();
    // The same without waiting for the queued writes, for a host whose app lives on in the
    // background and may not block (a browser page).
    static void pauseAndSave();
    static void applicationWillEnterForeground();
    // Process end: the engines end, and the audio engine lets go of its device and effects.
    static void applicationWillTerminate();
};
