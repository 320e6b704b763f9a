/*
 * Attaches screens to the UI camera and prepares their layout copies. UISingleton calls
 * InitUISceneObject from Init, then CorrectCamera and AutoTranslate once a layout is instantiated.
 * The camera is cached in a static handle shared by these calls.
 */
#include "app/UIUtil.h"

#include "app/UITranslateUtil.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Anchor.h"
#include "engine/ui/Label.h"

namespace brindlex {

engine::SceneObject* UIUtil::CameraFor2DUI() {
    // A cached camera that is already being destroyed is looked up anew, so no screen gets
    // parented to it.
    if (engine::SceneObject* cached = mCamera.Get(); cached && !cached->IsDestroying()) return cached;
    engine::World* world = engine::World::Current();
    engine::SceneObject* found = world ? world->Find(UICAMERA_NAME) : nullptr;
    mCamera = found;
    return found;
}

void UIUtil::InitUISceneObject(engine::SceneObject* go) {
    if (!go) return;
    engine::SceneObject* camera = CameraFor2DUI();
    if (!camera) {
        engine::Log::Warning("No UI camera at ", UICAMERA_NAME, "; ", go->Name(), " stays at the root");
    } else {
        go->SetParent(camera, false);
    }
    // Set after the reparenting because local values are relative to the parent; done even without
    // a camera.
    go->SetLocalPosition(engine::Vec3::Zero());
    go->SetLocalScale(engine::Vec3::One());
}

void UIUtil::CorrectCamera(engine::SceneObject* g) {
    if (!g) return;
    engine::SceneObject* camera = CameraFor2DUI();
    // Disabled anchors keep the camera they have.
    for (engine::Anchor* anchor : g->GetComponentsInChildren<engine::Anchor>(false))
        if (anchor->Enabled()) anchor->SetUiCamera(camera);
}

void UIUtil::AutoTranslate(engine::SceneObject* g) {
    if (!g) return;
    UITranslateUtil::TranslateLabel(g->GetComponentsInChildren<engine::Label>(true));
}

}  // namespace brindlex
