/*
 * Declares the shop screen, its per-item handles and the state its handlers share. pagekind
 * decides which of the two item arrays gets filled, idx_BuyGold carries a chosen coin item to the
 * confirmation, and mIdx_StrMessage steps the ticker. The getters let other code look at this
 * state without changing it.
 */
#pragma once
// The shop: coins for diamonds on the gold page (amounts grow with the
// stage), the three diamond packs of the store on the diamond page (the
// store's prices, fixed dollar prices while it is not ready), and a ticker
// line at the top that runs three texts in turn.

#include <array>
#include <map>
#include <string>

#include "app/UISingleton.h"
#include "engine/Handle.h"

namespace engine {
class BoxCollider;
class Button;
class Label;
class ParticleEffect;
class Sprite;
class TweenPosition;
}  // namespace engine

namespace brindlex {

class UI011_Shop : public UISingleton<UI011_Shop> {
public:
    // Sizes both item arrays and bounds every item loop, so the price and factor tables and the
    // store's product list need at least this many entries.
    static constexpr int COUNT_ITEMS = 3;
    // Sets both the blank lead of a ticker text and, through its measured width, the size of the
    // window.
    static constexpr int COUNT_MARQUEE_SPACES = 46;
    // Time for each unit of text width, which keeps the speed the same for all lengths.
    static constexpr float TIME_DURATION_BY_STRING_LENGTH = 0.006f;

    // None is set at the start of each showing, so that the first page change is never skipped as
    // a repeat.
    enum class PageKind : int { None = 0, Gold = 1, Diamond = 2 };

    // One item of either page. BindItem fills it once, and a part not found in the layout leaves
    // its handle empty.
    struct TDisplayObj {
        engine::Handle<engine::SceneObject> Obj;
        engine::Handle<engine::Label> Lbl_Title;
        engine::Handle<engine::Label> Lbl_Instruction;
        engine::Handle<engine::ParticleEffect> Effect_LevelUp;
        engine::Handle<engine::SceneObject> Effect_LevelUpHint;
        engine::Handle<engine::ParticleEffect> Effect_Shining;
        engine::Handle<engine::Button> Btn_Buy;
        engine::Handle<engine::BoxCollider> Collider_Btn_Buy;
        // Shows a number of diamonds on the gold page and a money price on the diamond page.
        engine::Handle<engine::Label> Lbl_NeedMoney;
    };

    UI011_Shop();

    void DoEscape();
    void CloseUI(engine::SceneObject* go);
    void ChangePage_Gold(engine::SceneObject* go);
    void ChangePage_Diamond(engine::SceneObject* go);
    void initData();
    void SetGoldDatas();
    void SetDiamondDatas();
    // The player's diamonds; the purchase handler calls it after a purchase.
    void UpdateDiamond();
    void Click_BuyGold(engine::SceneObject* go);
    // Counts items from 1, as does DoBuyDiamond, while GoldOfItem counts from 0.
    void DoBuyGold(int item);
    void Click_BuyOK(engine::SceneObject* go);
    void Click_BuyCancel(engine::SceneObject* go);
    void UseDiamondToBuyGold();
    void Click_BuyDiamond(engine::SceneObject* go);
    void DoBuyDiamond(int item);
    // Each call moves on to the next text; the ticker's tween calls it at the end of a run.
    void SetMarqueeData();

    // The coins item i (0 to 2) gives at the current stage.
    static double GoldOfItem(int i);

    PageKind CurrentPage() const { return pagekind; }
    int PendingGoldItem() const { return idx_BuyGold; }
    int MarqueeIndex() const { return mIdx_StrMessage; }
    const std::array<TDisplayObj, COUNT_ITEMS>& GoldItems() const { return mObj_GoldDatas; }
    const std::array<TDisplayObj, COUNT_ITEMS>& DiamondItems() const { return mObj_DiamondDatas; }
    bool CheckUIShown() const;
    std::string CheckTitle() const;
    std::string CheckMessage() const;
    std::string MarqueeText() const;

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;

private:
    void ShowPage(PageKind kind);
    void StoreNotReady();
    void BindItem(engine::SceneObject* page, int n, TDisplayObj& item);
    void Fit(engine::Label* label, float width, float height, bool oneLine = false);
    float SpacesWidth() const;
    static float WidthOf(const engine::Label& label);

    engine::Handle<engine::Sprite> mSprite_GoldBtn;
    engine::Handle<engine::Sprite> mSprite_DiamondBtn;
    engine::Handle<engine::SceneObject> mObj_GoldPage;
    engine::Handle<engine::SceneObject> mObj_DiamondPage;
    std::array<TDisplayObj, COUNT_ITEMS> mObj_GoldDatas;
    std::array<TDisplayObj, COUNT_ITEMS> mObj_DiamondDatas;
    engine::Handle<engine::Label> mLbl_Diamond;
    engine::Handle<engine::SceneObject> mObj_CheckUI;
    engine::Handle<engine::Label> mLbl_Title;
    engine::Handle<engine::Label> mLbl_Msg;
    PageKind pagekind = PageKind::None;
    float time_PageChange = 0;
    // Counts from 0; -1 means that no purchase awaits confirmation.
    int idx_BuyGold = -1;
    engine::Handle<engine::Label> mLabel_MarqueeMessage;
    // 0 before the first run, then the number, 1 to 3, of the text now running.
    int mIdx_StrMessage = 0;
    engine::Handle<engine::TweenPosition> mTweenPos_LabelMessage;
    engine::Handle<engine::SceneObject> mObj_MarqueeCoverL;
    engine::Handle<engine::SceneObject> mObj_MarqueeCoverR;
    engine::Handle<engine::Sprite> mSprite_MarqueeWindow;
    const std::string mString_Spaces = std::string(COUNT_MARQUEE_SPACES, ' ');
    const float mTime_DurationByStringLenth = TIME_DURATION_BY_STRING_LENGTH;
    // The font size each label had in the layout, noted at binding and used by Fit as its starting
    // point.
    std::map<const engine::Label*, int> mLayoutSizes;
};

}  // namespace brindlex
