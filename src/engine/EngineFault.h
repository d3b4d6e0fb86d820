#pragma once

namespace engine {

// Why an engine was given up, as the player is told it.
enum class EngineFault {
    NONE,          // the engine works, or was never asked to start
    CANNOT_START,  // no engine program could be run
    DIED,          // the engine ended by itself
    ILLEGAL_MOVE,  // it answered a search with a move the position does not have
    NOT_ANSWERING, // silent, or talking without end, past every time limit
};

// The screen's sentence for a fault (an English text, the key of the translation table); ""
// for NONE.
inline const char* engineFaultText(EngineFault fault) {
    switch (fault) {
    case EngineFault::NONE:
        return "";
    case EngineFault::CANNOT_START:
        return "The computer player could not be started.";
    case EngineFault::DIED:
        return "The computer player quit unexpectedly.";
    case EngineFault::ILLEGAL_MOVE:
        return "The computer player made an illegal move.";
    case EngineFault::NOT_ANSWERING:
        return "The computer player stopped answering.";
    }
    return "";
}

} // namespace engine
