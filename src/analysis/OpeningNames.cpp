#include "analysis/OpeningNames.h"

#include "stage/FileUtils.h"
#include "stage/Immortal.h"

namespace analysis {

OpeningNames* OpeningNames::getInstance() {
    static stage::Immortal<OpeningNames> names;
    return &names.get();
}

const chess::OpeningBook& OpeningNames::book() {
    if (!book_)
        book_ = chess::OpeningBook::fromTable(
            stage::FileUtils::getInstance()->getStringFromFile("openings/openings.tsv"));
    return *book_;
}

const chess::Opening* OpeningNames::reached(const chess::Game& game, std::size_t plies) {
    return book().reached(game, plies);
}

} // namespace analysis
