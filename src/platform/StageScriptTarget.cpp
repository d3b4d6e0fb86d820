#include "platform/StageScriptTarget.h"

#include "analysisboard/AnalysisScene.h"
#include "board/BoardView.h"
#include "platform/KeyNames.h"
#include "platform/SceneDump.h"
#include "platform/TextLocator.h"
#include "shell/BoardScreen.h"
#include "stage/Clipboard.h"
#include "stage/Director.h"
#include "stage/KeyFocus.h"
#include "stage/TextureCache.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <typeinfo>

namespace platform {
namespace {

// Scripts drive one finger.
constexpr int kTouchId = 0;

stage::Director& director() {
    return *stage::Director::getInstance();
}

// The board of the game, puzzle or analysis screen under node.
board::BoardView* findBoardView(stage::Node* node) {
    if (!node) return nullptr;
    if (auto* screen = dynamic_cast<BoardScreen*>(node)) return screen->getView();
    if (auto* analysis = dynamic_cast<AnalysisScene*>(node)) return analysis->getView();
    for (const auto& child : node->getChildren())
        if (auto* view = findBoardView(child.get())) return view;
    return nullptr;
}

// The node or one inside it shows the text or picture (a caption on a button).
bool showsWithin(const stage::Node& node, const std::string& text) {
    if (node.getDisplayText() == text || node.getImageName() == text) return true;
    for (const auto& child : node.getChildren())
        if (child->isVisible() && showsWithin(*child, text)) return true;
    return false;
}

} // namespace

void StageScriptTarget::touch(ScriptTouch phase, DesignPoint point) {
    stage::Vec2 at(point.x, point.y);
    switch (phase) {
    case ScriptTouch::Down:
        director().dispatchTouchBegan(kTouchId, at);
        break;
    case ScriptTouch::Move:
        director().dispatchTouchMoved(kTouchId, at);
        break;
    case ScriptTouch::Up:
        director().dispatchTouchEnded(kTouchId, at);
        break;
    }
}

void StageScriptTarget::keyBack() {
    director().dispatchKeyReleased(stage::KeyCode::BACK);
}

std::string StageScriptTarget::key(const std::string& name) {
    auto press = keyPressNamed(name);
    if (!press) return "no key " + name;
    director().dispatchKeyPressed(*press);
    runFrame();
    director().dispatchKeyReleased(press->code);
    runFrame();
    return {};
}

bool StageScriptTarget::focusShows(const std::string& text) {
    stage::Widget* focused = director().getFocusedWidget();
    if (!focused) return false;
    return text == "board" ? focused->takesText() : showsWithin(*focused, text);
}

std::size_t StageScriptTarget::focusCount() {
    return stage::KeyFocus::candidates(director().getRunningScene()).size();
}

std::string StageScriptTarget::tabTo(const std::string& text) {
    if (focusShows(text)) return {};
    const size_t round = focusCount();
    for (size_t i = 0; i < round; ++i) {
        if (auto error = key("tab"); !error.empty()) return error;
        if (focusShows(text)) return {};
    }
    return "no focusable widget shows " + text;
}

std::string StageScriptTarget::typeText(const std::string& text) {
    // One UTF-8 character at a time, as a keyboard types them.
    for (size_t i = 0; i < text.size();) {
        size_t n = 1;
        while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80)
            ++n;
        director().dispatchTextInput(text.substr(i, n));
        runFrame();
        i += n;
    }
    return {};
}

void StageScriptTarget::runFrame() {
    auto next = std::chrono::steady_clock::now() +
                std::chrono::duration<double>(director().getAnimationInterval());
    if (director().isHeadless()) {
        // The engine searches and the pictures decode in real time: meanwhile headless frames
        // keep to real time too, or the game's clocks would run ahead of the search and flag
        // fall come at once, and a notice shown on the menu would be gone before the pictures
        // still loading behind it are in.
        const bool pace =
            director().isBusy() || stage::TextureCache::getInstance()->getPendingAsyncCount() > 0;
        director().runFrame();
        if (pace) std::this_thread::sleep_until(next);
        return;
    }
    if (!director().pollEvents()) {
        director().applicationDidEnterBackground();
        director().end();
    }
    director().runFrame();
    std::this_thread::sleep_until(next);
}

bool StageScriptTarget::isIdle() {
    return director().isIdle();
}

std::string StageScriptTarget::busyReason() {
    std::string reason;
    auto add = [&reason](const std::string& part) {
        reason += (reason.empty() ? "" : ", ") + part;
    };
    if (size_t actions = director().getRunningFiniteActionCount())
        add(std::to_string(actions) + " running action" + (actions == 1 ? "" : "s"));
    if (director().isSceneChangePending()) add("a scene change pending");
    if (stage::TextureCache::getInstance()->getPendingAsyncCount() > 0) add("images still loading");
    if (director().isBusy()) add("the game is working (engine search or queued move)");
    return reason;
}

std::optional<DesignPoint> StageScriptTarget::squareCenter(const std::string& square,
                                                           std::string* error) {
    board::BoardView* view = findBoardView(director().getRunningScene());
    if (!view) {
        *error = "no board";
        return std::nullopt;
    }
    const std::optional<chess::Square> named = chess::parseSquare(square);
    if (!named) {
        *error = "no square " + square + " on the board";
        return std::nullopt;
    }
    const stage::Vec2 centre = view->centreInWorld(*named);
    return DesignPoint{centre.x, centre.y};
}

std::optional<DesignPoint> StageScriptTarget::findText(const std::string& text) {
    stage::Scene* scene = director().getRunningScene();
    if (!scene) return std::nullopt;
    return findVisibleText(*scene, text);
}

std::string StageScriptTarget::sceneName() {
    stage::Scene* scene = director().getRunningScene();
    if (!scene) return {};
    // A screen is a plain scene holding its layer; the layer's class names the screen.
    if (scene->getDescription() == "Scene" && !scene->getChildren().empty())
        return scene->getChildren().front()->getDescription();
    return scene->getDescription();
}

std::string StageScriptTarget::screenshot(const std::string& path) {
    if (director().screenshot(path)) return {};
    std::string reason = director().getLastError();
    return reason.empty() ? "cannot write " + path : reason;
}

std::string StageScriptTarget::resize(int width, int height) {
    if (!director().setFrameSize(width, height)) return director().getLastError();
    runFrame();
    return {};
}

std::string StageScriptTarget::dump() {
    stage::Scene* scene = director().getRunningScene();
    return scene ? dumpTree(*scene) : std::string();
}

std::string StageScriptTarget::clipboardText() {
    return stage::Clipboard::getInstance()->lastSetText();
}

void StageScriptTarget::setClipboardText(const std::string& text) {
    stage::Clipboard::getInstance()->setText(text);
}

bool StageScriptTarget::hasEnded() {
    return director().hasEnded();
}

void StageScriptTarget::kill() {
    std::fflush(stdout);
    std::_Exit(0);
}

} // namespace platform
