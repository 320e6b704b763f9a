#pragma once
// Typed component lookups by object name, with the warnings screens rely on when a
// layout lacks a part.

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/TypeName.h"
#include "engine/World.h"
#include "engine/input/HitTest.h"
#include "engine/ui/BoxCollider.h"
#include "present/SceneObjectUtil.h"

namespace brindlex {

class ComponentUtil {
public:
    template <class T>
    static T* GetComponent(const std::string& objectName) {
        engine::SceneObject* obj = FindInScene(objectName);
        if (!obj) {
            engine::Log::Warning("Can not find ", objectName);
            return nullptr;
        }
        if (T* t = obj->GetComponentInChildren<T>(true)) return t;
        engine::Log::Warning("can not get component ", engine::ShortTypeName<T>());
        return nullptr;
    }

    template <class T>
    static T* AddComponent(const std::string& objectName) {
        engine::SceneObject* obj = FindInScene(objectName);
        if (!obj) {
            engine::Log::Warning("Can not find ", objectName);
            return nullptr;
        }
        return obj->AddComponent<T>();
    }

    template <class T>
    static T* AddMissingComponent(const std::string& objectPath) {
        engine::SceneObject* obj = FindInScene(objectPath);
        if (!obj) {
            engine::Log::Warning("Can not find ", objectPath);
            return nullptr;
        }
        return AddMissingComponent<T>(obj);
    }

    template <class T>
    static T* AddMissingComponent(engine::SceneObject* obj) {
        if (!obj) return nullptr;
        if (T* t = obj->GetComponent<T>()) return t;
        return obj->AddComponent<T>();
    }

    template <class T>
    static T* GetChildComponentByName(const engine::SceneObject* gObj, const std::string& childName) {
        engine::SceneObject* child = SceneObjectUtil::FindChildSceneObjectByName(gObj, childName);
        return child ? child->GetComponent<T>() : nullptr;
    }

    // The T of the front-most touch area under a canvas point. The UI is flat, so
    // the ray's length does not limit anything.
    template <class T>
    static T* GetComponentByTouchedPos(engine::Point2 position, float distance) {
        (void)distance;
        engine::World* world = engine::World::Current();
        engine::BoxCollider* hit = world ? engine::HitTest::Pick(*world, position) : nullptr;
        return hit ? hit->Owner()->template GetComponent<T>() : nullptr;
    }

    // The object or its ancestors first, then its descendants.
    template <class T>
    static T* GetComponentInParentAndChildren(const engine::SceneObject* obj) {
        if (!obj) return nullptr;
        if (T* t = obj->GetComponentInParent<T>()) return t;
        return obj->GetComponentInChildren<T>(true);
    }

    // Own components, then descendants', then ancestors' (a component may appear twice).
    template <class T>
    static std::vector<T*> GetComponentsInParentAndChildren(const engine::SceneObject* obj) {
        std::vector<T*> out;
        if (!obj) return out;
        out = obj->GetComponentsInChildren<T>(true);
        for (const engine::SceneObject* p = obj->Parent(); p; p = p->Parent()) {
            auto own = p->GetComponents<T>();
            out.insert(out.end(), own.begin(), own.end());
        }
        return out;
    }

private:
    static engine::SceneObject* FindInScene(const std::string& nameOrPath) {
        engine::World* world = engine::World::Current();
        return world ? world->Find(nameOrPath) : nullptr;
    }
};

}  // namespace brindlex
