// Cost of one fixed physics step. Targets on one core: a load on 4 ropes under 0.05 ms, 25
// spheres settling in a bin under 0.07 ms, both growing no faster than linearly.
#include <benchmark/benchmark.h>

#include <memory>

#include "physics/PhysicsWorld.h"

namespace pl {
namespace {

constexpr float kLoadSpacing = 4.0f;
constexpr float kRopeLength = 3.0f;
constexpr float kBallRadius = 0.25f;
constexpr float kBinWall = 0.2f;
// Steps before a pile is rebuilt: two seconds, from the drop until it has settled.
constexpr int kPileLifetime = 120;

// `ropes` / 4 boxes of 10 kg, each hanging from four ropes, side by side; kept awake so every
// step does the full work.
std::unique_ptr<PhysicsWorld> HangingLoads(int ropes) {
    auto w = std::make_unique<PhysicsWorld>();
    for (int load = 0; load < ropes / 4; ++load) {
        BodyDef bd = DefaultBodyDef();
        bd.mass = 10.0f;
        bd.allowSleep = false;
        bd.pose.position = {kLoadSpacing * load, 0, 0};
        const BodyId box = w->CreateBody(bd);
        ColliderDef cd = DefaultColliderDef();
        cd.size = {2.0f, 0.5f, 2.0f};
        w->CreateCollider(box, cd);
        for (const Vec3 corner : {Vec3(-1, 0.25f, -1), Vec3(1, 0.25f, -1), Vec3(1, 0.25f, 1), Vec3(-1, 0.25f, 1)}) {
            RopeDef rd = DefaultRopeDef();
            rd.anchorPoint = bd.pose.position + corner + Vec3(0, kRopeLength, 0);
            rd.endBody = box;
            rd.endPoint = corner;
            w->CreateRope(rd);
        }
    }
    return w;
}

// A square bin sized for `count` spheres dropped in a loose column above it.
std::unique_ptr<PhysicsWorld> SpheresInBin(int count) {
    auto w = std::make_unique<PhysicsWorld>();
    int side = 1;
    while (side * side * 4 < count) ++side;  // about four layers when settled
    const float inner = side * 2.0f * kBallRadius * 1.2f;
    // Each wall is its own static body, as walls without a rigid body are in a scene.
    auto wall = [&](const Vec3& center, const Vec3& size) {
        BodyDef bd = DefaultBodyDef();
        bd.type = BodyType::Static;
        bd.pose.position = center;
        const BodyId b = w->CreateBody(bd);
        ColliderDef cd = DefaultColliderDef();
        cd.size = size;
        w->CreateCollider(b, cd);
    };
    const float h = 3.0f, half = inner / 2 + kBinWall / 2;
    wall({0, -kBinWall / 2, 0}, {inner + 2 * kBinWall, kBinWall, inner + 2 * kBinWall});
    wall({half, h / 2, 0}, {kBinWall, h, inner});
    wall({-half, h / 2, 0}, {kBinWall, h, inner});
    wall({0, h / 2, half}, {inner, h, kBinWall});
    wall({0, h / 2, -half}, {inner, h, kBinWall});
    for (int i = 0; i < count; ++i) {
        BodyDef bd = DefaultBodyDef();
        const int x = i % side, z = (i / side) % side, y = i / (side * side);
        bd.pose.position = {(x - side / 2.0f + 0.5f) * inner / side + 0.01f * (y % 3),
                            kBallRadius + 0.2f + y * 2.2f * kBallRadius,
                            (z - side / 2.0f + 0.5f) * inner / side - 0.01f * (y % 2)};
        const BodyId ball = w->CreateBody(bd);
        ColliderDef cd = DefaultColliderDef();
        cd.shape = ShapeType::Sphere;
        cd.radius = kBallRadius;
        w->CreateCollider(ball, cd);
    }
    return w;
}

void BM_RopeLoadStep(benchmark::State& state) {
    const int ropes = static_cast<int>(state.range(0));
    auto w = HangingLoads(ropes);
    for (int i = 0; i < 60; ++i) w->StepFixed();
    for (auto _ : state) w->StepFixed();
    state.SetComplexityN(ropes);
}
BENCHMARK(BM_RopeLoadStep)->Arg(4)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

void BM_SpheresSettlingStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::unique_ptr<PhysicsWorld> w;
    int age = kPileLifetime;
    for (auto _ : state) {
        if (age == kPileLifetime) {
            state.PauseTiming();
            w = SpheresInBin(count);
            age = 0;
            state.ResumeTiming();
        }
        w->StepFixed();
        ++age;
    }
    state.SetComplexityN(count);
}
BENCHMARK(BM_SpheresSettlingStep)->Arg(25)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

}  // namespace
}  // namespace pl

BENCHMARK_MAIN();
