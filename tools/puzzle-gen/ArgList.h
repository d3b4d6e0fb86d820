#pragma once
// Reads "--name value" options and plain arguments of a tool subcommand.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace puzzlegen {

class ArgList {
public:
    // `flags` are the option names that take no value.
    ArgList(const std::vector<std::string>& args, const std::vector<std::string>& flags = {});

    bool has(const std::string& name) const { return options_.count(name) != 0; }
    std::string text(const std::string& name, const std::string& fallback) const;
    // The option as a whole number; `fallback` when absent, and an error noted when malformed.
    int64_t number(const std::string& name, int64_t fallback);
    // The same for a value that may be below zero (a centipawn margin).
    int64_t signedNumber(const std::string& name, int64_t fallback);
    const std::vector<std::string>& plain() const { return plain_; }
    // Empty when every option was well formed.
    const std::string& error() const { return error_; }

private:
    int64_t parse(const std::string& name, int64_t fallback, bool allowNegative);
    std::map<std::string, std::string> options_;
    std::vector<std::string> plain_;
    std::string error_;
};

} // namespace puzzlegen
