#pragma once
// Moves the current ServiceHub on once per frame (see ServiceHub.h).

#include "engine/Component.h"

namespace brindlex {

class ServiceTicker : public engine::Component {
public:
    static constexpr const char* kObjectName = "ServiceHub";
    void Update() override;
};

}  // namespace brindlex
