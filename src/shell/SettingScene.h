#pragma once
#include "stage/Button.h"
#include "stage/DrawNode.h"
#include "stage/Label.h"
#include "stage/Layer.h"
#include "stage/Scene.h"
#include "user/UserModel.h"

#include <functional>
#include <string>
#include <vector>

// The settings screen, on two pages: sound effects, automatic next puzzle, turning the board to
// the side to move in two-player games and the interface language, each language by its own
// name; then speech, the board and the pieces. Toggles
// change the user model at once; the model is saved by a language change and by the OK button,
// which returns to the main menu. Main thread.
class SettingScene : public stage::LayerColor {
public:
    // A scene holding a new settings layer.
    static stage::RefPtr<stage::Scene> createScene();
    static stage::RefPtr<SettingScene> create();

    bool init() override;
    virtual void loadLayer();
    // Switches the interface language as the player's own choice (no longer the system's),
    // saves, and retranslates the captions of this screen.
    virtual void languageSet(GAME_LANGUAGE target);

private:
    stage::RefPtr<stage::Label> addCaption(const std::string& key, float y);
    // Each control adder gives its control's left edge, which its row's caption keeps clear of.
    float addSoundButton(float y);
    // A check box at the right of a caption, showing `value`, which it copies into `flag`; its
    // left edge.
    float addCheckBox(float y, bool& flag, bool value, std::function<void(stage::Button*)> toggled);
    float rowGap(float firstRowTop, float rowHeight) const;
    // The rows of each page below `y1`; where the OK button's top goes.
    float addFirstPage(float y1);
    float addSecondPage(float y1);
    void addPageButton(float okTop);
    float roomBelowFirstRow() const;
    float captionScale(const stage::Label& label, float controlLeft) const;
    void onAutoTurnToggled(stage::Button* box);
    void onSpeechToggled(stage::Button* box);
    // The board's or the pieces' choice: a small picture that a tap turns to the next one, with
    // its name beside it; the row's caption limit.
    float addSkinChoice(float centreY, bool pieces);
    // The pictures and names as the record's skin is now.
    void showSkins();
    // Saves and returns to the menu, once.
    void leave();
    // The two languages by their own names, side by side below `top`; their row's bottom.
    float addLanguageChoices(float top);
    // Every caption shrunk as far as needed to keep clear of its row's control.
    void fitCaptions();
    void addOkButton(float y);
    void onSoundToggled(stage::Button* button);
    void onNextPuzzleToggled(stage::Button* box);
    void onChoiceTouched(stage::Button* button, GAME_LANGUAGE language);
    // The white frame behind the chosen language.
    void markChoice(const stage::Button* button);

    float width_ = 0;
    float height_ = 0;
    UserModel* userModel_ = nullptr;
    bool isSoundFx_ = true;
    bool isNextPuzzle_ = true;
    bool isAutoTurn_ = false;
    bool isSpeech_ = false;
    // The page shown: 0 sound, puzzles, turning and language; 1 speech, board and pieces.
    int page_ = 0;
    stage::RefPtr<stage::Button> pageButton_;
    struct SkinPreview {
        stage::RefPtr<stage::DrawNode> picture;
        stage::RefPtr<stage::Label> name;
    };
    SkinPreview boardPreview_, piecePreview_;
    bool leaving_ = false;
    std::vector<stage::RefPtr<stage::Label>> labels_;
    // The English key of each caption, so a caption is retranslated from its key.
    std::vector<std::string> captionKeys_;
    // The left edge of the control on each caption's row, in caption order.
    std::vector<float> captionLimits_;
    stage::RefPtr<stage::DrawNode> choiceMark_;
};
