#pragma once
// A component that writes every engine call it gets into a shared journal.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/SceneObject.h"

namespace enginetest {

using Journal = std::vector<std::string>;

class Recorder : public engine::Component {
public:
    Recorder(Journal* journal, std::string tag) : mJournal(journal), mTag(std::move(tag)) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }

    void Note(const std::string& what) { mJournal->push_back(mTag + ":" + what); }

private:
    Journal* mJournal;
    std::string mTag;
};

// Entries of the journal with the given tag prefix removed, for one object.
inline std::vector<std::string> Only(const Journal& journal, const std::string& tag) {
    std::vector<std::string> out;
    for (const auto& e : journal)
        if (e.rfind(tag + ":", 0) == 0) out.push_back(e.substr(tag.size() + 1));
    return out;
}

}  // namespace enginetest
