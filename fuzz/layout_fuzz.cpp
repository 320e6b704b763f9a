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
#include "engine/ui/UiContext.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::QuietLog();
    static engine::RecordingRenderer renderer;
    engine::UiContext::SetRenderer(&renderer);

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
