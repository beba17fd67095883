// Costs of the shared shape mesh cache: a hit (what every collider and renderer of a shape
// already in use pays) against building a new mesh and freeing it with its last handle.
#include <benchmark/benchmark.h>

#include "engine/shapes/ShapeMeshCache.h"

namespace rr {
namespace {

ShapeParams rampOfRadius(float radius) {
    ShapeParams p;
    p.radius = radius;
    return p;
}

void ShapeMeshCacheHit(benchmark::State& state) {
    ShapeMeshCache cache;
    const ShapeParams p = rampOfRadius(5);
    const ShapeMeshHandle held = cache.get(ShapeKind::CurvedRamp, p);
    // A level's worth of other shapes in the cache beside it.
    std::vector<ShapeMeshHandle> others;
    for (int i = 0; i < 40; ++i) others.push_back(cache.get(ShapeKind::CurvedRamp, rampOfRadius(6 + 0.5f * i)));
    for (auto _ : state) benchmark::DoNotOptimize(cache.get(ShapeKind::CurvedRamp, p));
}
BENCHMARK(ShapeMeshCacheHit);

void ShapeMeshCacheBuildAndRelease(benchmark::State& state) {
    ShapeMeshCache cache;
    const ShapeParams p = rampOfRadius(5);
    for (auto _ : state) benchmark::DoNotOptimize(cache.get(ShapeKind::CurvedRamp, p));
}
BENCHMARK(ShapeMeshCacheBuildAndRelease);

} // namespace
} // namespace rr
