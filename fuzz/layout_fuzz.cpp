// A layout file as the loader meets it: JSON text built into a scene tree,
// then a few frames run and drawn so the components it made are used.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/Clock.h"
#include "engine/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/SpriteSource.h"
#include "engine/ui/UiContext.h"
#include "audio/AudioSetup.h"
#include "resources/GChangeBGSys.h"
#include "resources/GChangeLanguageSys.h"

namespace {

// Every sprite exists, sized by its name, so widgets measure and draw.
class AnySprites : public engine::SpriteSource {
public:
    engine::SpriteFrame Find(const std::string& name) override {
        engine::SpriteFrame frame;
        frame.texture = {static_cast<std::uint32_t>(1 + name.size())};
        frame.size = {static_cast<int>(1 + name.size() % 64), static_cast<int>(1 + name.size() % 17)};
        return frame;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::QuietLog();
    static engine::RecordingRenderer renderer;
    static AnySprites sprites;
    static const bool registered = [] {
        // The game's own component types, as the start-up registers them.
        brindlex::RegisterAudioComponents();
        brindlex::GChangeBGSys::RegisterLayoutComponent();
        brindlex::GChangeLanguageSys::RegisterLayoutComponent();
        return true;
    }();
    (void)registered;
    engine::UiContext::SetRenderer(&renderer);
    engine::UiContext::SetSprites(&sprites);

    engine::FakeClock clock;
    engine::World world(&clock);
    const engine::LayoutResult result =
        engine::LayoutLoader::LoadText(fuzzsupport::Text(data, size), "fuzz.json", world);
    if (result) {
        engine::DrawList list;
        for (int frame = 0; frame < 3; ++frame) {
            clock.Advance(1.0 / 60.0);
            world.Step();
            list.Clear();
            engine::UiCanvas::Collect(world, list);
            list.Sort();
        }
    }
    return 0;
}
