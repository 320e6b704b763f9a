#pragma once
// Puts pictures into texture widgets by resource name. The last request on a
// widget wins: every load writes the wanted name (mWhatINeed) first and
// applies its result only while the widget still wants that name. A widget
// showing a large picture (over 1000 pixels) is hidden while the next one
// loads; a small one keeps showing until the new picture arrives.
//
// Split pictures ("<name>_rgb" colour, "<name>_alpha" transparency) are put
// into one material that draws colour from the first and alpha from the second.

#include <memory>
#include <string>

#include "engine/FrameTask.h"
#include "engine/Handle.h"
#include "engine/ui/TextureWidget.h"

namespace brindlex {

class GTextureSys {
public:
    static inline const std::string CARD_RGB = "_rgb";
    static inline const std::string CARD_ALPHA = "_alpha";
    static inline const std::string SHADER_RGBCOMBINE = "Custom/Unlit/RGB&A Combine";
    static inline const std::string SHADER_RGBTEX = "_MainTex";
    static inline const std::string SHADER_ALPHATEX = "_AlphaTex";
    // Pictures with more pixels than this are hidden while the next one loads.
    static constexpr long long CLEAR_PIXELS = 1000;

    // Starts SetTextureFunc as a managed task (stopped with the screen tasks).
    static void SetTexture(engine::TextureWidget* uiTex, const std::string& resName);
    static engine::FrameTask SetTextureFunc(engine::TextureWidget* uiTex, std::string resName);
    static void SetTextureFuncSync(engine::TextureWidget* uiTex, const std::string& resName);

    static void SetCharTexture(engine::TextureWidget* uiTex, const std::string& resName);
    static void SetCharTextureFuncSync(engine::TextureWidget* charTex, const std::string& resName);
    static engine::FrameTask SetCharTextureFunc(engine::TextureWidget* charTex, std::string resName);

    // Takes the widget's plain picture away and lets it go; the next
    // SetTexture loads it again, whatever its name.
    static void RemoveTexture(engine::TextureWidget* uiTex);

    // Pixels of the texture the widget shows (0 without one or without a renderer).
    static long long TexturePixels(const engine::TextureWidget& widget);

private:
    static engine::FrameTask TextureTask(engine::Handle<engine::TextureWidget> widget, std::string resName);
    static engine::FrameTask CharTextureTask(engine::Handle<engine::TextureWidget> widget, std::string resName);
};

}  // namespace brindlex
