#pragma once
#include <atomic>
#include <cstddef>
#include <utility>

namespace stage {

// Intrusive reference count shared by nodes, actions, textures and animations. An object made
// with makeRef() is freed when its last RefPtr (or retain) goes away. The count itself is atomic;
// the objects are main-thread objects unless their header says otherwise.
class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() const { count_.fetch_add(1, std::memory_order_relaxed); }
    void release() const;
    int getReferenceCount() const { return count_.load(std::memory_order_relaxed); }

protected:
    virtual ~Ref() = default;

private:
    mutable std::atomic<int> count_{0};
};

// Owning smart pointer over Ref objects. Converts to a raw pointer only from an lvalue, so a
// temporary from a factory cannot silently leave a dangling raw pointer behind.
template <class T> class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* p) : p_(p) {
        if (p_) p_->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U> RefPtr(const RefPtr<U>& o) : RefPtr(o.get()) {}
    template <class U> RefPtr(RefPtr<U>&& o) noexcept : p_(o.detach()) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }

    void reset() {
        if (T* p = std::exchange(p_, nullptr)) p->release();
    }
    // Gives up ownership without releasing; the caller takes over one reference.
    T* detach() { return std::exchange(p_, nullptr); }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    operator T*() const& { return p_; }
    operator T*() && = delete;
    explicit operator bool() const { return p_ != nullptr; }

private:
    T* p_ = nullptr;
};

template <class T, class U> bool operator==(const RefPtr<T>& a, const RefPtr<U>& b) {
    return a.get() == b.get();
}
template <class T> bool operator==(const RefPtr<T>& a, std::nullptr_t) {
    return !a;
}

// The one way to allocate a Ref object.
template <class T, class... Args> RefPtr<T> makeRef(Args&&... args) {
    return RefPtr<T>(new T(std::forward<Args>(args)...));
}

inline void Ref::release() const {
    if (count_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

} // namespace stage
