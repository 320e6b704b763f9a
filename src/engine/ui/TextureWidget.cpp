/*
 * Draws one texture, the widget's own or else its material's, as a centred quad. PaintedTexture
 * makes that choice for both DrawnSize and Draw, so the measured size belongs to the picture
 * shown.
 */
#include "engine/ui/TextureWidget.h"

#include "engine/render/Renderer.h"
#include "engine/ui/UiContext.h"

namespace engine {

TextureHandle TextureWidget::PaintedTexture() const {
    if (mTexture) return mTexture;
    return mMaterial ? mMaterial->MainTexture() : TextureHandle{};
}

Point2 TextureWidget::DrawnSize() const {
    if (Width() > 0.0f && Height() > 0.0f) return {Width(), Height()};
    TextureSize size;
    if (Renderer* renderer = UiContext::GetRenderer()) size = renderer->Textures().Size(PaintedTexture());
    // Only a side that is not set comes from the texture, so setting just one does not keep the
    // proportions.
    return {Width() > 0.0f ? Width() : static_cast<float>(size.width),
            Height() > 0.0f ? Height() : static_cast<float>(size.height)};
}

void TextureWidget::Draw(WidgetDrawContext& ctx) {
    const TextureHandle texture = PaintedTexture();
    if (!texture) return;
    const Point2 size = DrawnSize();
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    Color color = FinalColor(ctx);
    QuadCommand quad;
    // The material also applies when the widget has its own texture: its colour multiplies the
    // tint and its alpha texture is used.
    if (mMaterial) {
        color = color * mMaterial->GetColor();
        quad = QuadCommand::Rect(ctx.toCanvas, size.x, size.y, texture, color);
        quad.alphaTexture = mMaterial->AlphaTexture();
    } else {
        quad = QuadCommand::Rect(ctx.toCanvas, size.x, size.y, texture, color);
    }
    ctx.list.AddQuad(ctx.Order(Depth()), quad);
}

}  // namespace engine
