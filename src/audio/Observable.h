#pragma once
// A small publish/subscribe kit: an observable pushes values, errors and completion
// to its observers in subscription order. The audio system pushes volume changes
// through it; the kit itself knows nothing of audio.

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

namespace brindlex {

template <class T>
class IObserver {
public:
    virtual ~IObserver() = default;
    virtual void OnCompleted() = 0;
    virtual void OnError(std::exception_ptr error) = 0;
    virtual void OnNext(const T& value) = 0;
};

// A subscription handle; disposing it ends the subscription. Disposing twice is harmless.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

template <class T>
class IObservable {
public:
    virtual ~IObservable() = default;
    virtual std::shared_ptr<IDisposable> Subscribe(IObserver<T>* observer) = 0;
};

template <class T>
class Observer;

template <class T>
class Observable : public IObservable<T> {
public:
    using ObserverList = std::vector<IObserver<T>*>;

    // The handle keeps only a weak reference to the list, so it stays safe to
    // dispose after the observable itself is gone.
    class Unsubscriber : public IDisposable {
    public:
        Unsubscriber(const std::shared_ptr<ObserverList>& observers, IObserver<T>* observer)
            : _observers(observers), _observer(observer) {}
        void Dispose() override {
            if (auto list = _observers.lock(); list && _observer) {
                auto it = std::find(list->begin(), list->end(), _observer);
                if (it != list->end()) list->erase(it);
            }
            _observers.reset();
            _observer = nullptr;
        }

    private:
        std::weak_ptr<ObserverList> _observers;
        IObserver<T>* _observer;
    };

    std::shared_ptr<IDisposable> Subscribe(IObserver<T>* observer) override {
        if (observer && std::find(mObservers->begin(), mObservers->end(), observer) == mObservers->end())
            mObservers->push_back(observer);
        return std::make_shared<Unsubscriber>(mObservers, observer);
    }

    void Subscribe(Observer<T>& observer);

    // Observers must not subscribe or leave while a value is pushed.
    void Notify(const T& value) {
        for (IObserver<T>* o : *mObservers) o->OnNext(value);
    }
    void NotifyError(std::exception_ptr error) {
        for (IObserver<T>* o : *mObservers) o->OnError(error);
    }
    // Walks a copy: each observer leaves as it completes.
    void NotifyComplete() {
        const ObserverList copy = *mObservers;
        for (IObserver<T>* o : copy) o->OnCompleted();
        mObservers->clear();
    }

    std::size_t ObserverCount() const { return mObservers->size(); }

private:
    std::shared_ptr<ObserverList> mObservers = std::make_shared<ObserverList>();
};

}  // namespace brindlex

#include "audio/Observer.h"
