// Speech on a game's screen: each move, check, mate and the result said in the interface's
// language, the board reader's keys, and nothing at all while speech is off. A recorder stands
// in for the speech service.
#include "GameSceneTestSupport.h"
#include "board/SpokenChess.h"
#include "chess/Fen.h"
#include "chess/Uci.h"
#include "puzzledb/SQLiteHelper.h"
#include "stage/Speech.h"

namespace {

using gametest::GameSceneFixture;

// One call to the voice with its arguments as they came, so a test can check the wording, the
// language tag and the interrupt flag separately.
struct Said {
    std::string text, language;
    bool interrupt;
};

// Appends each request to a log it holds only by reference, so the log has to outlive the voice.
// It speaks nothing and never drops or merges requests, which lets the tests compare whole
// sequences.
class RecordingVoice : public stage::Voice {
public:
    explicit RecordingVoice(std::vector<Said>& log) : log_(log) {}
    void say(const std::string& text, const std::string& language, bool interrupt) override {
        log_.push_back({text, language, interrupt});
    }

private:
    std::vector<Said>& log_;
};

// Four plies, White and Black in turn. The last one mates, so playing them all also brings up the
// result dialog.
const std::vector<std::string> FOOLS_MATE = {"f2f3", "e7e5", "g2g4", "d8h4"};

class GameSceneSpeechTest : public GameSceneFixture {
protected:
    // The base set-up comes first because it starts the headless stage and puts the user's
    // language to English. The recorder is in place before speech is enabled.
    void SetUp() override {
        GameSceneFixture::SetUp();
        SQLiteHelper::getInstance()->getLanguageData();
        stage::Speech::getInstance()->setVoice(std::make_unique<RecordingVoice>(said));
        stage::Speech::getInstance()->setEnabled(true);
    }
    void TearDown() override {
        GameSceneFixture::TearDown();
        stage::Speech::getInstance()->setEnabled(false);
        stage::Speech::getInstance()->setVoice(std::make_unique<RecordingVoice>(said));
        // The user model is a singleton, so a language chosen by a test would otherwise outlast
        // it.
        user->setLanguage(LANG_ENGLISH);
    }

    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const Said& s : said)
            out.push_back(s.text);
        return out;
    }

    // Presses Ctrl with the letter and returns whether anything was said. After true, `said` is
    // not empty and holds only what followed this key, so callers may use `said.back()`.
    bool readerKey(char letter) {
        stage::KeyPress key;
        key.code = stage::KeyCode::CHARACTER;
        key.ctrl = true;
        key.character = letter;
        // Typing takes the keyboard to the board, whose keys the reader's are.
        if (!stage::Director::getInstance()->getFocusedWidget()) {
            stage::Director::getInstance()->dispatchTextInput("a");
            stage::Director::getInstance()->dispatchKeyPressed({stage::KeyCode::BACKSPACE});
        }
        // Cleared after the focus step, so that nothing said while the board takes the keyboard
        // counts as the key's answer.
        said.clear();
        stage::Director::getInstance()->dispatchKeyPressed(key);
        return !said.empty();
    }

    // GoogleTest builds a new fixture for each test, so the log starts empty every time.
    std::vector<Said> said;
};

// Plays the same mate once in each language. Five texts are expected from four moves: the mating
// move carries the checkmate itself, and the result follows as a text of its own.
TEST_F(GameSceneSpeechTest, EveryMoveMateAndTheResultAreSaidInEitherLanguage) {
    struct Case {
        GAME_LANGUAGE language;
        const char* tag;
        std::vector<std::string> texts;
    } cases[] = {
        {LANG_ENGLISH,
         "en",
         {"Pawn to f3", "Pawn to e5", "Pawn to g4", "Queen to h4, checkmate",
          "Black wins by checkmate"}},
        {LANG_VIETNAMESE,
         "vi",
         {"Tốt đến f3", "Tốt đến e5", "Tốt đến g4", "Hậu đến h4, chiếu hết",
          "Đen thắng do chiếu hết"}},
    };
    startEngine();
    for (const Case& c : cases) {
        user->setLanguage(c.language);
        prepareMode(MODE_TWO_PLAYERS);
        // Drops the previous language's texts before the screen opens, so anything said on opening
        // would break the exact comparison below.
        said.clear();
        ASSERT_NE(open(), nullptr);
        for (const std::string& move : FOOLS_MATE)
            play(move);
        ASSERT_NE(resultDialog(), nullptr);
        EXPECT_EQ(texts(), c.texts) << c.tag;
        for (const Said& s : said)
            EXPECT_EQ(s.language, c.tag) << s.text;
    }
}

TEST_F(GameSceneSpeechTest, TheComputersReplyIsSaidAfterThePlayersMove) {
    if (!startEngine()) GTEST_SKIP() << "no engine";
    prepareMode(MODE_VS_COMPUTER);
    ASSERT_NE(open(), nullptr);
    play("e2e4");
    ASSERT_TRUE(waitFor([this] { return moves().size() == 2; }));
    // The wait above ends as soon as the reply is in the move list; settling lets the rest of its
    // handling finish before the texts are counted.
    settle();
    const chess::Game& g = match()->game();
    ASSERT_EQ(said.size(), 2u);
    EXPECT_EQ(said[0].text, "Pawn to e4");
    // The engine's reply is not known beforehand, so the expected text is worked out from the
    // game: position 1 is the one after e2e4, and move 1 is the reply played from it.
    EXPECT_EQ(said[1].text, board::spokenMove(g.positionAt(1), g.moves()[1]));
    EXPECT_FALSE(said[1].interrupt) << "a move waits for the one said before it";
}

TEST_F(GameSceneSpeechTest, TheReaderSaysTheBoardASquareASidesPiecesTheClocksAndTheLastMove) {
    startEngine();
    prepareMode(MODE_TWO_PLAYERS);
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(readerKey('l'));
    EXPECT_EQ(said.back().text, "No move yet");
    play("e2e4");
    play("g8f6");
    // The cursor from its start on e2 up to e4, each square said as it gets there.
    said.clear();
    for (int i = 0; i < 2; ++i)
        stage::Director::getInstance()->dispatchKeyPressed({stage::KeyCode::UP});
    EXPECT_EQ(texts(), (std::vector<std::string>{"e3, empty", "e4, White Pawn"}));
    // The 's' row relies on the cursor still being on e4. The 'w' row lists kinds from king to
    // pawn and lower ranks first, so the e4 pawn comes after h2. The clock strings are read here,
    // before the loop presses its keys.
    struct Case {
        char key;
        std::string text;
    } cases[] = {
        {'l', "Knight to f6"},
        {'s', "e4, White Pawn"},
        {'w', "White: King e1, Queen d1, Rook a1, Rook h1, Bishop c1, Bishop f1, Knight b1, "
              "Knight g1, Pawn a2, Pawn b2, Pawn c2, Pawn d2, Pawn f2, Pawn g2, Pawn h2, Pawn e4"},
        {'t', "White: " + game->whiteClockString() + ", Black: " + game->blackClockString()},
    };
    for (const Case& c : cases) {
        // This must stop the test on silence, because `said.back()` on an empty list is undefined.
        ASSERT_TRUE(readerKey(c.key)) << c.key;
        EXPECT_EQ(said.back().text, c.text) << c.key;
        EXPECT_TRUE(said.back().interrupt) << c.key;
        // Shown over the board too, for those who read it.
        EXPECT_NE(shelltest::findByText(game, c.text), nullptr) << c.key;
    }
    ASSERT_TRUE(readerKey('b'));
    EXPECT_NE(said.back().text.find("Black: King e8, Queen d8"), std::string::npos);
    EXPECT_NE(said.back().text.find("Knight f6"), std::string::npos);
    EXPECT_TRUE(said.back().text.ends_with("White to move"));
    EXPECT_FALSE(readerKey('q')) << "an unused key says nothing";
}

TEST_F(GameSceneSpeechTest, NothingIsSaidWhileSpeechIsOff) {
    stage::Speech::getInstance()->setEnabled(false);
    startEngine();
    prepareMode(MODE_TWO_PLAYERS);
    ASSERT_NE(open(), nullptr);
    for (const std::string& move : FOOLS_MATE)
        play(move);
    ASSERT_NE(resultDialog(), nullptr);
    EXPECT_TRUE(said.empty());
    // The command line's switch turns it on whatever the setting.
    stage::Speech::getInstance()->setAlwaysOn(true);
    stage::Speech::getInstance()->say("on", "en");
    // The speech service is shared by all tests, so the switch is put back before the check.
    stage::Speech::getInstance()->setAlwaysOn(false);
    EXPECT_EQ(texts(), std::vector<std::string>{"on"});
}

// Needs no game screen: each row gives a position, a move in UCI and its English text.
TEST(SpokenMove, NamesThePieceTheSquareCapturesCastlingPromotionAndCheck) {
    UserModel::getInstance()->setLanguage(LANG_ENGLISH);
    struct Case {
        const char* fen;
        const char* uci;
        const char* said;
    } cases[] = {
        {"rnbqkbnr/ppp1pppp/8/3p4/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2", "e4d5", "Pawn takes d5"},
        {"4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", "e1g1", "castles kingside"},
        {"4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", "e1c1", "castles queenside"},
        {"4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", "h1h8", "Rook to h8, check"},
        {"8/4P3/8/8/8/8/k7/4K3 w - - 0 1", "e7e8n", "Pawn to e8, promotes to Knight"},
        {"rnbqkbnr/ppppp2p/5p2/6p1/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 3", "d1h5",
         "Queen to h5, checkmate"},
        {"4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", "a1a8", "Rook to a8, check"},
        // A move that is not legal there is said as nothing.
        {"4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", "a1b2", ""},
    };
    for (const Case& c : cases) {
        const auto pos = chess::readFen(c.fen);
        ASSERT_TRUE(pos) << c.fen;
        const auto move = chess::parseUci(*pos, c.uci);
        // A move that cannot be parsed becomes a default one, so the last row still reaches
        // `spokenMove` and expects an empty text.
        const chess::Move m = move ? *move : chess::Move{};
        EXPECT_EQ(board::spokenMove(*pos, m), c.said) << c.uci;
    }
}

} // namespace
