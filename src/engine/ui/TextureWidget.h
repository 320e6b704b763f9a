#pragma once
// A whole texture on a quad (backgrounds, pictures, character cards), with an
// optional material that can take the transparency from a second texture.

#include <memory>
#include <string>

#include "engine/ui/Material.h"
#include "engine/ui/Widget.h"

namespace engine {

class TextureWidget : public Widget {
public:
    // The resource name of the picture this widget wants now; a load applies
    // its result only while this still holds the name it was started for.
    std::string mWhatINeed;

    TextureHandle Texture() const { return mTexture; }
    void SetTexture(TextureHandle texture) { mTexture = texture; }
    bool HasTexture() const { return mTexture.Valid(); }

    const std::shared_ptr<Material>& GetMaterial() const { return mMaterial; }
    void SetMaterial(std::shared_ptr<Material> material) { mMaterial = std::move(material); }
    bool HasMaterial() const { return mMaterial != nullptr; }

    // Size of the drawn picture: the set size, else the texture's own.
    Point2 DrawnSize() const override;
    void Draw(WidgetDrawContext& ctx) override;

private:
    TextureHandle PaintedTexture() const;

    TextureHandle mTexture;
    std::shared_ptr<Material> mMaterial;
};

}  // namespace engine
