#pragma once

namespace web {

// The game in a browser page: the canvas is its window, the page's IndexedDB-backed /data its
// data folder, a Web Worker its engine. The browser drives one frame per animation frame, so
// nothing here waits; the page's lifecycle (hidden, shown, left), its history (the back gesture)
// and its clipboard reach the game through the functions the page calls. Main thread only.
class WebHost {
public:
    // Starts the backend and the app and hands the loop to the browser; false when the game
    // cannot start (the page shows why from the console message).
    static bool start();
};

} // namespace web
