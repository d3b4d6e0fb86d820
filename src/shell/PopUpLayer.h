#pragma once
#include "shell/PopUpTypes.h"
#include "stage/Layer.h"

// Base of the dialogs shown on top of a scene: builds its content when initialised, reports the
// button that closed it to its delegate, then removes itself. Owned by the scene graph: the
// creator adds it to a scene and keeps no pointer; the delegate is not owned. Main thread.
class PopUpLayer : public stage::Layer {
public:
    // Records the visible size and builds the content (loadLayer).
    bool init() override;

    virtual void appear();
    // Tells the delegate (if any) which button was chosen, then leaves the scene.
    virtual void disappear();
    virtual void disappear(POPUP_BUTTON_TYPE button);
    // The back key: closes the dialog as its "No" (or its only button) does.
    virtual void onBackKey() { disappear(BTN_NONE); }
    virtual void loadLayer() = 0;
    // Builds the content again for the current visible size: loadLayer, then what was added
    // after it (addInfo).
    virtual void relayout();
    // Relayouts every pop-up among the children of `parent`.
    static void relayoutAll(stage::Node& parent);

    virtual void setPopUpDelegate(PopUpDelegate* delegate) { popUpDelegate_ = delegate; }
    virtual POPUP_BUTTON_TYPE getSelectBtnType() const { return selectBtnType_; }
    virtual void setSelectBtnType(POPUP_BUTTON_TYPE button) { selectBtnType_ = button; }

protected:
    // What a subclass added after loadLayer, added again by relayout.
    virtual void addInfoAgain() {}

    float width_ = 0;
    float height_ = 0;

private:
    PopUpDelegate* popUpDelegate_ = nullptr;
    POPUP_BUTTON_TYPE selectBtnType_ = BTN_NONE;
};
