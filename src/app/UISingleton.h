#pragma once
// Base of every screen. The first Show(true) loads the screen's layout (resource
// named ResName) as a frame task; once it is built, translated and bound
// (OnLoadComplete), the screen ends in the visibility last asked for. Later
// shows only toggle the scene object and call OnShow.

#include <exception>
#include <memory>
#include <string>

#include "app/CoroutineManager.h"
#include "app/MonoSingleton.h"
#include "app/ScreenRegistry.h"
#include "app/ScreenEvents.h"
#include "app/ScreenHooks.h"
#include "app/UIUtil.h"
#include "engine/Asset.h"
#include "engine/FrameTask.h"
#include "engine/Handle.h"
#include "engine/Log.h"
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
        const bool wasShown = mVisible && mIsLoaded;
        mVisible = isShow;
        if (!mResObj) {
            if (isShow && !mIsLoading) {
                mIsLoading = true;
                engine::Handle<UISingleton> self(this);
                const std::string name = this->ResName();
                CoroutineManager::StartCoroutineEx(
                    LoadLayout(self, name), [self, name](const CoroutineManager::Task& task, CrNotifyKind kind) {
                        // With a callback the manager leaves reporting an error to it:
                        // one thrown by OnShow or OnLoadError would else pass unseen.
                        if (kind == CrNotifyKind::nkError)
                            engine::Log::Error(name, ": layout load failed: ", task ? task->error() : std::string());
                        if (UISingleton* screen = self.Get()) screen->LoadEnded(kind);
                    });
            }
            return;
        }
        engine::SceneObject* obj = this->Owner();
        if (!obj || obj->IsDestroying()) return;
        if (isShow && ScreenHooks::Fonts()) ScreenHooks::Fonts()(obj);
        obj->SetActive(isShow);
        OnShow(isShow);
        if (!isShow && wasShown && ScreenHooks::Closed()) ScreenHooks::Closed()();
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
    // The layout template the copy was made from (null until loaded).
    const std::shared_ptr<engine::Prefab>& LayoutTemplate() const { return mResObj; }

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
        holder->DelObj();
        if (!screen->Bind(prefab, copy)) co_return;
        screen->mIsLoaded = true;
        screen->mIsLoading = false;
        screen->Show(screen->mVisible);
    }

    // Places, translates and binds a fresh layout copy. A binding that throws
    // leaves no half-bound screen behind: the copy goes, the screen is unloaded
    // again and the next Show(true) loads it anew.
    bool Bind(const std::shared_ptr<engine::Prefab>& prefab, engine::SceneObject* copy) {
        const std::string resName = this->ResName();
        std::string failure;
        try {
            copy->SetLocalPosition(engine::Vec3::Zero());
            copy->SetLocalScale(engine::Vec3::One());
            copy->SetName(resName);
            UIUtil::CorrectCamera(copy);
            mResObj = prefab;
            mLayoutRoot = copy;
            UIUtil::AutoTranslate(copy);
            OnLoadComplete();
            return true;
        } catch (const std::exception& e) {
            failure = e.what();
        } catch (...) {
            failure = "unknown exception";
        }
        engine::Log::Error(resName, ": setting up the loaded layout failed: ", failure);
        if (engine::World* world = this->GetWorld()) world->Destroy(copy);
        mResObj.reset();
        mLayoutRoot = engine::Handle<engine::SceneObject>();
        mIsLoaded = false;
        mIsLoading = false;
        OnLoadError();
        return false;
    }

    // The load task ended; if it ended before the layout was set up (stopped,
    // timed out, dropped by the engine, failed), a later Show(true) must be able
    // to start it again.
    void LoadEnded(CrNotifyKind kind) {
        if (!mIsLoading) return;
        engine::Log::Warning(this->ResName(), ": layout load ended early (kind ", static_cast<int>(kind),
                             "); the next show retries");
        mIsLoading = false;
        mIsLoaded = false;
    }

    std::shared_ptr<engine::Prefab> mResObj;
    engine::Handle<engine::SceneObject> mLayoutRoot;
    bool mIsLoading = false;
    bool mIsLoaded = false;
    bool mVisible = false;
    bool mUiMask = true;
    ScreenRegistry::Registration mRegistration{
        {[this] { return this->ResName(); }, [this] { return mVisible; }, [this] { return mIsLoaded; },
         [this] { return this->Owner(); }}};
};

}  // namespace brindlex
