#pragma once
#include "shell/GameDelegate.h"
#include "stage/Button.h"
#include "stage/Label.h"
#include "stage/Layer.h"
#include "stage/Scene.h"

#include <utility>
#include <vector>

class UserModel;

// The puzzle chooser: the five themes, a page of 20 numbered puzzles of the selected theme with
// a check mark on each solved one and a dot on each tried one, arrows that turn the pages and a
// page counter that opens the page jump; the player's puzzle rating with its history, and the
// rated and streak modes. The back arrow sits at the top, apart from the page arrows. The theme and
// progress live in the user model; the chooser holds only its page. Back key: the first press saves
// the record and goes to the main menu. Main thread.
class PuzzleSelectScene : public stage::LayerColor, public GameDelegate {
public:
    // A scene holding a new puzzle chooser.
    static stage::RefPtr<stage::Scene> createScene();
    static stage::RefPtr<PuzzleSelectScene> create();

    bool init() override;
    virtual void loadLayer();
    // Builds the screen again for a new visible size, on the same page.
    void relayout();
    // (Re)draws the grid and the page counter for the current theme and page.
    virtual void drawPuzzles();
    // Records `number` as the current puzzle, saves the record and opens the puzzle screen.
    virtual void onPuzzleSelected(int number);

    void onFirstKeyClick() override;
    void onDoubleKey() override;

    // Carried by every puzzle button and the page counter, so a redraw removes them all.
    static constexpr int kPuzzleTag = 1475;

    virtual int getCurrentPage() const { return currentPage; }
    virtual void setCurrentPage(int page) { currentPage = page; }
    virtual int getPageCount() const { return pageCount; }
    virtual float getGridTop() const { return gridTop; }
    virtual bool getIsAIFirst() const { return isAIFirst; }
    const std::vector<stage::RefPtr<stage::Button>>& getPuzzleButtons() const {
        return puzzleButtons;
    }
    const std::vector<stage::RefPtr<stage::Button>>& getThemeButtons() const {
        return themeButtons;
    }
    stage::Label* getPageLabel() const { return pageLabel.get(); }
    // The counter's button, which opens the page jump.
    stage::Button* getPageButton() const { return pageButton.get(); }
    stage::Layer* getContentLayer() const { return contentLayer.get(); }

private:
    // The top of the usable screen: below the safe area and a small margin.
    float topY() const;
    // Adds the title at `y` and gives its height.
    float addTitle(float y);
    void addThemeRows(float titleY, float titleHeight);
    // Adds one theme's button, label and touch area over the label; gives the label.
    void addSolvedCount(int theme, stage::Label& themeLabel);
    stage::Label* addThemeRow(int theme, float x, float y);
    void fitThemeLabels(const std::vector<std::pair<stage::Label*, float>>& labels);
    void addPageButtons();
    // The back arrow at the top left, beside the title.
    void addBackButton(float titleY, float titleHeight);
    // The practice list's button at the top right.
    void addPracticeButton(float titleY, float titleHeight);
    // The rating, its deviation and its graph in the free place beside the themes.
    void addRatingPanel(float y);
    // The rated and streak buttons under the page arrows, smaller where the room is short.
    void addModeButtons();
    void openPageJump();
    // The size of one puzzle button, which also spaces the grid.
    static stage::Size frameButtonSize();

    void onThemeTouched(int theme);
    void turnPage(int page, const char* event);
    void addPuzzleButton(int number, float x, float y);
    void addPageLabel();
    void openMenu();

    stage::Size visibleSize;
    stage::RefPtr<stage::Layer> contentLayer;
    UserModel* user = nullptr;
    stage::RefPtr<stage::Label> pageLabel;
    std::vector<stage::RefPtr<stage::Button>> puzzleButtons;
    std::vector<stage::RefPtr<stage::Button>> themeButtons;
    stage::RefPtr<stage::Button> anchorButton;
    stage::RefPtr<stage::Button> pageButton;
    // Where the sixth theme row would be: the rating panel's top.
    float ratingPanelY = 0;
    int currentPage = 1;
    int pageCount = 25;
    float gridTop = 0;
    // Copied from the model when the chooser opens; nothing here reads it.
    bool isAIFirst = false;
};
