#pragma once
// Small pieces of the design-pattern kit: a plain (non-scene) singleton and a
// state-pattern holder.

#include <memory>

namespace brindlex::DesignPattern {

template <class T>
class Singleton {
public:
    virtual ~Singleton() = default;

    static T* Inst() {
        if (!mInst) {
            mInst = std::make_unique<T>();
            mInst->Init();
        }
        return mInst.get();
    }
    static bool IsExist() { return mInst != nullptr; }

    virtual void Init() {}

protected:
    inline static std::unique_ptr<T> mInst;
};

class Context;

class IState {
public:
    virtual ~IState() = default;
    virtual void Handle(Context& context) = 0;
};

class Context {
public:
    Context() = default;
    explicit Context(std::shared_ptr<IState> initial) : state(std::move(initial)) {}

    const std::shared_ptr<IState>& State() const { return state; }
    void SetState(std::shared_ptr<IState> next) { state = std::move(next); }
    // Lets the current state act; no state does nothing.
    void Request() {
        if (state) state->Handle(*this);
    }

    std::shared_ptr<IState> state;
};

}  // namespace brindlex::DesignPattern
