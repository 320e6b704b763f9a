#pragma once
// Replaces label texts of the form "@<id>@" by the UI text of that id.

#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {
class Label;
}

namespace brindlex {

class UITranslateUtil : public engine::Component {
public:
    static std::string Translate(const std::string& needTranslate);
    static void TranslateLabel(const std::vector<engine::Label*>& labels);

    // Translates every label of the loaded scene when the component starts.
    void Start() override;
};

}  // namespace brindlex
