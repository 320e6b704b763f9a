/*
 * Keeps the settings buttons in step with the stored settings. Showing the screen repaints all of
 * them from GPrefs and the current link kind; after that each click changes one setting through
 * its owner, such as AudioSys, and repaints just its own part. The music, sound and language
 * pictures are read back from GPrefs, not from the click, so a change has to be stored before the
 * repaint. The link carousel is the exception, as its choice lives only in this object.
 */
#include "screens/UI010_Option.h"

#include "audio/AudioSys.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/Sprite.h"
#include "persist/GPrefs.h"
#include "present/SceneObjectUtil.h"
#include "rules/GConst.h"
#include "rules/RulesHost.h"
#include "screens/LanguageRefresh.h"
#include "services/PlayUtil.h"

namespace brindlex {

namespace {
constexpr int kSoundConfirm = 22;
constexpr int kSoundPage = 26;
constexpr int kSoundClose = 27;
// The order is tied to ELanguage: position k stands for the value k + 1, in both LanguageOfButton
// and SetLanguageHook. "BTN_jp" at position 2 is value 3.
constexpr const char* kLanguageButtons[4] = {"BTN_tw", "BTN_ch", "BTN_jp", "BTN_en"};

void PlaySound(int id) {
    if (AudioSys* audio = AudioSys::Inst()) audio->PlaySound(id);
}

void SetSprite(const engine::Handle<engine::Sprite>& sprite, const char* name) {
    if (engine::Sprite* s = sprite.Get()) s->SetSpriteName(name);
}
}  // namespace

UI010_Option::UI010_Option() {
    RegisterMethod("Click_Close", [this](engine::SceneObject* go) { Click_Close(go); });
    RegisterMethod("Click_Music", [this](engine::SceneObject* go) { Click_Music(go); });
    RegisterMethod("Click_Sound", [this](engine::SceneObject* go) { Click_Sound(go); });
    RegisterMethod("Click_Link", [this](engine::SceneObject* go) { Click_Link(go); });
    RegisterMethod("Click_Rule", [this](engine::SceneObject* go) { Click_Rule(go); });
    RegisterMethod("Click_ShowArchieve", [this](engine::SceneObject* go) { Click_ShowArchieve(go); });
    RegisterMethod("Click_ChangeLanguage", [this](engine::SceneObject* go) { Click_ChangeLanguage(go); });
    RegisterMethod("Click_ChangeLink_Left", [this](engine::SceneObject* go) { Click_ChangeLink_Left(go); });
    RegisterMethod("Click_ChangeLink_Right", [this](engine::SceneObject* go) { Click_ChangeLink_Right(go); });
}

ELanguage UI010_Option::LanguageOfButton(const std::string& name) {
    for (int k = 0; k < 4; ++k)
        if (name == kLanguageButtons[k]) return static_cast<ELanguage>(k + 1);
    return ELanguage::None;
}

std::string UI010_Option::LinkSpriteOf(ELinkKind kind) {
    // A plain two-way choice, as in LinkUrlOf and ChangeLink; a third kind would need all three
    // extended.
    return kind == ELinkKind::Mistcastle ? "icon_mist" : "icon_glade";
}

const std::string& UI010_Option::LinkUrlOf(ELinkKind kind) {
    return kind == ELinkKind::Mistcastle ? GConst::URL_ANDROID_MISTCASTLE() : GConst::URL_ANDROID_GLADEWIND();
}

void UI010_Option::OnLoadComplete() {
    engine::SceneObject* root = LayoutRoot();
    auto find = [](const engine::SceneObject* from, const char* name) {
        return SceneObjectUtil::FindChildSceneObjectByName(from, name);
    };
    // Takes a possibly null parent, so a missing button ends as a warning and an empty handle,
    // which the setters skip.
    auto sprite = [&find](const engine::SceneObject* from, const char* name) -> engine::Sprite* {
        engine::SceneObject* o = from ? find(from, name) : nullptr;
        engine::Sprite* s = o ? o->GetComponent<engine::Sprite>() : nullptr;
        if (!s) engine::Log::Warning("UI010_Option: no sprite ", name);
        return s;
    };
    // Searched inside each button, because both have a child called "Background" and a search from
    // the root could not tell them apart.
    mSprite_Music = sprite(find(root, "BTN_music"), "Background");
    mSprite_Sound = sprite(find(root, "BTN_sound"), "Background");
    mSprite_Link = sprite(root, "icon_AD");
    for (int k = 0; k < 4; ++k) mSprite_Hook[static_cast<std::size_t>(k)] = sprite(find(root, kLanguageButtons[k]), "Sprite_hook");
}

void UI010_Option::OnShow(bool isShow) {
    if (isShow) InitData();
}

void UI010_Option::InitData() {
    // Forgets the last page change, so the interval is not carried over from an earlier opening.
    time_PageChange = 0.0f;
    SetBtnMusic();
    SetBtnSound();
    SetLanguageHook();
    SetLinkPic();
}

void UI010_Option::SetBtnMusic() { SetSprite(mSprite_Music, GPrefs::BGMVol() > 0.0f ? "btn_music_on" : "btn_music_off"); }

void UI010_Option::SetBtnSound() { SetSprite(mSprite_Sound, GPrefs::SEVol() > 0.0f ? "btn_sound_on" : "btn_sound_off"); }

// Switches every hook, not just the new one, so the old mark goes away and at most one is left
// active.
void UI010_Option::SetLanguageHook() {
    const int language = static_cast<int>(GPrefs::Language());
    for (int k = 0; k < 4; ++k)
        if (engine::Sprite* hook = mSprite_Hook[static_cast<std::size_t>(k)].Get())
            SceneObjectUtil::SetGobjActive(hook->Owner(), language == k + 1);
}

void UI010_Option::SetLinkPic() {
    if (engine::Sprite* link = mSprite_Link.Get()) link->SetSpriteName(LinkSpriteOf(mLinkKind));
}

void UI010_Option::Click_Close(engine::SceneObject*) {
    PlaySound(kSoundClose);
    Show(false);
}

void UI010_Option::DoEscape() { Click_Close(nullptr); }

void UI010_Option::Click_Music(engine::SceneObject*) {
    // Any volume above zero counts as on and goes to 0; from 0 it goes to the maximum, so a level
    // in between is not restored. Without an AudioSys nothing changes, and the button is repainted
    // from the stored volume.
    if (AudioSys* audio = AudioSys::Inst()) audio->BGMVol(audio->BGMVol() > 0.0f ? 0.0f : GConst::MAX_VUL_MUSIC);
    SetBtnMusic();
}

void UI010_Option::Click_Sound(engine::SceneObject*) {
    if (AudioSys* audio = AudioSys::Inst()) audio->SEVol(audio->SEVol() > 0.0f ? 0.0f : GConst::MAX_VUL_SOUND);
    SetBtnSound();
}

void UI010_Option::Click_ChangeLanguage(engine::SceneObject* go) {
    // A null object gives an empty name and so None. That case skips the change but still plays
    // the sound and repaints the hooks.
    const ELanguage language = LanguageOfButton(go ? go->Name() : std::string());
    if (language != ELanguage::None) {
        // Picking the current language ends here without a sound, and the open screens are not
        // refreshed for nothing.
        if (language == GPrefs::Language()) return;
        ChangeLanguageOfOpenScreens(language);
    }
    PlaySound(kSoundConfirm);
    // Has to follow the language change, since the hooks are set from GPrefs.
    SetLanguageHook();
}

void UI010_Option::Click_ChangeLink_Left(engine::SceneObject*) { ChangeLink(); }
void UI010_Option::Click_ChangeLink_Right(engine::SceneObject*) { ChangeLink(); }

// Serves both arrows, because with two pages either direction leads to the other one.
void UI010_Option::ChangeLink() {
    const float now = static_cast<float>(engine::Time::FrameTime());
    // Clicks that come too soon are dropped and do not restart the interval: after a change at
    // 10.0 seconds, a click at 10.2 is ignored and one at 10.4 turns the page.
    if (now - time_PageChange < TIME_INTERVAL_CHANGEPAGE) return;
    time_PageChange = now;
    PlaySound(kSoundPage);
    mLinkKind = mLinkKind == ELinkKind::Gladewind ? ELinkKind::Mistcastle : ELinkKind::Gladewind;
    SetLinkPic();
}

void UI010_Option::Click_Link(engine::SceneObject*) {
    const std::string& url = LinkUrlOf(mLinkKind);
    // An empty address means there is nothing to open, so the click has no effect.
    if (url.empty()) return;
    RulesHost::UrlOpener().OpenURL(url);
}

void UI010_Option::Click_Rule(engine::SceneObject*) {
    const std::string& url = GConst::URL_ADMINISTRATION();
    if (url.empty()) return;
    RulesHost::UrlOpener().OpenURL(url);
}

void UI010_Option::Click_ShowArchieve(engine::SceneObject*) { PlayUtil::ShowAchievementsUI(); }

}  // namespace brindlex
