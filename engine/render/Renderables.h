#pragma once
// What the renderer draws in one world. Components join their list while they are enabled on
// an active object, so a frame never walks the object tree to find them.
#include <algorithm>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace rr {

class Camera;
class Light;
class LineRenderer;
class MeshRenderer;
class ParticleSystem;
class RenderSettings;
class Scenery;
class ScreenEffect;
class Terrain;
class TextMesh;

// Something that must be brought up to date right before the world is drawn, after every
// lateUpdate (a virtual camera placing the main camera where its target ended the frame).
class DrawHook {
public:
    virtual ~DrawHook() = default;
    virtual void beforeDraw() = 0;
};

struct Renderables {
    std::vector<Camera*> cameras;
    std::vector<Light*> lights;
    std::vector<MeshRenderer*> meshes;
    std::vector<Terrain*> terrains;
    std::vector<Scenery*> scenery;
    std::vector<ParticleSystem*> particles;
    std::vector<LineRenderer*> lines;
    std::vector<TextMesh*> texts;
    std::vector<ScreenEffect*> effects;
    std::vector<RenderSettings*> settings;
    std::vector<DrawHook*> drawHooks;
    // The size in pixels of the screen cameras draw on: the window's while one is open, set
    // by the render module every frame; 1280 x 720 in headless runs unless a test sets it.
    Vec2 screenSize{1280, 720};
};

inline Renderables& renderables(World& world) { return world.classWide<Renderables>(); }

template <class T>
void enlist(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

template <class T>
void delist(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// The enlisted component that was created first, by the world's creation order.
template <class T>
T* firstCreated(const std::vector<T*>& list) {
    T* best = nullptr;
    for (T* c : list)
        if (!best || c->order() < best->order()) best = c;
    return best;
}

} // namespace rr
