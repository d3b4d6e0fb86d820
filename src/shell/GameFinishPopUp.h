#pragma once
#include "shell/PopUpLayer.h"
#include "stage/Button.h"
#include "stage/Label.h"
#include "stage/Sprite.h"

#include <string>

// The result dialog at the end of a game or puzzle: a message and an "OK" button, which closes
// it and reports BTN_NONE. No dimming and no touch blocker. Added with z-order 99 and the name
// "GAME_FINISH_POPUP" by its creator. Main thread.
class GameFinishPopUp : public PopUpLayer {
public:
    static constexpr const char* NODE_NAME = "GAME_FINISH_POPUP";
    static constexpr int Z_ORDER = 99;

    static stage::RefPtr<GameFinishPopUp> create();

    void loadLayer() override;
    // Shows `text` (already translated) on the panel, on up to two lines; the flags have no
    // effect. A second call replaces the text.
    virtual void addInfo(const std::string& text, bool, bool, bool);
    // Replaces the text shown.
    void setInfo(const std::string& text);
    // A second button beside "OK" (already translated title) that closes the dialog and reports
    // `type`.
    void addSecondButton(const std::string& title, POPUP_BUTTON_TYPE type);
    // A third answer, in a row of its own above the other two.
    void addThirdButton(const std::string& title, POPUP_BUTTON_TYPE type);
    // The back key closes the dialog as "OK" does.
    void onBackKey() override { disappear(); }
    stage::Label* getInfoLabel() const { return info_.get(); }

protected:
    void addInfoAgain() override;

private:
    float panelTop() const;
    float panelBottom() const;
    void placeButtons();
    // A button of the answer row; a tap closes the pop-up with type.
    stage::RefPtr<stage::Button> makeLongButton(const std::string& title, POPUP_BUTTON_TYPE type);

    stage::RefPtr<stage::Sprite> panel_;
    std::string infoText_;
    bool hasInfo_ = false;
    stage::RefPtr<stage::Label> info_;
    stage::RefPtr<stage::Button> okButton_;
    stage::RefPtr<stage::Button> secondButton_;
    std::string secondTitle_;
    POPUP_BUTTON_TYPE secondType_ = BTN_NONE;
    stage::RefPtr<stage::Button> thirdButton_;
    std::string thirdTitle_;
    POPUP_BUTTON_TYPE thirdType_ = BTN_NONE;
};
