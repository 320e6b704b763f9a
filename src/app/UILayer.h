#pragma once
// Keeps screens of one kind in separate depth slots (the local z of the layer's
// object; smaller is nearer) and brings the most recently opened or touched one
// to the front of its kind's range.

#include <cstdint>
#include <string>

#include "engine/Component.h"

namespace brindlex {

enum class LayerKind : int { Normal = 0, Bottom = 1, Top = 2 };

class UILayer : public engine::Component {
public:
    static constexpr float TOPMOST = -50.0f;
    static constexpr float BOTTOM = 50.0f;
    static constexpr float TOP_KIND_TOP = -50.0f;
    static constexpr float TOP_KIND_BOTTOM = -30.0f;
    static constexpr float NORMAL_KIND_TOP = -30.0f;
    static constexpr float NORMAL_KIND_BOTTOM = 30.0f;
    static constexpr float BOTTOM_KIND_TOP = 30.0f;
    static constexpr float BOTTOM_KIND_BOTTOM = 50.0f;
    static constexpr float EDITOR_INTERVAL = 4.0f;
    static constexpr float EDITOR_TOP = -2.0f;
    static constexpr float EDITOR_BOTTOM = 2.0f;
    static constexpr float LABEL_LAYER = -1.0f;
    static constexpr float TIP_LAYER = -1.5f;

    LayerKind Kind() const { return mPK; }
    void SetKind(LayerKind kind);
    void UpdateUILayer();
    float Depth() const;

    // Where the UI toolkit's last touch landed; set by the input layer each time
    // the primary pointer goes down (null: the touch hit nothing).
    static void SetLastTouchHit(engine::SceneObject* hit, bool hitSomething);

    void Start() override;
    void OnEnable() override;
    void Update() override;

    LayerKind mPK = LayerKind::Normal;

private:
    void SetDepth(float depth);

    bool mIsStarted = false;
    bool mIsLastFocus = false;
    std::uint64_t mSeenTouch = 0;
};

}  // namespace brindlex
