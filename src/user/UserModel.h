#pragma once
#include "match/GameTypes.h"
#include "puzzledb/Language.h"
#include "training/TrainingRecord.h"

#include <string>
#include <vector>

// Everything the game remembers about its user: settings, puzzle progress, interrupted games,
// clock times to restore and a few flags that scenes hand to each other. The game uses the one
// instance of getInstance(), which loads the stored record at once; tests may build their own.
// No locks: main thread, except host callbacks that write single fields.
class UserModel {
public:
    // The process-wide model, created and loaded from the store on first use, never destroyed.
    static UserModel* getInstance();

    UserModel();
    virtual ~UserModel() = default;

    // Reloads the whole persistent record from the store.
    void loadSetting();
    // Writes the persistent record to the store.
    void commitSetting();
    // Sets the effects volume to 1 or 0 from isSoundFx and remembers it in audioVolume.
    void applySetting();
    // Whether puzzle n (0-based) of the current theme is solved; false outside the marks.
    bool isPuzzleWon(int n) const;
    // Marks the current puzzle of the current theme solved and counts it. Does not save.
    void onPuzzleWin();
    // Whether puzzle `number` (1-based) of `theme` was solved without a mistake, or tried and
    // not (yet) solved so; false outside the marks.
    bool isSolved(int theme, int number) const;
    bool isTried(int theme, int number) const;
    // Marks puzzle `number` of `theme` solved, or tried (a mistake or a hint). Does not save.
    void markSolved(int theme, int number);
    void markTried(int theme, int number);
    // The interface text for an English key in the current language.
    std::string getText(const std::string& key) const;

    // Puzzle numbers above this are never marked, so a damaged record cannot grow the marks
    // without bound.
    static constexpr int kMaxPuzzleNumber = 100000;

    virtual int getCoin() const { return coin; }
    virtual void setCoin(int v) { coin = v; }
    virtual bool getIsSoundFx() const { return isSoundFx; }
    virtual void setIsSoundFx(bool v) { isSoundFx = v; }
    virtual bool getIsMusic() const { return isMusic; }
    virtual void setIsMusic(bool v) { isMusic = v; }
    virtual bool getIsVibrate() const { return isVibrate; }
    virtual void setIsVibrate(bool v) { isVibrate = v; }
    virtual bool getIsFirstOpen() const { return isFirstOpen; }
    virtual void setIsFirstOpen(bool v) { isFirstOpen = v; }
    virtual bool getIsTablet() const { return isTablet; }
    virtual void setIsTablet(bool v) { isTablet = v; }
    virtual float getAudioVolume() const { return audioVolume; }
    virtual void setAudioVolume(float v) { audioVolume = v; }
    virtual int getBoardType() const { return boardType; }
    virtual void setBoardType(int v) { boardType = v; }
    virtual GAME_MODE getGameMode() const { return gameMode; }
    virtual void setGameMode(GAME_MODE v) { gameMode = v; }
    virtual GAME_LANGUAGE getLanguage() const { return language; }
    virtual void setLanguage(GAME_LANGUAGE v) { language = v; }
    // Whether the language still follows the system's: true until the player picks one.
    virtual bool getLanguageFromSystem() const { return languageFromSystem; }
    virtual void setLanguageFromSystem(bool v) { languageFromSystem = v; }
    virtual int getAILevel() const { return aILevel; }
    virtual void setAILevel(int v) { aILevel = v; }
    virtual bool getIsAIFirst() const { return isAIFirst; }
    virtual void setIsAIFirst(bool v) { isAIFirst = v; }
    virtual bool getIsGameSceneWaiting() const { return isGameSceneWaiting; }
    virtual void setIsGameSceneWaiting(bool v) { isGameSceneWaiting = v; }
    virtual std::vector<std::vector<bool>> getPuzzles_win() const { return puzzles_win; }
    virtual void setPuzzles_win(const std::vector<std::vector<bool>>& v) { puzzles_win = v; }
    // Puzzles tried but not solved without a mistake, by theme as the solved marks.
    std::vector<std::vector<bool>> getPuzzlesTried() const { return puzzles_tried; }
    void setPuzzlesTried(const std::vector<std::vector<bool>>& v) { puzzles_tried = v; }
    // The rating, streaks, daily puzzle and practice positions.
    training::TrainingRecord& getTraining() { return training_; }
    const training::TrainingRecord& getTraining() const { return training_; }
    // Hints taken in the game against the computer under way; 0 for a new game.
    int getGameHints() const { return gameHints; }
    void setGameHints(int v) { gameHints = v; }
    virtual int getPuzzle() const { return puzzle; }
    virtual void setPuzzle(int v) { puzzle = v; }
    // The version of the puzzle database's numbers that the solved marks follow.
    virtual int getPuzzleNumbering() const { return puzzleNumbering; }
    virtual void setPuzzleNumbering(int v) { puzzleNumbering = v; }
    virtual int getPuzzleTheme() const { return puzzleTheme; }
    virtual void setPuzzleTheme(int v) { puzzleTheme = v; }
    virtual int getPuzzleCompleteCount() const { return puzzleCompleteCount; }
    virtual void setPuzzleCompleteCount(int v) { puzzleCompleteCount = v; }
    virtual std::string getForgoStr() const { return forgoStr; }
    virtual void setForgoStr(const std::string& v) { forgoStr = v; }
    virtual std::string getGameStr() const { return gameStr; }
    virtual void setGameStr(const std::string& v) { gameStr = v; }
    virtual std::string getTwoPlayerStr() const { return twoPlayerStr; }
    virtual void setTwoPlayerStr(const std::string& v) { twoPlayerStr = v; }
    // The start position (FEN) of the saved game of each mode; "" for the standard start.
    std::string getGameStartFen() const { return gameStartFen; }
    void setGameStartFen(const std::string& v) { gameStartFen = v; }
    std::string getTwoPlayerStartFen() const { return twoPlayerStartFen; }
    void setTwoPlayerStartFen(const std::string& v) { twoPlayerStartFen = v; }
    virtual std::string getSavePuzzleStr() const { return savePuzzleStr; }
    virtual void setSavePuzzleStr(const std::string& v) { savePuzzleStr = v; }
    virtual std::string getForgoGameStr() const { return forgoGameStr; }
    virtual void setForgoGameStr(const std::string& v) { forgoGameStr = v; }
    virtual int getIsInlineAd() const { return isInlineAd; }
    virtual void setIsInlineAd(int v) { isInlineAd = v; }
    virtual int getHintWait() const { return hintWait; }
    virtual void setHintWait(int v) { hintWait = v; }
    virtual int getLooseCount() const { return looseCount; }
    virtual void setLooseCount(int v) { looseCount = v; }
    virtual bool getIsDrag() const { return isDrag; }
    virtual void setIsDrag(bool v) { isDrag = v; }
    virtual bool getisNextPuzzle() const { return isNextPuzzle; }
    virtual void setisNextPuzzle(bool v) { isNextPuzzle = v; }
    // Two players: the board turns to the side to move after each move.
    // Moves, results and the board reader said aloud (off until the player turns it on).
    virtual bool getIsSpeech() const { return isSpeech; }
    virtual void setIsSpeech(bool v) { isSpeech = v; }
    virtual bool getIsAutoTurn() const { return isAutoTurn; }
    virtual void setIsAutoTurn(bool v) { isAutoTurn = v; }
    virtual float getReviewSpeed() const { return reviewSpeed; }
    virtual void setReviewSpeed(float v) { reviewSpeed = v; }
    virtual bool getShowReviewInterstitial() const { return showReviewInterstitial; }
    virtual void setShowReviewInterstitial(bool v) { showReviewInterstitial = v; }
    virtual int getWhiteRemainingTime() const { return whiteRemainingTime; }
    virtual void setWhiteRemainingTime(int v) { whiteRemainingTime = v; }
    virtual int getBlackRemainingTime() const { return blackRemainingTime; }
    virtual void setBlackRemainingTime(int v) { blackRemainingTime = v; }
    // The two players' clocks of their game in progress, in ms; 0 for none kept.
    int getTwoPlayerWhiteTime() const { return twoPlayerWhiteTime; }
    int getTwoPlayerBlackTime() const { return twoPlayerBlackTime; }
    void setTwoPlayerTimes(int white, int black) {
        twoPlayerWhiteTime = white;
        twoPlayerBlackTime = black;
    }
    virtual std::string getCustomFen() const { return customFen; }
    virtual void setCustomFen(const std::string& v) { customFen = v; }
    // A custom start position (the editor's) waits for the next game.
    bool hasCustomStart() const { return customFen.size() > 3; }
    // The waiting custom start position, gone from here once taken ("" when none).
    std::string takeCustomStart() {
        std::string fen = hasCustomStart() ? customFen : "";
        customFen.clear();
        return fen;
    }

private:
    // Index of the current theme's marks, or -1 when the theme has none.
    int themeIndex() const;

    int coin = 0;
    bool isSoundFx = true;
    bool isMusic = false;
    bool isVibrate = true;
    bool isFirstOpen = true;
    bool isTablet = false;
    float audioVolume = 1.0f;
    int boardType = 2;
    GAME_MODE gameMode = MODE_TWO_PLAYERS;
    GAME_LANGUAGE language = LANG_VIETNAMESE;
    bool languageFromSystem = false;
    int aILevel = 0;
    bool isAIFirst = false;
    bool isGameSceneWaiting = false;
    std::vector<std::vector<bool>> puzzles_win{std::vector<bool>{false}};
    std::vector<std::vector<bool>> puzzles_tried;
    training::TrainingRecord training_;
    int gameHints = 0;
    int puzzle = 0;
    int puzzleTheme = 1;
    int puzzleNumbering = 0;
    int puzzleCompleteCount = 0;
    std::string forgoStr;
    std::string gameStr;
    std::string twoPlayerStr;
    std::string gameStartFen;
    std::string twoPlayerStartFen;
    std::string savePuzzleStr;
    std::string forgoGameStr;
    int isInlineAd = 0;
    int hintWait = 1;
    int looseCount = 0;
    bool isDrag = true;
    bool isNextPuzzle = true;
    bool isAutoTurn = false;
    bool isSpeech = false;
    float reviewSpeed = 1.0f;
    bool showReviewInterstitial = false;
    int whiteRemainingTime = 0;
    int twoPlayerWhiteTime = 0;
    int twoPlayerBlackTime = 0;
    int blackRemainingTime = 0;
    std::string customFen;
};
