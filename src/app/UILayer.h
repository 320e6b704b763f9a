#pragma once
// Keeps screens of one kind in separate depth slots (the local z of the layer's
// object; smaller is nearer) and brings the most recently opened or touched one
// to the front of its kind's range.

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

    void Start() override;
    void OnEnable() override;
    // After the UI event system has hit-tested this frame's touches.
    void LateUpdate() override;

    LayerKind mPK = LayerKind::Normal;

private:
    void SetDepth(float depth);

    bool mIsStarted = false;
    bool mIsLastFocus = false;
};

}  // namespace brindlex
