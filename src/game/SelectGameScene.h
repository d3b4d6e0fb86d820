#pragma once
#include "match/GameTypes.h"
#include "stage/Button.h"
#include "stage/Label.h"
#include "stage/Layer.h"
#include "stage/Scene.h"
#include "stage/Sprite.h"

#include <memory>
#include <string>
#include <vector>

namespace board {
class BoardView;
}

// The screen that sets up a new game against the engine: time control, engine level, side and
// start position, with a small preview board. Every choice goes at once to GameOptions, the user
// model or the clock; the screen saves the user record only when it opens. It owns its preview
// board. Main thread.
class SelectGameScene : public stage::LayerColor {
public:
    // A scene holding a new setup screen.
    static stage::RefPtr<stage::Scene> createScene();
    static stage::RefPtr<SelectGameScene> create();
    ~SelectGameScene() override;

    bool init() override;
    // Rebuilds the preview when the screen comes back from the position editor.
    void onEnter() override;
    virtual void loadLayer();
    // Rebuilds the preview board from the current side and custom FEN.
    virtual void updatePreviewBoard();

    // The time control of each time button, in the order of the buttons.
    static const std::vector<GAME_LEVEL>& timeButtonLevels();

    const std::vector<stage::RefPtr<stage::Button>>& getTimeButtons() const { return timeButtons; }
    const std::vector<stage::RefPtr<stage::Button>>& getLevelButtons() const {
        return levelButtons;
    }
    // B1 to B4, the beginner rungs above the levels; the level mark goes on them too.
    const std::vector<stage::RefPtr<stage::Button>>& getRungButtons() const { return rungButtons; }
    stage::Sprite* getTimeMark() const { return timeMark.get(); }
    stage::Sprite* getLevelMark() const { return levelMark.get(); }
    // The chosen level's name and measured rating beside the level title ("Level 1 ≈ 450"); the
    // name alone where the ladder has measured none.
    stage::Label* getLevelRating() const { return levelRating.get(); }
    stage::Sprite* getSideMark() const { return sideMark.get(); }
    stage::Sprite* getPositionMark() const { return positionMark.get(); }
    stage::Label* getSetUpBoardLabel() const { return setUpBoardLabel.get(); }
    stage::Button* getSetUpBoardButton() const { return setUpBoardButton.get(); }
    stage::Button* getStandardButton() const { return standardButton.get(); }
    board::BoardView* getPreviewBoard() const { return previewBoard.get(); }
    stage::Layer* getUiLayer() const { return uiLayer.get(); }

private:
    // Each adder builds one group of the screen and gives the y below which the next one goes.
    float addTitle(const std::string& key, float y);
    float addTimeButtons(float titleY, float titleHeight);
    float addLevelButtons(float titleY);
    // The rungs' row with its caption; gives the y of the row below it.
    float addRungButtons(float rowY);
    stage::RefPtr<stage::Button> addStrengthButton(int level, float x, float y);
    void markStrength(float factor);
    // The level's name and its measured rating, where the ladder has one, beside the title.
    void showLevelRating(int level);
    float addSideButtons(float titleY);
    float addPositionButtons(float titleY);
    void addPlayAndHome(float y);
    void addPreviewCover();

    void onTimeButton(size_t index);
    // A rung or a level 1..20.
    void onLevelButton(int level);
    void onSideButton(bool aiFirst);
    void onStandardButton();
    void onSetUpBoardButton();

    void markTimeButton(const stage::Button* button);
    void markLevelButton(const stage::Button* button, float factor);
    void markSideButton(const stage::Button* button);
    void markPositionButton(const stage::Button* button);
    stage::RefPtr<stage::Sprite> addMark();

    // The scene changes; each is the one place that leaves this screen that way.
    void openGame();
    void openMenu();
    void openPositionEditor();

    stage::Size visibleSize;
    stage::RefPtr<stage::Layer> uiLayer;
    stage::RefPtr<stage::Sprite> timeMark;
    stage::RefPtr<stage::Sprite> levelMark;
    stage::RefPtr<stage::Sprite> sideMark;
    stage::RefPtr<stage::Sprite> positionMark;
    stage::RefPtr<stage::Label> setUpBoardLabel;
    stage::RefPtr<stage::Label> levelRating;
    stage::RefPtr<stage::Button> setUpBoardButton;
    stage::RefPtr<stage::Button> standardButton;
    float previewBoardY = 0;
    std::unique_ptr<board::BoardView> previewBoard;
    std::vector<stage::RefPtr<stage::Button>> levelButtons;
    std::vector<stage::RefPtr<stage::Button>> timeButtons;
    std::vector<stage::RefPtr<stage::Button>> rungButtons;
    stage::RefPtr<stage::Button> whiteButton;
    stage::RefPtr<stage::Button> blackButton;
    // The margin between the time buttons, also the left edge of the lower groups.
    float margin = 0;
    // Set once Play or home has asked for another screen, so a second tap asks for nothing.
    bool leaving = false;
};
