#pragma once
// Base of every screen. The first Show(true) loads the screen's layout (resource
// named ResName) as a frame task; once it is built, translated and bound
// (OnLoadComplete), the screen ends in the visibility last asked for. Later
// shows only toggle the scene object and call OnShow.

#include <memory>
#include <string>

#include "app/CoroutineManager.h"
#include "app/MonoSingleton.h"
#include "app/ScreenEvents.h"
#include "app/ScreenHooks.h"
#include "app/UIUtil.h"
#include "engine/Asset.h"
#include "engine/FrameTask.h"
#include "engine/Handle.h"
#include "resources/ResObj.h"

namespace brindlex {

template <class T>
class UISingleton : public MonoSingleton<T> {
    using Base = MonoSingleton<T>;

public:
    static void CloseAndDestroy() {
        if (!Base::IsExist()) return;
        Base::Inst()->Show(false);
        Base::DestroyInst();
    }
    // Never creates the screen.
    static bool ExistAndVisible() { return Base::IsExist() && Base::Inst()->Visible(); }

    bool Visible() const { return mVisible; }
    bool IsLoaded() const { return mIsLoaded; }
    bool IsLoading() const { return mIsLoading; }
    bool UiMask() const { return mUiMask; }
    void SetUiMask(bool mask) { mUiMask = mask; }

    virtual void Show(bool isShow) {
        mVisible = isShow;
        if (!mResObj) {
            if (isShow && !mIsLoading) {
                mIsLoading = true;
                CoroutineManager::StartCoroutineEx(LoadLayout(engine::Handle<UISingleton>(this), this->ResName()),
                                                   false);
            }
            return;
        }
        engine::SceneObject* obj = this->Owner();
        if (!obj || obj->IsDestroying()) return;
        if (isShow && ScreenHooks::Fonts()) ScreenHooks::Fonts()(obj);
        obj->SetActive(isShow);
        OnShow(isShow);
    }

protected:
    void Init() override { UIUtil::InitUISceneObject(this->Owner()); }

    void OnDestroy() override {
        mResObj.reset();
        Base::OnDestroy();
    }

    virtual void OnShow(bool isShow) { (void)isShow; }
    virtual void OnLoadComplete() {}
    virtual void OnLoadError() {}

    // The loaded layout copy under the screen's object (null until loaded).
    engine::SceneObject* LayoutRoot() const { return mLayoutRoot.Get(); }

    // Event wiring to this screen's methods by name (see ScreenEvents).
    void AddBtnEvent(const std::string& pathStr, const std::string& funcStr, int evtType) {
        ScreenEvents::AddBtnEvent(this, pathStr, funcStr, evtType);
    }
    void AddBtnEvent(engine::SceneObject* gObj, const std::string& funcStr, int evtType) {
        ScreenEvents::AddBtnEvent(this, gObj, funcStr, evtType);
    }
    void AddBtnEvent(engine::EventTrigger* uiEvt, const std::string& funcStr, int evtType) {
        ScreenEvents::AddBtnEvent(this, uiEvt, funcStr, evtType);
    }
    static void AddClickEvent(engine::SceneObject* targetObj, engine::Component* targetMono,
                              const std::string& funcName, const std::string& objName) {
        ScreenEvents::AddClickEvent(targetObj, targetMono, funcName, objName);
    }
    static void EnableBtn(engine::Button* aBtn, engine::Label* btnLbl, bool isEnable) {
        ScreenEvents::EnableBtn(aBtn, btnLbl, isEnable);
    }
    void ResetUIPos() { ScreenEvents::ResetUIPos(this->Owner()); }

private:
    // Static so that nothing touches the screen after it is gone: the handle is
    // checked after every wait.
    static engine::FrameTask LoadLayout(engine::Handle<UISingleton> self, std::string resName) {
        auto holder = std::make_shared<ResObj>();
        co_yield ScreenHooks::LoadLayout(resName, holder);

        UISingleton* screen = self.Get();
        if (!screen || !screen->Owner() || screen->Owner()->IsDestroying()) {
            holder->DelObj();
            co_return;
        }
        auto prefab = std::dynamic_pointer_cast<engine::Prefab>(holder->loadedObj);
        engine::SceneObject* copy = prefab ? prefab->Instantiate(screen->Owner()) : nullptr;
        if (!copy) {
            if (holder->loadedObj && !prefab) engine::Log::Error(resName, " is not a layout");
            holder->DelObj();
            screen->mIsLoaded = false;
            screen->mIsLoading = false;
            screen->OnLoadError();
            co_return;
        }
        copy->SetLocalPosition(engine::Vec3::Zero());
        copy->SetLocalScale(engine::Vec3::One());
        copy->SetName(resName);
        UIUtil::CorrectCamera(copy);
        screen->mResObj = prefab;
        screen->mLayoutRoot = copy;
        holder->DelObj();
        UIUtil::AutoTranslate(copy);
        screen->OnLoadComplete();
        screen->mIsLoaded = true;
        screen->mIsLoading = false;
        screen->Show(screen->mVisible);
    }

    std::shared_ptr<engine::Prefab> mResObj;
    engine::Handle<engine::SceneObject> mLayoutRoot;
    bool mIsLoading = false;
    bool mIsLoaded = false;
    bool mVisible = false;
    bool mUiMask = true;
};

}  // namespace brindlex
