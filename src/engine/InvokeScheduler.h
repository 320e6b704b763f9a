#pragma once
// Delayed and repeating calls by name, on frame time. Owned by the World;
// components reach it through Component::Invoke and friends.

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class Component;

class InvokeScheduler {
public:
    void Add(Component* target, const std::string& name, double due, double rate);
    void Cancel(const Component* target);
    void Cancel(const Component* target, const std::string& name);
    bool Has(const Component* target) const;
    bool Has(const Component* target, const std::string& name) const;
    // Fires what is due at `now`; a repeating call fires at most once a frame.
    void Fire(double now);
    std::size_t Count() const;

private:
    struct Entry {
        Component* target;
        std::string name;
        double due;
        double rate;  // <= 0: once
        bool live;
    };
    void Compact();

    std::vector<Entry> mEntries;
    int mFiring = 0;
};

}  // namespace engine
