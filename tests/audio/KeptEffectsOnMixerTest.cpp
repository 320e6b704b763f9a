// Kept effects on the real mixer (SDL's dummy driver): an effect pushed out of
// the kept clips while it plays is neither cut off nor freed under the mixer.
#ifdef BRX_HAVE_SDL

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "AudioTestKit.h"
#include "audio/AudioResources.h"
#include "audio/AudioSys.h"
#include "audio/EffectClipCache.h"
#include "audio/SoundBox.h"
#include "engine/Handle.h"
#include "engine/audio/Audio.h"
#include "platform/sdl/audio/SdlMixerDevice.h"

namespace brindlex::test {
namespace {

class KeptEffectsOnMixerTest : public AudioWorldTest {
protected:
    void SetUp() override {
        AudioWorldTest::SetUp();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        auto mixer = engine::SdlMixerDevice::Open();
        ASSERT_TRUE(mixer) << "the mixer did not open on the dummy driver";
        mMixer = mixer.get();
        engine::Audio::SetDevice(std::move(mixer));
        // A fresh clip per load, held by nobody but the players and the kept clips.
        AudioResources::SetLoader([](const std::string& name, EndEvent end, ErrorEvent) {
            if (end) end(MakeClip(name, 0.5));
        });
    }
    engine::SdlMixerDevice* mMixer = nullptr;
};

TEST_F(KeptEffectsOnMixerTest, EffectsPushedOutWhilePlayingPlayToTheirEnd) {
    const int many = static_cast<int>(EffectClipCache::kDefaultCapacity) + 6;
    auto name = [](int id) { return "Sound0" + std::to_string(id); };
    std::vector<engine::Handle<SoundBox>> boxes;
    for (int id = 50; id < 50 + many; ++id) {
        boxes.emplace_back(AudioSys::Inst()->PlaySound(id, false));
        Frames(2);
    }
    ASSERT_EQ(AudioResources::KeptEffects(), EffectClipCache::kDefaultCapacity);
    // One more start lets the mixer drop what nobody holds: the pushed-out ones still play.
    AudioSys::Inst()->PlaySound(50 + many - 1, false);
    EXPECT_EQ(mMixer->ActiveVoices(engine::AudioLane::Effect), many + 1);
    for (int i = 0; i < many; ++i) {
        ASSERT_TRUE(boxes[i].Get()) << name(50 + i) << " removed before its end";
        EXPECT_TRUE(boxes[i].Get()->IsPlaying()) << name(50 + i);
    }
    EXPECT_EQ(mMixer->DecodedClips(), static_cast<std::size_t>(many));

    // After their end the pushed-out clips go; the kept ones stay decoded.
    auto allGone = [&] {
        for (const auto& box : boxes)
            if (box.Get()) return false;
        return true;
    };
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!allGone() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        Frame();
    }
    ASSERT_TRUE(allGone()) << "the players are removed after their sounds end";
    AudioSys::Inst()->PlaySound(50 + many - 1, false);
    EXPECT_EQ(mMixer->DecodedClips(), EffectClipCache::kDefaultCapacity);
}

}  // namespace
}  // namespace brindlex::test

#endif
