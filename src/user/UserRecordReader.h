#pragma once
#include <memory>
#include <string>

// Reads members of one stored user record by key. Text that is not a JSON object, and members
// of the wrong type, read as absent: false, 0 or "". Never throws or asserts on any input.
class UserRecordReader {
public:
    // Takes the text over and reads its strings where they lie, so that a large record is held
    // once, not again as parsed values.
    explicit UserRecordReader(std::string text);
    ~UserRecordReader();

    bool isObject() const;
    // True only for JSON true.
    bool boolean(const char* key) const;
    // The integer's low 32 bits taken as a signed int; 0 for anything but a number.
    int number(const char* key) const;
    std::string string(const char* key) const;
    // The member as JSON text ("" when absent), for a part of the record with a reader of its own.
    std::string json(const char* key) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
