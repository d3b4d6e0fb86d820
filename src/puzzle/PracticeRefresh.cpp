#include "puzzle/PracticeRefresh.h"

#include "analysis/GameFiles.h"
#include "analysis/ReviewFile.h"
#include "analysis/ReviewPgn.h"
#include "review/SavedGameFiles.h"
#include "training/PracticeFromReview.h"

std::size_t refreshPractice(training::TrainingRecord& record) {
    const std::string folder = analysis::gamesFolder();
    if (folder.empty()) return 0;
    std::size_t added = 0;
    for (const std::string& path : review::savedGameFiles(folder)) {
        // Only the player's own games hold the player's mistakes.
        if (!analysis::isOwnGameFile(path)) continue;
        const auto pgn = analysis::readPgnFile(path);
        if (!pgn) continue;
        const analysis::GameReview reviewed = analysis::reviewOfPgn(*pgn);
        if (!reviewed.complete()) continue;
        const std::string name = path.substr(path.find_last_of('/') + 1);
        added += training::addPractice(
            record, training::practiceFromReview(reviewed, training::playerSidesOf(*pgn), name));
    }
    return added;
}
