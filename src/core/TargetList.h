#pragma once
#include "core/ChessTypes.h"
#include <array>
#include <cassert>
#include <cstddef>

// An ordered list of target squares held inline, so that move generation and trial moves never
// allocate. 32 entries cover the most a single piece can have (a queen reaches 27 squares).
class TargetList {
public:
    static constexpr std::size_t CAPACITY = 32;

    void push_back(Target t) {
        assert(count < CAPACITY);
        items[count++] = t;
    }
    void clear() { count = 0; }
    std::size_t size() const { return count; }
    bool empty() const { return count == 0; }
    const Target& operator[](std::size_t i) const { return items[i]; }
    const Target* begin() const { return items.data(); }
    const Target* end() const { return items.data() + count; }
    bool contains(Target t) const {
        for (const Target& item : *this)
            if (item == t) return true;
        return false;
    }
    bool operator==(const TargetList& other) const {
        if (count != other.count) return false;
        for (std::size_t i = 0; i < count; ++i)
            if (!(items[i] == other.items[i])) return false;
        return true;
    }

private:
    std::array<Target, CAPACITY> items{};
    std::size_t count = 0;
};
