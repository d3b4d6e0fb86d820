#include "puzzle-gen/ArgList.h"

#include <algorithm>
#include <stdexcept>

namespace puzzlegen {

ArgList::ArgList(const std::vector<std::string>& args, const std::vector<std::string>& flags) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.rfind("--", 0) != 0) {
            plain_.push_back(a);
            continue;
        }
        std::string name = a.substr(2);
        if (std::find(flags.begin(), flags.end(), name) != flags.end()) {
            options_.emplace(name, std::string(1, '1'));
        } else if (i + 1 < args.size()) {
            options_[name] = args[++i];
        } else {
            error_ = "option " + a + " needs a value";
        }
    }
}

std::string ArgList::text(const std::string& name, const std::string& fallback) const {
    auto it = options_.find(name);
    return it == options_.end() ? fallback : it->second;
}

int64_t ArgList::number(const std::string& name, int64_t fallback) {
    return parse(name, fallback, false);
}

int64_t ArgList::signedNumber(const std::string& name, int64_t fallback) {
    return parse(name, fallback, true);
}

int64_t ArgList::parse(const std::string& name, int64_t fallback, bool allowNegative) {
    auto it = options_.find(name);
    if (it == options_.end()) return fallback;
    try {
        size_t used = 0;
        int64_t value = std::stoll(it->second, &used);
        if (used == it->second.size() && (value >= 0 || allowNegative)) return value;
    } catch (const std::exception&) {
    }
    error_ = "option --" + name + " needs a whole number, not \"" + it->second + "\"";
    return fallback;
}

} // namespace puzzlegen
