#pragma once
#include "platform/DataFolderLock.h"

namespace web {

// The game in a browser page: the canvas is its window, the page's IndexedDB-backed /data its
// data folder, a Web Worker its engine. The browser drives one frame per animation frame, so
// nothing here waits; the page's lifecycle (hidden, shown, left), its history (the back gesture)
// and its clipboard reach the game through the functions the page calls. Main thread only.
class WebHost {
public:
    static WebHost* getInstance();
    // Starts the backend and the app and hands the loop to the browser; false when the game
    // cannot start (the page shows why from the console message).
    bool start();

private:
    // The page takes a lock of its own against a second tab (page.js); this one keeps the
    // desktop's checks of the folder.
    platform::DataFolderLock dataLock_;
};

} // namespace web
