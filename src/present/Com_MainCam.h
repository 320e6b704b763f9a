#pragma once
// Lets a finger drag the main camera across a bounded area on phones, and finds
// the object under the finger.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/render/Geometry.h"

namespace engine {
class Camera;
}

namespace brindlex {

class Com_MainCam : public engine::Component {
public:
    static inline Com_MainCam* mInst = nullptr;

    float mMinPosX = 69.0f;
    float mMaxPosX = 116.0f;
    float mMinPosZ = 77.0f;
    float mMaxPosZ = 115.0f;
    // Dragging is for touch screens only.
    bool mIsMobile = false;

    engine::SceneObject* CamTrans() const { return Owner(); }
    bool IsDragging() const { return mIsDrag; }
    engine::SceneObject* HitObject() const { return mHitObj.Get(); }

    // Touch phases of the first finger, in screen points.
    void TouchBegan(engine::Point2 pos);
    void TouchMoved(engine::Point2 pos);
    void TouchEnded();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Drag();
    void Up();
    engine::SceneObject* GetHitObj(engine::Point2 pos) const;

    engine::Camera* mCam = nullptr;
    bool mIsDrag = false;
    bool mTouching = false;
    engine::Point2 mStartPos;
    engine::Point2 mMovePos;
    engine::Handle<engine::SceneObject> mHitObj;
};

}  // namespace brindlex
