/*
 * Runs a two-tab shop: coins paid for in diamonds, and diamond packs whose purchase is handed to
 * the store. Loading the layout looks the scene objects up by name; each showing then picks a
 * page, and changing page refills its texts and prices from the current player data. Buying coins
 * takes two steps joined by idx_BuyGold: the buy button records the item and opens a confirmation,
 * and OK spends the diamonds and refills the gold page. The ticker keeps itself going, because the
 * end of each run calls the method that sets up the next one.
 */
#include "screens/UI011_Shop.h"

#include <algorithm>

#include "ads/GPurchaser.h"
#include "audio/AudioSys.h"
#include "engine/Log.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ParticleEffect.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tweens.h"
#include "gameplay/UI001_Main.h"
#include "present/SceneObjectUtil.h"
#include "rules/GConst.h"
#include "rules/GData.h"
#include "rules/GFunction.h"
#include "rules/NumberFormat.h"
#include "screens/LabelFit.h"
#include "screens/MenuParts.h"
#include "screens/ScreenFonts.h"
#include "screens/UI008_Msg.h"
#include "services/EventAnalysis.h"
#include "services/PlayUtil.h"

namespace brindlex {

using IAPSys::GPurchaser;

namespace {
constexpr int kSoundPage = 26;
constexpr int kSoundClose = 27;
// Each item takes two consecutive ids, title then instruction, so three items fill six: 20200 to
// 20205 for diamonds and 20206 to 20211 for gold. A fourth item would run into the ids that
// follow.
constexpr int kTextDiamondTitle = 20200;
constexpr int kTextGoldTitle = 20206;
constexpr int kTextCheckTitle = 20212;
constexpr int kTextCheckMessage = 20213;
constexpr int kTextNotReadyTitle = 30116;
constexpr int kTextNotReadyMessage = 30117;
constexpr int kTextMarquee[] = {60001, 60002, 60003};
constexpr const char* kTabSelected = "icon_bookmark";
constexpr const char* kTabOther = "icon_bookmark02";
// Room of the texts (canvas units), so that no language overflows its plate.
constexpr float kInstructionHeight = 92.0f;
constexpr float kPriceWidth = 130.0f;
constexpr float kDiamondWidth = 190.0f;
constexpr float kCheckHeight = 150.0f;
// The covers are placed by their centre, so half of this width goes into their offset from the
// window's edge.
constexpr float kMarqueeCoverWidth = 480.0f;

template <class T>
engine::Handle<T> Part(const engine::SceneObject* from, const char* name) {
    return menu::Part<T>("UI011_Shop", from, name);
}

// Asked again at each use instead of being remembered, so a store that becomes ready while the
// shop is open is noticed at the next tap or refill.
bool StoreReady() { return GPurchaser::IsInitOK(); }
}  // namespace

UI011_Shop::UI011_Shop() {
    // One adapter serves all the handlers, so each must take a single scene object and return
    // nothing. The registered function holds this and must not be called after the screen is gone.
    auto withObj = [this](const char* name, void (UI011_Shop::*fn)(engine::SceneObject*)) {
        RegisterMethod(name, [this, fn](engine::SceneObject* go) { (this->*fn)(go); });
    };
    withObj("CloseUI", &UI011_Shop::CloseUI);
    withObj("ChangePage_Gold", &UI011_Shop::ChangePage_Gold);
    withObj("ChangePage_Diamond", &UI011_Shop::ChangePage_Diamond);
    withObj("Click_BuyGold", &UI011_Shop::Click_BuyGold);
    withObj("Click_BuyOK", &UI011_Shop::Click_BuyOK);
    withObj("Click_BuyCancel", &UI011_Shop::Click_BuyCancel);
    withObj("Click_BuyDiamond", &UI011_Shop::Click_BuyDiamond);
}

double UI011_Shop::GoldOfItem(int i) {
    // An index outside the table gives 0 coins instead of reading past its end. The stage's base
    // is read at each call: a base of 500 and a factor of 20 would give 10000.
    if (i < 0 || i >= COUNT_ITEMS) return 0;
    return GFunction::GetBaseMoneyOfStage() * GConst::IAP_GOLD_MAGNIFIED[i];
}

// ---- binding the layout ----

void UI011_Shop::BindItem(engine::SceneObject* page, int n, TDisplayObj& item) {
    // Item objects are named by their number alone, so the search starts at the page: both pages
    // have a "1". If the item is missing, its handles stay unset and the filling code passes over
    // its labels.
    engine::SceneObject* obj = SceneObjectUtil::FindChildSceneObjectByName(page, std::to_string(n));
    if (!obj) {
        engine::Log::Warning("UI011_Shop: no item ", n, " under ", page ? page->Name() : "(nothing)");
        return;
    }
    item.Obj = obj;
    item.Lbl_Title = Part<engine::Label>(obj, "Label_title");
    item.Lbl_Instruction = Part<engine::Label>(obj, "Label");
    item.Btn_Buy = Part<engine::Button>(obj, "BTN_Buy");
    // The touch area is taken from the button's own object, so that SetGoldDatas can switch off
    // exactly what receives the press.
    if (engine::Button* buy = item.Btn_Buy.Get()) item.Collider_Btn_Buy = buy->Owner()->GetComponent<engine::BoxCollider>();
    item.Effect_LevelUpHint = SceneObjectUtil::FindChildSceneObjectByName(obj, "Effect_hint");
    item.Effect_Shining = Part<engine::ParticleEffect>(obj, "Effect_light");
    // The price label has the same name as the instruction label above. Starting the search at
    // "bold08" is what tells them apart.
    item.Lbl_NeedMoney = Part<engine::Label>(SceneObjectUtil::FindChildSceneObjectByName(obj, "bold08"), "Label");
    // The sizes must be noted here, before the first fitting changes them; Fit starts from them
    // every time.
    for (const engine::Label* label : {item.Lbl_Title.Get(), item.Lbl_Instruction.Get(), item.Lbl_NeedMoney.Get()})
        if (label) mLayoutSizes[label] = label->FontSize();
}

void UI011_Shop::OnLoadComplete() {
    engine::SceneObject* root = LayoutRoot();
    auto find = [root](const char* name) { return SceneObjectUtil::FindChildSceneObjectByName(root, name); };
    if (engine::SceneObject* tab = find("BTN_01")) mSprite_GoldBtn = Part<engine::Sprite>(tab, "Background");
    if (engine::SceneObject* tab = find("BTN_02")) mSprite_DiamondBtn = Part<engine::Sprite>(tab, "Background");
    mObj_GoldPage = find("coin");
    mObj_DiamondPage = find("diamond");
    // Names count from 1 and the arrays from 0, so object "1" lands in slot 0 and "3" in slot 2.
    for (int n = 1; n <= COUNT_ITEMS; ++n) {
        BindItem(mObj_GoldPage.Get(), n, mObj_GoldDatas[n - 1]);
        BindItem(mObj_DiamondPage.Get(), n, mObj_DiamondDatas[n - 1]);
    }
    mLbl_Diamond = Part<engine::Label>(root, "Label_dimond");
    mObj_CheckUI = find("CheckUI");
    // Searched under the confirmation and not the root, because every shop item is expected to
    // have a "Label_title" as well.
    mLbl_Title = Part<engine::Label>(mObj_CheckUI.Get(), "Label_title");
    mLbl_Msg = Part<engine::Label>(mObj_CheckUI.Get(), "Label_mission");
    for (const engine::Label* label : {mLbl_Diamond.Get(), mLbl_Title.Get(), mLbl_Msg.Get()})
        if (label) mLayoutSizes[label] = label->FontSize();
    engine::SceneObject* marquee = find("Marquee");
    mLabel_MarqueeMessage = Part<engine::Label>(marquee, "Label_rules");
    if (engine::Label* label = mLabel_MarqueeMessage.Get()) {
        engine::TweenPosition* tween = label->Owner()->GetComponent<engine::TweenPosition>();
        if (!tween) tween = label->Owner()->AddComponent<engine::TweenPosition>();
        // A single run has an end, and that end calls SetMarqueeData, which chooses the next text
        // and plays the same tween again. A looping style would repeat one text.
        tween->style = engine::Tweener::Style::Once;
        tween->onFinished = {engine::EventDelegate([this](engine::SceneObject*) { SetMarqueeData(); })};
        // Kept off until SetMarqueeData has given it a start, an end and a duration.
        tween->SetEnabled(false);
        mTweenPos_LabelMessage = tween;
    }
    mObj_MarqueeCoverL = SceneObjectUtil::FindChildSceneObjectByName(marquee, "CoverL");
    mObj_MarqueeCoverR = SceneObjectUtil::FindChildSceneObjectByName(marquee, "CoverR");
    if (engine::SceneObject* window = SceneObjectUtil::FindChildSceneObjectByName(marquee, "Window"))
        mSprite_MarqueeWindow = window->GetComponent<engine::Sprite>();
}

void UI011_Shop::OnShow(bool isShow) {
    if (!isShow) {
        // The next showing begins with the first ticker text again.
        mIdx_StrMessage = 0;
        return;
    }
    SwapBoldFonts(Owner());
    // Forgets the page of the last showing. Otherwise ChangePage_Gold or ChangePage_Diamond would
    // take the page for already open and return without refilling it.
    pagekind = PageKind::None;
    if (StoreReady()) {
        ChangePage_Diamond(nullptr);
    } else {
        // Asks for the store to be set up, so that it may be ready later, and meanwhile opens the
        // gold page, which does not need it.
        if (GPurchaser* purchaser = GPurchaser::mInst()) purchaser->InitializePurchasing();
        ChangePage_Gold(nullptr);
    }
    // Closed again (store not ready): no ticker to run.
    if (Visible()) SetMarqueeData();
}

// ---- closing and tabs ----

void UI011_Shop::DoEscape() { CloseUI(nullptr); }

// The argument is not used, which is why DoEscape can pass null.
void UI011_Shop::CloseUI(engine::SceneObject*) {
    menu::PlaySound(kSoundClose);
    Show(false);
}

void UI011_Shop::StoreNotReady() {
    // The shop hides even if there is no message box to show the reason.
    if (UI008_Msg* msg = UI008_Msg::Inst())
        msg->ShowOKBtnMsg(GFunction::GetCommStr(kTextNotReadyTitle), GFunction::GetCommStr(kTextNotReadyMessage),
                          EMsgKind::None, nullptr, std::vector<int>{});
    Show(false);
}

void UI011_Shop::ShowPage(PageKind kind) {
    menu::PlaySound(kSoundPage);
    // Must be set before initData, which reads it to decide which page to fill.
    pagekind = kind;
    const bool gold = kind == PageKind::Gold;
    SceneObjectUtil::SetGobjActive(mObj_GoldPage.Get(), gold);
    SceneObjectUtil::SetGobjActive(mObj_DiamondPage.Get(), !gold);
    if (engine::Sprite* tab = mSprite_GoldBtn.Get()) tab->SetSpriteName(gold ? kTabSelected : kTabOther);
    if (engine::Sprite* tab = mSprite_DiamondBtn.Get()) tab->SetSpriteName(gold ? kTabOther : kTabSelected);
    initData();
}

void UI011_Shop::ChangePage_Gold(engine::SceneObject*) {
    // Pressing the tab of the open page does nothing: no sound, no refill, and an open
    // confirmation stays.
    if (pagekind == PageKind::Gold) return;
    ShowPage(PageKind::Gold);
}

void UI011_Shop::ChangePage_Diamond(engine::SceneObject*) {
    // Tested before the check for the same page, so with the store not ready a press on this tab
    // closes the shop even when the diamond page is already open.
    if (!StoreReady()) {
        StoreNotReady();
        return;
    }
    if (pagekind == PageKind::Diamond) return;
    ShowPage(PageKind::Diamond);
}

void UI011_Shop::initData() {
    time_PageChange = 0;
    if (pagekind == PageKind::Gold) SetGoldDatas();
    else SetDiamondDatas();
    // A refill drops any purchase waiting for confirmation, so OK cannot act on an item chosen
    // before the page changed.
    SceneObjectUtil::SetGobjActive(mObj_CheckUI.Get(), false);
    idx_BuyGold = -1;
}

// ---- filling the pages ----

void UI011_Shop::Fit(engine::Label* label, float width, float height, bool oneLine) {
    // Starting from the layout size keeps repeated refills from shrinking a text further each
    // time. The label must have been noted at binding: the map's [] would add an unknown one with
    // size 0.
    if (label) FitLabel(*label, mLayoutSizes[label], {width, height, 15, oneLine});
}

void UI011_Shop::SetGoldDatas() {
    for (int i = 0; i < COUNT_ITEMS; ++i) {
        TDisplayObj& item = mObj_GoldDatas[i];
        // For i = 2 the title is id 20210 and the instruction, filled with the coin amount, is
        // 20211.
        if (engine::Label* l = item.Lbl_Title.Get()) l->SetText(GFunction::GetCommStr(kTextGoldTitle + 2 * i));
        if (engine::Label* l = item.Lbl_Instruction.Get())
            l->SetText(GFunction::FormatText(GFunction::GetCommStr(kTextGoldTitle + 1 + 2 * i),
                                             {GFunction::ShowDoubleInShortString(GoldOfItem(i))}));
        if (engine::Label* l = item.Lbl_NeedMoney.Get()) l->SetText(std::to_string(GConst::IAP_GOLD_NEED_DIAMOND[i]));
        if (engine::ParticleEffect* fx = item.Effect_Shining.Get()) fx->Play();
        // Holding exactly the cost is enough, the same limit as in UseDiamondToBuyGold. The two
        // tests must agree, or a button could be pressed for a purchase that is then refused.
        const bool affordable = GData::PlayerData.Diamond >= GConst::IAP_GOLD_NEED_DIAMOND[i];
        menu::SetPriceColours(item.Btn_Buy.Get(), affordable, true);
        // An item the player cannot pay for cannot be pressed.
        if (engine::BoxCollider* touch = item.Collider_Btn_Buy.Get()) touch->SetEnabled(affordable);
        Fit(item.Lbl_Title.Get(), 0, 0, true);
        Fit(item.Lbl_Instruction.Get(), 0, kInstructionHeight);
        Fit(item.Lbl_NeedMoney.Get(), kPriceWidth, 0);
    }
    UpdateDiamond();
}

void UI011_Shop::SetDiamondDatas() {
    GPurchaser* purchaser = GPurchaser::mInst();
    for (int i = 0; i < COUNT_ITEMS; ++i) {
        // Touch areas are left alone on this page, since these items cost money and not diamonds;
        // Click_BuyDiamond checks the store when pressed.
        TDisplayObj& item = mObj_DiamondDatas[i];
        if (engine::Label* l = item.Lbl_Title.Get()) l->SetText(GFunction::GetCommStr(kTextDiamondTitle + 2 * i));
        // The coins promised are those the gold page gives: without a boss stage's bonus.
        if (engine::Label* l = item.Lbl_Instruction.Get())
            l->SetText(GFunction::FormatText(GFunction::GetCommStr(kTextDiamondTitle + 1 + 2 * i),
                                             {FormatGeneral(GoldOfItem(i))}));
        // The fixed price stands unless the store can be asked. Then the currency code and the
        // local price are joined without a space: "USD" and "$1.99" would read "USD$1.99". The
        // metadata list must be in the order of the items on the page.
        std::string price = GConst::STR_IAP_DIAMOND_NEED_USCASH[i];
        if (StoreReady() && purchaser) {
            const ProductMetadata& meta = purchaser->mProductMetadataList[i];
            price = meta.isoCurrencyCode + meta.localizedPriceString;
        }
        if (engine::Label* l = item.Lbl_NeedMoney.Get()) l->SetText(price);
        if (engine::ParticleEffect* fx = item.Effect_Shining.Get()) fx->Play();
        Fit(item.Lbl_Title.Get(), 0, 0, true);
        Fit(item.Lbl_Instruction.Get(), 0, kInstructionHeight);
        Fit(item.Lbl_NeedMoney.Get(), kPriceWidth, 0);
    }
    UpdateDiamond();
}

void UI011_Shop::UpdateDiamond() {
    if (engine::Label* l = mLbl_Diamond.Get()) {
        l->SetText(FormatGeneral(GData::PlayerData.Diamond));
        // The number of digits changes with the balance, so the label is fitted again after each
        // new text.
        Fit(l, kDiamondWidth, 0);
    }
}

// ---- buying coins ----

void UI011_Shop::Click_BuyGold(engine::SceneObject* go) { DoBuyGold(menu::NameNumber(go ? go->Parent() : nullptr)); }

void UI011_Shop::DoBuyGold(int item) {
    // Takes the number in the object's name, counted from 1; any other number is ignored, and an
    // already open confirmation keeps its item.
    if (item < 1 || item > COUNT_ITEMS) return;
    // Nothing is spent yet. The index waits here for Click_BuyOK, and Click_BuyCancel or a refill
    // clears it.
    idx_BuyGold = item - 1;
    if (engine::Label* l = mLbl_Title.Get())
        l->SetText(GFunction::FormatText(GFunction::GetCommStr(kTextCheckTitle),
                                         {GFunction::GetCommStr(kTextGoldTitle + 2 * idx_BuyGold)}));
    if (engine::Label* l = mLbl_Msg.Get())
        l->SetText(GFunction::FormatText(GFunction::GetCommStr(kTextCheckMessage),
                                         {std::to_string(GConst::IAP_GOLD_NEED_DIAMOND[idx_BuyGold]),
                                          GFunction::ShowDoubleInShortString(GoldOfItem(idx_BuyGold))}));
    Fit(mLbl_Title.Get(), 0, 0);
    Fit(mLbl_Msg.Get(), 0, kCheckHeight);
    SceneObjectUtil::SetGobjActive(mObj_CheckUI.Get(), true);
}

void UI011_Shop::Click_BuyOK(engine::SceneObject*) {
    // The purchase reads idx_BuyGold, so it has to come before the reset below. The confirmation
    // closes whether or not anything was bought.
    UseDiamondToBuyGold();
    SceneObjectUtil::SetGobjActive(mObj_CheckUI.Get(), false);
    idx_BuyGold = -1;
}

void UI011_Shop::Click_BuyCancel(engine::SceneObject*) {
    SceneObjectUtil::SetGobjActive(mObj_CheckUI.Get(), false);
    idx_BuyGold = -1;
}

void UI011_Shop::UseDiamondToBuyGold() {
    // With nothing pending the index is -1, so a second OK after a purchase buys nothing.
    if (idx_BuyGold < 0 || idx_BuyGold >= COUNT_ITEMS) return;
    const int cost = GConst::IAP_GOLD_NEED_DIAMOND[idx_BuyGold];
    // The touch area is off for an item the player cannot pay; the back door
    // (a confirmation left open while diamonds went elsewhere) is closed here.
    if (GData::PlayerData.Diamond < cost) {
        engine::Log::Warning("UI011_Shop: ", cost, " diamonds asked, ", GData::PlayerData.Diamond, " held; nothing bought");
        return;
    }
    GData::PlayerData.Diamond -= cost;
    // The amount is worked out anew from the current stage, not taken from the confirmation's
    // text.
    GFunction::AddPlayerMoney(GoldOfItem(idx_BuyGold));
    if (UI001_Main::ExistAndVisible()) UI001_Main::Inst()->SetCoin();
    // Refilled after the payment, so that the items are judged by what is left: with 80 held and
    // 50 spent, an item costing 50 can no longer be pressed.
    SetGoldDatas();
    EventAnalysis::FirebaseGoldPurchaseEvent(idx_BuyGold);
    PlayUtil::SendGoldPurchaseAnalytics(idx_BuyGold);
}

// ---- buying diamonds ----

void UI011_Shop::Click_BuyDiamond(engine::SceneObject* go) {
    if (!StoreReady()) {
        StoreNotReady();
        return;
    }
    DoBuyDiamond(menu::NameNumber(go ? go->Parent() : nullptr));
}

void UI011_Shop::DoBuyDiamond(int item) {
    // The item counts from 1 and the purchaser from 0, so item 3 is passed on as 2. No diamonds
    // are added here; this call only starts the purchase.
    if (item < 1 || item > COUNT_ITEMS) return;
    if (GPurchaser* purchaser = GPurchaser::mInst()) purchaser->BuyConsumable(item - 1);
}

// ---- the ticker ----

float UI011_Shop::WidthOf(const engine::Label& label) {
    const float measured = label.DrawnSize().x;
    if (measured > 0) return measured;
    // No renderer to measure with (headless): about half an em a character.
    std::size_t codepoints = 0;
    // Counts the characters and not the bytes of UTF-8 text by skipping continuation bytes, whose
    // top two bits are 10. "é" is C3 A9: C3 counts, A9 does not. Ten characters at size 20 then
    // give a width of 100.
    for (unsigned char ch : label.Text()) codepoints += (ch & 0xC0) != 0x80;
    return static_cast<float>(codepoints) * static_cast<float>(label.FontSize()) * 0.5f;
}

float UI011_Shop::SpacesWidth() const {
    const engine::Label* label = mLabel_MarqueeMessage.Get();
    if (!label) return 0;
    engine::Label probe;
    probe.SetFont(label->Font());
    probe.SetFontSize(label->FontSize());
    // Measures the spaces with a bar behind them and takes the bar's own width off again. Under
    // the estimate in WidthOf at size 20, that is 47 characters less 1, or 460.
    probe.SetText(mString_Spaces + "|");
    engine::Label bar;
    bar.SetFont(label->Font());
    bar.SetFontSize(label->FontSize());
    bar.SetText("|");
    return std::max(0.0f, WidthOf(probe) - WidthOf(bar));
}

void UI011_Shop::SetMarqueeData() {
    engine::Label* label = mLabel_MarqueeMessage.Get();
    if (!label) return;
    // An index above 3 blanks the ticker and starts no run, so no finished tween calls this method
    // again.
    if (mIdx_StrMessage > 3) {
        label->SetText("");
        return;
    }
    // An index of 0 (fresh) or 3 (all shown) falls to the last branch, which shows the first text
    // and sets 1. The texts therefore go 60001, 60002, 60003 and round again.
    int text = kTextMarquee[0];
    if (mIdx_StrMessage == 1) {
        text = kTextMarquee[1];
        mIdx_StrMessage = 2;
    } else if (mIdx_StrMessage == 2) {
        text = kTextMarquee[2];
        mIdx_StrMessage = 3;
    } else {
        mIdx_StrMessage = 1;
    }
    label->SetText(mString_Spaces + GFunction::GetCommStr(text));
    // This width includes the leading spaces, so it is the window's width plus that of the visible
    // text.
    const float w = WidthOf(*label);
    // The ticker shows through a window as wide as the leading spaces, so a
    // text comes in at its right edge and has gone past its left edge when
    // the run ends.
    const float window = SpacesWidth();
    if (engine::Sprite* glass = mSprite_MarqueeWindow.Get()) glass->SetSize(window, glass->Height());
    if (engine::SceneObject* cover = mObj_MarqueeCoverL.Get())
        cover->SetLocalPosition({-window / 2 - kMarqueeCoverWidth / 2, cover->LocalPosition().y, 0});
    if (engine::SceneObject* cover = mObj_MarqueeCoverR.Get())
        cover->SetLocalPosition({window / 2 + kMarqueeCoverWidth / 2, cover->LocalPosition().y, 0});
    engine::TweenPosition* tween = mTweenPos_LabelMessage.Get();
    if (!tween) return;
    // Labels are drawn centred on their position: the run starts with the
    // text's left edge on the window's left edge and moves it left by w.
    const float start = -window / 2 + w / 2;
    tween->from = {start, 0, 0};
    tween->to = {start - w, 0, 0};
    // The time grows with the width, so long and short texts move at one speed: 800 wide takes
    // 4.8. Widths below about 83 get the minimum of 0.5.
    tween->duration = std::max(0.5f, mTime_DurationByStringLenth * w);
    // One tween serves all the texts, so it must be rewound with its new values before it plays
    // again.
    tween->ResetToBeginning();
    tween->PlayForward();
}

std::string UI011_Shop::MarqueeText() const {
    // The text comes back with its leading spaces, as the label holds it.
    const engine::Label* label = mLabel_MarqueeMessage.Get();
    return label ? label->Text() : std::string();
}

bool UI011_Shop::CheckUIShown() const {
    const engine::SceneObject* check = mObj_CheckUI.Get();
    // A layout without a confirmation counts as not showing one.
    return check && check->ActiveSelf();
}

std::string UI011_Shop::CheckTitle() const {
    const engine::Label* l = mLbl_Title.Get();
    return l ? l->Text() : std::string();
}

std::string UI011_Shop::CheckMessage() const {
    const engine::Label* l = mLbl_Msg.Get();
    return l ? l->Text() : std::string();
}

}  // namespace brindlex
