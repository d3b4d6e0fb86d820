#include "engine/UciCommandLine.h"
#include "engine/UciText.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

using namespace engine;
using Kind = UciCommandLine::Kind;

namespace {

TEST(UciCommandLineTest, ReadsTheLinesTheGameSends) {
    struct Case {
        const char* line;
        Kind kind;
    } cases[] = {
        {"uci", Kind::UCI},
        {"isready", Kind::ISREADY},
        {"ucinewgame", Kind::UCINEWGAME},
        {"stop", Kind::STOP},
        {"setoption name Skill Level value 18", Kind::SETOPTION},
        {"position startpos", Kind::POSITION},
        {"position startpos moves ", Kind::POSITION},
        {"go movetime 1250.000000 depth 10", Kind::GO},
        {"go wtime 180000 btime 180000 winc 2000 binc 2000", Kind::GO},
        {"quit", Kind::UNKNOWN},
        {"d", Kind::UNKNOWN},
        {"uci extra", Kind::UNKNOWN},
        {"setoption name Hash", Kind::UNKNOWN},
        {"setoption name Hash value", Kind::UNKNOWN},
        {"setoption name Hash value 32;rm", Kind::UNKNOWN},
        {"position", Kind::UNKNOWN},
        {"position fen 8/8/8/8 w", Kind::UNKNOWN},
        {"position startpos e2e4", Kind::UNKNOWN},
        {"position startpos moves e2e4 xyz", Kind::UNKNOWN},
        {"go depth 3\rquit", Kind::UNKNOWN},
        {"go forever", Kind::UNKNOWN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readCommandLine(c.line).kind, c.kind) << c.line;
}

TEST(UciCommandLineTest, KeepsThePartsOfPositionAndOptionLines) {
    const UciCommandLine position =
        readCommandLine("position fen 4k3/8/8/8/8/8/8/4K2R w K - 0 1 moves e1g1 e8d8 ");
    EXPECT_EQ(position.fen, "4k3/8/8/8/8/8/8/4K2R w K - 0 1");
    EXPECT_EQ(position.moves, (std::vector<std::string>{"e1g1", "e8d8"}));
    const UciCommandLine option = readCommandLine("setoption name Skill Level value 3");
    EXPECT_EQ(option.optionName, "Skill Level");
    EXPECT_EQ(option.optionValue, "3");
}

} // namespace

TEST(UciCommandLineTest, ASearchIsLimitedByItsMoveTimeElseByTheLargerClockOrItsNodes) {
    using std::chrono::milliseconds;
    const std::vector<std::pair<const char*, std::optional<milliseconds>>> cases = {
        {"movetime 500", milliseconds(500)},
        {"movetime 1250.000000 depth 8", milliseconds(1250)},
        {"wtime 60000 btime 90000 winc 0 binc 0", milliseconds(90000)},
        {"wtime 60000 btime 90000 winc 0 binc 0 movetime 800 depth 5", milliseconds(800)},
        {"depth 12", std::nullopt},
        {"nodes 150000", milliseconds(15000)},
        {"nodes 150000 movetime 400", milliseconds(400)},
        {"wtime 5000 btime 9000 nodes 1000000", milliseconds(9000)},
        {"mate 3", std::nullopt},
        {"infinite", std::nullopt},
        {"ponder wtime 1000 btime 1000", std::nullopt},
    };
    for (const auto& [arguments, limit] : cases)
        EXPECT_EQ(searchTimeLimit(arguments), limit) << arguments;
}
