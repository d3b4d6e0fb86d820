#pragma once
#include "analysis/VariationTree.h"
#include "stage/DrawNode.h"
#include "stage/Label.h"
#include "stage/Widget.h"

#include <functional>
#include <vector>

// The analysis board's moves: the main line with its variations in brackets, in a lighter
// colour, wrapped to the width; the move on show has a plate under it and its row stays in
// view. A tap on a move shows the place after it. Main thread.
class VariationList {
public:
    VariationList(float width, float fontSize, int lines,
                  std::function<void(const analysis::TreePath&)> onTap);

    // The list's node, anchored at its bottom left; the owner places it.
    stage::Widget* node() const { return area_.get(); }
    float height() const;
    void show(const std::vector<analysis::VariationTree::Entry>& entries);
    // The texts on show, in order (tests, automation).
    std::string text() const;

private:
    struct Token {
        stage::RefPtr<stage::Label> label;
        analysis::VariationTree::Entry entry;
        int row = 0;
        float x = 0;
    };
    void layOut();
    void scrollTo(int row);
    void tapped(stage::Vec2 local);

    float width_, fontSize_, lineHeight_;
    int lines_;
    std::function<void(const analysis::TreePath&)> onTap_;
    stage::RefPtr<stage::Widget> area_;
    stage::RefPtr<stage::DrawNode> plate_;
    std::vector<Token> tokens_;
    int firstRow_ = 0;
};
