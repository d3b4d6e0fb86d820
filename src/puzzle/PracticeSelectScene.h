#pragma once
#include "stage/Label.h"
#include "stage/Layer.h"
#include "stage/Scene.h"

#include <vector>

// The list of positions to practise from the player's reviewed games: each mistake or blunder
// with its move, its game's date, a check once solved and a dot once tried; pages of eight,
// newest game first; a tap opens the position. Brought up to date with the games folder when it
// opens. Back returns to the puzzle chooser. Main thread.
class PracticeSelectScene : public stage::Layer {
public:
    static constexpr int kRowsPerPage = 8;

    static stage::RefPtr<stage::Scene> createScene(int page = 1);
    static stage::RefPtr<PracticeSelectScene> create(int page = 1);

    bool initWithPage(int page);
    // Built again for a new visible size, on the same page.
    void relayout();

    int getPage() const { return page_; }
    int getPageCount() const;
    // The index in the record's practice list of each row shown, top first.
    const std::vector<std::size_t>& getShown() const { return shown_; }
    void turnPage(int page);
    void openPosition(std::size_t index);
    void onBack();

private:
    void build();
    void addRows(float top);
    void addRow(std::size_t index, float y);
    void addPageRow(float y);

    stage::Size visibleSize_;
    int page_ = 1;
    std::vector<std::size_t> order_;
    std::vector<std::size_t> shown_;
};
