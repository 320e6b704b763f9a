/*
 * Gathers the sprite names and texture handles that a world's widgets depend on into sets, where
 * duplicates collapse. The result is a snapshot, so widgets changed later need a new Collect.
 */
#include "engine/ui/TexturesInUse.h"

#include "engine/World.h"
#include "engine/ui/Material.h"
#include "engine/ui/ParticleEffect.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureWidget.h"

namespace engine {

TexturesInUse TexturesInUse::Collect(const World& world) {
    TexturesInUse use;
    for (const Sprite* sprite : world.FindObjectsOfType<Sprite>(false))
        if (!sprite->SpriteName().empty()) use.spriteNames.insert(sprite->SpriteName());
    for (const ParticleEffect* effect : world.FindObjectsOfType<ParticleEffect>(false))
        if (!effect->spriteName.empty()) use.spriteNames.insert(effect->spriteName);
    for (const TextureWidget* widget : world.FindObjectsOfType<TextureWidget>(true)) {
        if (widget->HasTexture()) use.textures.insert(widget->Texture());
        // Every valid slot counts, even a main texture covered by the widget's own, since clearing
        // the own texture brings it back.
        if (const auto& material = widget->GetMaterial())
            for (const auto& [slot, texture] : material->Textures())
                if (texture.Valid()) use.textures.insert(texture);
    }
    return use;
}

}  // namespace engine
