#pragma once
#include "chess/Move.h"
#include "stage/Director.h"

#include <mutex>
#include <optional>
#include <queue>
#include <string>

// The engine's best moves waiting for the main thread: pushed on the engine's reading thread,
// which wakes a sleeping window loop, and taken one at a time on the main thread. Thread-safe.
class EngineMoveQueue {
public:
    void push(chess::Move move) {
        {
            std::lock_guard lock(mutex);
            moves.push(move);
        }
        stage::Director::wakeUp();
    }
    // The oldest move, or nothing when none waits.
    std::optional<chess::Move> pop() {
        std::lock_guard lock(mutex);
        if (moves.empty()) return std::nullopt;
        const chess::Move move = moves.front();
        moves.pop();
        return move;
    }
    void clear() {
        std::lock_guard lock(mutex);
        moves = {};
    }
    bool empty() const {
        std::lock_guard lock(mutex);
        return moves.empty();
    }
    size_t size() const {
        std::lock_guard lock(mutex);
        return moves.size();
    }

private:
    mutable std::mutex mutex;
    std::queue<chess::Move> moves;
};
