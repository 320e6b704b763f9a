/*
 * Turns the first pointer's events into camera movement within set bounds on x and z. Update runs
 * on mobile only and hands press, move and release to the touch handlers in the order they
 * arrived. A press stores the start point and the object picked under it, moves pan the owner, and
 * a release clears the drag flag and the stored object.
 */
#include "present/Com_MainCam.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/World.h"
#include "engine/input/HitTest.h"
#include "engine/ui/BoxCollider.h"

namespace brindlex {

namespace {
constexpr float kDragThreshold = 10.0f;
}

void Com_MainCam::Start() {
    mInst = this;
    mCam = Owner()->GetComponent<engine::Camera>();
}

void Com_MainCam::OnDestroy() {
    // Another instance may have taken the static pointer in its own Start; destroying this one
    // must not clear that.
    if (mInst == this) mInst = nullptr;
}

void Com_MainCam::Update() {
    if (!mIsMobile || !GetWorld()) return;
    for (const engine::InputEvent& e : GetWorld()->Input().Events()) {
        if (e.pointerId != 0) continue;  // the first finger only
        switch (e.kind) {
            case engine::InputKind::PointerDown: TouchBegan(e.position); break;
            case engine::InputKind::PointerMove:
                if (mTouching) TouchMoved(e.position);
                break;
            case engine::InputKind::PointerUp: TouchEnded(); break;
            default: break;
        }
    }
}

void Com_MainCam::TouchBegan(engine::Point2 pos) {
    mTouching = true;
    mStartPos = mMovePos = pos;
    mHitObj = GetHitObj(pos);
}

void Com_MainCam::TouchMoved(engine::Point2 pos) {
    mMovePos = pos;
    Drag();
}

void Com_MainCam::TouchEnded() {
    mTouching = false;
    Up();
    mStartPos = {0.0f, 0.0f};
}

void Com_MainCam::Drag() {
    const float dx = mStartPos.x - mMovePos.x;
    const float dy = mStartPos.y - mMovePos.y;
    // The start point moves up after each step, so the distance is counted anew: a finger going
    // from 0 to 12 pans by 12, then nothing happens until it is more than 10 points away from 12.
    if (std::sqrt(dx * dx + dy * dy) <= kDragThreshold) return;
    // Both taken of the rotation's y component as a plain number, as the camera rig expects.
    const float ry = Owner()->LocalRotation().y;
    const float s = std::sin(ry);
    const float t = std::atan(ry);
    engine::Vec3 p = Owner()->Position();
    // std::clamp needs each minimum to be no greater than its maximum.
    p.x = std::clamp(p.x - dx * 0.03f * s - dy * 0.05f * t, mMinPosX, mMaxPosX);
    p.z = std::clamp(p.z + dx * 0.03f * s - dy * 0.05f * t, mMinPosZ, mMaxPosZ);
    Owner()->SetPosition(p);
    mStartPos = mMovePos;
    mIsDrag = true;
}

void Com_MainCam::Up() {
    mHitObj = nullptr;
    mIsDrag = false;
}

engine::SceneObject* Com_MainCam::GetHitObj(engine::Point2 pos) const {
    const engine::World* world = GetWorld();
    engine::BoxCollider* hit = world ? engine::HitTest::Pick(*world, pos) : nullptr;
    return hit ? hit->Owner() : nullptr;
}

}  // namespace brindlex
