#pragma once
// A non-owning reference to a scene object or component that knows when its
// target is gone. Frame tasks and callbacks that outlive a frame keep these
// instead of raw pointers.

#include <memory>

namespace engine {

// Base of everything a Handle can point at.
class Tracked {
public:
    Tracked() : mAlive(std::make_shared<char>(0)) {}
    Tracked(const Tracked&) : Tracked() {}
    Tracked& operator=(const Tracked&) { return *this; }
    virtual ~Tracked() = default;

    std::weak_ptr<void> AliveToken() const { return mAlive; }

private:
    std::shared_ptr<char> mAlive;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* target) : mTarget(target) {  // NOLINT: implicit on purpose
        if (target) mToken = static_cast<const Tracked*>(target)->AliveToken();
    }

    // Null once the target has been deleted.
    T* Get() const { return mToken.expired() ? nullptr : mTarget; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    T* mTarget = nullptr;
    std::weak_ptr<void> mToken;
};

}  // namespace engine
