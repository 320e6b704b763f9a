#pragma once
// Full-screen transitions over the main camera's picture: fades to and from black,
// venetian blinds, a sliding black curtain; each calls back when it ends. The
// cover is drawn above every other widget.

#include <array>
#include <cstdint>
#include <functional>

#include "app/MonoSingleton.h"
#include "engine/render/Color.h"
#include "engine/render/Geometry.h"
#include "engine/ui/Widget.h"
#include "rules/GEnums.h"  // ENewCamEffect

namespace brindlex {

class CameraEff : public MonoSingleton<CameraEff> {
public:
    static constexpr int kStripes = 10;
    static constexpr int kStripeSlots = 16;

    CameraEff();

    void StartEff(ENewCamEffect effType, float effTime, std::function<void()> endFunc);
    void StartEff(ENewCamEffect effType, float effTime, std::function<void(int)> endFunc, int funcPra);
    void StartEff(ENewCamEffect effType, float effTime, std::function<void(int, int)> endFunc, int funcPra1,
                  int funcPra2);

    // An effect advances, or something still covers the picture.
    bool IsEffing() const { return mIsStart || mFadeValue > 0.0f; }
    float FadeValue() const { return mFadeValue; }
    ENewCamEffect EffectType() const { return mEffType; }

    // The rectangles covering the picture now, in screen pixels (origin top-left), with their colour.
    struct Cover {
        engine::Rect2 rect;
        engine::Color color;
    };
    std::vector<Cover> Covers() const;
    // The covered area: the main camera's viewport in screen pixels, one pixel larger on every side.
    const engine::Rect2& Offset() const { return mOffset; }

    // Advances by `dt` seconds (the engine calls it each frame with the frame's duration).
    void Advance(float dt);

    void Start() override;
    void Update() override;

protected:
    void Init() override;

private:
    void StartEff(ENewCamEffect effType, float effTime);
    void ComputeOffset();
    void AdvanceStripes(float dt);
    void CallEnd();

    ENewCamEffect mEffType = ENewCamEffect::None;
    float mEffTime = 1.0f;
    float mNowTime = 0.0f;
    bool mIsStart = false;
    float mFadeValue = 0.0f;
    float mFadeFrom = 0.0f;
    float mFadeTo = 1.0f;
    engine::Color mBlackColor{0.0f, 0.0f, 0.0f, 1.0f};
    engine::Rect2 mOffset;
    bool mIsUpdateEffValAy = false;
    float mGap = 0.0f;
    float mGapTime = 0.0f;
    std::array<float, kStripeSlots> mEffTimeAy{};
    std::array<float, kStripeSlots> mEffValAy{};
    float mNowGapTime = 0.0f;
    int mCountFrom = 0;
    int mCountTo = 0;
    std::uint8_t mEndFuncType = 0;
    std::function<void()> mFuncEndFade;
    std::function<void(int)> mFuncEndFade1;
    std::function<void(int, int)> mFuncEndFade2;
    int mPra1 = 0;
    int mPra2 = 0;
};

// Draws CameraEff's cover on the canvas; lives on the effect's object.
class CameraEffCover : public engine::Widget {
public:
    void Draw(engine::WidgetDrawContext& ctx) override;
};

}  // namespace brindlex
