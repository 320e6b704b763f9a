#pragma once
// The settings screen: music and sound on or off (stored volumes, heard at
// once), the display language (every open screen changes with it), the
// regulations page, the Play Games achievements list and a two-picture
// carousel that links to the maker's other games.

#include <array>
#include <cstdint>
#include <string>

#include "app/UISingleton.h"
#include "engine/Handle.h"
#include "rules/GEnums.h"

namespace engine {
class Sprite;
}

namespace brindlex {

class UI010_Option : public UISingleton<UI010_Option> {
public:
    enum class ELinkKind : std::int32_t { Gladewind = 0, Mistcastle = 1 };
    static constexpr float TIME_INTERVAL_CHANGEPAGE = 0.3f;

    UI010_Option();

    void Click_Close(engine::SceneObject* go);
    void Click_Music(engine::SceneObject* go);
    void Click_Sound(engine::SceneObject* go);
    void Click_Link(engine::SceneObject* go);
    void Click_Rule(engine::SceneObject* go);
    void Click_ShowArchieve(engine::SceneObject* go);
    void Click_ChangeLanguage(engine::SceneObject* go);
    void Click_ChangeLink_Left(engine::SceneObject* go);
    void Click_ChangeLink_Right(engine::SceneObject* go);
    void DoEscape();

    void SetBtnMusic();
    void SetBtnSound();
    void SetLanguageHook();
    void SetLinkPic();

    ELinkKind LinkKind() const { return mLinkKind; }
    // The button name's language ("BTN_jp" -> Japan); None for any other name.
    static ELanguage LanguageOfButton(const std::string& name);
    static std::string LinkSpriteOf(ELinkKind kind);
    static const std::string& LinkUrlOf(ELinkKind kind);

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;

private:
    void InitData();
    void ChangeLink();

    engine::Handle<engine::Sprite> mSprite_Music;
    engine::Handle<engine::Sprite> mSprite_Sound;
    engine::Handle<engine::Sprite> mSprite_Link;
    std::array<engine::Handle<engine::Sprite>, 4> mSprite_Hook;
    ELinkKind mLinkKind = ELinkKind::Gladewind;  // kept across openings
    float time_PageChange = 0.0f;
};

}  // namespace brindlex
