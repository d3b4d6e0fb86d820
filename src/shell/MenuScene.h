#pragma once
#include "shell/PopUpTypes.h"
#include "stage/Button.h"
#include "stage/Layer.h"
#include "stage/Scene.h"
#include "stage/Sprite.h"

#include <functional>
#include <string>
#include <vector>

// The main menu: the four modes (against the computer, which resumes a game in progress, two
// players, puzzles, settings), the info, rate and quit buttons, and the saved games. Applies the
// stored settings when it is built. Main thread.
class MenuScene : public stage::LayerColor, public PopUpDelegate {
public:
    // A scene holding a new main menu.
    static stage::RefPtr<stage::Scene> createScene();
    static stage::RefPtr<MenuScene> create();
    // The pictures the menu shows: what the start must have decoded before the menu comes.
    static const std::vector<std::string>& images();

    bool init() override;

    stage::Layer* getContainer() const { return container.get(); }

    // What each button does.
    static void onComputer();
    static void onTwoPlayers();
    static void onPuzzles();
    static void onSettings();
    static void onSavedGames();
    static void onInfo();
    static void onRate();
    static void onQuit();
    // The back key and the quit button ask before the game ends; with the question open, the
    // back key closes the question.
    void onBackKey();
    void onPopUpClose(POPUP_TYPE type, POPUP_BUTTON_TYPE button) override;

private:
    void loadLayer();
    // The hidden spacing label and the title picture; the label's height.
    float addTitle(float top);
    // The four mode buttons in two rows from rowY down; the bottom of the lower row.
    float addModeButtons(float rowY);
    stage::RefPtr<stage::Button> addModeButton(const std::string& key, stage::Vec2 anchor,
                                               stage::Vec2 position, void (*action)());
    void addSmallButtons(float y);
    // The button to the list of saved games, under the small buttons.
    void addSavedGamesButton(float y);
    static void addCaption(stage::Button* button, const std::string& key);
    static stage::Sprite* addPicture(stage::Button* button, const std::string& image,
                                     stage::Vec2 anchor, float aboveCaption);
    static void addWaitingBadge(stage::Sprite& picture);
    static void whenTapped(stage::Button* button, void (*action)());

    stage::Size visibleSize;
    stage::RefPtr<stage::Layer> container;
};
