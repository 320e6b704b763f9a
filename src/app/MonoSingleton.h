#pragma once
// Base of every long-lived service component and every screen: T::Inst() finds or
// creates the one instance. An instance made here lives on its own scene object
// named after its ResName and gets Init(); one found in the scene does not.

#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/TypeName.h"
#include "engine/World.h"

namespace brindlex {

template <class T>
class MonoSingleton : public engine::Component {
public:
    static T* Inst() {
        if (T* existing = mInst.Get()) return existing;
        engine::World* world = engine::World::Current();
        if (!world) {
            engine::Log::Error("No world to create ", engine::ShortTypeName<T>(), " in");
            return nullptr;
        }
        if (T* found = world->template FindObjectOfType<T>()) {
            mInst = found;
            return found;
        }
        engine::SceneObject* obj = world->CreateObject("TempName");
        T* created = obj->template AddComponent<T>();
        mInst = created;
        obj->SetName(created->ResName());
        static_cast<MonoSingleton*>(created)->Init();  // Init may be protected in T
        return created;
    }

    static bool IsExist() { return mInst.Get() != nullptr; }

    // The scene object goes at the end of the frame; its destroy handler clears the instance.
    static void DestroyInst() {
        T* inst = mInst.Get();
        if (inst && inst->Owner() && inst->GetWorld()) inst->GetWorld()->Destroy(inst->Owner());
    }

    // The run-time class name; screens load the layout of this name.
    virtual std::string ResName() const { return TypeName(); }

    engine::SceneObject* ObjTransform() {
        if (!mCachedTrans) mCachedTrans = Owner();
        return mCachedTrans;
    }

protected:
    virtual void Init() {}

    // Derived classes that override this must call it.
    void OnDestroy() override {
        if (mInst.Get() == static_cast<T*>(this)) mInst = engine::Handle<T>();
    }

    // A handle rather than a raw pointer: a world torn down without destroy calls
    // still leaves no dangling instance behind.
    inline static engine::Handle<T> mInst;
    engine::SceneObject* mCachedTrans = nullptr;
};

}  // namespace brindlex
