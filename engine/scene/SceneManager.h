#pragma once
#include <future>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Ref.h"
#include "engine/core/WorldModule.h"
#include "engine/scene/BuildList.h"
#include "engine/scene/SceneLoader.h"

namespace rr {

class GameObject;
class Registry;
class World;

// A scene load running in the background. An empty handle (never asked for a load) is not
// valid and never done; a load that was refused is done at once without having loaded.
class AsyncLoad {
public:
    AsyncLoad() = default;
    bool valid() const { return state_ != nullptr; }
    bool isDone() const { return state_ && state_->done; }
    bool loaded() const { return state_ && state_->loaded; }
    // 0 when asked, 0.9 once the file is read, 1 when done.
    float progress() const { return state_ ? state_->progress : 0.0f; }

private:
    friend class SceneManager;
    // Written and read on the main thread only.
    struct State {
        bool done = false;
        bool loaded = false;
        float progress = 0;
    };
    explicit AsyncLoad(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
};

// Loads scenes by build index (content/build.json) and templates by path, into its world.
// Loading a scene replaces the objects of every loaded scene, except the persistent ones; a
// file with errors is never loaded, its errors are logged and the running scene stays. One
// load is pending at a time: a request while one is pending is logged and refused.
//     world.addModule<SceneManager>(world, registry, contentRoot)
// The registry also becomes the world's component copier.
class SceneManager : public WorldModule, private TemplateSource {
public:
    SceneManager(World& world, const Registry& registry, std::string contentRoot);
    ~SceneManager() override;

    // Checks the scene now and replaces the running one in phase 9 of this frame (of the next
    // frame when called between frames). False, with the reason logged, when the index has no
    // scene or its file has errors.
    bool loadScene(int buildIndex);
    // The file is read on another thread; the scene replaces the running one in phase 9 of the
    // frame after this one (after the next frame, when called between frames or in phase 1, as
    // a button's click is), and the handle is done from then on. A frame is always drawn in
    // between, so a loading panel shown with the request is seen.
    AsyncLoad loadSceneAsync(int buildIndex);
    // Loads at once, for the app's first scene and for tests; only between frames.
    bool loadSceneNow(int buildIndex);

    int activeBuildIndex() const { return activeBuildIndex_; }
    int sceneCount() const { return buildList_.count(); }
    bool loading() const { return pending_.has_value(); }
    // The object given `id` in the running scene's file, inactive ones too; null when none or
    // destroyed.
    GameObject* findById(int id) const;

    // The inert root of the template at `path` (relative to <content>/templates/), loaded once
    // per world, for world.instantiate. Null, with the errors logged, when missing or broken.
    GameObject* loadTemplate(std::string_view path);

    const Registry& registry() const { return registry_; }
    const std::string& contentRoot() const { return contentRoot_; }

    void endOfFrame() override;
    void render() override { ++framesDrawn_; }

private:
    struct Pending {
        int buildIndex = 0;
        std::string file;
        nlohmann::json doc;                  // checked (loadScene)
        std::future<SceneFile> reading;      // or still being read (loadSceneAsync)
        int64_t framesDrawnWhenAsked = 0;
        std::shared_ptr<AsyncLoad::State> handle;
    };

    TemplateStatus resolve(const std::string& path, GameObject*& root, std::vector<SceneError>& errors) override;
    const nlohmann::json* document(const std::string& path) const override;
    // The scene file of `buildIndex`, or null with the failure logged.
    const std::string* sceneFile(int buildIndex);
    bool refuseWhilePending(int buildIndex);
    std::optional<nlohmann::json> readChecked(const std::string& file);
    std::vector<SceneError> checkScene(const std::string& file, const nlohmann::json& doc);
    void finishAsync();
    bool replaceScene(int buildIndex, const std::string& file, const nlohmann::json& doc);
    void logFailure(const std::vector<SceneError>& errors);

    World& world_;
    const Registry& registry_;
    std::string contentRoot_;
    BuildList buildList_;
    int activeBuildIndex_ = -1;
    std::optional<Pending> pending_;
    int64_t framesDrawn_ = 0;  // frames that reached phase 10, drawn or headless
    std::unordered_map<int, Ref<GameObject>> objectsById_;
    std::unordered_map<std::string, Ref<GameObject>> templates_;
    std::unordered_map<std::string, nlohmann::json> templateFiles_;  // for copies made in place
    std::set<std::string> templatesLoading_;
};

} // namespace rr
