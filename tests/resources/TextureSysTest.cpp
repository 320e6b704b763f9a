/*
 * Tests how GTextureSys puts pictures on a widget, with a fake source in place of the resource
 * manager. FakePictures installs its own functions in GTextureSysSource, holds each asynchronous
 * load until the test calls Finish, and records the names asked for and the handles made. A test
 * requests pictures, steps frames so that the coroutines advance, and compares the widget's
 * texture, alpha and material with those records. The preload cache is static, so the fixture
 * clears it before and after each test; a leftover entry could answer a request before the fake is
 * asked.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/CoroutineManager.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/assets/TextureAsset.h"
#include "engine/ui/TextureWidget.h"
#include "resources/GTextureSys.h"
#include "resources/GTextureSysHold.h"
#include "resources/GTextureSysSource.h"
#include "resources/RMSPreLoadMgr.h"
#include "ui/UiTestWorld.h"

namespace {

using brindlex::GTextureSys;
using brindlex::GTextureSysSource;
using brindlex::ResObj;
using engine::TextureWidget;

// Pictures of known sizes; each load waits until the test lets it finish.
class FakePictures {
public:
    // The functions installed here capture this, so the object must stay in place until its
    // destructor resets the source.
    explicit FakePictures(engine::MemoryTextureStore& store)
        : mStore(store), mLink(std::make_shared<engine::TextureStoreLink>()) {
        mLink->store = &store;
        GTextureSysSource::Current().loadAsync = [this](const std::string& name, std::shared_ptr<ResObj> holder) {
            return Load(this, name, std::move(holder));
        };
        // The sync path does not look at released: it completes within the call and stores null
        // for an unknown name.
        GTextureSysSource::Current().loadSync = [this](const std::string& name, std::shared_ptr<ResObj> holder) {
            asked.push_back(name);
            holder->loadedObj = Make(name);
        };
        // Looks only at sizes, so a name listed just in others does not exist by this test.
        GTextureSysSource::Current().exists = [this](const std::string& name) { return sizes.count(name) != 0; };
    }
    // The functions that capture this go first. The link is shared with the assets made here, so
    // clearing its store also reaches an asset that lives longer than this object.
    ~FakePictures() {
        GTextureSysSource::Reset();
        mLink->store = nullptr;
    }

    void Add(const std::string& name, int w, int h) { sizes[name] = {w, h}; }
    // May come before or after the request: a load that finds its name already released does not
    // wait.
    void Finish(const std::string& name) { released.insert(name); }

    // Gives a BytesAsset for a name in others, null for an unknown name and otherwise a new
    // texture. Each call makes another texture and handles keeps only the latest, so look a handle
    // up after the load under test.
    std::shared_ptr<engine::Asset> Make(const std::string& name) {
        if (others.count(name)) return std::make_shared<engine::BytesAsset>();
        const auto it = sizes.find(name);
        if (it == sizes.end()) return nullptr;
        // Four bytes per pixel, all 255, make an opaque white picture; 10 x 10 pixels take 400
        // bytes.
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(it->second.Pixels()) * 4, 255);
        const engine::TextureHandle h = mStore.Create(it->second.width, it->second.height, rgba.data());
        handles[name] = h;
        return std::make_shared<engine::TextureAsset>(h, it->second, mLink);
    }

    std::map<std::string, engine::TextureSize> sizes;
    std::set<std::string> others;  // names that load as something other than a picture
    std::set<std::string> released;
    std::vector<std::string> asked;
    std::map<std::string, engine::TextureHandle> handles;  // the texture last made for each name

private:
    // Static, with the name taken by value: the coroutine keeps its parameters in its own frame,
    // while the reference its caller received may be gone by the time it resumes.
    static engine::FrameTask Load(FakePictures* self, std::string name, std::shared_ptr<ResObj> holder) {
        self->asked.push_back(name);
        while (!self->released.count(name)) co_yield nullptr;
        // For an unknown name the holder is left as it was, and the loader has to cope with a load
        // that ended without an object.
        if (auto obj = self->Make(name)) holder->loadedObj = obj;
    }

    engine::MemoryTextureStore& mStore;
    std::shared_ptr<engine::TextureStoreLink> mLink;
};

struct TextureSysTest : ::testing::Test {
    uitest::UiTestWorld ui;
    // Declared after ui because it uses ui's texture store; members are destroyed in reverse, so
    // it is gone before the store is.
    FakePictures pics{ui.renderer.MemoryTextures()};

    void SetUp() override { brindlex::RMSPreLoadMgr::ClearResObjs(); }
    void TearDown() override { brindlex::RMSPreLoadMgr::ClearResObjs(); }

    TextureWidget* NewWidget(const char* name = "Tex") {
        return ui.world.CreateObject(name)->AddComponent<TextureWidget>();
    }
    // A widget already showing a picture of that size, loaded the ordinary way.
    TextureWidget* Showing(const std::string& name, int w, int h) {
        pics.Add(name, w, h);
        // Released before the request, so the load does not wait and three frames are enough to
        // bring the picture up.
        pics.Finish(name);
        TextureWidget* widget = NewWidget();
        GTextureSys::SetTexture(widget, name);
        Frames(3);
        return widget;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) ui.Step();
    }
};

struct FinishOrder {
    bool firstFinishesFirst;
};

struct TextureSysOrderTest : TextureSysTest, ::testing::WithParamInterface<FinishOrder> {};

// Whichever load ends first, the widget must end with B. A result for A that arrives late has to
// be dropped, since mWhatINeed names B by then.
TEST_P(TextureSysOrderTest, TwoRequestsInOneFrameShowOnlyTheSecond) {
    TextureWidget* widget = Showing("Old", 64, 64);
    pics.Add("A", 40, 40);
    pics.Add("B", 50, 50);
    GTextureSys::SetTexture(widget, "A");
    GTextureSys::SetTexture(widget, "B");
    EXPECT_EQ(widget->mWhatINeed, "B");

    const bool aFirst = GetParam().firstFinishesFirst;
    pics.Finish(aFirst ? "A" : "B");
    Frames(3);
    // When B ends first it must already be on screen here; the checks at the end then prove that
    // A's late arrival does not replace it.
    if (!aFirst) {
        EXPECT_EQ(widget->Texture(), pics.handles.at("B"));
    }
    pics.Finish(aFirst ? "B" : "A");
    Frames(3);

    EXPECT_EQ(widget->Texture(), pics.handles.at("B"));
    EXPECT_EQ(widget->mWhatINeed, "B");
    EXPECT_FLOAT_EQ(widget->Alpha(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(BothOrders, TextureSysOrderTest,
                         ::testing::Values(FinishOrder{true}, FinishOrder{false}),
                         [](const auto& info) { return info.param.firstFinishesFirst ? "FirstDoneFirst" : "SecondDoneFirst"; });

// Side of a square old picture and whether it is hidden while the next one loads. The cases close
// in on the limit: 31 x 31 = 961 pixels stays visible, 32 x 32 = 1024 is hidden.
struct OldPictureCase {
    int side;
    bool hiddenWhileLoading;
};

struct TextureSysOldPictureTest : TextureSysTest, ::testing::WithParamInterface<OldPictureCase> {};

TEST_P(TextureSysOldPictureTest, LargeOldPictureHidesDuringTheLoadSmallOneStays) {
    const auto [side, hidden] = GetParam();
    TextureWidget* widget = Showing("Old", side, side);
    const engine::TextureHandle old = widget->Texture();
    ASSERT_TRUE(old.Valid());
    pics.Add("New", 10, 10);

    GTextureSys::SetTexture(widget, "New");
    // New has not been released, so the load is still waiting in these frames. The old handle
    // stays set even when alpha is 0.
    Frames(2);
    EXPECT_FLOAT_EQ(widget->Alpha(), hidden ? 0.0f : 1.0f);
    EXPECT_EQ(widget->Texture(), old);

    pics.Finish("New");
    Frames(3);
    EXPECT_EQ(widget->Texture(), pics.handles.at("New"));
    EXPECT_FLOAT_EQ(widget->Alpha(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Sizes, TextureSysOldPictureTest,
                         ::testing::Values(OldPictureCase{32, true},    // 1024 pixels
                                           OldPictureCase{30, false},   // 900 pixels
                                           OldPictureCase{31, false},   // 961 pixels
                                           OldPictureCase{720, true}),  // a background
                         [](const auto& info) { return "Side" + std::to_string(info.param.side); });

TEST_F(TextureSysTest, PictureAlreadyOnScreenIsNotLoadedAgain) {
    TextureWidget* widget = Showing("Icon", 20, 20);
    // Forgets the first load, so the list shows only what the requests below cause.
    pics.asked.clear();
    GTextureSys::SetTexture(widget, "Icon");
    Frames(2);
    EXPECT_TRUE(pics.asked.empty());

    // Hidden, the same name is loaded again so that it shows.
    widget->SetAlpha(0.0f);
    GTextureSys::SetTexture(widget, "Icon");
    Frames(2);
    EXPECT_EQ(pics.asked, std::vector<std::string>{"Icon"});
}

// 100 x 100 is 10000 pixels, large enough to be hidden during the load. What comes back afterwards
// must be the 0.4 set here and not full alpha.
TEST_F(TextureSysTest, RememberedAlphaComesBack) {
    TextureWidget* widget = Showing("Old", 100, 100);
    widget->SetAlpha(0.4f);
    pics.Add("New", 100, 100);
    pics.Finish("New");
    GTextureSys::SetTexture(widget, "New");
    Frames(3);
    EXPECT_EQ(widget->Texture(), pics.handles.at("New"));
    EXPECT_FLOAT_EQ(widget->Alpha(), 0.4f);
}

// Side of the old picture and whether it survives a failed load. 64 x 64 = 4096 pixels is among
// the sizes hidden during a load and is lost; 16 x 16 = 256 stays on the widget.
struct MissingCase {
    int side;
    bool keepsOld;
};

struct TextureSysMissingTest : TextureSysTest, ::testing::WithParamInterface<MissingCase> {};

TEST_P(TextureSysMissingTest, MissingPictureIsLoggedAndLeavesTheWidgetSafe) {
    const auto [side, keepsOld] = GetParam();
    TextureWidget* widget = Showing("Old", side, side);
    const engine::TextureHandle old = widget->Texture();
    engine::LogCapture log;
    // Released without being added, so the fake's load does not wait and ends with no object.
    pics.Finish("Nowhere");
    GTextureSys::SetTexture(widget, "Nowhere");
    Frames(3);

    EXPECT_TRUE(log.Contains("Nowhere"));
    EXPECT_EQ(widget->Texture(), keepsOld ? old : engine::TextureHandle{});
    EXPECT_FLOAT_EQ(widget->Alpha(), 1.0f);
    // The failed name remains the wanted one; the old name is not put back, even when the old
    // picture is.
    EXPECT_EQ(widget->mWhatINeed, "Nowhere");
    // A later good picture still arrives.
    pics.Add("Good", 8, 8);
    pics.Finish("Good");
    GTextureSys::SetTexture(widget, "Good");
    Frames(3);
    EXPECT_EQ(widget->Texture(), pics.handles.at("Good"));
}

INSTANTIATE_TEST_SUITE_P(Sizes, TextureSysMissingTest,
                         ::testing::Values(MissingCase{64, false}, MissingCase{16, true}),
                         [](const auto& info) { return "Side" + std::to_string(info.param.side); });

// An old picture of 16 x 16 survives a missing name, but an object of the wrong type clears it.
TEST_F(TextureSysTest, ObjectThatIsNotAPictureLeavesNone) {
    TextureWidget* widget = Showing("Old", 16, 16);
    pics.others.insert("Table");
    pics.Finish("Table");
    engine::LogCapture log;
    GTextureSys::SetTexture(widget, "Table");
    Frames(3);
    EXPECT_FALSE(widget->HasTexture());
    EXPECT_TRUE(log.Contains("not a picture"));
}

TEST_F(TextureSysTest, EmptyNameOrNoWidgetDoesNothing) {
    TextureWidget* widget = Showing("Old", 64, 64);
    // An empty name is ignored and is not a request to clear the widget: the wanted name stays
    // "Old" and the picture stays up.
    GTextureSys::SetTexture(widget, "");
    GTextureSys::SetTexture(nullptr, "Old");
    GTextureSys::SetTextureFuncSync(nullptr, "Old");
    GTextureSys::SetCharTexture(nullptr, "Old");
    Frames(2);
    EXPECT_EQ(widget->mWhatINeed, "Old");
    EXPECT_TRUE(widget->HasTexture());
    EXPECT_FLOAT_EQ(widget->Alpha(), 1.0f);
}

// Cached is not released, so a load through the fake would still be waiting after one frame. The
// empty asked list confirms that the source was not used.
TEST_F(TextureSysTest, PreloadedPictureIsTakenFromTheCache) {
    pics.Add("Cached", 12, 12);
    auto asset = pics.Make("Cached");
    brindlex::RMSPreLoadMgr::AddResObj("Cached", asset);
    TextureWidget* widget = NewWidget();
    GTextureSys::SetTexture(widget, "Cached");
    Frames(1);
    EXPECT_TRUE(pics.asked.empty());
    EXPECT_EQ(widget->Texture(), pics.handles.at("Cached"));
}

// Follows ownership through the store: an empty size for a handle means its texture has been
// released.
TEST_F(TextureSysTest, ShownPictureStaysAliveUntilReplaced) {
    TextureWidget* widget = Showing("First", 16, 16);
    engine::MemoryTextureStore& store = ui.renderer.MemoryTextures();
    const engine::TextureHandle first = widget->Texture();
    EXPECT_EQ(store.Size(first), (engine::TextureSize{16, 16}));

    pics.Add("Second", 8, 8);
    pics.Finish("Second");
    GTextureSys::SetTexture(widget, "Second");
    Frames(3);
    EXPECT_EQ(store.Size(first), (engine::TextureSize{}));  // given back to the store
    EXPECT_EQ(store.Size(widget->Texture()), (engine::TextureSize{8, 8}));

    ui.world.Destroy(widget->Owner());
    // Taken from pics because the widget must not be used after Destroy. The map holds bare
    // handles, not assets, so it does not keep the texture alive.
    const engine::TextureHandle second = pics.handles.at("Second");
    Frames(1);
    EXPECT_EQ(store.Size(second), (engine::TextureSize{}));
}

// The load is still waiting when its widget goes away. When it is released later it must end
// without the widget, and the count of 0 shows that no coroutine is left behind.
TEST_F(TextureSysTest, WidgetDestroyedDuringTheLoadIsSafe) {
    TextureWidget* widget = Showing("Old", 64, 64);
    pics.Add("Late", 64, 64);
    GTextureSys::SetTexture(widget, "Late");
    ui.world.Destroy(widget->Owner());
    Frames(1);
    pics.Finish("Late");
    Frames(3);
    EXPECT_EQ(brindlex::CoroutineManager::CoroutineCount(), 0);
}

// Unlike the async load, which brings a remembered alpha back, the sync load ends at 1 even from
// 0.3. Finish is not needed, as loadSync does not wait.
TEST_F(TextureSysTest, SyncLoadEndsFullyVisible) {
    TextureWidget* widget = Showing("Old", 64, 64);
    widget->SetAlpha(0.3f);
    pics.Add("Now", 40, 40);
    GTextureSys::SetTextureFuncSync(widget, "Now");
    EXPECT_EQ(widget->Texture(), pics.handles.at("Now"));
    EXPECT_FLOAT_EQ(widget->Alpha(), 1.0f);
}

// --- split colour/alpha pictures ---

struct CharTextureTest : TextureSysTest {
    // A split picture is two pictures that share a base name: "wig" stands for "wig_rgb" and
    // "wig_alpha". Both are added with one size and released at once; a test that needs a waiting
    // half takes it out of released again.
    void AddHalves(const std::string& name) {
        pics.Add(name + GTextureSys::CARD_RGB, 26, 24);
        pics.Add(name + GTextureSys::CARD_ALPHA, 26, 24);
        pics.Finish(name + GTextureSys::CARD_RGB);
        pics.Finish(name + GTextureSys::CARD_ALPHA);
    }
    // A combined picture is held by the material alone, so the widget's own texture must be empty.
    // The assertion returns from this helper before a missing material is used.
    static void ExpectCombined(const TextureWidget& w, const FakePictures& p, const std::string& name) {
        ASSERT_TRUE(w.HasMaterial());
        EXPECT_EQ(w.GetMaterial()->MainTexture(), p.handles.at(name + GTextureSys::CARD_RGB));
        EXPECT_EQ(w.GetMaterial()->AlphaTexture(), p.handles.at(name + GTextureSys::CARD_ALPHA));
        EXPECT_FALSE(w.HasTexture());
        EXPECT_FLOAT_EQ(w.Alpha(), 1.0f);
    }
};

TEST_F(CharTextureTest, HalvesGoIntoOneMaterialThatTheRendererDrawsWithItsAlpha) {
    AddHalves("wig");
    TextureWidget* widget = Showing("Plain", 40, 40);
    GTextureSys::SetCharTexture(widget, "wig");
    ExpectCombined(*widget, pics, "wig");
    EXPECT_EQ(widget->GetMaterial()->Shader(), GTextureSys::SHADER_RGBCOMBINE);

    const engine::DrawList& list = ui.Draw();
    // Only one widget exists in this world, so exactly one item is expected. The index and
    // std::get below rely on it, and std::get throws if the item is another kind of command.
    ASSERT_EQ(list.Size(), 1u);
    const auto& quad = std::get<engine::QuadCommand>(list.Items()[0].command);
    EXPECT_EQ(quad.texture, pics.handles.at("wig_rgb"));
    EXPECT_EQ(quad.alphaTexture, pics.handles.at("wig_alpha"));
}

// A material that the widget already has is filled in place. The comparison is between shared
// pointers, so it checks for the same object and not just equal contents.
TEST_F(CharTextureTest, WidgetKeepsItsOwnMaterial) {
    AddHalves("wig");
    TextureWidget* widget = NewWidget();
    auto own = std::make_shared<engine::Material>("Layout/Shader");
    widget->SetMaterial(own);
    GTextureSys::SetCharTexture(widget, "wig");
    EXPECT_EQ(widget->GetMaterial(), own);
    ExpectCombined(*widget, pics, "wig");
}

TEST_F(CharTextureTest, AsyncLoadEndsWhenAnotherPictureIsWanted) {
    AddHalves("wig");
    AddHalves("hat");
    // AddHalves released both halves; taking this one back keeps the wig load from completing
    // until the test finishes it below.
    pics.released.erase("wig_alpha");
    TextureWidget* widget = NewWidget();
    brindlex::CoroutineManager::StartCoroutineEx(GTextureSys::SetCharTextureFunc(widget, "wig"), false);
    Frames(3);
    brindlex::CoroutineManager::StartCoroutineEx(GTextureSys::SetCharTextureFunc(widget, "hat"), false);
    Frames(6);
    // Now the first load can go on. It must notice that "hat" is wanted and leave the material as
    // the second load set it.
    pics.Finish("wig_alpha");
    Frames(6);
    ExpectCombined(*widget, pics, "hat");
    EXPECT_EQ(widget->mWhatINeed, "hat");
}

TEST_F(CharTextureTest, MissingHalfHidesAPictureAndLeavesAnEmptyWidgetAlone) {
    pics.Add("solo_rgb", 10, 10);  // no alpha half
    engine::LogCapture log;

    TextureWidget* shown = Showing("Plain", 10, 10);
    // SetCharTexture hides even this 10 x 10 picture when a half is missing, whereas SetTexture
    // keeps a small old picture visible after a failed load.
    GTextureSys::SetCharTexture(shown, "solo");
    EXPECT_FLOAT_EQ(shown->Alpha(), 0.0f);
    EXPECT_FALSE(shown->HasMaterial());
    EXPECT_TRUE(log.Contains("solo"));

    TextureWidget* empty = NewWidget("Empty");
    GTextureSys::SetCharTexture(empty, "solo");
    EXPECT_FLOAT_EQ(empty->Alpha(), 1.0f);
    EXPECT_FALSE(empty->HasMaterial());
    // solo_rgb could be loaded, yet it was not asked for: a split picture with a missing half is
    // turned down before either half is requested.
    EXPECT_TRUE(pics.asked.size() == 1u);  // only the plain picture of the first widget
}

TEST_F(CharTextureTest, SameSplitPictureOnScreenIsNotLoadedAgain) {
    AddHalves("wig");
    TextureWidget* widget = NewWidget();
    GTextureSys::SetCharTexture(widget, "wig");
    // The first call loads both halves; clearing the record lets the second call be judged alone.
    pics.asked.clear();
    GTextureSys::SetCharTexture(widget, "wig");
    EXPECT_TRUE(pics.asked.empty());
}

}  // namespace
