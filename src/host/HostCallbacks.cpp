#include "host/HostCallbacks.h"

#include "user/UserDataController.h"
#include "user/UserModel.h"

namespace host {

void setLanguage(int code) {
    UserModel* model = UserModel::getInstance();
    if (!model->getIsFirstOpen() || !model->getLanguageFromSystem()) return;
    const GAME_LANGUAGE language = code == 1 ? LANG_VIETNAMESE : LANG_ENGLISH;
    // A fresh English start writes nothing; a change is saved, or reloading the record would
    // bring the old language back.
    const bool changed = model->getLanguage() != language;
    model->setLanguage(language);
    if (language == LANG_VIETNAMESE || changed)
        UserDataController::getInstace()->saveUserGame(model);
}

void syncInlineAd(int value) {
    UserModel::getInstance()->setIsInlineAd(value);
}

void syncReviewAd(bool value) {
    UserModel::getInstance()->setShowReviewInterstitial(value);
}

} // namespace host
