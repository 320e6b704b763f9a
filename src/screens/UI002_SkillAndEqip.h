#pragma once
// Skills and suits: the five active skills on one page, the eighteen suits
// on the other, three entries at a time with paging. The player levels them
// (coins for skills, diamonds for suits) and wears one suit. The rules of a
// level-up belong to GFunction::SetSkillToUpdate; this screen shows the skill
// records, passes the skill index and reacts to the answer. The tutorial
// drives it through the Teaching_ operations.

#include <array>
#include <map>
#include <string>

#include "app/UISingleton.h"
#include "engine/Handle.h"
#include "rules/GEnums.h"

namespace engine {
class Button;
class Label;
class ParticleEffect;
class Sprite;
class TextureWidget;
}  // namespace engine

namespace brindlex {

class UI002_SkillAndEqip : public UISingleton<UI002_SkillAndEqip> {
public:
    static constexpr int COUNT_PAGE_SKILLS = 3;
    static constexpr float TIME_INTERVAL_CHANGEPAGE = 0.3f;

    enum class PageKind : int { None = 0, Skill = 1, Equipment = 2 };

    struct TSkillObj {
        engine::Handle<engine::SceneObject> Obj;
        engine::Handle<engine::Label> Lbl_Title;
        engine::Handle<engine::Label> Lbl_Instruction;
        engine::Handle<engine::ParticleEffect> Effect_LevelUp;
        engine::Handle<engine::SceneObject> Effect_LevelUpHint;
        engine::Handle<engine::Button> Btn_Buy;
        engine::Handle<engine::Button> Btn_LevelUp;
        engine::Handle<engine::Label> Lbl_Level;
        engine::Handle<engine::Label> Lbl_NeedMoney;
        engine::Handle<engine::TextureWidget> Texture_SkillIcon;
    };
    struct TEquipmentObj : TSkillObj {
        engine::Handle<engine::Sprite> Sprite_IsMax;
        engine::Handle<engine::Button> Btn_Use;
        engine::Handle<engine::ParticleEffect> Effect_Use;
        engine::Handle<engine::Sprite> Sprite_Use;
    };

    UI002_SkillAndEqip();

    void DoEscape();
    void CloseUI(engine::SceneObject* go);
    void initData();
    void SetSkills();
    void SetEquipmentSkills();
    void SetSkillData(int objidx, int skillidx);
    void SetEquipmentSkillData(int objidx, int skillidx);
    // Page counter and the player's diamonds; other screens call it while this one is up.
    void SetPageLabel();
    void ChangePage_Skill(engine::SceneObject* go);
    void ChangePage_Equip(engine::SceneObject* go);
    void PageLeft(engine::SceneObject* go);
    void PageRight(engine::SceneObject* go);
    void Click_LevelUp(engine::SceneObject* go);
    void Click_UseEquipment(engine::SceneObject* go);
    void DoSkillLevelUpBySkillIdx(int skillidx);
    void DoUseEquipmentBySkillIdx(int skillidx, int objidx);

    // The tutorial's operations.
    void Teaching_LevelUpSSkill1() { DoSkillLevelUpBySkillIdx(1); }
    void Teaching_LevelUpEquip2() { DoSkillLevelUpBySkillIdx(7); }
    void Teaching_UseEquipmentEquip2() { DoUseEquipmentBySkillIdx(7, 2); }
    void Teaching_ChangePageToEquipment() { ChangePage_Equip(nullptr); }

    // The tab sprite of a tab (1 skills, 2 suits) in a language; "" with no language set.
    static std::string TabSpriteOf(int tab, bool selected, ELanguage language);

    PageKind CurrentPage() const { return pagekind; }
    std::string TabSprite(int tab) const;
    int NowPage() const { return nowPage; }
    int TotalPageCount() const { return totalPageCount; }
    const std::array<TSkillObj, COUNT_PAGE_SKILLS>& SkillEntries() const { return mObj_Skills; }
    const std::array<TEquipmentObj, COUNT_PAGE_SKILLS>& EquipmentEntries() const { return mObj_Equipments; }

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;

private:
    bool PageChangeBlocked() const;
    void StampPageChange();
    void FillPage();
    void ShowPage(PageKind kind);
    void SetTabSprites();
    void BindEntry(engine::SceneObject* page, int k, TSkillObj& entry);
    void FitTexts(const TSkillObj& entry);

    engine::Handle<engine::Sprite> mSprite_SkillBtn;
    engine::Handle<engine::Sprite> mSprite_EquipBtn;
    engine::Handle<engine::Label> mLbl_PageNum;
    engine::Handle<engine::SceneObject> mObj_SkillPage;
    engine::Handle<engine::SceneObject> mObj_EquipmentPage;
    std::array<TSkillObj, COUNT_PAGE_SKILLS> mObj_Skills;
    std::array<TEquipmentObj, COUNT_PAGE_SKILLS> mObj_Equipments;
    engine::Handle<engine::Label> mLbl_Diamond;
    PageKind pagekind = PageKind::None;
    int nowPage = 1;
    int totalPageCount = 2;
    float time_PageChange = 0;
    std::map<const engine::Label*, int> mLayoutSizes;  // each fitted label's size in the layout
};

}  // namespace brindlex
