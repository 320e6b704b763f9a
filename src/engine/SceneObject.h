#pragma once
// A node of the scene: name, active flag, transform, ordered children and
// components. It owns its children and components; the parent is a plain
// back-pointer. Objects are made by World::CreateObject or CreateChild and
// removed only by World::Destroy (deferred to the end of the frame).

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math3D.h"

namespace engine {

class World;

class SceneObject : public Tracked {
public:
    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    World* GetWorld() const { return mWorld; }

    const std::string& Name() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }

    // --- activation ---
    bool ActiveSelf() const { return mActiveSelf; }
    // Own flag and every ancestor's flag are set.
    bool ActiveInHierarchy() const { return mActiveInHierarchy; }
    void SetActive(bool active);
    // Destroy was asked for; the object goes at the end of the frame.
    bool IsDestroying() const { return mDestroying; }
    // Kept when the world clears its scene (World::ClearScene).
    bool Persistent() const { return mPersistent; }
    void SetPersistent(bool persistent) { mPersistent = persistent; }

    // --- transform (local values are relative to the parent) ---
    const Vec3& LocalPosition() const { return mLocalPosition; }
    void SetLocalPosition(const Vec3& p) {
        mLocalPosition = p;
        MarkDirty();
    }
    const Quat& LocalRotation() const { return mLocalRotation; }
    void SetLocalRotation(const Quat& r) {
        mLocalRotation = r;
        MarkDirty();
    }
    Vec3 LocalEulerAngles() const { return mLocalRotation.Euler(); }
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(Quat::FromEuler(degrees)); }
    const Vec3& LocalScale() const { return mLocalScale; }
    void SetLocalScale(const Vec3& s) {
        mLocalScale = s;
        MarkDirty();
    }

    Mat4 LocalMatrix() const;
    // Cached; recomputed after this object or an ancestor moved.
    const Mat4& WorldMatrix() const;
    Vec3 Position() const;
    void SetPosition(const Vec3& world);
    Quat Rotation() const;
    void SetRotation(const Quat& world);
    // World scale, ignoring skew from rotated non-uniform parents.
    Vec3 LossyScale() const;

    // --- hierarchy ---
    SceneObject* Parent() const { return mParent; }
    std::size_t ChildCount() const { return mChildren.size(); }
    SceneObject* Child(std::size_t index) const;
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return mChildren; }
    SceneObject* CreateChild(std::string name);
    // Moves under `parent` (null: to the world's roots), as last child.
    // keepWorld: keep world position, rotation and scale; else keep local values.
    // Refused (logged) for a parent inside this object's own subtree or in
    // another world, and while either object is being destroyed.
    bool SetParent(SceneObject* parent, bool keepWorld = true);
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(static_cast<std::size_t>(-1)); }
    bool IsChildOf(const SceneObject* ancestor) const;
    // Path of direct-child names below this object, "a/b/c"; null if missing.
    SceneObject* FindChild(std::string_view path) const;
    SceneObject* Root();

    // --- components ---
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : mComponents)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->mDestroying) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : mComponents)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->mDestroying) out.push_back(t);
        return out;
    }
    // This object first, then descendants depth-first in child order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !mActiveInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : mChildren)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->mParent)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return mComponents; }

private:
    friend class World;
    friend class Component;
    SceneObject(World* world, std::string name);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !mActiveInHierarchy) return;
        for (const auto& c : mComponents)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->mDestroying) out.push_back(t);
        for (const auto& child : mChildren) child->CollectInChildren<T>(out, includeInactive);
    }

    void Attach(std::unique_ptr<Component> component);
    void RefreshActive(bool parentActive);
    // A dirty object has only dirty descendants, so marking stops at the first one.
    void MarkDirty() {
        if (!mWorldDirty) MarkSubtreeDirty();
    }
    void MarkSubtreeDirty();

    World* mWorld = nullptr;
    SceneObject* mParent = nullptr;
    std::string mName;
    bool mActiveSelf = true;
    bool mActiveInHierarchy = true;
    bool mDestroying = false;
    bool mPersistent = false;
    Vec3 mLocalPosition;
    Quat mLocalRotation;
    Vec3 mLocalScale = Vec3::One();
    mutable Mat4 mWorldMatrix;
    mutable bool mWorldDirty = true;
    std::vector<std::unique_ptr<SceneObject>> mChildren;
    std::vector<std::unique_ptr<Component>> mComponents;
};

}  // namespace engine
