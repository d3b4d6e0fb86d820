#pragma once
#include <new>
#include <utility>

namespace stage {

// Storage for a process-wide service that is built on first use and never destroyed, so no
// exit-time destructor can reach a service that is already gone. A friend of each service.
template <class T> class Immortal {
public:
    template <class... Args> explicit Immortal(Args&&... args) {
        ::new (static_cast<void*>(&value_)) T(std::forward<Args>(args)...);
    }
    ~Immortal() {}
    Immortal(const Immortal&) = delete;
    Immortal& operator=(const Immortal&) = delete;
    T& get() { return value_; }

private:
    union {
        T value_;
    };
};

} // namespace stage
