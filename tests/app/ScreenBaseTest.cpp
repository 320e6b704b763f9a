/*
 * Checks the life of a screen built on UISingleton or HintSingleton: created on first use, laid
 * out on first show, then only toggled, and loaded again after a failure. The fixture puts its own
 * loader coroutine into ScreenHooks, so a test decides how many frames a load takes and whether it
 * yields a layout. Small screens write their callbacks into one shared list, whose content and
 * order the tests compare. Loads run as CoroutineManager tasks, so results appear only after
 * frames have been stepped.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/CoroutineManager.h"
#include "app/HintSingleton.h"
#include "app/ScreenHooks.h"
#include "app/UISingleton.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/BoxCollider.h"

namespace brindlex {
namespace {

// A layout template: a root with one child.
class TinyLayout : public engine::Prefab {
public:
    // The copy becomes a child of the parent passed in, and the root is returned so that the
    // caller can rename it.
    engine::SceneObject* Instantiate(engine::SceneObject* parent) const override {
        engine::SceneObject* root = parent->CreateChild("root");
        root->CreateChild("BTN_X");
        return root;
    }
};

class BoxLayout : public engine::Prefab {
public:
    engine::SceneObject* Instantiate(engine::SceneObject* parent) const override {
        engine::SceneObject* root = parent->CreateChild("root");
        // The collider's 200 by 100 is the size that the hint popup is later placed by.
        root->CreateChild("BOX")->AddComponent<engine::BoxCollider>()->SetSize({200, 100});
        return root;
    }
};

// Shared by all the screens below, so SetUp must empty it before each test.
std::vector<std::string> gCalls;

class UI901_Hint : public HintSingleton<UI901_Hint> {};

// Its first binding fails, as a screen whose layout lacks a child it needs.
class UI902_Fragile : public UISingleton<UI902_Fragile> {
public:
    bool failNext = true;
    int bindings = 0;
    engine::SceneObject* button = nullptr;

protected:
    void OnLoadComplete() override {
        ++bindings;
        // Stored before the throw on purpose: after the failed attempt it refers to the discarded
        // copy, and the retry must replace it.
        button = LayoutRoot()->FindChild("BTN_X");
        if (failNext) {
            // Cleared before throwing, so exactly one attempt fails and the next one gets through.
            failNext = false;
            throw std::runtime_error("BTN_Y is missing");
        }
        gCalls.push_back("OnLoadComplete");
    }
    void OnLoadError() override { gCalls.push_back("OnLoadError"); }
    void OnShow(bool isShow) override { gCalls.push_back(isShow ? "OnShow(true)" : "OnShow(false)"); }
};

// Its first show after the load fails, as a screen whose refresh trips.
class UI903_ShowFails : public UISingleton<UI903_ShowFails> {
public:
    bool failNext = true;

protected:
    void OnShow(bool isShow) override {
        // Hiding never fails, and the failing call throws before it is written down, so gCalls
        // holds only the calls that went through.
        if (isShow && failNext) {
            failNext = false;
            throw std::runtime_error("the coin label is missing");
        }
        gCalls.push_back(isShow ? "OnShow(true)" : "OnShow(false)");
    }
};

class UI900_Probe : public UISingleton<UI900_Probe> {
public:
    // Counts how often the instance is set up, so a second Init on repeated Inst calls would be
    // seen.
    int inits = 0;

protected:
    void Init() override {
        ++inits;
        UISingleton<UI900_Probe>::Init();
    }
    void OnLoadComplete() override { gCalls.push_back("OnLoadComplete"); }
    void OnLoadError() override { gCalls.push_back("OnLoadError"); }
    void OnShow(bool isShow) override { gCalls.push_back(isShow ? "OnShow(true)" : "OnShow(false)"); }
};

class ScreenBase : public ::testing::Test {
protected:
    engine::FakeClock clock;
    engine::World world{&clock};
    engine::SceneObject* camera = nullptr;
    int loads = 0;
    bool layoutExists = true;
    int loadFrames = 2;

    void SetUp() override {
        gCalls.clear();
        // Screens are placed under this camera, so it has to exist before the first Inst call.
        camera = world.CreateObject("UI Root (2D)")->CreateChild("Camera");
        ScreenHooks::Loader() = [this](const std::string& name, std::shared_ptr<ResObj> holder) {
            // Counted when a load begins, so a load that is broken off counts as well.
            ++loads;
            return FakeLoad(name, std::move(holder), loadFrames, layoutExists);
        };
    }
    // The hook outlives the fixture and refers to it, so it is taken out before the fixture goes
    // away.
    void TearDown() override { ScreenHooks::Loader() = nullptr; }

    // Static and with parameters by value: the coroutine keeps its own copies and needs neither
    // the fixture nor the caller's arguments later. Whether the layout exists is thus fixed when
    // the load begins.
    static engine::FrameTask FakeLoad(std::string name, std::shared_ptr<ResObj> holder, int frames, bool exists) {
        for (int i = 0; i < frames; ++i) co_yield engine::NextFrame{};
        // A missing layout is signalled by leaving loadedObj empty; the loader then ends normally
        // and throws nothing.
        if (exists && (name == "UI900_Probe" || name == "UI902_Fragile" || name == "UI903_ShowFails")) holder->loadedObj = std::make_shared<TinyLayout>();
        if (exists && name == "UI901_Hint") holder->loadedObj = std::make_shared<BoxLayout>();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.Step();
            clock.Advance(1.0 / 60);
        }
    }
};

TEST_F(ScreenBase, InstCreatesOneObjectNamedAfterTheClassUnderTheUICamera) {
    UI900_Probe* first = UI900_Probe::Inst();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Owner()->Name(), "UI900_Probe");
    EXPECT_EQ(first->Owner()->Parent(), camera);
    // A second call returns the same object and does not run Init again.
    EXPECT_EQ(UI900_Probe::Inst(), first);
    EXPECT_EQ(first->inits, 1);
}

TEST_F(ScreenBase, FirstShowLoadsThenCompletesBeforeShowing) {
    UI900_Probe::Inst()->Show(true);
    EXPECT_FALSE(UI900_Probe::Inst()->IsLoaded());
    // The loader takes two frames and the nesting a few more, so twelve are plenty.
    Frames(12);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"OnLoadComplete", "OnShow(true)"}));
    EXPECT_TRUE(UI900_Probe::ExistAndVisible());
    engine::SceneObject* copy = UI900_Probe::Inst()->Owner()->FindChild("UI900_Probe");
    ASSERT_NE(copy, nullptr) << "the layout copy is named after the screen";
    EXPECT_NE(copy->FindChild("BTN_X"), nullptr);
}

TEST_F(ScreenBase, ShowThenHideInOneFrameLoadsHidden) {
    UI900_Probe::Inst()->Show(true);
    UI900_Probe::Inst()->Show(false);
    Frames(12);
    // Only the last wish counts when the load completes: the hidden screen is still bound, and no
    // OnShow(true) comes first.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"OnLoadComplete", "OnShow(false)"}));
    EXPECT_TRUE(UI900_Probe::Inst()->IsLoaded());
    EXPECT_FALSE(UI900_Probe::Inst()->Owner()->ActiveSelf());
}

TEST_F(ScreenBase, SecondShowDuringALoadStartsNoSecondLoad) {
    UI900_Probe::Inst()->Show(true);
    // One frame in, the load is under way but not done, which is when a second show could start
    // another.
    Frames(1);
    UI900_Probe::Inst()->Show(true);
    Frames(12);
    EXPECT_EQ(loads, 1);
    UI900_Probe::Inst()->Show(false);
    UI900_Probe::Inst()->Show(true);
    EXPECT_EQ(loads, 1) << "a loaded screen only toggles";
    EXPECT_EQ(gCalls.back(), "OnShow(true)");
}

TEST_F(ScreenBase, MissingLayoutReportsAnErrorAndTheNextShowRetries) {
    layoutExists = false;
    UI900_Probe::Inst()->Show(true);
    Frames(12);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"OnLoadError"}));
    EXPECT_FALSE(UI900_Probe::Inst()->IsLoaded());
    EXPECT_TRUE(UI900_Probe::Inst()->Visible()) << "the wish is kept";
    layoutExists = true;
    // The screen already counts as visible, so this call changes no wish. It must still start a
    // load, because nothing is loaded yet.
    UI900_Probe::Inst()->Show(true);
    Frames(12);
    EXPECT_EQ(loads, 2);
    EXPECT_TRUE(UI900_Probe::Inst()->IsLoaded());
}

TEST_F(ScreenBase, ScreenDestroyedWhileLoadingDropsTheLayout) {
    UI900_Probe::Inst()->Show(true);
    // The load task belongs to the CoroutineManager and not to the screen, so it can outlive the
    // screen and has to cope with finding it gone.
    UI900_Probe::DestroyInst();
    Frames(12);
    EXPECT_TRUE(gCalls.empty());
    EXPECT_FALSE(UI900_Probe::IsExist());
}

TEST_F(ScreenBase, ExistAndVisibleNeverCreatesAndCloseAndDestroyResets) {
    EXPECT_FALSE(UI900_Probe::ExistAndVisible());
    EXPECT_FALSE(UI900_Probe::IsExist());
    UI900_Probe::CloseAndDestroy();  // nothing to close
    EXPECT_FALSE(UI900_Probe::IsExist());

    UI900_Probe::Inst();
    EXPECT_FALSE(UI900_Probe::ExistAndVisible()) << "created but never shown";
    UI900_Probe::Inst()->Show(true);
    Frames(12);
    UI900_Probe::CloseAndDestroy();
    // Closing hides first, so the screen hears OnShow(false) before it is destroyed. The object
    // itself is checked for only after another frame.
    EXPECT_EQ(gCalls.back(), "OnShow(false)");
    Frames(1);
    EXPECT_FALSE(UI900_Probe::IsExist());
    EXPECT_FALSE(UI900_Probe::Inst()->IsLoaded()) << "a fresh, unloaded instance";
}

TEST_F(ScreenBase, LayoutLoadCostsOneNestingLevel) {
    // Show runs the load task up to its yield of the loader, frame 1 enters the loader, which ends
    // at once, and frame 2 returns to the load task and completes it.
    loadFrames = 0;  // the loader is done in its first step
    UI900_Probe::Inst()->Show(true);
    Frames(1);
    EXPECT_FALSE(UI900_Probe::Inst()->IsLoaded()) << "entering the loader costs a frame";
    Frames(1);
    EXPECT_TRUE(UI900_Probe::Inst()->IsLoaded()) << "and returning from it one more";
    EXPECT_TRUE(UI900_Probe::ExistAndVisible());
}

TEST_F(ScreenBase, LoadEndedFromOutsideLetsTheNextShowRetry) {
    const std::vector<std::pair<const char*, std::function<void()>>> endings = {
        {"stopped", [] { CoroutineManager::StopAllCoroutineEx(); }},
        {"manager switched off",
         [] {
             // Off and on again within one call: the load is lost although the manager is active
             // at the next frame.
             engine::SceneObject* mgr = CoroutineManager::Singleton()->Owner();
             mgr->SetActive(false);
             mgr->SetActive(true);
         }},
    };
    for (const auto& [how, end] : endings) {
        SCOPED_TRACE(how);
        // Each round starts with a new screen, so that nothing of the round before can hide a
        // missing retry.
        UI900_Probe::CloseAndDestroy();
        Frames(1);
        gCalls.clear();
        loads = 0;
        UI900_Probe::Inst()->Show(true);
        Frames(1);
        end();
        // A stop only sets a flag that later frames act on, so the load needs frames before it
        // counts as ended.
        Frames(3);
        EXPECT_FALSE(UI900_Probe::Inst()->IsLoading());
        EXPECT_FALSE(UI900_Probe::Inst()->IsLoaded());
        // A load ended from outside is not a failed one: neither OnLoadError nor OnShow is called.
        EXPECT_TRUE(gCalls.empty());
        UI900_Probe::Inst()->Show(true);
        Frames(12);
        // One load that was cut off and one for the retry. If the loading state had stayed set,
        // the second Show would have waited for a load that no longer exists.
        EXPECT_EQ(loads, 2);
        EXPECT_TRUE(UI900_Probe::ExistAndVisible());
        EXPECT_EQ(gCalls, (std::vector<std::string>{"OnLoadComplete", "OnShow(true)"}));
    }
}

TEST_F(ScreenBase, FailedBindingIsLoggedAndTheNextShowLoadsAgain) {
    engine::LogCapture log;
    UI902_Fragile* screen = UI902_Fragile::Inst();
    screen->Show(true);
    Frames(12);
    EXPECT_GE(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("BTN_Y is missing"));
    EXPECT_FALSE(screen->IsLoaded());
    // Both flags must be down after the failure, or the next Show would only toggle or wait.
    EXPECT_FALSE(screen->IsLoading());
    EXPECT_EQ(gCalls, (std::vector<std::string>{"OnLoadError"})) << "no show of a half-bound screen";
    EXPECT_EQ(screen->Owner()->FindChild("UI902_Fragile"), nullptr) << "the half-bound copy is gone";

    gCalls.clear();
    screen->Show(true);
    Frames(12);
    EXPECT_EQ(loads, 2);
    // The second load binds again from the start and does not carry on with the first attempt.
    EXPECT_EQ(screen->bindings, 2);
    EXPECT_TRUE(screen->IsLoaded());
    EXPECT_EQ(gCalls, (std::vector<std::string>{"OnLoadComplete", "OnShow(true)"}));
    EXPECT_EQ(screen->Owner()->ChildCount(), 1u) << "one layout copy";
    ASSERT_NE(screen->button, nullptr);
    // Makes sure that the button comes from the new copy and not from the discarded one.
    EXPECT_EQ(screen->button->Parent(), screen->Owner()->FindChild("UI902_Fragile"));
}

}  // namespace
}  // namespace brindlex

namespace brindlex {
namespace {

TEST_F(ScreenBase, HintPopupMovesNextToThePointerWhenShown) {
    world.Input().Push(engine::InputEvent::PointerMove({300, 0}));
    // The depth of -3 is set beforehand to show that placing the popup changes only x and y.
    UI901_Hint::Inst()->Owner()->SetLocalPosition({0, 0, -3});
    UI901_Hint::Inst()->Show(true);
    Frames(12);
    ASSERT_TRUE(UI901_Hint::Inst()->IsLoaded());
    // The popup would pass the right edge, so it goes to the left: 300 - 200 / 2 = 200. Upwards
    // there is room: 0 + 100 / 2 = 50.
    EXPECT_EQ(UI901_Hint::Inst()->Owner()->LocalPosition(), (engine::Vec3{200, 50, -3}));
}

// The load task ends in an error that nothing else reports: it must not pass in silence.
TEST_F(ScreenBase, AnErrorInTheShowThatEndsTheLoadIsLogged) {
    engine::LogCapture log;
    UI903_ShowFails* screen = UI903_ShowFails::Inst();
    screen->Show(true);
    Frames(12);
    // The load itself has succeeded and the layout is bound, so a failing show does not undo it.
    EXPECT_TRUE(screen->IsLoaded());
    EXPECT_GE(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("the coin label is missing"));
    screen->Show(false);
    screen->Show(true);
    // Hiding and showing work straight away with no frame in between, so the screen is toggled and
    // not loaded again.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"OnShow(false)", "OnShow(true)"}));
}

}  // namespace
}  // namespace brindlex
