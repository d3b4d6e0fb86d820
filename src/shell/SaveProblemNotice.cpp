#include "shell/SaveProblemNotice.h"

#include "look/Look.h"
#include "stage/Director.h"
#include "stage/FileUtils.h"
#include "stage/FileWriter.h"
#include "stage/Label.h"
#include "stage/UserDefault.h"
#include "user/UserDataController.h"
#include "user/UserModel.h"

namespace {

constexpr const char* kProgressText =
    "Progress cannot be saved: the data folder is full or read-only.";
constexpr const char* kHeldText =
    "Another copy of the game is running: progress will not be saved.";
constexpr const char* kGamesText = "Games cannot be saved: the games folder cannot be written.";
constexpr const char* kDamagedText = "The saved data was damaged: what could be read was kept; "
                                     "the damaged copy is in UserDefault.sqlite.damaged.";
constexpr const char* kNodeName = "SAVE_PROBLEM_NOTICE";
constexpr float kFontSize = 50;
constexpr int kZOrder = 1000;

// The text of a problem not told yet; nullptr when there is none.
const char* untoldProblem() {
    if (stage::UserDefault::getInstance()->takeDamagedStore()) return kDamagedText;
    // The record's own trouble before the store's: it says more.
    if (const char* record = UserDataController::getInstace()->takeNotice()) return record;
    if (stage::UserDefault::getInstance()->takeSaveProblem())
        return stage::FileUtils::getInstance()->isWritablePathHeldByOther() ? kHeldText
                                                                            : kProgressText;
    if (!stage::FileWriter::getInstance()->takeProblem().empty()) return kGamesText;
    return nullptr;
}

} // namespace

void showSaveProblemIfAny(stage::Node* parent) {
    if (!parent) return;
    const char* key = untoldProblem();
    if (!key) return;
    const std::string text = UserModel::getInstance()->getText(key);
    // A second problem takes the place of the first rather than covering it.
    if (auto* shown = dynamic_cast<stage::Label*>(parent->getChildByName(kNodeName))) {
        shown->setString(text);
        return;
    }
    const stage::Size visible = stage::Director::getInstance()->getVisibleSize();
    auto notice = stage::Label::createWithTTF(text, look::FONT, kFontSize);
    notice->setTextColor({255, 220, 120, 255});
    notice->setAlignment(stage::TextHAlignment::CENTER);
    notice->setWidth(0.9f * visible.width);
    notice->setAnchorPoint({0.5f, 0});
    notice->setPosition(0.5f * visible.width, 0.02f * visible.height);
    notice->setName(kNodeName);
    parent->addChild(notice, kZOrder);
}
