#pragma once
// A small emitter drawn as sprites: a burst and/or a steady rate for a
// duration (or looping), each particle flying with a speed, direction spread
// and gravity while its colour and size move from start to end values.
// Particles live in the effect object's local space. Hiding the object
// clears them; with playOnAwake every show starts the effect again.

#include <random>
#include <string>
#include <vector>

#include "engine/render/Geometry.h"
#include "engine/ui/Widget.h"

namespace engine {

class ParticleEffect : public Widget {
public:
    ParticleEffect();

    std::string spriteName;
    float duration = 1.0f;     // seconds of emission
    bool loop = false;
    bool playOnAwake = false;
    int burst = 10;            // particles at the start of each cycle
    float rate = 0.0f;         // particles per second on top of the burst
    float lifetime = 0.8f;
    float speedMin = 100.0f;   // canvas units per second
    float speedMax = 200.0f;
    float direction = 90.0f;   // degrees, 90 = up
    float spread = 360.0f;     // full cone width in degrees
    Point2 gravity{0.0f, -300.0f};
    Color startColor = Color::White();
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float startSize = 24.0f;
    float endSize = 8.0f;
    int maxParticles = 200;

    void Play();
    // Ends emission; live particles finish their flight unless `clear`.
    void Stop(bool clear = false);
    bool IsPlaying() const { return mPlaying; }
    float Duration() const { return duration; }
    std::size_t LiveParticles() const { return mParticles.size(); }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Draw(WidgetDrawContext& ctx) override;

private:
    struct Particle {
        Point2 position;
        Point2 velocity;
        float age = 0.0f;
    };
    void Emit(int count);

    std::vector<Particle> mParticles;
    std::minstd_rand mRandom;
    bool mPlaying = false;
    bool mEmitting = false;
    float mCycleTime = 0.0f;
    float mRateCarry = 0.0f;
};

}  // namespace engine
