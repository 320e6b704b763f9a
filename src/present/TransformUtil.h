#pragma once
// Small transform helpers. A scene object is its own transform here; a null
// object is ignored (setters) or gives a zero vector (queries).

#include <string>
#include <vector>

#include "engine/Math3D.h"
#include "engine/SceneObject.h"

namespace brindlex {

class TransformUtil {
public:
    static void SetPositionX(engine::SceneObject* t, float v);
    static void SetPositionY(engine::SceneObject* t, float v);
    static void SetPositionZ(engine::SceneObject* t, float v);
    static void SetLocalPositionX(engine::SceneObject* t, float v);
    static void SetLocalPositionY(engine::SceneObject* t, float v);
    static void SetLocalPositionZ(engine::SceneObject* t, float v);
    static void SetLocalScaleX(engine::SceneObject* t, float v);
    static void SetLocalScaleY(engine::SceneObject* t, float v);
    static void SetLocalScaleZ(engine::SceneObject* t, float v);
    // Writes one quaternion component as is (no normalisation); setting y flips a figure.
    static void SetLocalRotationX(engine::SceneObject* t, float v);
    static void SetLocalRotationY(engine::SceneObject* t, float v);

    // Reparents keeping the world position, then makes the old world scale the local scale.
    static void SetParent(engine::SceneObject* rootObj, engine::SceneObject* parentObj);
    static void CleanAllChild(engine::SceneObject* rootObj);
    static void SetChildActive(engine::SceneObject* rootObj, bool isShow);
    static std::vector<engine::SceneObject*> GetAllChild(const engine::SceneObject* rootObj, bool onlyOpened);
    static engine::SceneObject* GetChildTransByName(const engine::SceneObject* rootTrans, const std::string& childName);

    static engine::Vec3 FowardPos(const engine::SceneObject* t, float posDistance);
    static engine::Vec3 BackwardPos(const engine::SceneObject* t, float posDistance);
    static engine::Vec3 LookAtFowardPos(const engine::SceneObject* t, const engine::Vec3& lookAtPos, float posDistance);
    static engine::Vec3 LookAtFowardPos(const engine::Vec3& nowPos, const engine::Vec3& lookAtPos, float posDistance);
    static engine::Vec3 FixedYPos(const engine::SceneObject* t, float yPos);
    static engine::Vec3 AroundPosWithObsChk(const engine::SceneObject* t, float posDistance);
    static engine::Vec3 GetDirFromAngle(const engine::SceneObject* t, float dirAngle, bool isGlobal);
};

}  // namespace brindlex
