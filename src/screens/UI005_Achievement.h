#pragma once
// The album: the twelve memory pictures four at a time (locked ones as
// placeholders, a tap shows one full screen; the first replays the opening and
// the last the ending), the nine achievements three at a time with their stars,
// progress and next goal, and, once every background is unlocked, the
// backgrounds four at a time to choose from. Entries new since the player last
// looked carry a marker, and so does the tab of a page that holds one.

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "app/UISingleton.h"
#include "engine/Handle.h"

namespace engine {
class Animator;
class Label;
class ParticleEffect;
class ProgressBar;
class Sprite;
class TextureWidget;
}  // namespace engine

namespace brindlex {

class UI005_Achievement : public UISingleton<UI005_Achievement> {
public:
    static constexpr int COUNT_PAGE_MEMORY = 4;
    static constexpr int COUNT_PAGE_ACHIEVEMENT = 3;
    static constexpr int COUNT_PAGE_BG = 4;
    static constexpr float TIME_INTERVAL_CHANGEPAGE = 0.3f;
    static constexpr int SOUND_PICK = 28;

    enum class PageKind : std::int32_t { Memory = 0, Achievement = 1, BG = 2 };

    struct TMemoryObj {
        engine::Handle<engine::SceneObject> Obj;
        engine::Handle<engine::Label> Lbl_Title;
        engine::Handle<engine::TextureWidget> Texture_CG;
        engine::Handle<engine::Animator> Animator_CG;
        engine::Handle<engine::Sprite> Sprite_IsNew;
    };
    struct TAchievementObj {
        engine::Handle<engine::SceneObject> Obj;
        engine::Handle<engine::Label> Lbl_Title;
        engine::Handle<engine::Label> Lbl_Instruction;
        engine::Handle<engine::ProgressBar> Slider_CompleteBar;
        engine::Handle<engine::Label> Lbl_CompleteText;
        engine::Handle<engine::Label> Lbl_NextValue;
        engine::Handle<engine::Sprite> Sprite_Star1;
        engine::Handle<engine::Sprite> Sprite_Star2;
        engine::Handle<engine::Sprite> Sprite_Star3;
        engine::Handle<engine::Sprite> Sprite_IsNew;
        engine::Handle<engine::ParticleEffect> Particle_Got;
        engine::Handle<engine::Sprite> Sprite_Icon;  // the kind's picture
    };

    UI005_Achievement();

    void initData();
    void LetPicturesGo();
    void SetPageData();
    void SetPageLabel();
    void SetSpriteIsNew();
    void SetMemoryPageData();
    void SetAchievementPageData();
    void SetBGData();

    void ClickClose(engine::SceneObject* go);
    void PageRight(engine::SceneObject* go);
    void PageLeft(engine::SceneObject* go);
    void ClickMemory(engine::SceneObject* go);
    void ClickAchievement(engine::SceneObject* go);
    void ClickBG(engine::SceneObject* go);
    void ClickMemoryTexture(engine::SceneObject* go);
    void ClickBGTexture(engine::SceneObject* go);
    void ClickCloseCG(engine::SceneObject* go);
    void ShowCG(const std::string& cgname);
    void DoEscape();

    PageKind Kind() const { return mPageKind; }
    int Page() const { return mCount_Page; }
    int TotalPages() const { return mCount_TotalPage; }
    bool IsShowingCG() const;

    // Tab sprite of `tab` (0 memory, 1 achievement, 2 background) while `shown`
    // is up, in the stored language; "" for a tab that is hidden.
    static std::string TabSpriteOf(int tab, PageKind shown, bool selectOpen);
    // The amount an achievement counts, as its labels show it.
    static std::string ValueText(int kind, double value);

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;

private:
    bool PageGuard();
    void ChangeKind(PageKind kind);
    void SetTabs();
    static int EntryNumber(const engine::SceneObject* go);
    // Sets the text; with `fit` > 0 the font steps down from the layout's size
    // until it fits, and with `wrap` a text still too wide takes two lines.
    void SetText(const engine::Handle<engine::Label>& label, const std::string& text, float fit, bool wrap = false);

    std::array<TAchievementObj, 3> mAchievementObj{};
    std::array<TMemoryObj, 4> mMemoryObj{};
    std::array<TMemoryObj, 4> mBGObj{};
    engine::Handle<engine::SceneObject> mMemory;
    engine::Handle<engine::SceneObject> mAchievement;
    engine::Handle<engine::SceneObject> mBG;
    PageKind mPageKind = PageKind::Memory;
    engine::Handle<engine::Sprite> mSprite_Memory;
    engine::Handle<engine::Sprite> mSprite_Achievement;
    engine::Handle<engine::Sprite> mSprite_BG;
    engine::Handle<engine::Label> mLbl_PageNum;
    engine::Handle<engine::SceneObject> mObj_ShowCG;
    engine::Handle<engine::TextureWidget> mTexture_CG;
    engine::Handle<engine::Sprite> mSprite_MemoryIsNew;
    engine::Handle<engine::Sprite> mSprite_AchievementIsNew;
    engine::Handle<engine::Sprite> mSprite_BGIsNew;
    engine::Handle<engine::SceneObject> mObj_TabBG;
    std::int32_t mCount_Page = 1;
    std::int32_t mCount_TotalPage = 1;
    float time_PageChange = -1000.0f;
    std::unordered_map<const engine::Label*, int> mLayoutFontSize;
};

}  // namespace brindlex
