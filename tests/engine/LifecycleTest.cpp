/*
 * These tests pin down the order in which a component gets its lifecycle calls and the moment each
 * one comes. Recorder components write their calls into a journal under a tag, and Only picks out
 * the entries of one tag for comparison with an expected list. Some calls come at once, inside
 * AddComponent, SetActive or SetEnabled, while Start, the updates and the removal of destroyed
 * objects wait for a frame. Many tests therefore clear the journal after their setup and compare
 * only what follows.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/World.h"

using enginetest::Journal;
using enginetest::Only;
using enginetest::Recorder;
using Calls = std::vector<std::string>;

namespace {

struct LifecycleTest : ::testing::Test {
    Journal journal;  // outlives the world, whose teardown still writes to it
    // Declared before the world, which is given its address and is destroyed first.
    engine::FakeClock clock;
    engine::World world{&clock};

    void Frame() {
        world.Step();
        clock.Advance(0.25);
    }
};

TEST_F(LifecycleTest, AwakeEnableStartComeBeforeTheFirstUpdate) {
    auto* obj = world.CreateObject("a");
    obj->AddComponent<Recorder>(&journal, "a");
    // Both calls have already come inside AddComponent, before any frame has run.
    EXPECT_EQ(Only(journal, "a"), (Calls{"Awake", "OnEnable"}));
    Frame();
    Frame();
    EXPECT_EQ(Only(journal, "a"),
              (Calls{"Awake", "OnEnable", "Start", "Update", "LateUpdate", "Update", "LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    // Adds a recorder from within Update, while the world is in the middle of its update pass.
    struct Spawner : engine::Component {
        Journal* journal;
        bool done = false;
        explicit Spawner(Journal* j) : journal(j) {}
        void Update() override {
            // Without this flag a further recorder with the same tag would join in each frame and
            // mix its entries into the list.
            if (done) return;
            done = true;
            Owner()->AddComponent<Recorder>(journal, "late");
        }
    };
    auto* obj = world.CreateObject("s");
    obj->AddComponent<Spawner>(&journal);
    Frame();
    EXPECT_EQ(Only(journal, "late"), (Calls{"Awake", "OnEnable"})) << "no Start, Update or LateUpdate yet";
    Frame();
    EXPECT_EQ(Only(journal, "late"), (Calls{"Awake", "OnEnable", "Start", "Update", "LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectDelaysAwakeUntilActivated) {
    auto* obj = world.CreateObject("a");
    obj->SetActive(false);
    obj->AddComponent<Recorder>(&journal, "a");
    Frame();
    // A whole frame has passed and not even Awake was called.
    EXPECT_TRUE(journal.empty());
    obj->SetActive(true);
    // Activation makes the two missed calls at once, without waiting for the next frame.
    EXPECT_EQ(Only(journal, "a"), (Calls{"Awake", "OnEnable"}));
    Frame();
    EXPECT_EQ(Only(journal, "a").back(), "LateUpdate");
}

TEST_F(LifecycleTest, ParentDeactivationDisablesTheWholeSubtreeOnce) {
    auto* parent = world.CreateObject("p");
    auto* child = parent->CreateChild("c");
    auto* grandchild = child->CreateChild("g");
    parent->AddComponent<Recorder>(&journal, "p");
    grandchild->AddComponent<Recorder>(&journal, "g");
    // The grandchild gets its OnDisable here, and the clear below removes it from the journal.
    child->SetActive(false);  // already off when the parent goes off
    Frame();
    journal.clear();

    parent->SetActive(false);
    EXPECT_EQ(Only(journal, "p"), (Calls{"OnDisable"}));
    EXPECT_TRUE(Only(journal, "g").empty()) << "the grandchild was already off through its parent";
    EXPECT_FALSE(grandchild->ActiveInHierarchy());
    // Its own switch was never touched; being off comes from its ancestors alone.
    EXPECT_TRUE(grandchild->ActiveSelf());

    journal.clear();
    // This changes only the child's own switch. The grandchild needs itself, the child and the
    // parent all on.
    child->SetActive(true);  // parent still off: nothing wakes
    EXPECT_TRUE(journal.empty());
    parent->SetActive(true);
    EXPECT_EQ(Only(journal, "p"), (Calls{"OnEnable"}));
    EXPECT_EQ(Only(journal, "g"), (Calls{"OnEnable"}));
    Frame();
    EXPECT_EQ(Only(journal, "g"), (Calls{"OnEnable", "Start", "Update", "LateUpdate"}))
        << "it never ran a frame before, so it starts now";
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdateAndNoStartUntilEnabled) {
    auto* obj = world.CreateObject("a");
    auto* rec = obj->AddComponent<Recorder>(&journal, "a");
    rec->SetEnabled(false);
    Frame();
    // The component was enabled when it was added, so switching it off before the first frame
    // gives an OnDisable but no Start.
    EXPECT_EQ(Only(journal, "a"), (Calls{"Awake", "OnEnable", "OnDisable"}));
    journal.clear();
    rec->SetEnabled(true);
    Frame();
    // Awake is not repeated on enabling again, and the Start held back earlier comes in this
    // frame.
    EXPECT_EQ(Only(journal, "a"), (Calls{"OnEnable", "Start", "Update", "LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrameWithChildrenAndCallsOnce) {
    auto* parent = world.CreateObject("p");
    auto* child = parent->CreateChild("c");
    parent->AddComponent<Recorder>(&journal, "p");
    child->AddComponent<Recorder>(&journal, "c");
    Frame();
    journal.clear();
    engine::Handle<engine::SceneObject> childHandle(child);

    world.Destroy(parent);
    world.Destroy(parent);  // twice is harmless
    world.Destroy(child);   // and so is destroying a child of a dying object
    EXPECT_EQ(world.Find("p"), parent) << "still there until the frame ends";
    EXPECT_TRUE(parent->IsDestroying());
    // The phases are called one by one so the journal can be read after LateUpdate and before the
    // destruction in EndOfFrame.
    world.BeginFrame();
    world.Update();
    world.LateUpdate();
    // Destroy was already called, yet the parent still gets its updates for this frame.
    EXPECT_EQ(Only(journal, "p"), (Calls{"Update", "LateUpdate"}));
    world.EndOfFrame();
    EXPECT_EQ(Only(journal, "p"), (Calls{"Update", "LateUpdate", "OnDisable", "OnDestroy"}));
    // The child was destroyed both through its parent and by its own call, and still gets a single
    // OnDisable and OnDestroy.
    EXPECT_EQ(Only(journal, "c"), (Calls{"Update", "LateUpdate", "OnDisable", "OnDestroy"}));
    EXPECT_EQ(world.Find("p"), nullptr);
    EXPECT_EQ(childHandle.Get(), nullptr);
    EXPECT_TRUE(world.Roots().empty());
    journal.clear();
    Frame();
    EXPECT_TRUE(journal.empty());
}

TEST_F(LifecycleTest, DestroyingAnInactiveObjectCallsOnDestroyButNoOnDisable) {
    auto* obj = world.CreateObject("a");
    obj->AddComponent<Recorder>(&journal, "a");
    // OnDisable comes here and is cleared from the journal, so the destruction has only OnDestroy
    // left to deliver.
    obj->SetActive(false);
    journal.clear();
    world.Destroy(obj);
    Frame();
    EXPECT_EQ(Only(journal, "a"), (Calls{"OnDestroy"}));
}

TEST_F(LifecycleTest, ComponentDestroyRemovesOnlyThatComponent) {
    auto* obj = world.CreateObject("a");
    auto* first = obj->AddComponent<Recorder>(&journal, "first");
    obj->AddComponent<Recorder>(&journal, "second");
    Frame();
    world.Destroy(first);
    // Typed lookups pass over a component as soon as Destroy is called on it, although it is not
    // yet deleted.
    EXPECT_EQ(obj->GetComponent<Recorder>(), obj->GetComponents<Recorder>().front());
    EXPECT_EQ(obj->GetComponents<Recorder>().size(), 1u) << "a dying component is not found";
    Frame();
    // The list of components itself is checked after the frame, when the dying one has been taken
    // out.
    EXPECT_EQ(obj->Components().size(), 1u);
    EXPECT_EQ(Only(journal, "first").back(), "OnDestroy");
    EXPECT_EQ(Only(journal, "second").back(), "LateUpdate");
}

TEST_F(LifecycleTest, SelfDestroyInsideUpdateIsSafe) {
    struct Quitter : engine::Component {
        int updates = 0;
        void Update() override {
            ++updates;
            // Marks the object whose Update is running now. Deleting it on the spot would pull the
            // component away from under its own call, so removal has to wait.
            GetWorld()->Destroy(Owner());
        }
    };
    auto* a = world.CreateObject("a");
    a->AddComponent<Quitter>();
    auto* b = world.CreateObject("b");
    b->AddComponent<Recorder>(&journal, "b");
    Frame();
    Frame();
    // The remaining root is b.
    EXPECT_EQ(world.Roots().size(), 1u);
    EXPECT_EQ(Only(journal, "b").back(), "LateUpdate");
}

TEST_F(LifecycleTest, PauseIsDeliveredToActiveComponentsOnlyOnChange) {
    auto* on = world.CreateObject("on");
    on->AddComponent<Recorder>(&journal, "on");
    auto* off = world.CreateObject("off");
    off->AddComponent<Recorder>(&journal, "off");
    off->SetActive(false);
    journal.clear();
    world.SetPaused(true);
    // The state is already paused, so this second call must not add a second Pause entry.
    world.SetPaused(true);
    world.SetPaused(false);
    EXPECT_EQ(Only(journal, "on"), (Calls{"Pause", "Resume"}));
    EXPECT_TRUE(Only(journal, "off").empty());
}

TEST_F(LifecycleTest, WorldTeardownDestroysEverythingOnce) {
    // Declared outside the block because the components write their last calls while the inner
    // world is being torn down.
    Journal local;
    {
        engine::World inner(&clock);
        // The newest world becomes the current one; when it goes, the fixture's world takes that
        // place again, as checked below.
        EXPECT_EQ(engine::World::Current(), &inner);
        auto* obj = inner.CreateObject("x");
        obj->AddComponent<Recorder>(&local, "x");
        obj->CreateChild("y")->AddComponent<Recorder>(&local, "y");
        // The object is both waiting for destruction and part of the teardown, which must not add
        // up to two OnDestroy calls.
        inner.Destroy(obj);  // pending when the world goes
    }
    EXPECT_EQ(engine::World::Current(), &world);
    // No frame ran in the inner world, so Start and the updates are missing from the list.
    EXPECT_EQ(Only(local, "x"), (Calls{"Awake", "OnEnable", "OnDisable", "OnDestroy"}));
    EXPECT_EQ(Only(local, "y"), (Calls{"Awake", "OnEnable", "OnDisable", "OnDestroy"}));
}

TEST_F(LifecycleTest, ThrowingUpdateIsLoggedAndOthersStillRun) {
    struct Thrower : engine::Component {
        // The exception must be caught around the single component; if it ended the whole pass,
        // the recorder would miss its calls.
        void Update() override { throw std::runtime_error("bad tile"); }
    };
    engine::LogCapture log;
    world.CreateObject("t")->AddComponent<Thrower>();
    world.CreateObject("r")->AddComponent<Recorder>(&journal, "r");
    Frame();
    EXPECT_TRUE(log.Contains("bad tile"));
    EXPECT_EQ(Only(journal, "r").back(), "LateUpdate");
}

TEST_F(LifecycleTest, ClearSceneKeepsPersistentRoots) {
    auto* keep = world.CreateObject("keep");
    keep->SetPersistent(true);
    world.CreateObject("gone")->CreateChild("inner");
    world.ClearScene();
    Frame();
    // Stops the test here if the count is wrong, since the next line indexes the list.
    ASSERT_EQ(world.Roots().size(), 1u);
    EXPECT_EQ(world.Roots()[0].get(), keep);
}

}  // namespace
