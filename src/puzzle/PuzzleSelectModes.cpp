/*
 * Adds the chooser's controls around the puzzle grid: the back and practice buttons beside the
 * title, the rating with its graph, and the buttons for rated and streak play. They are all placed
 * on contentLayer from measures taken by the rest of the layout. The mode buttons hang on
 * anchorButton, so that has to be placed before addModeButtons() runs. The practice and mode
 * buttons commit the settings before they replace the scene.
 */
#include "look/Look.h"
#include "puzzle/PracticeSelectScene.h"
#include "puzzle/PuzzleScene.h"
#include "puzzle/PuzzleSelectScene.h"
#include "puzzle/RatingGraph.h"
#include "shell/FitText.h"
#include "shell/TapButton.h"
#include "stage/Director.h"
#include "user/UserModel.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float BACK_SCALE = 0.55f;
constexpr float RATING_FONT_SIZE = 56;
constexpr float GRAPH_HEIGHT = 80;
constexpr float MODE_BUTTON_SCALE = 0.8f;
constexpr float MODE_FONT_SIZE = 64;
// The mode buttons go under the page arrows when that room holds this share of their height.
constexpr float MIN_ROW_SHARE = 0.55f;
// Half the width of the page arrows with the counter between them.
constexpr float PAGE_GROUP_HALF_WIDTH = 360;
constexpr float GAP = 24;
constexpr const char* RATING_NAME = "RATING_LB";
constexpr float PRACTICE_SCALE = 0.45f;
constexpr float PRACTICE_FONT_SIZE = 52;

// The commit comes first because a theme picked on the chooser is only set in the user model until
// then.
void openMode(training::PuzzleMode mode) {
    UserModel::getInstance()->commitSetting();
    stage::Director::getInstance()->replaceScene(PuzzleScene::createScene(mode));
}
} // namespace

void PuzzleSelectScene::addBackButton(float titleY, float titleHeight) {
    // Back to the menu: at the top, well apart from the page arrows it looked like.
    auto back = shell::makeTapButton("back_btn.png", [this] { openMenu(); });
    back->setScale(BACK_SCALE);
    back->setAnchorPoint({0, 0.5f});
    // The title hangs by its top from titleY, so half its height lower is its middle line.
    back->setPosition(0.02f * visibleSize.width, titleY - titleHeight / 2);
    back->setName("BACK_BTN");
    contentLayer->addChild(back);
}

void PuzzleSelectScene::addPracticeButton(float titleY, float titleHeight) {
    // The player's own mistakes, at the top right, facing the back arrow.
    auto practice = shell::makeTapButton("long_button.png", [] {
        stage::Director* director = stage::Director::getInstance();
        // A further tap while a scene change is pending must not start a second one.
        if (director->isSceneChangePending()) return;
        UserModel::getInstance()->commitSetting();
        director->replaceScene(PracticeSelectScene::createScene());
    });
    practice->setName("PRACTICE_BTN");
    practice->setScale(PRACTICE_SCALE);
    practice->setAnchorPoint({1, 0.5f});
    practice->setPosition(0.98f * visibleSize.width, titleY - titleHeight / 2);
    practice->setTitleText(user->getText("Practice"));
    practice->setTitleFontName(look::FONT);
    // The button's scale shrinks its title too, so the size is divided by it: 52 / 0.45 is about
    // 116, drawn at 52.
    practice->setTitleFontSize(PRACTICE_FONT_SIZE / PRACTICE_SCALE);
    practice->setTitleAlignment(stage::TextHAlignment::CENTER);
    practice->getTitleLabel()->enableShadow(stage::Color4B::BLACK, {2, -2});
    shell::fitInButton(*practice->getTitleLabel(), *practice);
    contentLayer->addChild(practice);
}

void PuzzleSelectScene::addRatingPanel(float y) {
    const float W = visibleSize.width;
    const training::TrainingRecord& training = user->getTraining();
    const std::string text =
        user->getText("Rating") + " " +
        std::to_string(static_cast<int>(std::lround(training.rating.rating))) + " ± " +
        std::to_string(static_cast<int>(std::lround(training.rating.deviation)));
    auto rating = stage::Label::createWithTTF(text, look::FONT, RATING_FONT_SIZE);
    rating->setName(RATING_NAME);
    rating->setAnchorPoint({0, 1});
    const float x = 0.53f * W;
    rating->setPosition(x, y);
    const float width = 0.97f * W - x;
    shell::fitToWidth(*rating, width);
    contentLayer->addChild(rating);
    auto graph = puzzlegraph::makeRatingGraph(training.history, width, GRAPH_HEIGHT);
    graph->setName("RATING_GRAPH");
    // Measured after fitToWidth(), so the graph follows the rating's final height; it stands 12
    // below the text and takes 80.
    graph->setPosition(x, rating->getBoundingBox().getMinY() - GAP / 2 - GRAPH_HEIGHT);
    contentLayer->addChild(graph);
}

void PuzzleSelectScene::addModeButtons() {
    const float W = visibleSize.width;
    const float rowTop = anchorButton->getPositionY() - GAP;
    const float bottom = stage::Director::getInstance()->getSafeAreaRect().getMinY() + GAP;
    // This button is made only to measure its picture and is not added to the layer.
    const stage::Size image = stage::Button::create("long_button.png")->getContentSize();
    // Under the page arrows; where the room there is short (a landscape window), beside them.
    const bool below = rowTop - bottom >= MIN_ROW_SHARE * image.height;
    // The room on one side of the page arrows, less a gap at each end: a width of 1920 leaves 960
    // - 360 - 48 = 552.
    const float sideWidth = W / 2 - PAGE_GROUP_HALF_WIDTH - 2 * GAP;
    const float scale = below ? std::min(MODE_BUTTON_SCALE, (rowTop - bottom) / image.height)
                              : std::min(MODE_BUTTON_SCALE, sideWidth / image.width);
    // The buttons are anchored at their top, so beside the arrows half their scaled height is
    // added to bring their middle level with the arrows' middle.
    const float y = below
                        ? rowTop
                        : anchorButton->getPositionY() + anchorButton->getContentSize().height / 2 +
                              scale * image.height / 2;
    // Beside the arrows this is the centre of the side room: at a width of 1920, 960 - 24 - 276 =
    // 660 from the middle.
    const float offset = below ? 0.23f * W : W / 2 - GAP - sideWidth / 2;
    const std::pair<const char*, training::PuzzleMode> modes[] = {
        {"Rated", training::PuzzleMode::Rated},
        {"Streak", training::PuzzleMode::Streak},
    };
    for (int i = 0; i < 2; ++i) {
        // Copied for the tap handler, which outlives the local array.
        const training::PuzzleMode mode = modes[i].second;
        auto button = shell::makeTapButton("long_button.png", [mode] { openMode(mode); });
        button->setScale(scale);
        button->setAnchorPoint({0.5f, 1});
        button->setPosition(W / 2 + (i == 0 ? -offset : offset), y);
        button->setTitleText(user->getText(modes[i].first));
        button->setTitleFontName(look::FONT);
        button->setTitleFontSize(MODE_FONT_SIZE / scale);
        button->setTitleAlignment(stage::TextHAlignment::CENTER);
        button->getTitleLabel()->enableShadow(stage::Color4B::BLACK, {2, -2});
        shell::fitInButton(*button->getTitleLabel(), *button);
        contentLayer->addChild(button);
    }
}
