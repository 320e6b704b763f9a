/*
 * Simulates the particles of one effect and draws them as sprite quads. Play starts a cycle with a
 * burst; each Update then moves the live particles, removes the expired ones and emits new ones
 * from the rate, and Draw shows whatever is left. mEmitting allows timed emission, while mPlaying
 * outlasts a finished cycle until its last particle is gone. Stop drops both flags at once, even
 * if particles are still flying.
 */
#include "engine/ui/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Time.h"
#include "engine/ui/SpriteSource.h"
#include "engine/ui/UiContext.h"

namespace engine {

namespace {
unsigned NextSeed() {
    // Shared by all effects, so each starts from a different seed: 20264 for the first, 28183 for
    // the second.
    static unsigned seed = 12345;
    return seed += 7919;
}
}  // namespace

ParticleEffect::ParticleEffect() : mRandom(NextSeed()) {
    RegisterMethod("Play", [this] { Play(); });
    RegisterMethod("Stop", [this] { Stop(); });
}

void ParticleEffect::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleEffect::OnDisable() { Stop(true); }

void ParticleEffect::Play() {
    mPlaying = true;
    mEmitting = true;
    mCycleTime = 0.0f;
    // mParticles is left alone, so particles of an earlier run fly on and still count against
    // maxParticles.
    mRateCarry = 0.0f;
    Emit(burst);
}

void ParticleEffect::Stop(bool clear) {
    mPlaying = false;
    mEmitting = false;
    if (clear) mParticles.clear();
}

void ParticleEffect::Emit(int count) {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // A full effect drops the surplus instead of saving it: a burst of 10 with 195 of 200 alive
    // adds 5.
    for (int i = 0; i < count && static_cast<int>(mParticles.size()) < maxParticles; ++i) {
        // The spread is centred on the direction: 90 with a spread of 60 gives angles from 60 to
        // 120 degrees.
        const float angle = (direction + (unit(mRandom) - 0.5f) * spread) * std::numbers::pi_v<float> / 180.0f;
        const float speed = speedMin + (speedMax - speedMin) * unit(mRandom);
        mParticles.push_back({{0.0f, 0.0f}, {std::cos(angle) * speed, std::sin(angle) * speed}, 0.0f});
    }
}

void ParticleEffect::Update() {
    const float dt = static_cast<float>(Time::DeltaTime());
    for (auto& p : mParticles) {
        p.age += dt;
        p.velocity.x += gravity.x * dt;
        p.velocity.y += gravity.y * dt;
        p.position.x += p.velocity.x * dt;
        p.position.y += p.velocity.y * dt;
    }
    const float life = lifetime;
    // Done before emission, so expired particles make room under maxParticles for new ones.
    std::erase_if(mParticles, [life](const Particle& p) { return p.age >= life; });

    if (!mEmitting) {
        if (mParticles.empty()) mPlaying = false;  // the last flight after emission has ended
        return;
    }
    mCycleTime += dt;
    if (rate > 0.0f) {
        // Never more than the effect can hold, however large the rate.
        mRateCarry = std::min(mRateCarry + rate * dt, static_cast<float>(std::max(maxParticles, 0)));
        const int n = static_cast<int>(mRateCarry);
        // The fraction waits for the next frame: rate 10 with dt 0.25 gives 2.5, so 2 are emitted
        // now and 3 next time.
        mRateCarry -= static_cast<float>(n);
        Emit(n);
    }
    if (mCycleTime >= duration) {
        if (loop) {
            mCycleTime = 0.0f;
            Emit(burst);
        } else {
            mEmitting = false;
            if (mParticles.empty()) mPlaying = false;
        }
    }
}

void ParticleEffect::Draw(WidgetDrawContext& ctx) {
    if (mParticles.empty() || !UiContext::Sprites()) return;
    const SpriteFrame frame = UiContext::Sprites()->Find(spriteName);
    if (!frame.Valid()) return;
    const float alpha = GetColor().a * ctx.panelAlpha;
    for (const auto& p : mParticles) {
        const float f = lifetime > 0.0f ? std::clamp(p.age / lifetime, 0.0f, 1.0f) : 1.0f;
        const float size = startSize + (endSize - startSize) * f;
        Color c = Color::Lerp(startColor, endColor, f) * GetColor();
        // Replaces the alpha of the product above, so the widget's and the panel's alpha each
        // count exactly once.
        c.a = Color::Lerp(startColor, endColor, f).a * alpha;
        const Affine2 at = ctx.toCanvas * Affine2::Translation(p.position.x, p.position.y);
        ctx.list.AddQuad(ctx.Order(Depth()), QuadCommand::Rect(at, Rect2{-size * 0.5f, -size * 0.5f, size, size},
                                                               frame.texture, frame.uv, c));
    }
}

}  // namespace engine
