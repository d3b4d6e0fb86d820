#pragma once
#include "shell/PopUpLayer.h"
#include "stage/Button.h"
#include "stage/Sprite.h"

#include <string>

// A yes/no question over a dimmed scene; nothing below it takes touches while it is open.
// "No" (and the back key) closes it with BTN_NONE; "Yes" closes it with the button of its yes
// type (BTN_NEW_GAME, BTN_RESIGN, BTN_DRAW, BTN_QUIT, BTN_LEAVE_GAME; with CONFIRM_NONE it stays
// open) and answers only once. Owned by the scene graph. Main thread.
class ConfirmPopUp : public PopUpLayer {
public:
    static stage::RefPtr<ConfirmPopUp> create();

    void appear() override;
    void loadLayer() override;
    // Adds the title, the message and the two buttons; the flag has no effect.
    virtual void addInfo(const std::string& title, const std::string& message, bool);

    virtual CONFIRM_TYPE getYesType() const { return yesType_; }
    virtual void setYesType(CONFIRM_TYPE type) { yesType_ = type; }

protected:
    void addInfoAgain() override;

private:
    float panelTop() const;
    stage::RefPtr<stage::Button> makeAnswerButton(const std::string& key);
    void onYes(stage::Widget* yes);

    stage::RefPtr<stage::Sprite> panel_;
    CONFIRM_TYPE yesType_ = CONFIRM_NONE;
    std::string title_, message_;
    bool hasInfo_ = false;
};
