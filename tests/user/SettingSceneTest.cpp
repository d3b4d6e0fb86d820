#include "shell/SettingScene.h"
#include "host/PluginHelper.h"
#include "puzzledb/InterfaceTexts.h"
#include "stage/AudioEngine.h"
#include "stage/Button.h"
#include "stage/Director.h"
#include "stage/DrawNode.h"
#include "stage/FileUtils.h"
#include "stage/Speech.h"
#include "stage/UserDefault.h"
#include "support/ScratchFolder.h"
#include "user/UserModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> ENGLISH = {"Sound", "Auto Next Puzzle", "Turn Board for Two Players",
                                          "Language"};
const std::vector<std::string> VIETNAMESE = {"Âm thanh", "Tự động chuyển câu đố",
                                             "Xoay bàn cờ khi hai người chơi", "Ngôn ngữ"};

stage::Node* findNode(stage::Node* root, const std::function<bool(stage::Node*)>& match) {
    if (match(root)) return root;
    for (const auto& child : root->getChildren())
        if (stage::Node* found = findNode(child.get(), match)) return found;
    return nullptr;
}

class SettingSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        stage::Director* director = stage::Director::getInstance();
        if (!director->hasBackend()) {
            director->initHeadless(720, 1280);
            director->setDesignResolutionSize(1440, 2560);
        }
        stage::FileUtils* files = stage::FileUtils::getInstance();
        files->setAssetRoot(CHESS_ASSETS_DIR);
        files->setSearchPaths({"image/ui", "image"});
        const std::string writable = testsupport::scratchFolder("settings");
        files->setWritablePath(writable);

        model = UserModel::getInstance();
        model->setLanguage(LANG_ENGLISH);
        model->setLanguageFromSystem(false);
        model->setIsSoundFx(true);
        model->setisNextPuzzle(true);
        model->setIsAutoTurn(false);
        model->commitSetting();
        for (size_t i = 0; i < ENGLISH.size(); ++i)
            InterfaceTexts::getInstance()->insert(ENGLISH[i], VIETNAMESE[i]);
        stage::AudioEngine::getInstance()->setEffectsVolume(1);
        PluginHelper::getInstance()->clearCalls();
    }

    // Builds the settings screen as the only scene; returns its layer.
    stage::Node* open() {
        stage::Director* director = stage::Director::getInstance();
        base = stage::Scene::create();
        if (director->getRunningScene())
            director->replaceScene(base);
        else
            director->runWithScene(base);
        director->runFrame();
        director->pushScene(SettingScene::createScene());
        director->runFrame();
        PluginHelper::getInstance()->clearCalls();
        return director->getRunningScene()->getChildren().front().get();
    }

    static stage::Button* button(stage::Node* layer, const std::string& image) {
        return static_cast<stage::Button*>(findNode(layer, [&](stage::Node* n) {
            return n->getImageName() == image && dynamic_cast<stage::Button*>(n);
        }));
    }

    // A language button, by the language's own name.
    static stage::Button* choice(stage::Node* layer, const std::string& name) {
        return static_cast<stage::Button*>(findNode(layer, [&](stage::Node* n) {
            auto* b = dynamic_cast<stage::Button*>(n);
            return b && b->getTitleText() == name;
        }));
    }

    static std::vector<std::string> captions(stage::Node* layer) {
        std::vector<std::string> texts;
        for (const auto& child : layer->getChildren())
            if (dynamic_cast<stage::Label*>(child.get())) texts.push_back(child->getDisplayText());
        return texts;
    }

    static stage::DrawNode* mark(stage::Node* layer) {
        return static_cast<stage::DrawNode*>(
            findNode(layer, [](stage::Node* n) { return dynamic_cast<stage::DrawNode*>(n); }));
    }

    static void tap(stage::Node* node) {
        const stage::Rect r = node->getWorldRect();
        stage::Director::getInstance()->dispatchTouchBegan(0, {r.getMidX(), r.getMidY()});
        stage::Director::getInstance()->dispatchTouchEnded(0, {r.getMidX(), r.getMidY()});
    }

    static std::string stored() {
        return stage::UserDefault::getInstance()->getStringForKey("SAVE_DATA", "");
    }

    static std::vector<std::string> events() {
        return PluginHelper::getInstance()->getFireBaseEvents();
    }

    UserModel* model = nullptr;
    stage::RefPtr<stage::Scene> base;
};

TEST_F(SettingSceneTest, OpeningLogsItsEvent) {
    stage::Director::getInstance()->pushScene(SettingScene::createScene());
    EXPECT_EQ(events(), std::vector<std::string>{"open_setting_scene"});
}

TEST_F(SettingSceneTest, ShowsTheFourCaptionsTopToBottomWithTheirControls) {
    stage::Node* layer = open();
    EXPECT_EQ(captions(layer), ENGLISH);
    stage::Node* sound = button(layer, "sound_on.png");
    stage::Node* box = button(layer, "check_box.png");
    stage::Node* turn = button(layer, "uncheck_box.png");
    ASSERT_NE(turn, nullptr);
    EXPECT_GT(box->getWorldRect().getMinY(), turn->getWorldRect().getMaxY());
    stage::Node* vn = choice(layer, "Tiếng Việt");
    stage::Node* uk = choice(layer, "English");
    stage::Node* ok = button(layer, "ok_circle_btn.png");
    ASSERT_TRUE(sound && box && vn && uk && ok);
    EXPECT_GT(sound->getWorldRect().getMinY(), box->getWorldRect().getMaxY());
    EXPECT_GT(turn->getWorldRect().getMinY(), vn->getWorldRect().getMaxY());
    EXPECT_GT(vn->getWorldRect().getMinY(), ok->getWorldRect().getMaxY());
    EXPECT_FLOAT_EQ(vn->getWorldRect().getMidY(), uk->getWorldRect().getMidY());
    EXPECT_LT(uk->getWorldRect().getMaxX(), vn->getWorldRect().getMinX());
    for (stage::Node* control : {sound, box, vn})
        EXPECT_FLOAT_EQ(control->getWorldRect().getMaxX(), 1440 * 0.95f);
    EXPECT_FLOAT_EQ(uk->getWorldRect().getMinX(), 1440 * 0.1f);
    // Below its caption, which keeps its row to itself.
    stage::Node* language = nullptr;
    for (const auto& child : layer->getChildren())
        if (child->getDisplayText() == "Language") language = child.get();
    ASSERT_NE(language, nullptr);
    EXPECT_GT(language->getWorldRect().getMinY(), uk->getWorldRect().getMaxY());
    EXPECT_GE(ok->getWorldRect().getMinY(), 0);
}

struct ToggleCase {
    const char* name;
    const char* onImage;
    const char* offImage;
    const char* offEvent;
    const char* onEvent;
    std::function<bool(const UserModel*)> flag;
    const char* storedOff;
};

class SettingToggleTest : public SettingSceneTest,
                          public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(SettingToggleTest, ChangesTheModelAtOnceAndTheStoreOnlyOnOk) {
    const ToggleCase& c = GetParam();
    stage::Node* layer = open();
    stage::Button* toggle = button(layer, c.onImage);
    ASSERT_NE(toggle, nullptr);
    const std::string before = stored();

    tap(toggle);
    EXPECT_EQ(toggle->getNormalImage(), c.offImage);
    EXPECT_FALSE(c.flag(model));
    EXPECT_EQ(stored(), before);

    tap(toggle);
    tap(toggle);
    EXPECT_EQ(toggle->getNormalImage(), c.offImage);
    EXPECT_EQ(events(), (std::vector<std::string>{c.offEvent, c.onEvent, c.offEvent}));
    EXPECT_EQ(stored(), before);

    tap(button(layer, "ok_circle_btn.png"));
    EXPECT_NE(stored().find(c.storedOff), std::string::npos) << stored();
}

INSTANTIATE_TEST_SUITE_P(
    Toggles, SettingToggleTest,
    ::testing::Values(ToggleCase{"Sound", "sound_on.png", "sound_off.png", "sound_off", "sound_on",
                                 [](const UserModel* m) { return m->getIsSoundFx(); },
                                 "\"isSoundFx\":false"},
                      ToggleCase{"NextPuzzle", "check_box.png", "uncheck_box.png",
                                 "next_puzzle_disable", "next_puzzle_enable",
                                 [](const UserModel* m) { return m->getisNextPuzzle(); },
                                 "\"NEXT_PUZZLE_KEY\":false"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingSceneTest, TheTurnBoardBoxChangesTheModelAndOkStoresIt) {
    stage::Node* layer = open();
    stage::Button* turn = button(layer, "uncheck_box.png");
    ASSERT_NE(turn, nullptr);
    tap(turn);
    EXPECT_TRUE(model->getIsAutoTurn());
    EXPECT_EQ(turn->getNormalImage(), "check_box.png");
    EXPECT_NE(stored().find("\"AUTO_TURN_KEY\":false"), std::string::npos);
    tap(button(layer, "ok_circle_btn.png"));
    EXPECT_NE(stored().find("\"AUTO_TURN_KEY\":true"), std::string::npos) << stored();
}

// The second page: speech on, the next board and pieces by taps on their pictures, and OK keeps
// them in the record (the skin as 10 x board + pieces).
TEST_F(SettingSceneTest, TheSecondPageTurnsSpeechOnAndChoosesTheBoardAndPieces) {
    model->setIsSpeech(false);
    model->setBoardType(1); // an older record's value: the default look
    stage::Node* layer = open();
    tap(button(layer, "next_btn.png"));
    stage::Button* speech = button(layer, "uncheck_box.png");
    ASSERT_NE(speech, nullptr);
    tap(speech);
    EXPECT_TRUE(model->getIsSpeech());
    EXPECT_TRUE(stage::Speech::getInstance()->isEnabled());
    const auto shows = [layer](const std::string& text) {
        return findNode(layer, [&](stage::Node* n) { return n->getDisplayText() == text; });
    };
    EXPECT_NE(shows("Wood"), nullptr);
    EXPECT_NE(shows("Classic"), nullptr);
    std::vector<stage::Button*> pictures;
    findNode(layer, [&](stage::Node* n) {
        auto* b = dynamic_cast<stage::Button*>(n);
        if (b && b->getNormalImage() == "empty_btn.png") pictures.push_back(b);
        return false;
    });
    ASSERT_EQ(pictures.size(), 2u);
    tap(pictures[0]);
    tap(pictures[0]);
    tap(pictures[1]);
    EXPECT_NE(shows("High contrast"), nullptr);
    EXPECT_NE(shows("Bold"), nullptr);
    EXPECT_EQ(model->getBoardType(), 43);
    tap(button(layer, "ok_circle_btn.png"));
    EXPECT_NE(stored().find("\"SPEECH_KEY\":true"), std::string::npos) << stored();
    EXPECT_NE(stored().find("\"skin\":43"), std::string::npos) << stored();
    model->setIsSpeech(false);
    model->applySetting();
}

TEST_F(SettingSceneTest, SoundToggleSetsTheEffectsVolumeAtOnce) {
    stage::Node* layer = open();
    stage::Button* sound = button(layer, "sound_on.png");
    tap(sound);
    EXPECT_FLOAT_EQ(stage::AudioEngine::getInstance()->getEffectsVolume(), 0);
    tap(sound);
    EXPECT_FLOAT_EQ(stage::AudioEngine::getInstance()->getEffectsVolume(), 1);
}

TEST_F(SettingSceneTest, StartsFromTheStoredToggles) {
    model->setIsSoundFx(false);
    model->setisNextPuzzle(false);
    stage::Node* layer = open();
    EXPECT_NE(button(layer, "sound_off.png"), nullptr);
    EXPECT_NE(button(layer, "uncheck_box.png"), nullptr);
}

TEST_F(SettingSceneTest, LanguageRoundTripRetranslatesAndSaves) {
    stage::Node* layer = open();
    tap(choice(layer, "Tiếng Việt"));
    EXPECT_EQ(captions(layer), VIETNAMESE);
    EXPECT_EQ(model->getLanguage(), LANG_VIETNAMESE);
    EXPECT_NE(stored().find("\"LANGUAGE_KEY\":1"), std::string::npos);
    // Each language keeps its own name.
    EXPECT_NE(choice(layer, "English"), nullptr);

    tap(choice(layer, "English"));
    EXPECT_EQ(captions(layer), ENGLISH);
    EXPECT_EQ(model->getLanguage(), LANG_ENGLISH);
    EXPECT_NE(stored().find("\"LANGUAGE_KEY\":0"), std::string::npos);
    EXPECT_EQ(events(), (std::vector<std::string>{"set_Vietnamese", "set_English"}));
}

TEST_F(SettingSceneTest, MarkFramesTheChosenLanguage) {
    model->setLanguage(LANG_VIETNAMESE);
    stage::Node* layer = open();
    EXPECT_EQ(captions(layer), VIETNAMESE);
    stage::DrawNode* frame = mark(layer);
    ASSERT_NE(frame, nullptr);
    // The mark's extent, in world space.
    auto framed = [&] {
        float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
        for (const stage::DrawNode::Shape& shape : frame->getShapes()) {
            const float r = shape.kind == stage::DrawNode::Shape::DOT ? shape.radius : 0;
            const stage::Vec2 b = shape.kind == stage::DrawNode::Shape::DOT ? shape.a : shape.b;
            for (stage::Vec2 p :
                 {frame->convertToWorldSpace(shape.a), frame->convertToWorldSpace(b)}) {
                minX = std::min(minX, p.x - r), maxX = std::max(maxX, p.x + r);
                minY = std::min(minY, p.y - r), maxY = std::max(maxY, p.y + r);
            }
        }
        return stage::Rect(minX, minY, maxX - minX, maxY - minY);
    };
    auto surrounds = [](const stage::Rect& outer, const stage::Rect& inner) {
        return outer.getMinX() < inner.getMinX() && outer.getMaxX() > inner.getMaxX() &&
               outer.getMinY() < inner.getMinY() && outer.getMaxY() > inner.getMaxY();
    };
    const stage::Rect vn = choice(layer, "Tiếng Việt")->getWorldRect();
    const stage::Rect uk = choice(layer, "English")->getWorldRect();
    EXPECT_TRUE(surrounds(framed(), vn));
    EXPECT_FALSE(framed().containsPoint({uk.getMidX(), uk.getMidY()}));
    tap(choice(layer, "English"));
    EXPECT_TRUE(surrounds(framed(), uk));
    EXPECT_FALSE(framed().containsPoint({vn.getMidX(), vn.getMidY()}));
}

TEST_F(SettingSceneTest, TouchingTheChosenLanguageChangesNothing) {
    stage::Node* layer = open();
    const size_t shapes = mark(layer)->getShapeCount();
    const std::string before = stored();
    tap(choice(layer, "English"));
    EXPECT_EQ(mark(layer)->getShapeCount(), shapes);
    EXPECT_EQ(captions(layer), ENGLISH);
    EXPECT_EQ(stored(), before);
    EXPECT_TRUE(events().empty());
}

// Until the player picks a language it follows the system's; any pick, even of the language
// shown, is kept from then on.
TEST_F(SettingSceneTest, APickEndsFollowingTheSystemsLanguage) {
    for (const char* name : {"English", "Tiếng Việt"}) {
        model->setLanguageFromSystem(true);
        model->setLanguage(LANG_ENGLISH);
        model->commitSetting();
        stage::Node* layer = open();
        tap(choice(layer, name));
        EXPECT_FALSE(model->getLanguageFromSystem()) << name;
        EXPECT_EQ(stored().find("LANGUAGE_FROM_SYSTEM"), std::string::npos) << name;
        EXPECT_NE(stored().find(std::string("\"LANGUAGE_KEY\":") +
                                (name == std::string("English") ? "0" : "1")),
                  std::string::npos)
            << name;
    }
}

TEST_F(SettingSceneTest, CaptionWithoutTranslationComesBackInEnglish) {
    // "Sound" has no Vietnamese text, and another key shares the empty text.
    InterfaceTexts::getInstance()->insert("Sound", "");
    InterfaceTexts::getInstance()->insert("A", "");
    stage::Node* layer = open();
    tap(choice(layer, "Tiếng Việt"));
    EXPECT_EQ(captions(layer),
              (std::vector<std::string>{"", VIETNAMESE[1], VIETNAMESE[2], VIETNAMESE[3]}));
    tap(choice(layer, "English"));
    EXPECT_EQ(captions(layer), ENGLISH);
    InterfaceTexts::getInstance()->insert("Sound", VIETNAMESE[0]);
}

TEST_F(SettingSceneTest, OkSavesAndLeaves) {
    stage::Node* layer = open();
    stage::Node* settings = layer->getParent();
    model->setIsSoundFx(false);
    stage::Button* ok = button(layer, "ok_circle_btn.png");
    tap(ok);
    tap(ok);
    EXPECT_NE(stored().find("\"isSoundFx\":false"), std::string::npos);
    stage::Director::getInstance()->runFrame();
    EXPECT_NE(stage::Director::getInstance()->getRunningScene(), settings);
    EXPECT_FALSE(stage::Director::getInstance()->hasEnded());
}

TEST_F(SettingSceneTest, DrawsScreenshotsInBothLanguages) {
    const std::string dir = std::string(CHESS_BINARY_DIR) + "/screenshots/";
    stage::FileUtils::getInstance()->createDirectory(dir);
    stage::Node* layer = open();
    stage::Director* director = stage::Director::getInstance();
    director->runFrame();
    EXPECT_TRUE(director->screenshot(dir + "settings-en.png"));
    tap(choice(layer, "Tiếng Việt"));
    director->runFrame();
    EXPECT_TRUE(director->screenshot(dir + "settings-vi.png"));
}

} // namespace
