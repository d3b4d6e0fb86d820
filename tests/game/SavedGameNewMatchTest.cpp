#include "core/Board.h"
#include "core/QuietEnvironment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records the order in which a new match resets the clock and asks the engine to move.
class OrderEnvironment : public QuietEnvironment {
public:
    explicit OrderEnvironment(std::vector<std::string>& log) : log(log) {}
    void engineGo() override { log.push_back("go"); }
    void resetClockForNewGame(bool) override { log.push_back("clock"); }
    bool isAIFirst() override { return true; }

private:
    std::vector<std::string>& log;
};

TEST(SavedGameNewMatch, TheEngineWithWhiteIsAskedOnlyOnceTheClockIsSetForTheNewGame) {
    std::vector<std::string> log;
    auto board =
        Board::createWithEnvironment(MODE_VS_COMPUTER, std::make_unique<OrderEnvironment>(log));
    board->addAllPlayerHands(false, false);
    log.clear();
    board->replayGame();
    EXPECT_EQ(log, (std::vector<std::string>{"clock", "go"}));
}

} // namespace
