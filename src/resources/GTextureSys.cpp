/*
 * Loads named pictures into texture widgets, as a coroutine or at once, and as a plain texture or
 * as a material made of two halves. A load claims the widget by writing mWhatINeed, asks the
 * preload cache, then falls back to GTextureSysSource, and applies the result only if the claim
 * still stands. The loaded objects are parked in GTextureSysHold. The coroutines reach their
 * widget through an engine handle and have to look it up again after each wait.
 */
#include "resources/GTextureSys.h"

#include "app/CoroutineManager.h"
#include "engine/Log.h"
#include "engine/assets/TextureAsset.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiContext.h"
#include "resources/GTextureSysHold.h"
#include "resources/GTextureSysSource.h"
#include "resources/RMSPreLoadMgr.h"

namespace brindlex {

namespace {

using engine::TextureWidget;

std::shared_ptr<engine::TextureAsset> AsTexture(const std::shared_ptr<engine::Asset>& obj, const std::string& name) {
    // Null both for a failed load and for an object of another type. Only the second is logged
    // here; callers tell the first by a null obj and log it themselves.
    auto texture = std::dynamic_pointer_cast<engine::TextureAsset>(obj);
    if (obj && !texture) engine::Log::Warning("GTextureSys: ", name, " is not a picture");
    return texture;
}

void RemovePlainTexture(TextureWidget& widget) {
    // The widget lets go of the handle before the hold drops the object, since the texture may go
    // with its last user.
    widget.SetTexture({});
    GTextureSysHold::Drop(widget, GTextureSysHold::kPlain);
}

// A loaded object replaces the shown picture (a non-picture leaves none); a
// failed load changes nothing, so a small old picture stays on screen.
void ApplyLoaded(TextureWidget& widget, const std::shared_ptr<engine::Asset>& obj, const std::string& name) {
    if (!obj) {
        engine::Log::Warning("GTextureSys: picture not loaded: ", name);
        return;
    }
    auto texture = AsTexture(obj, name);
    widget.SetTexture(texture ? texture->Texture() : engine::TextureHandle{});
    // The previous object is replaced only now that the widget points to the new texture; a null
    // texture empties the slot.
    GTextureSysHold::Keep(widget, GTextureSysHold::kPlain, texture);
}

void SetMaterialTexture(TextureWidget& widget, engine::Material& material, const std::string& slot,
                        const std::shared_ptr<engine::Asset>& obj, const std::string& name) {
    auto texture = AsTexture(obj, name);
    // A failed half leaves the material's slot as it was and does not stop the load.
    if (!texture) {
        if (!obj) engine::Log::Warning("GTextureSys: picture not loaded: ", name);
        return;
    }
    material.SetTexture(slot, texture->Texture());
    // Held under the shader slot's name, so the second half does not push out the first.
    GTextureSysHold::Keep(widget, slot, texture);
}

std::shared_ptr<engine::Material> CachedMaterial(const std::shared_ptr<engine::Asset>& obj) {
    auto asset = std::dynamic_pointer_cast<GMaterialAsset>(obj);
    return asset ? asset->GetMaterial() : nullptr;
}

bool AlreadyShowsMaterial(const TextureWidget& widget, const std::string& resName) {
    // The name alone proves nothing, as it is written when a load starts; alpha 0 or no material
    // means the picture is not up yet.
    return widget.mWhatINeed == resName && widget.Alpha() != 0.0f && widget.HasMaterial();
}

// The start of a split-picture load; false when it ends here.
bool BeginCharLoad(TextureWidget& widget, const std::string& resName) {
    if (resName.empty() || AlreadyShowsMaterial(widget, resName)) return false;
    if (widget.HasTexture()) widget.SetAlpha(0.0f);
    widget.mWhatINeed = resName;
    return true;
}

// The material the halves go into; null (logged) when a half is not in the map.
std::shared_ptr<engine::Material> MaterialForHalves(TextureWidget& widget, const std::string& resName) {
    // An existing material is reused, so the halves go straight into the one the widget draws
    // with; a new one reaches the widget only in FinishCharLoad.
    auto material = widget.HasMaterial() ? widget.GetMaterial()
                                         : std::make_shared<engine::Material>(GTextureSys::SHADER_RGBCOMBINE);
    if (!GTextureSysSource::ResExists(resName + GTextureSys::CARD_RGB) ||
        !GTextureSysSource::ResExists(resName + GTextureSys::CARD_ALPHA)) {
        engine::Log::Warning("GTextureSys: split picture ", resName, " lacks its ", GTextureSys::CARD_RGB, " or ",
                             GTextureSys::CARD_ALPHA, " half");
        return nullptr;
    }
    return material;
}

void FinishCharLoad(TextureWidget& widget, const std::string& resName, std::shared_ptr<engine::Material> material,
                    std::shared_ptr<engine::Asset> cached) {
    if (widget.mWhatINeed != resName) return;
    RemovePlainTexture(widget);
    // When the halves were loaded singly, a material the widget already had now contains them and
    // needs no setting. For a new material cached is then null, so Keep clears the material slot;
    // the halves are held under their shader slots.
    if (!widget.HasMaterial()) {
        widget.SetMaterial(std::move(material));
        GTextureSysHold::Keep(widget, GTextureSysHold::kMaterial, std::move(cached));
    }
    widget.SetAlpha(1.0f);
}

// The widget's alpha, or the one it had before a still pending load hid it.
float AlphaToRestore(const TextureWidget& widget) {
    const float alpha = widget.Alpha();
    // A widget at 0.8 that was hidden for picture A reads 0 when B is requested, and the noted 0.8
    // is returned instead. Without a note, 0 is taken as the widget's own alpha.
    if (alpha != 0.0f) return alpha;
    return GTextureSysHold::HiddenAlpha(widget).value_or(alpha);
}

void Hide(TextureWidget& widget, float alphaBefore) {
    GTextureSysHold::NoteHidden(widget, alphaBefore);
    widget.SetAlpha(0.0f);
}

}  // namespace

long long GTextureSys::TexturePixels(const TextureWidget& widget) {
    const engine::TextureHandle shown = widget.Texture();
    if (!shown) return 0;
    auto held = std::dynamic_pointer_cast<engine::TextureAsset>(GTextureSysHold::Held(widget, GTextureSysHold::kPlain));
    // The held object answers only while its handle is the one shown; a texture set by other means
    // is measured by the renderer.
    if (held && held->Texture() == shown) return held->Size().Pixels();
    if (engine::Renderer* renderer = engine::UiContext::GetRenderer()) return renderer->Textures().Size(shown).Pixels();
    return 0;
}

void GTextureSys::RemoveTexture(TextureWidget* uiTex) {
    if (uiTex == nullptr) return;
    RemovePlainTexture(*uiTex);
    uiTex->mWhatINeed.clear();  // a load still under way then leaves it alone
}

void GTextureSys::SetTexture(TextureWidget* uiTex, const std::string& resName) {
    CoroutineManager::StartCoroutineEx(SetTextureFunc(uiTex, resName), false);
}

engine::FrameTask GTextureSys::SetTextureFunc(TextureWidget* uiTex, std::string resName) {
    // The pointer becomes a handle before the coroutine starts. Handle and name are passed by
    // value, because the task can outlive the caller's arguments.
    return TextureTask(engine::Handle<TextureWidget>(uiTex), std::move(resName));
}

engine::FrameTask GTextureSys::TextureTask(engine::Handle<TextureWidget> handle, std::string resName) {
    TextureWidget* widget = handle.Get();
    if (resName.empty() || widget == nullptr) co_return;
    // Also true while a small old picture stands in during a load of the same name, so a repeated
    // request starts no second load.
    if (widget->mWhatINeed == resName && widget->Alpha() != 0.0f && widget->HasTexture()) co_return;
    if (GTextureSysSource::LeftOutWithoutPictures(resName)) {
        // Still claims the widget, so the result of an earlier load under way is dropped.
        widget->mWhatINeed = resName;
        co_return;
    }
    // Alpha and size have to be read before the widget is hidden. A picture of 40 by 25 has 1000
    // pixels and stays on screen; one of 41 by 25 has 1025 and is hidden.
    const float alpha = AlphaToRestore(*widget);
    const bool clear = TexturePixels(*widget) > CLEAR_PIXELS;
    widget->mWhatINeed = resName;
    if (clear) Hide(*widget, alpha);

    auto holder = std::make_shared<ResObj>();
    std::shared_ptr<engine::Asset> obj = RMSPreLoadMgr::GetResObj(resName);
    if (!obj) {
        co_yield GTextureSysSource::LoadAsync(resName, holder);
        obj = holder->loadedObj;
    }
    // During the wait the widget may have been destroyed or claimed by another request.
    widget = handle.Get();
    if (widget != nullptr && widget->mWhatINeed == resName) {
        // ApplyLoaded leaves the old picture alone after a failed load, so a large one is taken
        // away here and does not reappear when the alpha returns.
        if (clear) RemovePlainTexture(*widget);
        ApplyLoaded(*widget, obj, resName);
        // Only the load that still holds the claim clears the note; a superseded one leaves it for
        // its successor.
        GTextureSysHold::ClearHidden(*widget);
        widget->SetAlpha(alpha);
    }
    holder->DelObj();
}

void GTextureSys::SetTextureFuncSync(TextureWidget* uiTex, const std::string& resName) {
    if (resName.empty() || uiTex == nullptr) return;
    TextureWidget& widget = *uiTex;
    if (widget.mWhatINeed == resName && widget.Alpha() != 0.0f && widget.HasTexture()) return;
    if (GTextureSysSource::LeftOutWithoutPictures(resName)) {
        widget.mWhatINeed = resName;
        return;
    }
    const bool clear = TexturePixels(widget) > CLEAR_PIXELS;
    widget.mWhatINeed = resName;
    if (clear) Hide(widget, AlphaToRestore(widget));

    auto holder = std::make_shared<ResObj>();
    std::shared_ptr<engine::Asset> obj = RMSPreLoadMgr::GetResObj(resName);
    if (!obj) {
        GTextureSysSource::LoadSync(resName, holder);
        obj = holder->loadedObj;
    }
    if (widget.mWhatINeed == resName) {
        if (clear) RemovePlainTexture(widget);
        ApplyLoaded(widget, obj, resName);
        GTextureSysHold::ClearHidden(widget);
        // Ends at full alpha whatever it was before: a widget at 0.5 comes out at 1 here, but at
        // 0.5 from TextureTask.
        widget.SetAlpha(1.0f);
    }
    holder->DelObj();
}

void GTextureSys::SetCharTexture(TextureWidget* uiTex, const std::string& resName) {
    SetCharTextureFuncSync(uiTex, resName);
}

void GTextureSys::SetCharTextureFuncSync(TextureWidget* charTex, const std::string& resName) {
    if (charTex == nullptr || !BeginCharLoad(*charTex, resName)) return;
    if (GTextureSysSource::LeftOutWithoutPictures(resName + CARD_RGB)) return;
    TextureWidget& widget = *charTex;

    std::shared_ptr<engine::Asset> cached = RMSPreLoadMgr::GetResObj(resName);
    std::shared_ptr<engine::Material> material;
    // The cache is asked for a finished material under the plain name; the halves are loaded under
    // the suffixed names.
    if (cached) {
        material = CachedMaterial(cached);
    } else {
        material = MaterialForHalves(widget, resName);
        if (!material) return;
        auto holder = std::make_shared<ResObj>();
        GTextureSysSource::LoadSync(resName + CARD_RGB, holder);
        // Checked before writing, because the material may be the widget's own and a half of an
        // outdated picture must not get into it.
        if (widget.mWhatINeed != resName) return;
        SetMaterialTexture(widget, *material, SHADER_RGBTEX, holder->loadedObj, resName + CARD_RGB);
        holder->DelObj();
        GTextureSysSource::LoadSync(resName + CARD_ALPHA, holder);
        if (widget.mWhatINeed != resName) return;
        SetMaterialTexture(widget, *material, SHADER_ALPHATEX, holder->loadedObj, resName + CARD_ALPHA);
        holder->DelObj();
    }
    FinishCharLoad(widget, resName, std::move(material), std::move(cached));
}

engine::FrameTask GTextureSys::SetCharTextureFunc(TextureWidget* charTex, std::string resName) {
    return CharTextureTask(engine::Handle<TextureWidget>(charTex), std::move(resName));
}

engine::FrameTask GTextureSys::CharTextureTask(engine::Handle<TextureWidget> handle, std::string resName) {
    TextureWidget* widget = handle.Get();
    if (widget == nullptr || !BeginCharLoad(*widget, resName)) co_return;
    if (GTextureSysSource::LeftOutWithoutPictures(resName + CARD_RGB)) co_return;

    std::shared_ptr<engine::Asset> cached = RMSPreLoadMgr::GetResObj(resName);
    std::shared_ptr<engine::Material> material;
    if (cached) {
        material = CachedMaterial(cached);
    } else {
        material = MaterialForHalves(*widget, resName);
        if (!material) co_return;
        auto holder = std::make_shared<ResObj>();
        // The coroutine's own shared pointer keeps a new material alive over both waits, as the
        // widget does not have it yet.
        co_yield GTextureSysSource::LoadAsync(resName + CARD_RGB, holder);
        widget = handle.Get();
        if (widget == nullptr || widget->mWhatINeed != resName) co_return;
        SetMaterialTexture(*widget, *material, SHADER_RGBTEX, holder->loadedObj, resName + CARD_RGB);
        holder->DelObj();
        co_yield GTextureSysSource::LoadAsync(resName + CARD_ALPHA, holder);
        widget = handle.Get();
        if (widget == nullptr || widget->mWhatINeed != resName) co_return;
        SetMaterialTexture(*widget, *material, SHADER_ALPHATEX, holder->loadedObj, resName + CARD_ALPHA);
        holder->DelObj();
    }
    FinishCharLoad(*widget, resName, std::move(material), std::move(cached));
}

}  // namespace brindlex
