#pragma once
// How a texture widget is painted: a named shader, a colour, and named
// textures. A texture under the alpha slot supplies the transparency of the
// main one (split colour/alpha pictures).

#include <map>
#include <string>

#include "engine/render/Color.h"
#include "engine/render/TextureHandle.h"

namespace engine {

class Material {
public:
    static constexpr const char* kMainTexture = "_MainTex";
    static constexpr const char* kAlphaTexture = "_AlphaTex";

    explicit Material(std::string shader = "Unlit/Transparent Colored") : mShader(std::move(shader)) {}

    const std::string& Shader() const { return mShader; }
    const Color& GetColor() const { return mColor; }
    void SetColor(const Color& color) { mColor = color; }

    void SetTexture(const std::string& slot, TextureHandle texture) { mTextures[slot] = texture; }
    // Invalid when the slot is empty.
    TextureHandle GetTexture(const std::string& slot) const {
        const auto it = mTextures.find(slot);
        return it == mTextures.end() ? TextureHandle{} : it->second;
    }
    TextureHandle MainTexture() const { return GetTexture(kMainTexture); }
    TextureHandle AlphaTexture() const { return GetTexture(kAlphaTexture); }
    const std::map<std::string, TextureHandle>& Textures() const { return mTextures; }

private:
    std::string mShader;
    Color mColor;
    std::map<std::string, TextureHandle> mTextures;
};

}  // namespace engine
