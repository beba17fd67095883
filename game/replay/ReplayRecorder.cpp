/*
 * Turns a level run into a Replay while it is being ridden. beginFrame() starts or ends runs and
 * opens a new frame entry; the input module reports changes through inputChanged(), and phase_
 * decides which list they join. updateBegins() switches from early to late and stores the frame
 * time, and endOfFrame() lets the tracker and ghost follow, closing the run on a clear. Content
 * hashes arrive from another thread and are filled in when ready, at the latest in finishRun(),
 * which hands the run on.
 */
#include "game/replay/ReplayRecorder.h"

#include <algorithm>
#include <chrono>

#include "engine/core/PrefsStore.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "game/common/PrefsKeys.h"
#include "game/play/GameControllerScript.h"
#include "game/replay/ReplayGhost.h"
#include "game/replay/ReplayPlayer.h"
#include "game/replay/UiTargetPath.h"

namespace rr {

ReplayRecorder::ReplayRecorder(World& world, std::string contentRoot, uint32_t seed)
    : world_(world), contentRoot_(std::move(contentRoot)), seed_(seed) {}

ReplayRecorder::~ReplayRecorder() {
    if (versions_.valid()) versions_.wait();
    // The input was given a plain pointer to this object, so it is taken back before the object
    // goes.
    if (Input* input = world_.module<Input>()) input->setListener(nullptr);
}

void ReplayRecorder::beginFrame() {
    if (Input* input = world_.module<Input>()) input->setListener(this);
    // Comes before the check for a new level, so a run that was left is closed first and the next
    // can start in this same frame.
    if (recording_ && tracker_.levelGone(world_)) finishRun();
    GameControllerScript* level = RunTracker::runningLevel(world_);
    if (const ReplayPlayer* player = world_.module<ReplayPlayer>(); player && player->active()) {
        // A replay is not a run of its own.
        if (level) seen_ = Ref<GameControllerScript>(level);
        return;
    }
    if (recording_) {
        run_.frames.emplace_back();
        // Changes made after the previous frame ended open this one. The lists are cleared
        // afterwards because a moved-from vector's contents are unspecified.
        run_.frames.back().early = std::move(between_);
        run_.frames.back().calls = std::move(betweenCalls_);
        between_.clear();
        betweenCalls_.clear();
        phase_ = Phase::Early;
    } else if (level && level != seen_.get()) {
        startRun();
    }
}

void ReplayRecorder::startRun() {
    GameControllerScript* level = RunTracker::runningLevel(world_);
    const PrefsStore& prefs = world_.prefs();
    run_ = Replay{};
    run_.buildIndex = world_.module<SceneManager>()->activeBuildIndex();
    run_.mode = prefs.getInt(keys::kMode);
    run_.bike = prefs.getInt(keys::kSelectedVehicle);
    run_.seed = seed_;
    run_.developerKeys = GameControllerScript::shared(world_).developerKeys;
    // Until takeVersions() fills them in, the run's hashes are unset, also when `started` sees it
    // below.
    versions_ = std::async(std::launch::async, levelVersions, contentRoot_, run_.buildIndex, run_.bike);
    if (const UiModule* ui = world_.module<UiModule>()) run_.screen = ui->screenSize();
    const Time& t = world_.time();
    // Taken before the first recorded frame runs; the player puts these values back at the same
    // point.
    run_.start = {t.time, t.fixedTime, t.unscaledTime, t.frameCount, world_.random().state()};
    tracker_.begin(world_, *level);
    seen_ = Ref<GameControllerScript>(level);
    recording_ = true;
    // What is already held reaches the first frame as changes from nothing held.
    run_.frames.emplace_back();
    if (Input* input = world_.module<Input>()) recordHeldInput(*input, run_.frames.back().early);
    // A run ended by leaving its level can leave changes here that belong to no frame of the new
    // run.
    between_.clear();
    betweenCalls_.clear();
    phase_ = Phase::Early;
    ghost_ = Ref<ReplayGhost>(started ? started(run_) : nullptr);
}

// get() waits if the hashing is still going on and leaves the future invalid, so the valid()
// checks elsewhere let this happen once per run.
void ReplayRecorder::takeVersions() {
    const LevelVersions v = versions_.get();
    run_.contentHash = v.content;
    run_.bikeHash = v.bike;
    // A best run of other content rode another course, of another bike another way: its ghost goes.
    if (ReplayGhost* ghost = ghost_.get(); ghost && (ghost->contentHash != v.content || ghost->bikeHash != v.bike))
        world_.destroy(ghost->gameObject());
}

// Things at rest are left out, because the player clears its input before the first frame. The
// pointer comes before its buttons, so that a replayed press happens where the pointer was.
void ReplayRecorder::recordHeldInput(Input& input, std::vector<InputEvent>& out) const {
    using K = InputEvent::Kind;
    for (int k = 0; k < kKeyCount; ++k)
        if (input.getKey(static_cast<Key>(k))) out.push_back({K::Key, static_cast<uint8_t>(k), true, {}});
    if (input.pointerPosition() != Vec2(0, 0)) out.push_back({K::PointerMove, 0, false, input.pointerPosition()});
    for (int b = 0; b < static_cast<int>(PointerButton::Count); ++b)
        if (input.getPointerButton(static_cast<PointerButton>(b)))
            out.push_back({K::PointerButton, static_cast<uint8_t>(b), true, {}});
    for (int a = 0; a < kGamepadAxisCount; ++a)
        if (const float v = input.gamepadAxis(static_cast<GamepadAxis>(a)); v != 0)
            out.push_back({K::PadAxis, static_cast<uint8_t>(a), false, {v, 0}});
    for (int b = 0; b < kGamepadButtonCount; ++b)
        if (input.getGamepadButton(static_cast<GamepadButton>(b)))
            out.push_back({K::PadButton, static_cast<uint8_t>(b), true, {}});
}

void ReplayRecorder::inputChanged(const InputEvent& event) {
    if (!recording_) return;
    ReplayFrame& f = run_.frames.back();
    switch (phase_) {
    case Phase::Early: f.early.push_back(event); break;
    case Phase::Late: f.late.push_back(event); break;
    case Phase::Between: between_.push_back(event); break;
    }
}

void ReplayRecorder::updateBegins() {
    if (!recording_) return;
    phase_ = Phase::Late;
    ReplayFrame& f = run_.frames.back();
    // The time this frame really stepped, which nextDelta() gives back to the replay for the same
    // frame.
    f.delta = world_.time().unscaledDeltaTime;
    anchorPointer(f);
}

void ReplayRecorder::anchorPointer(ReplayFrame& frame) const {
    using K = InputEvent::Kind;
    const bool pointer = std::any_of(frame.early.begin(), frame.early.end(),
                                     [](const InputEvent& e) { return e.kind == K::PointerMove || e.kind == K::PointerButton; });
    const UiModule* ui = world_.module<UiModule>();
    if (!pointer || !ui) return;
    // The UI has laid out and handed this frame's pointer on: what it fell on, and where that
    // stood on this screen.
    GameObject* over = ui->hovered();
    const auto* rt = over ? over->getComponent<ui::RectTransform>() : nullptr;
    // Without an anchor the player falls back to the pointer's share of the screen.
    if (!rt) return;
    const ui::UiRect r = rt->rect();
    // The player divides by this size when it maps a position, so an empty rectangle is not
    // stored.
    if (r.size().x > 0 && r.size().y > 0) frame.anchor = PointerAnchor{uiTargetPath(*over), r.min, r.size()};
}

void ReplayRecorder::noteCall(ReplayCall call) {
    if (!recording_) return;
    // Like input, a call made between frames belongs to the next frame, whose entry does not exist
    // yet.
    if (phase_ == Phase::Between) betweenCalls_.push_back(call);
    else run_.frames.back().calls.push_back(call);
}

void ReplayRecorder::endOfFrame() {
    if (!recording_) return;
    phase_ = Phase::Between;
    // A wait of zero seconds just asks whether the hashes are ready, so a frame is not held up by
    // them.
    if (versions_.valid() && versions_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) takeVersions();
    // The entry for this frame is already in the list, so its size is the frame number counted
    // from 1, as the player's frame_ is.
    tracker_.endFrame(world_, static_cast<int>(run_.frames.size()));
    if (ReplayGhost* ghost = ghost_.get()) ghost->follow(static_cast<int>(run_.frames.size()));
    if (tracker_.clearFrame() > 0) finishRun();
}

// Runs for a cleared level and for one that was left; `finished` gets both.
void ReplayRecorder::finishRun() {
    recording_ = false;
    // Waits for the hashes if it must, so the run is not handed on without them.
    if (versions_.valid()) takeVersions();
    run_.clearFrame = tracker_.clearFrame();
    run_.clearTime = tracker_.clearTime();
    run_.splits = tracker_.splits();
    run_.ghost = tracker_.ghost();
    run_.stateHash = tracker_.finalHash(world_);
    // Handed on whole, not copied: the files are written from it on another thread.
    auto done = std::make_shared<const Replay>(std::move(run_));
    run_ = Replay{};
    if (finished) finished(std::move(done));
}

} // namespace rr
