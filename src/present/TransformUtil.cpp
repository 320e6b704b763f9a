/*
 * Reads and writes parts of an object's transform, manages its direct children, and computes
 * points and directions on the ground plane. The single-axis setters share three edit templates
 * that read a vector, change it and write it back. The direction queries all go through Heading,
 * which turns a yaw in degrees into a flat unit vector, so they agree on where zero is and which
 * way angles grow.
 */
#include "present/TransformUtil.h"

#include <cmath>
#include <numbers>

#include "engine/World.h"
#include "present/SceneObjectUtil.h"

namespace brindlex {

using engine::SceneObject;
using engine::Vec3;

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// Yaw 0 points along +z and yaw 90 along +x. The length is 1 and y is 0, so multiplying by a
// distance gives a level offset of that length.
Vec3 Heading(float degrees) { return {std::sin(degrees * kDegToRad), 0.0f, std::cos(degrees * kDegToRad)}; }

float Yaw(const SceneObject* t) { return t->Rotation().Euler().y; }

// Takes the edit as a callable so that a setter for one axis leaves the other two as they were
// read.
template <class Edit>
void EditPosition(SceneObject* t, Edit edit) {
    if (!t) return;
    Vec3 p = t->Position();
    edit(p);
    t->SetPosition(p);
}

template <class Edit>
void EditLocalPosition(SceneObject* t, Edit edit) {
    if (!t) return;
    Vec3 p = t->LocalPosition();
    edit(p);
    t->SetLocalPosition(p);
}

template <class Edit>
void EditLocalScale(SceneObject* t, Edit edit) {
    if (!t) return;
    Vec3 s = t->LocalScale();
    edit(s);
    t->SetLocalScale(s);
}

}  // namespace

void TransformUtil::SetPositionX(SceneObject* t, float v) { EditPosition(t, [v](Vec3& p) { p.x = v; }); }
void TransformUtil::SetPositionY(SceneObject* t, float v) { EditPosition(t, [v](Vec3& p) { p.y = v; }); }
void TransformUtil::SetPositionZ(SceneObject* t, float v) { EditPosition(t, [v](Vec3& p) { p.z = v; }); }
void TransformUtil::SetLocalPositionX(SceneObject* t, float v) { EditLocalPosition(t, [v](Vec3& p) { p.x = v; }); }
void TransformUtil::SetLocalPositionY(SceneObject* t, float v) { EditLocalPosition(t, [v](Vec3& p) { p.y = v; }); }
void TransformUtil::SetLocalPositionZ(SceneObject* t, float v) { EditLocalPosition(t, [v](Vec3& p) { p.z = v; }); }
void TransformUtil::SetLocalScaleX(SceneObject* t, float v) { EditLocalScale(t, [v](Vec3& s) { s.x = v; }); }
void TransformUtil::SetLocalScaleY(SceneObject* t, float v) { EditLocalScale(t, [v](Vec3& s) { s.y = v; }); }
void TransformUtil::SetLocalScaleZ(SceneObject* t, float v) { EditLocalScale(t, [v](Vec3& s) { s.z = v; }); }

// The value is a quaternion component, which lies between -1 and 1 in a unit quaternion, and not
// an angle in degrees.
void TransformUtil::SetLocalRotationX(SceneObject* t, float v) {
    if (!t) return;
    engine::Quat q = t->LocalRotation();
    q.x = v;
    t->SetLocalRotation(q);
}

void TransformUtil::SetLocalRotationY(SceneObject* t, float v) {
    if (!t) return;
    engine::Quat q = t->LocalRotation();
    q.y = v;
    t->SetLocalRotation(q);
}

void TransformUtil::SetParent(SceneObject* rootObj, SceneObject* parentObj) {
    if (!rootObj) return;
    // Read while the old parent still applies. The local scale is overwritten only if SetParent
    // returns true, so a refused move leaves it alone.
    const Vec3 worldScale = rootObj->LossyScale();
    if (rootObj->SetParent(parentObj, true)) rootObj->SetLocalScale(worldScale);
}

void TransformUtil::CleanAllChild(SceneObject* rootObj) {
    if (!rootObj || !rootObj->GetWorld()) return;
    for (const auto& child : rootObj->Children()) rootObj->GetWorld()->Destroy(child.get());
}

void TransformUtil::SetChildActive(SceneObject* rootObj, bool isShow) {
    if (!rootObj) return;
    // Reaches direct children only; a child whose own flag already has the wanted value is skipped
    // by the helper.
    for (const auto& child : rootObj->Children()) SceneObjectUtil::SetGobjActive(child.get(), isShow);
}

std::vector<SceneObject*> TransformUtil::GetAllChild(const SceneObject* rootObj, bool onlyOpened) {
    std::vector<SceneObject*> out;
    if (!rootObj) return out;
    for (const auto& child : rootObj->Children())
        if (!onlyOpened || child->ActiveSelf()) out.push_back(child.get());
    return out;
}

SceneObject* TransformUtil::GetChildTransByName(const SceneObject* rootTrans, const std::string& childName) {
    return SceneObjectUtil::FindChildSceneObjectByName(rootTrans, childName);
}

Vec3 TransformUtil::FowardPos(const SceneObject* t, float posDistance) {
    if (!t) return Vec3::Zero();
    // Only the yaw counts, so an object that is tilted up or down still gets a point at its own
    // height.
    return t->Position() + Heading(Yaw(t)) * posDistance;
}

Vec3 TransformUtil::BackwardPos(const SceneObject* t, float posDistance) {
    if (!t) return Vec3::Zero();
    // Half a turn is taken off the yaw: at yaw 90 and distance 2 the heading is -90, which moves
    // the point by about -2 on x.
    return t->Position() + Heading(Yaw(t) - 180.0f) * posDistance;
}

Vec3 TransformUtil::LookAtFowardPos(const SceneObject* t, const Vec3& lookAtPos, float posDistance) {
    if (!t) return Vec3::Zero();
    return LookAtFowardPos(t->Position(), lookAtPos, posDistance);
}

Vec3 TransformUtil::LookAtFowardPos(const Vec3& nowPos, const Vec3& lookAtPos, float posDistance) {
    const float dx = lookAtPos.x - nowPos.x;
    const float dz = lookAtPos.z - nowPos.z;
    // When one point is straight above the other there is no level direction to follow. atan2(0,
    // 0) would give yaw 0 and push the result along +z.
    if (dx == 0.0f && dz == 0.0f) return nowPos;
    // dx comes first because yaw is counted from +z, as in Heading: dx 1 and dz 0 give 90 degrees.
    // The distance is not limited to the gap between the points, so a larger one goes past the
    // target.
    const float yaw = std::atan2(dx, dz) / kDegToRad;
    return nowPos + Heading(yaw) * posDistance;
}

Vec3 TransformUtil::FixedYPos(const SceneObject* t, float yPos) {
    if (!t) return Vec3::Zero();
    Vec3 p = t->Position();
    p.y = yPos;
    return p;
}

Vec3 TransformUtil::AroundPosWithObsChk(const SceneObject* t, float /*posDistance*/) {
    return t ? t->Position() : Vec3::Zero();
}

Vec3 TransformUtil::GetDirFromAngle(const SceneObject* t, float dirAngle, bool isGlobal) {
    // A local angle is added to the object's yaw: 30 on an object facing 90 gives heading 120.
    // With a null object the angle is used as it is.
    if (!isGlobal && t) dirAngle += Yaw(t);
    return Heading(dirAngle);
}

}  // namespace brindlex
