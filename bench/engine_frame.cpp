// Cost of one engine frame: 1,000 scene objects (a component each, in small
// nested groups) and 100 running frame tasks.

#include <benchmark/benchmark.h>

#include "engine/Clock.h"
#include "engine/World.h"

namespace {

// Both benchmarks build the same 100 small trees and keep plain pointers into them. The first
// advances a fake clock and steps the world, which runs the Drifter updates and the Ticker tasks;
// the second never steps, but moves the roots and asks for matrices. Drifter writes a new local
// position on every update, so transforms keep changing from frame to frame.
struct Drifter : engine::Component {
    float phase = 0.0f;
    void Update() override {
        phase += static_cast<float>(engine::Time::DeltaTime());
        // One subtraction is enough because a step here is 1/60 s: a phase of 1.01 becomes 0.01.
        if (phase > 1.0f) phase -= 1.0f;
        auto p = Owner()->LocalPosition();
        p.x = phase;
        Owner()->SetLocalPosition(p);
    }
};

// The loop has no exit, so the number of running tasks does not fall during the measurement. The
// caller's counter is written on every resume.
engine::FrameTask Ticker(int* counter, bool timed) {
    for (;;) {
        ++*counter;
        if (timed) {
            co_yield engine::WaitForSeconds{0.05f};
        } else {
            co_yield nullptr;
        }
    }
}

void BM_EngineFrame(benchmark::State& state) {
    engine::FakeClock clock;
    engine::World world(&clock);
    int counter = 0;
    std::vector<engine::Component*> hosts;
    // 100 groups of 10: a root with a chain of 3 and 6 leaves.
    for (int g = 0; g < 100; ++g) {
        auto* root = world.CreateObject("group");
        hosts.push_back(root->AddComponent<Drifter>());
        engine::SceneObject* at = root;
        for (int d = 0; d < 3; ++d) {
            // Moving down with each turn makes a chain, not siblings: the root and three links
            // give four levels. With the six leaves a group has 10 objects, so 100 groups make
            // 1,000.
            at = at->CreateChild("chain");
            at->AddComponent<Drifter>();
        }
        for (int l = 0; l < 6; ++l) root->CreateChild("leaf")->AddComponent<Drifter>();
    }
    // Every fourth host gets the timed task: 25 wait 0.05 s, about three frames, between resumes,
    // and 75 yield without a time.
    for (std::size_t i = 0; i < hosts.size(); ++i) hosts[i]->StartTask(Ticker(&counter, i % 4 == 0));

    for (auto _ : state) {
        // The fake clock moves only when told to, so it is advanced before each step.
        clock.Advance(1.0 / 60.0);
        world.Step();
    }
    benchmark::DoNotOptimize(counter);
    state.counters["objects"] = 1000;
    state.counters["tasks"] = static_cast<double>(world.Tasks().Count());
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

// What a renderer pays each frame: every object's world matrix after all
// group roots moved (1,000 objects, 4 levels deep).
void BM_WorldMatricesAfterRootsMove(benchmark::State& state) {
    engine::FakeClock clock;
    engine::World world(&clock);
    std::vector<engine::SceneObject*> all;
    std::vector<engine::SceneObject*> roots;
    for (int g = 0; g < 100; ++g) {
        auto* root = world.CreateObject("group");
        roots.push_back(root);
        all.push_back(root);
        engine::SceneObject* at = root;
        for (int d = 0; d < 3; ++d) {
            at = at->CreateChild("chain");
            at->SetLocalPosition({1, 2, 0});
            all.push_back(at);
        }
        for (int l = 0; l < 6; ++l) all.push_back(root->CreateChild("leaf"));
    }
    float x = 0.0f;
    for (auto _ : state) {
        x += 0.5f;
        // x differs from the pass before, so every root really moves and no matrix from the last
        // pass still holds.
        for (auto* r : roots) r->SetLocalPosition({x, 0, 0});
        float sum = 0.0f;
        for (auto* o : all) sum += o->WorldMatrix().At(0, 3);
        // Using the sum keeps the compiler from dropping the matrix reads.
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_WorldMatricesAfterRootsMove)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
