#pragma once
// An observer made of three callbacks that remembers its one subscription, so it can
// leave or move to another observable with a single call.

#include <functional>
#include <memory>

#include "audio/Observable.h"

namespace brindlex {

template <class T>
class Observer : public IObserver<T> {
public:
    using NextFn = std::function<void(const T&)>;
    using CompletedFn = std::function<void()>;
    using ErrorFn = std::function<void(std::exception_ptr)>;

    Observer() = default;
    Observer(const Observer&) = delete;
    Observer& operator=(const Observer&) = delete;
    // Leaving on destruction keeps the observable from calling a dead observer.
    ~Observer() override { Unsubscribe(); }

    void Subscribe(IObservable<T>* source, NextFn next, CompletedFn completed = {}, ErrorFn error = {}) {
        DisposeHandle();
        if (source) mUnsubscriber = source->Subscribe(this);
        Next = std::move(next);
        Completed = std::move(completed);
        Error = std::move(error);
    }

    void Unsubscribe() {
        DisposeHandle();
        Next = nullptr;
        Completed = nullptr;
        Error = nullptr;
    }

    void OnNext(const T& value) override {
        if (Next) Next(value);
    }
    void OnError(std::exception_ptr error) override {
        if (Error) Error(error);
    }
    void OnCompleted() override {
        if (Completed) Completed();
        Unsubscribe();
    }

    const std::shared_ptr<IDisposable>& Unsubscriber() const { return mUnsubscriber; }
    void SetUnsubscriber(std::shared_ptr<IDisposable> handle) { mUnsubscriber = std::move(handle); }

    NextFn Next;
    CompletedFn Completed;
    ErrorFn Error;

private:
    void DisposeHandle() {
        if (mUnsubscriber) mUnsubscriber->Dispose();
        mUnsubscriber.reset();
    }

    std::shared_ptr<IDisposable> mUnsubscriber;
};

template <class T>
void Observable<T>::Subscribe(Observer<T>& observer) {
    observer.SetUnsubscriber(Subscribe(static_cast<IObserver<T>*>(&observer)));
}

}  // namespace brindlex
