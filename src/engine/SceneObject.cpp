/*
 * Implements a node of the scene tree: activity, transform, parenting and components. Local
 * position, rotation and scale are what is stored; world values are derived through the parents,
 * with the world matrix cached behind a dirty flag. Likewise mActiveSelf is the object's own
 * setting and mActiveInHierarchy combines it with its ancestors'. Activation, component
 * registration and changes of parent go through the World.
 */
#include "engine/SceneObject.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

SceneObject::SceneObject(World* world, std::string name) : mWorld(world), mName(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetActive(bool active) {
    if (mActiveSelf == active) return;
    mActiveSelf = active;
    RefreshActive(mParent ? mParent->mActiveInHierarchy : true);
}

void SceneObject::RefreshActive(bool parentActive) {
    const bool now = parentActive && mActiveSelf;
    // Children depend on this object only through its effective state, so when that is unchanged
    // the walk can stop.
    if (now == mActiveInHierarchy) return;
    mActiveInHierarchy = now;
    if (now) {
        mWorld->Activated(this);
    } else {
        mWorld->Deactivated(this);
    }
    // Callbacks above may change this object again; children follow its state as it is now.
    for (std::size_t i = 0; i < mChildren.size(); ++i) mChildren[i]->RefreshActive(mActiveInHierarchy);
}

Mat4 SceneObject::LocalMatrix() const { return Mat4::TRS(mLocalPosition, mLocalRotation, mLocalScale); }

const Mat4& SceneObject::WorldMatrix() const {
    if (mWorldDirty) {
        mWorldMatrix = mParent ? mParent->WorldMatrix() * LocalMatrix() : LocalMatrix();
        mWorldDirty = false;
    }
    return mWorldMatrix;
}

void SceneObject::MarkSubtreeDirty() {
    // This early exit relies on everything below a dirty object being dirty already. WorldMatrix
    // keeps that rule by bringing the parent up to date before the child.
    if (mWorldDirty) return;
    mWorldDirty = true;
    for (const auto& child : mChildren) child->MarkSubtreeDirty();
}

Vec3 SceneObject::Position() const {
    return mParent ? mParent->WorldMatrix().TransformPoint(mLocalPosition) : mLocalPosition;
}

void SceneObject::SetPosition(const Vec3& world) {
    if (!mParent) {
        SetLocalPosition(world);
        return;
    }
    Mat4 inverse;
    // A parent with zero scale on an axis has no inverse; the object then stays where it was.
    if (mParent->WorldMatrix().Inverse(inverse)) SetLocalPosition(inverse.TransformPoint(world));
}

Quat SceneObject::Rotation() const { return mParent ? mParent->Rotation() * mLocalRotation : mLocalRotation; }

void SceneObject::SetRotation(const Quat& world) {
    SetLocalRotation(mParent ? mParent->Rotation().Inverse() * world : world);
}

// Multiplies scales axis by axis and ignores rotation, so under a rotated parent with uneven scale
// it only approximates the world matrix.
Vec3 SceneObject::LossyScale() const {
    return mParent ? Vec3::Scale(mParent->LossyScale(), mLocalScale) : mLocalScale;
}

SceneObject* SceneObject::Child(std::size_t index) const {
    return index < mChildren.size() ? mChildren[index].get() : nullptr;
}

SceneObject* SceneObject::CreateChild(std::string name) { return mWorld->CreateObject(std::move(name), this); }

bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
    for (const SceneObject* o = mParent; o; o = o->mParent)
        if (o == ancestor) return true;
    return false;
}

bool SceneObject::SetParent(SceneObject* parent, bool keepWorld) {
    if (parent == mParent) return true;
    // Putting an object under itself or a descendant would close a cycle, and walks up the parents
    // such as Root would never end.
    if (parent && (parent == this || parent->IsChildOf(this))) {
        Log::Error("SetParent: '", parent->mName, "' is inside '", mName, "'");
        return false;
    }
    if (parent && parent->mWorld != mWorld) {
        Log::Error("SetParent: '", parent->mName, "' belongs to another world");
        return false;
    }
    if (mDestroying || (parent && parent->mDestroying)) {
        Log::Error("SetParent: '", mName, "' or its new parent is being destroyed");
        return false;
    }
    // Taken before the move, because they are computed through the old parent.
    const Vec3 position = Position();
    const Quat rotation = Rotation();
    const Vec3 scale = LossyScale();
    mWorld->Adopt(mWorld->Detach(this), parent);
    if (keepWorld) {
        SetPosition(position);
        SetRotation(rotation);
        const Vec3 ps = parent ? parent->LossyScale() : Vec3::One();
        // A world scale of 2 under a parent of scale 4 gives 0.5. Under a parent scale of 0 no
        // local value can restore the old size, so the present one is kept.
        auto div = [](float a, float b, float keep) { return b != 0.0f ? a / b : keep; };
        SetLocalScale({div(scale.x, ps.x, mLocalScale.x), div(scale.y, ps.y, mLocalScale.y),
                       div(scale.z, ps.z, mLocalScale.z)});
    }
    // Moving between active and inactive branches changes the effective state though mActiveSelf
    // stays the same. It comes last, so callbacks see the final transform.
    RefreshActive(parent ? parent->mActiveInHierarchy : true);
    return true;
}

std::size_t SceneObject::SiblingIndex() const {
    const auto& list = mParent ? mParent->mChildren : mWorld->mRoots;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

void SceneObject::SetSiblingIndex(std::size_t index) {
    auto& list = mParent ? mParent->mChildren : mWorld->mRoots;
    const std::size_t from = SiblingIndex();
    // An index past the end means the last place. The target counts places after the removal: in A
    // B C D, moving A to 2 gives B C A D.
    const std::size_t to = std::min(index, list.size() - 1);
    if (from == to) return;
    auto owned = std::move(list[from]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(to), std::move(owned));
}

// Goes down one level per path part and takes the first child with that name, active or not. An
// empty part, as in a//b or a trailing slash, matches only a child with an empty name.
SceneObject* SceneObject::FindChild(std::string_view path) const {
    if (path.empty()) return nullptr;
    const SceneObject* at = this;
    std::size_t start = 0;
    while (at && start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string_view part =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        const SceneObject* next = nullptr;
        for (const auto& child : at->mChildren)
            if (child->mName == part) {
                next = child.get();
                break;
            }
        at = next;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return const_cast<SceneObject*>(at);
}

SceneObject* SceneObject::Root() {
    SceneObject* o = this;
    while (o->mParent) o = o->mParent;
    return o;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    // Taken before the move below leaves the unique_ptr empty.
    Component* c = component.get();
    c->mOwner = this;
    mComponents.push_back(std::move(component));
    mWorld->Register(c);
    // On an inactive object the component is only registered; RefreshActive tells the world once
    // the object turns active.
    if (mActiveInHierarchy) mWorld->Activate(c);
}

}  // namespace engine
