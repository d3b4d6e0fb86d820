#include "platform/HostCallbacks.h"

#include "user/UserDataController.h"
#include "user/UserModel.h"

namespace host {

void setLanguage(int code) {
    UserModel* model = UserModel::getInstance();
    if (!model->getIsFirstOpen()) return;
    if (code == 1) {
        model->setLanguage(LANG_VIETNAMESE);
        UserDataController::getInstace()->saveUserGame(model);
    } else {
        model->setLanguage(LANG_ENGLISH);
    }
}

void syncInlineAd(int value) {
    UserModel::getInstance()->setIsInlineAd(value);
}

void syncReviewAd(bool value) {
    UserModel::getInstance()->setShowReviewInterstitial(value);
}

} // namespace host
