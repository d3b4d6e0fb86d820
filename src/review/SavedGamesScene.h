#pragma once
#include "review/SavedGameFiles.h"
#include "shell/PopUpTypes.h"
#include "stage/FileChooser.h"
#include "stage/Layer.h"
#include "stage/Scene.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

// The games kept in the games/ folder, newest first, a page at a time: who played, when, the
// result, the length and whether the game has been reviewed; a file of several games is one row
// that opens the list of its games. The same screen lists the games of one file named by the
// player (a file opened from the desktop, a file of several games). A tap on a game opens its
// review above this screen; each row copies its game's PGN, and a file of the folder can be
// deleted after a question that says what goes. Back returns to the menu, or from a file's list
// to the screen below. Only the games of the page on show are read. Main thread.
class SavedGamesScene : public stage::Layer, public PopUpDelegate {
public:
    static stage::RefPtr<stage::Scene> createScene();
    static stage::RefPtr<SavedGamesScene> create();
    // The games of one file, to be pushed above the screen that opens it; with openAlone a file of
    // one readable game opens its review at once.
    static stage::RefPtr<stage::Scene> createSceneForFile(const std::string& path, bool openAlone);

    bool init() override;
    // Back from a review: the page is read again (a game may be reviewed now).
    void onEnter() override;
    void relayout();

    void onBack();
    void showPage(std::size_t page);
    // Opens the game: its review, or the list of a file's games when the file holds several.
    // Opens the analysis board on the start position, above this screen.
    void onAnalysisButton();
    void openGame(const review::SavedGame& game);
    void copyGame(const review::SavedGame& game);
    // Asks first; the file goes only on "Yes".
    void askToDelete(const review::SavedGame& game);
    void onPasteButton();
    // The platform's file dialog (where it has one); the chosen file opens above this screen.
    void onOpenFileButton();
    void openChosenFile(const std::string& path);
    std::size_t pageCount() const;
    std::size_t currentPage() const { return page_; }
    // Rows: files of the folder, or games of the one file.
    std::size_t gameCount() const { return fileMode_ ? games_.size() : files_.size(); }
    bool isFileList() const { return fileMode_; }

    // PopUpDelegate: the answer to the question before a delete.
    void onPopUpClose(POPUP_TYPE type, POPUP_BUTTON_TYPE button) override;

private:
    void readEntries();
    void build();
    void addButtonRow(float bottom);
    void addRow(const review::SavedGame& game, float top, float width, float height);
    void addRowButtons(stage::Node& plate, const review::SavedGame& game, float width,
                       float height);
    std::string detailText(const review::SavedGame& game) const;
    review::SavedGame describe(std::size_t row) const;
    std::size_t rowsPerPage() const;
    bool isRunningGame(const std::string& path) const;
    void toast(const std::string& text);
    void pollFileChooser();

    stage::Size visibleSize_;
    bool fileMode_ = false;
    bool openAlone_ = false;
    std::string file_;
    std::vector<std::string> files_;
    std::vector<review::SavedGame> games_;
    std::vector<std::string> runningFiles_;
    std::string deleting_;
    std::size_t page_ = 0;
    float rowsTop_ = 0, rowsBottom_ = 0;
    stage::RefPtr<stage::Layer> rows_;
    bool leaving_ = false;
    bool entered_ = false;
    bool canChooseFile_ = false;
    std::unique_ptr<stage::FileChooser> chooser_;
};
