/*
 * Runs one timed transition at a time and turns its progress into black rectangles. A StartEff
 * overload stores the end callback and resets the timeline, Update moves the fade value through
 * Advance until the time is up and the callback runs, and CameraEffCover asks Covers for the
 * rectangles on each draw. The final fade value stays, so a picture faded to black remains covered
 * until another effect starts.
 */
#include "present/CameraEff.h"

#include <algorithm>
#include <climits>

#include "engine/Camera.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Panel.h"

namespace brindlex {

namespace {
// Shorter requests are stretched to this, so 0.3 seconds becomes 1 and the later divisions by the
// effect time never meet zero.
constexpr float kMinEffectTime = 1.0f;
}

CameraEff::CameraEff() = default;

void CameraEff::Init() {
    // The cover draws above every screen.
    Owner()->AddComponent<engine::Panel>()->SetDepth(INT_MAX);
    // It must sit on this object, because its Draw looks up CameraEff through its own owner.
    Owner()->AddComponent<CameraEffCover>();
    Owner()->SetPersistent(true);
}

void CameraEff::Start() { ComputeOffset(); }

void CameraEff::ComputeOffset() {
    engine::Rect2 vp{0.0f, 0.0f, 1.0f, 1.0f};
    if (engine::Camera* cam = engine::Camera::Main()) vp = cam->viewport;
    const float sw = static_cast<float>(engine::Screen::Width());
    const float sh = static_cast<float>(engine::Screen::Height());
    // Viewport y counts from the bottom and the cover from the top: with y 0 and height 0.8 on a
    // screen 1000 high, the cover starts at 200 - 1 = 199 and is 802 high.
    mOffset = {sw * vp.x - 1.0f, sh * (1.0f - vp.y - vp.h) - 1.0f, sw * vp.w + 2.0f, sh * vp.h + 2.0f};
}

void CameraEff::StartEff(ENewCamEffect effType, float effTime, std::function<void()> endFunc) {
    // This number picks the callback slot CallEnd uses, so one left in another slot by an earlier
    // effect does not run.
    mEndFuncType = 0;
    mFuncEndFade = std::move(endFunc);
    StartEff(effType, effTime);
}

void CameraEff::StartEff(ENewCamEffect effType, float effTime, std::function<void(int)> endFunc, int funcPra) {
    mEndFuncType = 1;
    mFuncEndFade1 = std::move(endFunc);
    mPra1 = funcPra;
    StartEff(effType, effTime);
}

void CameraEff::StartEff(ENewCamEffect effType, float effTime, std::function<void(int, int)> endFunc, int funcPra1,
                         int funcPra2) {
    mEndFuncType = 2;
    mFuncEndFade2 = std::move(endFunc);
    mPra1 = funcPra1;
    mPra2 = funcPra2;
    StartEff(effType, effTime);
}

void CameraEff::StartEff(ENewCamEffect effType, float effTime) {
    ComputeOffset();  // the window may have been resized since the start
    mEffTime = std::max(effTime, kMinEffectTime);
    mEffType = effType;
    mIsUpdateEffValAy = false;
    auto stripes = [this] {
        engine::Rect2 vp{0.0f, 0.0f, 1.0f, 1.0f};
        if (engine::Camera* cam = engine::Camera::Main()) vp = cam->viewport;
        // The extra half pixel lets the ten stripes reach past the overhang of the cover: 1080
        // pixels give 108.5 each, 1085 in all against 1082.
        mGap = vp.w * (static_cast<float>(engine::Screen::Width()) / kStripes) + 0.5f;
        // A stripe is released every fifth of this time. For 3.2 seconds that is one each 0.2, so
        // the tenth starts near 2.0 and is done near 3.0, before the end.
        mGapTime = mEffTime / 3.2f;
        mIsUpdateEffValAy = true;
    };
    switch (effType) {
        case ENewCamEffect::FadeIn:
        case ENewCamEffect::SimpleBlackIn:
        case ENewCamEffect::SquareIn: mFadeValue = 1; mFadeFrom = 1; mFadeTo = 0; break;
        case ENewCamEffect::VenetianBlindOut: mFadeValue = 0; mFadeFrom = 0; mFadeTo = 1; stripes(); break;
        case ENewCamEffect::VenetianBlindIn: mFadeValue = 1; mFadeFrom = 1; mFadeTo = 0; stripes(); break;
        case ENewCamEffect::InstantBlack: mFadeValue = 1; mFadeFrom = 1; mFadeTo = 1; break;
        case ENewCamEffect::FadeOut:
        case ENewCamEffect::SimpleBlackOut:
        case ENewCamEffect::SquareOut: mFadeValue = 0; mFadeFrom = 0; mFadeTo = 1; break;
        default: return;  // not an effect: nothing starts
    }
    mEffValAy.fill(mFadeFrom);
    mEffTimeAy.fill(0.0f);
    mIsStart = true;
    mNowTime = 0.0f;
    mNowGapTime = 0.0f;
    mCountFrom = 0;
    mCountTo = 0;
}

void CameraEff::Update() { Advance(static_cast<float>(engine::Time::DeltaTime())); }

void CameraEff::Advance(float dt) {
    if (!mIsStart) return;
    mNowTime += dt;
    if (mNowTime >= mEffTime) {
        mNowTime = 0.0f;
        mIsStart = false;
        mFadeValue = mFadeTo;
        // At a low frame rate the last stripes are released late; the picture must
        // still end fully covered (or clear).
        if (mIsUpdateEffValAy) mEffValAy.fill(mFadeTo);
        // Comes last because the callback may start another effect, whose fresh state must not be
        // touched here.
        CallEnd();
        return;
    }
    mFadeValue = mFadeFrom + (mFadeTo - mFadeFrom) * mNowTime / mEffTime;
    if (mIsUpdateEffValAy) AdvanceStripes(dt);
}

void CameraEff::AdvanceStripes(float dt) {
    mNowGapTime += dt;
    if (mNowGapTime >= mGapTime / 5.0f) {
        // At most one stripe is released per call and the surplus time is dropped. The cap keeps
        // the index inside the arrays.
        mNowGapTime = 0.0f;
        mCountTo = std::min(mCountTo + 1, kStripeSlots);
    }
    for (int i = mCountFrom; i < mCountTo; ++i) {
        mEffTimeAy[i] += dt;
        if (mEffTimeAy[i] >= mGapTime) {
            mEffValAy[i] = mFadeTo;
            // Stripes finish in the order they were released, so those below mCountFrom are done
            // and can be skipped.
            mCountFrom = i + 1;
        } else {
            mEffValAy[i] = mFadeFrom + (mFadeTo - mFadeFrom) * mEffTimeAy[i] / mGapTime;
        }
    }
}

void CameraEff::CallEnd() {
    // Copies: a callback may start the next effect and replace the stored one.
    switch (mEndFuncType) {
        case 0: if (auto f = mFuncEndFade) f(); break;
        case 1: if (auto f = mFuncEndFade1) f(mPra1); break;
        case 2: if (auto f = mFuncEndFade2) f(mPra1, mPra2); break;
        default: break;
    }
}

std::vector<CameraEff::Cover> CameraEff::Covers() const {
    std::vector<Cover> out;
    if (mFadeValue <= 0.0f) return out;
    auto add = [&out](engine::Rect2 r, engine::Color c) {
        if (r.w > 0.0f && r.h > 0.0f) out.push_back({r, c});
    };
    const engine::Rect2& o = mOffset;
    switch (mEffType) {
        case ENewCamEffect::FadeOut:
        case ENewCamEffect::FadeIn:
        case ENewCamEffect::InstantBlack: add(o, mBlackColor.WithAlpha(mFadeValue)); break;
        case ENewCamEffect::VenetianBlindOut:
            for (int i = 0; i < kStripes; ++i)
                add({o.x + static_cast<float>(i) * mGap, o.y, mGap * mEffValAy[i], o.h}, mBlackColor);
            break;
        case ENewCamEffect::VenetianBlindIn:
            // Each stripe keeps its right edge while shrinking: with a gap of 100 and a value of
            // 0.25 it starts 75 into its slot and is 25 wide.
            for (int i = 0; i < kStripes; ++i)
                add({o.x + mGap * (1.0f - mEffValAy[i]) + static_cast<float>(i) * mGap, o.y, mGap * mEffValAy[i], o.h},
                    mBlackColor);
            break;
        case ENewCamEffect::SimpleBlackOut: add({o.x, o.y, o.w * mFadeValue, o.h}, mBlackColor); break;
        case ENewCamEffect::SimpleBlackIn:
            // The curtain leaves towards the right, the side on which SimpleBlackOut finished.
            add({o.x + o.w - o.w * mFadeValue, o.y, o.w * mFadeValue, o.h}, mBlackColor);
            break;
        default: break;  // the square effects and None draw nothing
    }
    return out;
}

void CameraEffCover::Draw(engine::WidgetDrawContext& ctx) {
    const CameraEff* eff = Owner()->GetComponent<CameraEff>();
    if (!eff) return;
    const engine::CanvasViewport view =
        engine::CanvasViewport::Fit(engine::Screen::Width(), engine::Screen::Height());
    for (const CameraEff::Cover& cover : eff->Covers()) {
        // Screen pixels (origin top-left) to canvas units (origin centre, y up).
        const engine::Point2 a = view.WindowToCanvas({cover.rect.x, cover.rect.y});
        const engine::Point2 b = view.WindowToCanvas({cover.rect.x + cover.rect.w, cover.rect.y + cover.rect.h});
        const float w = b.x - a.x;
        // Window y grows downwards and canvas y upwards, so a has the larger y; the quad is placed
        // by its centre.
        const float h = a.y - b.y;
        const auto place = engine::Affine2::Translation(a.x + w / 2, b.y + h / 2);
        ctx.list.AddQuad(ctx.Order(INT_MAX), engine::QuadCommand::Rect(place, w, h, {}, cover.color));
    }
}

}  // namespace brindlex
