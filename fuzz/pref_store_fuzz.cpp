// The preference file as the store finds it at start-up, then the reads the
// game makes and a save of the store it built.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/PrefStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::QuietLog();
    fuzzsupport::ClearScratch();
    const auto path = fuzzsupport::ScratchDir() / "prefs.json";
    fuzzsupport::WriteFile(path, fuzzsupport::Span(data, size));

    engine::PrefStore& store = engine::PrefStore::Instance();
    store.Open(path.string());
    for (const char* key : {"BgmVol", "SeVol", "Language", "IgnoreSoundDL", "", "a"}) {
        (void)store.HasKey(key);
        (void)store.GetInt(key, 1);
        (void)store.GetFloat(key, 1.0f);
        (void)store.GetString(key, "x");
    }
    store.SetInt("fuzz", static_cast<int>(size));
    (void)store.Save();
    store.Open(path.string());  // what was written must read back
    return 0;
}
