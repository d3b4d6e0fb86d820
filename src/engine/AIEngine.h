#pragma once
#include <string>

// An engine behind the robot as an object; the game has no implementation and never calls it.
class AIEngine {
public:
    virtual ~AIEngine() = default;
    virtual void init() = 0;
    virtual void setPosition(const std::string& fen) = 0;
    virtual void go(const std::string& command) = 0;
    virtual void stop() = 0;
    virtual std::string bestMove() const = 0;
};
