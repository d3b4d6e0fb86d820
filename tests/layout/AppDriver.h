#pragma once
// The real program, headless at a window size, driven step by step through its script
// commands; screens are read back from its dump.
#include "DumpTree.h"
#include "LayoutRules.h"
#include "SizeRules.h"
#include "support/ChessProcess.h"

#include <gtest/gtest.h>

#include <iostream>
#include <set>

#include <sstream>
#include <string>
#include <vector>

namespace layouttest {

struct WindowShape {
    int width, height;
    bool shots;
};

class AppDriver {
public:
    AppDriver(const WindowShape& shape, const std::string& data, std::string shotPrefix)
        : chess_({"--headless", "--size",
                  std::to_string(shape.width) + "x" + std::to_string(shape.height), "--data-dir",
                  data}),
          window_{shape.width, shape.height}, shotPrefix_(std::move(shotPrefix)) {}

    bool ok(const std::vector<std::string>& commands) {
        const std::string answer = chess_.send(commands);
        const bool done = answer.size() >= 3 && answer.compare(answer.size() - 3, 3, "ok\n") == 0;
        if (!done) ADD_FAILURE() << "commands failed: " << commands.front() << ": " << answer;
        return done;
    }

    DumpTree dump() { return parseDump(chess_.send({"dump"})); }

    // Taps the centre of the n-th shown node with this image, then waits for the app to settle.
    bool tapImage(const std::string& image, int nth = 0) {
        const DumpTree tree = dump();
        for (const DumpNode& n : tree)
            if (n.shown && n.image == image && nth-- == 0) return tapAt(n.rect);
        ADD_FAILURE() << "no " << image << " to tap";
        return false;
    }

    // Taps the centre of the shown node of this name, then waits for the app to settle.
    bool tapNamed(const std::string& name) {
        const DumpTree tree = dump();
        for (const DumpNode& n : tree)
            if (n.shown && n.name == name) return tapAt(n.rect);
        ADD_FAILURE() << "no " << name << " to tap";
        return false;
    }

    bool tapAt(const stage::Rect& r) {
        std::ostringstream tap;
        tap << "tap " << r.getMidX() << " " << r.getMidY();
        return ok({tap.str(), "idle 30"});
    }

    // The screen's layer: the first child of the running scene.
    std::string screen() {
        const DumpTree tree = dump();
        return tree.size() > 1 ? tree[1].className : "";
    }

    // Screens not yet laid out for the size rules: their size problems are printed, not failed.
    void knowSizeFaultsOf(std::set<std::string> screens) { knownSizeFaults_ = std::move(screens); }

    // Checks the running screen (or the node named by its class within it) and shoots it.
    // Its smallest text and target are printed for people to compare.
    void check(const std::string& name, const std::string& within = "") {
        const DumpTree tree = dump();
        int root = 0;
        if (!within.empty()) {
            root = findNode(tree, [&](const DumpNode& n) { return n.className == within; });
            ASSERT_GE(root, 0) << "no " << within << " on " << name;
        }
        for (const std::string& problem : layoutProblems(tree, root))
            ADD_FAILURE() << name << ": " << problem;
        const bool known = knownSizeFaults_.count(name) > 0;
        for (const std::string& problem : sizeProblems(tree, root, window_)) {
            if (known)
                std::cout << "[ known    ] " << name << ": " << problem << "\n";
            else
                ADD_FAILURE() << name << ": " << problem;
        }
        const SmallestSizes least = smallestSizes(tree, root, window_);
        std::cout << "[ sizes    ] " << window_.width << "x" << window_.height << " " << name
                  << ": smallest text " << least.text << " px, smallest target " << least.target
                  << " px\n";
        if (!shotPrefix_.empty()) ok({"shot \"" + shotPrefix_ + name + ".png\""});
    }

private:
    testsupport::ChessProcess chess_;
    WindowPixels window_;
    std::string shotPrefix_;
    std::set<std::string> knownSizeFaults_;
};

} // namespace layouttest
