#include "puzzle/PuzzleSelectPages.h"

#include <algorithm>

namespace PuzzleSelectPages {

int openingPage(int lastOpened) {
    if (lastOpened < 0) return 1;
    return std::clamp(lastOpened / kPuzzlesPerPage + 1, 1, kPageCount);
}

int previousPage(int page) {
    return page <= 1 ? kPageCount : page - 1;
}

int nextPage(int page) {
    return page >= kPageCount ? 1 : page + 1;
}

int numberAt(int page, int row, int column) {
    return kPuzzlesPerPage * page - kColumns * row - (kColumns - 1) + column;
}

} // namespace PuzzleSelectPages
