#include "shell/DailyPuzzleButton.h"

#include "look/Look.h"
#include "match/ChessClock.h"
#include "puzzle/PuzzleScene.h"
#include "shell/FitText.h"
#include "shell/TapButton.h"
#include "stage/Director.h"
#include "stage/Sprite.h"
#include "training/CalendarDay.h"
#include "user/UserModel.h"

namespace shell {

stage::RefPtr<stage::Button> makeDailyPuzzleButton(float scale, float titleSize) {
    auto button = makeTapButton("long_button.png", [] {
        // A second tap before the first scene change takes effect would stack a second screen.
        stage::Director* director = stage::Director::getInstance();
        if (director->isSceneChangePending()) return;
        ChessClock::getInstance()->resetWithFixedTime();
        UserModel::getInstance()->setGameMode(MODE_PUZZLE);
        director->replaceScene(PuzzleScene::createScene(training::PuzzleMode::Daily));
    });
    button->setName(DAILY_PUZZLE_NAME);
    button->setScale(scale);
    UserModel* user = UserModel::getInstance();
    button->setTitleText(user->getText("Daily Puzzle"));
    button->setTitleFontName(look::FONT);
    button->setTitleFontSize(titleSize / scale);
    button->setTitleAlignment(stage::TextHAlignment::CENTER);
    button->getTitleLabel()->enableShadow(stage::Color4B::BLACK, {2, -2});
    const bool solved = user->getTraining().dailySolvedDay == training::today();
    float reserve = 0;
    if (solved) {
        auto check = stage::Sprite::create("single_check.png");
        check->setName(DAILY_SOLVED_NAME);
        check->setAnchorPoint({1, 0.5f});
        const stage::Size size = button->getContentSize();
        check->setPosition(size.width * (1 - TEXT_MARGIN), size.height / 2);
        button->addChild(check);
        reserve = 2 * check->getContentSize().width;
    }
    fitInButton(*button->getTitleLabel(), *button, reserve);
    return button;
}

} // namespace shell
