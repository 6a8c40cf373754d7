#pragma once
// Scenes of the benchmark programs are made on first use and torn down when the benchmarks have
// run, before main returns: the managers they reach (the resource manager, the window manager,
// the device) are statics, some made on first use inside a scene's own set-up, and a scene held
// in a static of its own would otherwise be destroyed after them.

// Runs `teardown` after the benchmarks, the latest registered first.
void TearDownAfterBenchmarks(void (*teardown)());

// A scene made on the heap the first time and deleted after the benchmarks. The data folder is
// made first, so that it outlives whatever the scene loads from it.
template <class Scene> Scene& BenchScene() {
    static Scene* scene = [] {
        TearDownAfterBenchmarks([] {
            delete scene;
            scene = nullptr;
        });
        return new Scene;
    }();
    return *scene;
}
