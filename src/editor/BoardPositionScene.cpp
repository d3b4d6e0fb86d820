#include "editor/BoardPositionScene.h"

#include "analysisboard/AnalysisScene.h"
#include "editor/EditorKeyboard.h"
#include "editor/KingInCheckRule.h"
#include "editor/Piece.h"
#include "editor/PositionProblem.h"
#include "editor/SetUpRights.h"
#include "host/PluginHelper.h"
#include "look/Look.h"
#include "shell/BackKey.h"
#include "shell/ScreenScene.h"
#include "stage/Actions.h"
#include "stage/Director.h"
#include "stage/Label.h"
#include "stage/Sequence.h"
#include "user/UserModel.h"

namespace {
constexpr const char* MESSAGE_BG = "INVALID_POSITION_BG";
constexpr const char* MESSAGE_LABEL = "INVALID_POSITION_LB";
constexpr int MESSAGE_Z = 9999;
constexpr float MESSAGE_FONT_SIZE = 100;
// Long enough to read a reason.
constexpr float MESSAGE_SHOWN = 2.0f;
constexpr float MESSAGE_FADE = 0.5f;
// The share of the bar's width the message may take.
constexpr float MESSAGE_FILL = 0.94f;
} // namespace

stage::RefPtr<stage::Scene> BoardPositionScene::createScene() {
    return shell::sceneHolding(create());
}

stage::RefPtr<BoardPositionScene> BoardPositionScene::create() {
    auto layer = stage::makeRef<BoardPositionScene>();
    return layer->init() ? layer : nullptr;
}

BoardPositionScene::BoardPositionScene() = default;

BoardPositionScene::~BoardPositionScene() = default;

bool BoardPositionScene::init() {
    visibleSize = stage::Director::getInstance()->getVisibleSize();
    if (!initWithColors(look::BACKGROUND_START, look::BACKGROUND_END, look::BACKGROUND_DIRECTION))
        return false;
    loadLayer();
    shell::onBackKey(*this, [this] { onExitButton(); });
    return true;
}

void BoardPositionScene::relayout() {
    const EditorGrid placed = grid;
    const std::string side = sideToMove;
    visibleSize = stage::Director::getInstance()->getVisibleSize();
    setContentSize(visibleSize);
    removeAllChildren();
    homePositions.clear();
    pieces.clear();
    loadLayer();
    // Board pieces are made from the palette piece of their kind, as a drop makes them.
    placePieces(placed);
    onSideButton(side);
}

void BoardPositionScene::placePieces(const EditorGrid& placed) {
    const size_t paletteCount = std::min<size_t>(pieces.size(), 12);
    for (int file = 0; file < 8; ++file)
        for (int rank = 0; rank < 8; ++rank)
            for (size_t i = 0; i < paletteCount; ++i)
                if (placed[file][rank] != UPT_NONE &&
                    pieces[i]->getUniqueType() == placed[file][rank]) {
                    placeNewBoardPiece(*pieces[i], {file, rank});
                    grid[file][rank] = placed[file][rank];
                    break;
                }
}

void BoardPositionScene::onClearButton() {
    if (closing) return;
    clearBoard();
}

void BoardPositionScene::onOkButton() {
    if (closing) return;
    UserModel* user = UserModel::getInstance();
    if (const char* problem = positionProblem(grid, sideColor())) {
        showInvalidPosition(user->getText(problem));
        return;
    }
    if (!addBoardAndCheckAttack()) showInvalidPosition(user->getText("Invalid Position"));
}

std::optional<chess::Position> BoardPositionScene::playablePosition() {
    UserModel* user = UserModel::getInstance();
    if (const char* problem = positionProblem(grid, sideColor())) {
        showInvalidPosition(user->getText(problem));
        return std::nullopt;
    }
    auto position = chess::Position::fromSetup(
        editorSetup(grid, sideColor(), castlingChosen, enPassantChosen, counters));
    if (!position || isSideNotToMoveInCheck(makeFEN())) {
        showInvalidPosition(user->getText("Invalid Position"));
        return std::nullopt;
    }
    return *position;
}

void BoardPositionScene::onAnalysisButton() {
    if (closing) return;
    const auto position = playablePosition();
    if (!position) return;
    // Above the editor: back comes here again with the position as it was.
    if (auto analysis = AnalysisScene::createScene(*position))
        stage::Director::getInstance()->pushScene(analysis);
}

void BoardPositionScene::onExitButton() {
    if (closing) return;
    if (isTablet) PluginHelper::getInstance()->showAdmobBanner();
    close();
}

void BoardPositionScene::clearBoard() {
    counters = {};
    grid = emptyEditorGrid();
    for (auto& piece : pieces)
        if (isSmallPiece(piece.get())) piece->getButton()->setVisible(false);
    UserModel::getInstance()->setCustomFen("");
    refreshRights();
}

bool BoardPositionScene::isValidPosition() {
    return ::isValidPosition(grid);
}

bool BoardPositionScene::isHandValid(const PieceCounts& counts) {
    return ::isHandValid(counts);
}

std::string BoardPositionScene::makeFEN() {
    return editorFen(grid, sideColor(), castlingChosen, enPassantChosen, counters);
}

chess::Color BoardPositionScene::sideColor() const {
    return sideToMove == "b" ? chess::Color::Black : chess::Color::White;
}

bool BoardPositionScene::addBoardAndCheckAttack() {
    const std::string fen = makeFEN();
    if (isSideNotToMoveInCheck(fen)) return false;
    // The rights as well as the pieces make a position the game can start from.
    if (!chess::Position::fromSetup(
            editorSetup(grid, sideColor(), castlingChosen, enPassantChosen, counters)))
        return false;
    if (isTablet) PluginHelper::getInstance()->showAdmobBanner();
    UserModel::getInstance()->setCustomFen(fen);
    close();
    return true;
}

void BoardPositionScene::close() {
    closing = true;
    stage::Director::getInstance()->popScene();
}

void BoardPositionScene::showInvalidPosition(const std::string& message) {
    const stage::Vec2 centre(visibleSize.width / 2, boardSprite->getPositionY() -
                                                        boardSprite->getContentSize().height / 2);
    stage::Node* background = container->getChildByName(MESSAGE_BG);
    if (!background) {
        auto bar = stage::Sprite::create("input_bar.png");
        bar->setAnchorPoint({0.5f, 0.5f});
        bar->setPosition(centre);
        container->addChild(bar, MESSAGE_Z, MESSAGE_BG);
        background = bar.get();
    }
    auto* label = dynamic_cast<stage::Label*>(container->getChildByName(MESSAGE_LABEL));
    if (!label) {
        auto text = stage::Label::createWithTTF("", look::FONT, MESSAGE_FONT_SIZE);
        text->setAnchorPoint({0.5f, 0.5f});
        text->setPosition(centre);
        container->addChild(text, MESSAGE_Z, MESSAGE_LABEL);
        label = text.get();
    }
    label->setString(message);
    // A longer text shrinks to stay inside the bar.
    const float room = MESSAGE_FILL * background->getContentSize().width;
    const float width = label->getContentSize().width;
    label->setScale(width > room && width > 0 ? room / width : 1.0f);
    for (stage::Node* node : std::initializer_list<stage::Node*>{background, label}) {
        // A failure while the last message still shows starts its time again.
        node->stopAllActions();
        node->setOpacity(255);
        node->runAction(stage::Sequence::create(stage::DelayTime::create(MESSAGE_SHOWN),
                                                stage::FadeOut::create(MESSAGE_FADE)));
    }
}
