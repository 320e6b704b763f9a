#pragma once
// A screen base for hint popups: each time the popup is shown it moves next to
// the pointer, sized by the first box collider among its descendants.

#include "app/HintPlacement.h"
#include "app/UISingleton.h"
#include "app/UIUtil.h"
#include "engine/World.h"
#include "engine/ui/BoxCollider.h"

namespace brindlex {

template <class T>
class HintSingleton : public UISingleton<T> {
protected:
    void OnShow(bool isShow) override {
        UISingleton<T>::OnShow(isShow);
        if (!isShow) return;
        engine::SceneObject* popup = this->Owner();
        engine::SceneObject* camera = UIUtil::CameraFor2DUI();
        if (!popup || !camera || !this->GetWorld()) return;
        auto* box = popup->template GetComponentInChildren<engine::BoxCollider>(true);
        if (!box || (box->Size().x == 0 && box->Size().y == 0)) return;
        const engine::Point2 at = PlaceHintNextToPointer(this->GetWorld()->Input().PointerPosition(), box->Size());
        const float z = popup->LocalPosition().z;
        popup->SetLocalPosition({at.x, at.y, z});
    }
};

}  // namespace brindlex
