#include "editor/BoardPositionScene.h"

#include "board/Skin.h"
#include "editor/Piece.h"
#include "editor/PieceNames.h"
#include "host/PluginHelper.h"
#include "look/Look.h"
#include "shell/FitText.h"
#include "shell/TapButton.h"
#include "stage/Director.h"
#include "stage/Label.h"
#include "user/UserModel.h"

#include <algorithm>
#include <functional>

namespace {
// The player's pieces, on the player's board.
int editorPieces() {
    return board::chosenSkin().pieces;
}
constexpr int PIECE_Z = 2;
constexpr float FIRST_PALETTE_X = 90;
constexpr float PALETTE_GAP = 70;
constexpr float SIDE_BUTTON_SCALE = 0.75f;
constexpr float SIDE_KING_SCALE = 0.9f;
constexpr float BLACK_ROW_STEP = 211.49998f;
constexpr float PALETTE_HEIGHT = 360;
constexpr float COORDINATE_SIZE = 48;
// The line between the board and the palette that says who moves.
constexpr float SIDE_LABEL_ROOM = 80;
// A tablet's palette has less room below it; its label is as small as its pieces are.
constexpr float TABLET_SIDE_LABEL_ROOM = 75;
constexpr float SIDE_LABEL_SIZE = 56;
// On a phone the band reaches down to the palette's pieces.
constexpr float PHONE_BAND = 130;
constexpr float TABLET_BAND = 88;
constexpr float ANALYSIS_TEXT_SIZE = 52;

} // namespace

void BoardPositionScene::loadLayer() {
    container = stage::Layer::create();
    addChild(container);
    isTablet = UserModel::getInstance()->getIsTablet();
    const float H = visibleSize.height;
    const float safeTop = stage::Director::getInstance()->getSafeAreaRect().getMaxY();
    const float top = std::min(safeTop, H * (isTablet ? 0.995f : 0.98f));

    const float okHeight = addTopButtons(top);
    addPasteAndRightsButtons(top, isTablet ? H / look::DESIGN_HEIGHT : 1.0f);
    boardSprite = stage::Sprite::create(board::boardImage(board::chosenSkin()));
    boardSprite->setAnchorPoint({0.5f, 1});
    boardSprite->setPosition(visibleSize.width / 2, top - 1.2f * okHeight);
    container->addChild(boardSprite);
    boardBottom = boardSprite->getPositionY() - boardSprite->getContentSize().height;
    showCoordinate();
    // After the board, so the board is the first picture of a board in the tree.
    addStartPositionButton(top, isTablet ? H / look::DESIGN_HEIGHT : 1.0f);

    grid = emptyEditorGrid();
    homePositions.clear();
    pieces.clear();
    chosenKind = nullptr;
    chosenMark = nullptr;
    float whiteRow = boardBottom - 200 - SIDE_LABEL_ROOM;
    pieceScale = 1;
    if (isTablet) {
        pieceScale = H / look::DESIGN_HEIGHT;
        PluginHelper::getInstance()->hideAdmobBanner();
        boardSprite->setPositionY(okButton->getPositionY() - 0.99f * pieceScale * okHeight);
        okButton->setScale(pieceScale);
        exitButton->setScale(pieceScale);
        clearButton->setScale(clearButton->getScale() * pieceScale);
        boardBottom = boardSprite->getPositionY() - boardSprite->getContentSize().height;
        whiteRow = boardBottom - 125 - TABLET_SIDE_LABEL_ROOM;
    }
    addBoardTapCatcher();

    addPalette(WHITE, whiteRow, pieceScale);
    whiteSideButton = addSideButton(WHITE, whiteRow);
    sideMarker = stage::Sprite::create("select_tap.png");
    sideMarker->setAnchorPoint({1, 0.5f});
    sideMarker->setPositionX(whiteSideButton->getPositionX() -
                             0.775f * whiteSideButton->getContentSize().width);
    container->addChild(sideMarker, PIECE_Z);
    moveSideMarkerTo(whiteSideButton.get());
    sideToMove = "w";
    addSideLabel(boardBottom);
    addAnalysisButton(boardBottom);
    sideLabel->setString(UserModel::getInstance()->getText("White to move"));

    const float blackRow = whiteRow - BLACK_ROW_STEP + (isTablet ? 70.0f : 0.0f);
    addPalette(BLACK, blackRow, pieceScale);
    blackSideButton = addSideButton(BLACK, blackRow);
    addPaletteBackground(blackRow, pieceScale);
    addRights(blackRow - 5);
    addKeyboard();
}

float BoardPositionScene::addTopButtons(float top) {
    const float W = visibleSize.width;
    clearButton = shell::makeTapButton("replay_btn.png", [this] { onClearButton(); });
    okButton = shell::makeTapButton("ok_rect_btn.png", [this] { onOkButton(); });
    exitButton = shell::makeTapButton("exit_btn.png", [this] { onExitButton(); });
    const float clearWidth = clearButton->getContentSize().width;
    clearButton->setAnchorPoint({0.5f, 1});
    clearButton->setPosition(W / 2, top);
    okButton->setAnchorPoint({1, 1});
    okButton->setPosition(W / 2 - 1.25f * clearWidth, top);
    exitButton->setAnchorPoint({0, 1});
    exitButton->setPosition(W / 2 + 1.25f * clearWidth, top);
    if (clearWidth > 0) clearButton->setScale(okButton->getContentSize().width / clearWidth);
    for (const auto& button : {clearButton, okButton, exitButton})
        container->addChild(button);
    return okButton->getContentSize().height;
}

// The middle of the band between the board and the palette.
float BoardPositionScene::sideLineY(float under) const {
    return isTablet ? under - TABLET_SIDE_LABEL_ROOM / 2 : under - PHONE_BAND / 2;
}

void BoardPositionScene::addSideLabel(float under) {
    sideLabel = stage::Label::createWithTTF("", look::FONT, SIDE_LABEL_SIZE * pieceScale);
    sideLabel->setName("SIDE_TO_MOVE");
    sideLabel->setTextColor(look::TEXT);
    sideLabel->setAnchorPoint({1, 0.5f});
    sideLabel->setPosition(visibleSize.width * 0.99f, sideLineY(under));
    container->addChild(sideLabel, PIECE_Z);
}

// A text button at the left of the side's line.
void BoardPositionScene::addAnalysisButton(float under) {
    const float height = isTablet ? TABLET_BAND - 8 : PHONE_BAND - 18;
    analysisButton = shell::makeTapButton("long_button.png", [this] { onAnalysisButton(); });
    const float scale = height / analysisButton->getContentSize().height;
    analysisButton->setScale(scale);
    analysisButton->setTitleText(UserModel::getInstance()->getText("Analysis board"));
    analysisButton->setTitleFontName(look::FONT);
    analysisButton->setTitleFontSize(ANALYSIS_TEXT_SIZE * pieceScale / scale);
    shell::fitInButton(*analysisButton->getTitleLabel(), *analysisButton);
    analysisButton->setAnchorPoint({0, 0.5f});
    analysisButton->setPosition(visibleSize.width * 0.01f,
                                isTablet ? under - TABLET_BAND / 2 : sideLineY(under));
    container->addChild(analysisButton, PIECE_Z);
}

void BoardPositionScene::addPalette(PIECE_COLOR color, float rowY, float scale) {
    float x = FIRST_PALETTE_X;
    for (PIECE_TYPE type : {ROOK, KNIGHT, BISHOP, QUEEN, KING, PAWN}) {
        const stage::Vec2 home(x, rowY);
        // The copy left behind while the palette piece is dragged away.
        auto copy = stage::Button::create(pieceImageName(type, color, editorPieces()));
        copy->setTouchEnabled(false);
        copy->setAnchorPoint({0.5f, 0});
        copy->setPosition(home);
        copy->setScale(scale);
        container->addChild(copy, PIECE_Z);

        auto piece = Piece::createWithInfo(type, color, editorPieces());
        preparePiece(*piece, home, scale);
        piece->setX(-1);
        piece->setY(-1);
        homePositions[piece.get()] = home;
        x += piece->getButton()->getContentSize().width + PALETTE_GAP;
        pieces.push_back(std::move(piece));
    }
}

stage::RefPtr<stage::Button> BoardPositionScene::addSideButton(PIECE_COLOR color, float rowY) {
    const std::string side = color == WHITE ? "w" : "b";
    auto button = shell::makeTapButton("current_mark.png", [this, side] { onSideButton(side); });
    button->setAnchorPoint({1, 0});
    button->setPosition(visibleSize.width * 0.99f, rowY);
    button->setScale(SIDE_BUTTON_SCALE);
    auto king = stage::Sprite::create(pieceImageName(KING, color, editorPieces()));
    king->setAnchorPoint({0.5f, 0.5f});
    king->setPosition(button->getContentSize().width / 2, button->getContentSize().height / 2);
    king->setScale(SIDE_KING_SCALE);
    button->addChild(king);
    container->addChild(button, PIECE_Z);
    return button;
}

void BoardPositionScene::addPaletteBackground(float blackRowY, float scale) {
    const float height = isTablet ? PALETTE_HEIGHT * scale - 10 : PALETTE_HEIGHT;
    auto background = stage::LayerColor::create({166, 166, 166, 255}, visibleSize.width, height);
    background->setPosition(0, blackRowY - 5);
    container->addChild(background);
}

// The marker keeps its x: both side buttons stand in one column.
void BoardPositionScene::moveSideMarkerTo(const stage::Button* button) {
    const float height = button->getContentSize().height;
    sideMarker->setPositionY(button->getPositionY() + 0.5f * SIDE_BUTTON_SCALE * height);
}

void BoardPositionScene::onSideButton(const std::string& side) {
    if (closing) return;
    sideToMove = side;
    moveSideMarkerTo(side == "w" ? whiteSideButton.get() : blackSideButton.get());
    sideLabel->setString(
        UserModel::getInstance()->getText(side == "w" ? "White to move" : "Black to move"));
    refreshRights();
}

void BoardPositionScene::showCoordinate() {
    const board::BoardTheme& theme = board::boardTheme(board::chosenSkin().board);
    for (int i = 0; i < 8; ++i) {
        const stage::Color4B colour{i % 2 == 0 ? theme.onDark : theme.onLight, 255};
        const float along = static_cast<float>(i) * EDITOR_SQUARE_SIZE + 175;
        auto file = stage::Label::createWithTTF(std::string(1, static_cast<char>('a' + i)),
                                                look::FONT, COORDINATE_SIZE);
        file->setAnchorPoint({1, 0});
        file->setPosition(along, 10);
        file->setTextColor(colour);
        boardSprite->addChild(file);
        auto rank = stage::Label::createWithTTF(std::string(1, static_cast<char>('1' + i)),
                                                look::FONT, COORDINATE_SIZE);
        rank->setAnchorPoint({0, 1});
        rank->setPosition(10, along);
        rank->setTextColor(colour);
        boardSprite->addChild(rank);
    }
}
