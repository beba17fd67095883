// Triggers that show, hide and raise events, the action camera, the particle tuners and the
// screenshot key, driven by entries of a "Player" collider and by frames of game time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/animation/Animator.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TypeInfo.h"
#include "engine/ui/Image.h"
#include "game/behaviours/ActionCamera.h"
#include "game/behaviours/ActivationTriggers.h"
#include "game/behaviours/BasicHitCheck.h"
#include "game/behaviours/RootMotionOff.h"
#include "game/behaviours/ParticleTuning.h"
#include "game/behaviours/SceneEvents.h"
#include "game/behaviours/ScreenshotKey.h"
#include "game/camera/BikeCamera.h"
#include "kit/camera/VirtualCamera.h"
#include "kit/tween/AuthoredTween.h"
#include "tests/support/LevelWorld.h"

namespace rr::test {
namespace {

// A listener for scene-wired events: counts the calls it gets.
class EventProbe : public Behaviour {
public:
    // Binds the name "Hit" to the member function. An event call holds its target's type and
    // method as strings, in code and in a scene file alike, so the probe can be called only
    // through a name given here.
    static void describe(TypeInfo<EventProbe>& t) { t.method("Hit", &EventProbe::Hit); }
    void Hit() { ++hits; }
    int hits = 0;
};

// One world holds a tagged player, an untagged stone and a listening probe. The tests call
// onTriggerEnter directly with one of the two colliders, so no body has to move, and then run
// frames or seconds to let delays pass.
class ActivationTest : public testing::Test {
protected:
    // The members below are built before this body runs, so the probe is already on its object
    // when its type is registered. Registration is still needed before an event or scene file
    // looks up "EventProbe" by name.
    ActivationTest() {
        w.registry.add<EventProbe>("EventProbe");
        w->addModule<SceneManager>(*w.world, w.registry, RR_CONTENT_DIR);
        // The tag makes this object the player. Its name is "Bike", so a trigger that looked at
        // names would not react to it.
        player.setTag("Player");
        other.setTag("Untagged");
    }
    // Builds an event with a single call and no arguments, so one raise adds exactly one to hits()
    // and a test can read the count as the number of raises.
    SceneEvent eventToProbe() { return SceneEvent{{SceneCall{Ref<GameObject>(&listener), "EventProbe", "Hit", {}}}}; }
    int hits() { return probe->hits; }
    GameObject& make(const std::string& name) { return w->createObject(name); }

    // Must stay the first member: the initialisers below create their objects through make(),
    // which uses this world, and members are initialised in the order they are declared.
    LevelWorld w{LevelSetup{}};
    GameObject& player = make("Bike");
    Collider& playerCollider = *player.addComponent<BoxCollider>();
    GameObject& other = make("Stone");
    Collider& otherCollider = *other.addComponent<BoxCollider>();
    GameObject& listener = make("Listener");
    EventProbe* probe = listener.addComponent<EventProbe>();
};

// The third entry matters: it shows that the trigger goes on alternating instead of stopping after
// one showing and one hiding.
TEST_F(ActivationTest, TextActivateShowsOnOddEntriesAndHidesOnEvenOnes) {
    GameObject& text = make("Text");
    auto* t = make("Trigger").addComponent<textActivate>();
    t->text = Ref<GameObject>(&text);
    w.frames(1);
    const bool expected[] = {true, false, true};
    for (bool shown : expected) {
        t->onTriggerEnter(playerCollider);
        EXPECT_EQ(text.activeSelf(), shown);
    }
    // The text is shown after three entries, so if the stone's entry counted as the fourth it
    // would be hidden now. That it stays shown proves the entry was ignored.
    t->onTriggerEnter(otherCollider);
    EXPECT_TRUE(text.activeSelf()) << "only the player's entries count";
}

TEST_F(ActivationTest, TurnActivationHidesAtStartAndShowsOnThePlayersEntry) {
    GameObject& turn = make("Turn");
    auto* t = make("Trigger").addComponent<TurnActivation>();
    t->Turn = Ref<GameObject>(&turn);
    // The hiding belongs to the trigger's start, so a frame has to run before the object can be
    // expected to be hidden.
    w.frames(1);
    EXPECT_FALSE(turn.activeSelf());
    t->onTriggerEnter(otherCollider);
    EXPECT_FALSE(turn.activeSelf());
    t->onTriggerEnter(playerCollider);
    EXPECT_TRUE(turn.activeSelf());
}

// Two rules differ here: the log line is written for both colliders, while showing the object and
// removing the trigger are tied to the player's entry.
TEST_F(ActivationTest, ActiveObjLogsEveryEntryAndGoesHalfASecondAfterThePlayers) {
    GameObject& shown = make("Shown");
    shown.setActive(false);
    GameObject& self = make("ActiveObj");
    auto* a = self.addComponent<ActiveObj>();
    a->objectToShow = Ref<GameObject>(&shown);
    a->onTriggerEnter(otherCollider);
    a->onTriggerEnter(playerCollider);
    const auto lines = w.log.captured();
    // The stone's entry writes the word "player" too, hence two lines from two entries.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "player"), 2);
    EXPECT_TRUE(shown.activeSelf());
    // The checks at 0.4 and 0.6 seconds bracket the half-second delay without depending on the
    // exact frame in which the object goes.
    w.seconds(0.4f);
    EXPECT_NE(w.find("ActiveObj"), nullptr);
    w.seconds(0.2f);
    EXPECT_EQ(w.find("ActiveObj"), nullptr);
}

// The tag matches and the lists and the event are filled in, so the switches, left at their
// defaults, are the one thing that holds the steps back.
TEST_F(ActivationTest, ColliderCollisionOperationWithEverySwitchOffDoesNothing) {
    GameObject& on = make("On");
    on.setActive(false);
    GameObject& off = make("Off");
    auto* op = make("Op").addComponent<colliderCollisionOperation>();
    op->gameObjectTag = "Player";
    op->objectsToActivate = {Ref<GameObject>(&on)};
    op->objectsToDeactivate = {Ref<GameObject>(&off)};
    op->eventToCall = eventToProbe();
    op->onTriggerEnter(playerCollider);
    // Three seconds is longer than the two-second self-removal checked in the next test, so a
    // removal started by mistake would be seen.
    w.seconds(3);
    EXPECT_FALSE(on.activeSelf());
    EXPECT_TRUE(off.activeSelf());
    EXPECT_EQ(hits(), 0);
    EXPECT_NE(w.find("Op"), nullptr);
}

// The removal time is counted from the first matching entry at 0 seconds. A second entry at 1
// second repeats the steps but does not push the removal back: the object is there at 1.9 seconds
// and gone at 2.1, where a restarted count would keep it until 3.
TEST_F(ActivationTest, ColliderCollisionOperationRepeatsItsStepsUntilItGoesTwoSecondsAfterTheFirstEntry) {
    GameObject& on = make("On");
    GameObject& off = make("Off");
    auto* op = make("Op").addComponent<colliderCollisionOperation>();
    op->gameObjectTag = "Untagged";  // any tag, not only the player's
    op->isObjectsToActivate = op->isObjectsToDeactivate = op->isEventToCall = op->shouldITerminateMyself = true;
    op->objectsToActivate = {Ref<GameObject>(&on), Ref<GameObject>()};  // an empty slot is skipped
    op->objectsToDeactivate = {Ref<GameObject>(&off)};
    op->eventToCall = eventToProbe();
    on.setActive(false);
    op->onTriggerEnter(playerCollider);
    EXPECT_FALSE(on.activeSelf()) << "the player's tag does not match";
    op->onTriggerEnter(otherCollider);
    EXPECT_TRUE(on.activeSelf());
    EXPECT_FALSE(off.activeSelf());
    EXPECT_EQ(hits(), 1);
    w.seconds(1);
    // Both objects are put back by hand, because the second entry could not be seen to act on
    // objects that already have their final state.
    on.setActive(false);
    off.setActive(true);
    op->onTriggerEnter(otherCollider);
    EXPECT_TRUE(on.activeSelf());
    EXPECT_FALSE(off.activeSelf());
    EXPECT_EQ(hits(), 2);
    w.seconds(0.9f);
    EXPECT_NE(w.find("Op"), nullptr);
    w.seconds(0.2f);
    EXPECT_EQ(w.find("Op"), nullptr);
}

// Enabling through the object and enabling the component alone must both raise the event. The
// first frame yields a single call although the object was active when the component was added and
// was then switched off and on.
TEST_F(ActivationTest, OnEnableEventRaisesInTheFrameAfterEachEnabling) {
    GameObject& o = make("OnEnable");
    auto* e = o.addComponent<OnEnableEvent>();
    e->eventToCall = eventToProbe();
    o.setActive(false);
    o.setActive(true);  // eventCallDelay 0
    // No frame has run since the enabling, so even a delay of 0 does not raise the event inside
    // setActive itself.
    EXPECT_EQ(hits(), 0);
    w.frames(1);
    EXPECT_EQ(hits(), 1);
    // The object stays active this time and only the component is switched, which counts as a new
    // enabling and brings the total to two.
    e->setEnabled(false);
    e->setEnabled(true);
    w.frames(1);
    EXPECT_EQ(hits(), 2);
}

// The delay has to run on while the component is disabled, since disabling is what starts it. A
// timer that advanced only with an enabled component would never finish.
TEST_F(ActivationTest, OnDisableEventRaisesItsDelayLaterThoughItIsDisabled) {
    auto* e = make("OnDisable").addComponent<onDisableEvent>();
    e->eventCallDelay = 1;
    e->eventToCall = eventToProbe();
    // Lets the component live through a frame while enabled, so the disabling that follows is a
    // real change from a running state.
    w.frames(1);
    e->setEnabled(false);
    w.seconds(0.9f);
    EXPECT_EQ(hits(), 0);
    w.seconds(0.2f);
    EXPECT_EQ(hits(), 1);

    // Destroyed before the delay is over, it raises nothing.
    e->setEnabled(true);
    // Starts a second one-second delay that is still pending when the object is destroyed. The 1.5
    // seconds that follow would be enough for it to end, so a count still at 1 shows that
    // destruction cancels the call.
    e->setEnabled(false);
    w->destroy(e->gameObject());
    w.seconds(1.5f);
    EXPECT_EQ(hits(), 1);
}

// The stone enters first and at the same time as the player. If its entry also started a delay,
// the count after 0.6 seconds would be 2 instead of 1.
TEST_F(ActivationTest, CallSceneEventRaisesItsDelayAfterThePlayersEntry) {
    auto* e = make("Caller").addComponent<callSceneEvent>();
    e->callDelay = 0.5f;
    e->eventToCall = eventToProbe();
    e->onTriggerEnter(otherCollider);
    e->onTriggerEnter(playerCollider);
    w.seconds(0.4f);
    EXPECT_EQ(hits(), 0);
    w.seconds(0.2f);
    EXPECT_EQ(hits(), 1);
}

TEST_F(ActivationTest, WhenToEnableMakesItsImageOpaqueWhiteAfterItsWait) {
    GameObject& o = make("Image");
    auto* image = o.addComponent<ui::Image>();
    // A tinted, fully transparent start colour makes both parts of the change visible: the alpha
    // must rise and the red, green and blue must be replaced as well.
    image->color = Color{0.2f, 0.3f, 0.4f, 0};
    o.addComponent<WhenToEnable>()->WaitForSec = 1;
    w.seconds(0.9f);
    // Compared exactly, because before the wait is over the colour must be untouched, not partly
    // faded in.
    EXPECT_EQ(image->color.a, 0);
    w.seconds(0.2f);
    EXPECT_EQ(image->color, (Color{1, 1, 1, 1}));
}

// The gate is given the two door objects, not their animators, so it has to find the Animator on
// each. Both start disabled, otherwise the entry would have nothing to change.
TEST_F(ActivationTest, GateOpenedEnablesBothDoorsAnimators) {
    GameObject& right = make("Right");
    GameObject& left = make("Left");
    auto* r = right.addComponent<Animator>();
    auto* l = left.addComponent<Animator>();
    r->setEnabled(false);
    l->setEnabled(false);
    auto* gate = make("Gate").addComponent<GateOpened>();
    gate->RightAnimator = Ref<GameObject>(&right);
    gate->LeftAnimator = Ref<GameObject>(&left);
    gate->onTriggerEnter(otherCollider);
    EXPECT_FALSE(r->enabled());
    gate->onTriggerEnter(playerCollider);
    EXPECT_TRUE(r->enabled());
    EXPECT_TRUE(l->enabled());
}

// Both tweens are wired at once, so the type alone decides which plays. It is changed between
// entries on the same trigger, which shows that it is read at each entry and not fixed at start.
TEST_F(ActivationTest, TriggerTweenPlaysTheTweenItsTypeNames) {
    auto* anim = make("Anim").addComponent<tween::TweenAnimation>();
    auto* path = make("Path").addComponent<tween::TweenPath>();
    auto* t = make("Trigger").addComponent<TriggerTween>();
    t->_animation = Ref<tween::TweenAnimation>(anim);
    t->_path = Ref<tween::TweenPath>(path);
    t->_thisType = TypeOfTween::TweenPath;
    t->onTriggerEnter(playerCollider);
    EXPECT_TRUE(path->isPlaying());
    EXPECT_FALSE(anim->isPlaying());
    t->_thisType = TypeOfTween::TweenAnim;
    // The animation is still idle here, so this checks that the stone cannot start it even though
    // the type now names it.
    t->onTriggerEnter(otherCollider);
    EXPECT_FALSE(anim->isPlaying());
    t->onTriggerEnter(playerCollider);
    EXPECT_TRUE(anim->isPlaying());
}

// The camera is given neither the player nor the chase view, so it has to find both by itself.
// Showing it twice checks that position and timer start afresh each time and that the chase view
// is handed back at the end of each showing.
TEST_F(ActivationTest, TheActionCameraStartsEachShowingFromItsAuthoredPoseAndHandsBack) {
    player.transform().setPosition({0, 0, 20});
    GameObject& chase = make("Chase");
    chase.addComponent<BikeCamera>();
    auto* chaseView = chase.addComponent<VirtualCamera>();
    chaseView->setEnabled(false);  // the stunt trigger switched the chase view off

    GameObject& cam = make("ActionCamera");
    cam.transform().setPosition({10, 0, 0});
    // The object is inactive when the component is added, so time and speed are set before the
    // first showing starts and the pose set above is the one it must return to.
    cam.setActive(false);
    auto* action = cam.addComponent<DisableThisGameobject>();
    action->time = 1;
    action->cameraFollowSpeed = 5;

    for (int showing = 0; showing < 2; ++showing) {
        cam.setActive(true);
        w.frames(1);
        // The bike is at (0, 0, 20) and the camera at (10, 0, 0), so they are sqrt(500), about
        // 22.4, apart. One frame at speed 5 moves the camera 5/60 = 0.083 along that line, and
        // 10/22.4 of it is in x: 10 becomes about 9.963. The second showing must give the same
        // value, which fails if the camera goes on from where it stopped.
        EXPECT_NEAR(cam.transform().position().x, 10 - 5.0f / 60 * 10 / std::sqrt(500.0f), 1e-3) << showing;
        w.seconds(0.9f);
        // By now about 55 frames have passed, so the camera has moved some 4.6 units towards the
        // bike. The check asks for more than 4, which leaves room for a few frames.
        EXPECT_LT(glm::distance(cam.transform().position(), player.transform().position()), std::sqrt(500.0f) - 4)
            << "closes in on the bike";
        EXPECT_GT(cam.transform().forward().z, 0.5f) << "looks at the bike";
        // Brings the showing to about 1.1 seconds, past its time of 1, after which the camera must
        // have switched its own object off.
        w.seconds(0.2f);
        EXPECT_FALSE(cam.activeSelf()) << showing;
        EXPECT_TRUE(chaseView->enabled());
        // Off again, so that the second round can tell a new handing back from the result of the
        // first.
        chaseView->setEnabled(false);
    }
}

// Two stretches of 1.9 seconds add up to more than the delay of 2, yet the speed stays at 1 after
// them. Deactivation therefore drops the time waited, and only an unbroken 2 seconds counts.
TEST_F(ActivationTest, ParticleSpeedChangesOnlyWhenItStaysEnabledForItsDelay) {
    GameObject& o = make("Sparks");
    auto* particles = o.addComponent<ParticleSystem>();
    // Adding the tuner to an inactive object keeps its wait from starting until the object is
    // switched on below, with the speed already set.
    o.setActive(false);
    auto* tuner = o.addComponent<particleSimulationSpeed>();
    tuner->simulationSpeed = 3;  // callDelay stays 2
    o.setActive(true);
    w.seconds(1.9f);
    o.setActive(false);
    w.seconds(1);
    o.setActive(true);
    w.seconds(1.9f);
    EXPECT_EQ(particles->simulationSpeed, 1);
    w.seconds(0.2f);
    EXPECT_EQ(particles->simulationSpeed, 3);
    // The external call skips the delay: the new speed is there at once, with no frame in between.
    tuner->changeSimulationSpeedExternal(0.5f);
    EXPECT_EQ(particles->simulationSpeed, 0.5f);
}

// The two checks, at 2.95 and 3.05 seconds, lie close around the lifespan of 3, so the margin
// allows for only a few steps of error.
TEST_F(ActivationTest, KillParticleRemovesItsObjectOnceMoreThanItsLifespanOfPhysicsTimeHasPassed) {
    make("Smoke").addComponent<killParticle>()->lifespan = 3;
    w.seconds(2.95f);
    EXPECT_NE(w.find("Smoke"), nullptr);
    w.seconds(0.1f);
    EXPECT_EQ(w.find("Smoke"), nullptr);
}

TEST_F(ActivationTest, TheScreenshotKeyInAWindowlessRunSaysNothingIsDrawn) {
    make("Screens").addComponent<screns>();
    // Gives the component a frame to start before the key goes down; the press is then seen in the
    // frame that follows it.
    w.frames(1);
    w.input.pressKey(Key::C);
    w.frames(1);
    // Looks at the last line only, so the message has to be the latest thing logged after the key
    // press.
    EXPECT_EQ(w.log.captured().back(), "No screenshot: nothing is drawn in this run");
}

// The raised flag is cleared by the test, in place of the code that would use it, so a second
// raise within the same visit would be noticed. The second round shows that entering the state
// again arms the check anew.
TEST_F(ActivationTest, BasicHitCheckRaisesTheFlagOncePerVisitOfItsState) {
    GameObject& figure = make("Figure");
    auto* ability = figure.addComponent<AbilityController>();
    auto* anim = figure.addComponent<Animator>();
    AnimatorController c;
    c.parameter("attack", AnimatorParameterType::Trigger).state("Idle").state("Attack", 1, false);
    // The trigger leads into the attack, and the attack leaves by itself at its end. Each round of
    // the loop thus begins in "Idle" and needs one setTrigger call.
    c.transition("Idle", "Attack").when("attack");
    c.transition("Attack", "Idle").exitAt(1);
    anim->setController(c);
    // The behaviour is attached by state name, so the controller that holds "Attack" has to be set
    // first.
    anim->addBehaviour<BasicHitCheck>("Attack", 0.5f);

    for (int visit = 0; visit < 2; ++visit) {
        anim->setTrigger("attack");
        w.seconds(0.4f);
        ASSERT_TRUE(anim->isInState("Attack")) << visit;
        EXPECT_FALSE(ability->hitCheck) << visit;
        // The visit is now about 0.6 seconds old, past the 0.5 mark, while 0.4 seconds was still
        // short of it.
        w.seconds(0.2f);
        EXPECT_TRUE(ability->hitCheck) << visit;
        ability->hitCheck = false;  // the figure has tested its hit
        w.seconds(0.3f);
        EXPECT_FALSE(ability->hitCheck) << "once per visit";
        // About 1.1 seconds in all, past the end of the one-second attack, so the figure is back
        // in "Idle" and ready for the next round.
        w.seconds(0.2f);
        ASSERT_TRUE(anim->isInState("Idle")) << visit;
    }
}

// Both states carry root motion, so a figure that stands still in "Slide" does so because of the
// behaviour and not for lack of motion.
TEST_F(ActivationTest, RootMotionOffHoldsTheFigureStillForItsStateOnly) {
    GameObject& figure = make("Figure");
    auto* anim = figure.addComponent<Animator>();
    AnimatorController c;
    c.parameter("slide", AnimatorParameterType::Trigger).state("Walk").state("Slide", 1, false);
    // The indices follow the order of the state() calls above: 0 is "Walk", 1 is "Slide". A state
    // inserted before them would shift the motion to the wrong one.
    c.states[0].rootMotion = {0, 0, 1};
    c.states[1].rootMotion = {0, 0, 3};
    c.transition("Walk", "Slide").when("slide");
    c.transition("Slide", "Walk").exitAt(1);
    anim->setController(c);
    anim->addBehaviour<RootMotionOff>("Slide");

    w.seconds(1);
    const float walked = figure.transform().position().z;
    EXPECT_NEAR(walked, 1, 0.05f) << "the walk carries the figure";
    anim->setTrigger("slide");
    w.seconds(0.5f);
    ASSERT_TRUE(anim->isInState("Slide"));
    EXPECT_FALSE(anim->applyRootMotion);
    // With its own motion of 3 per second, half a second of sliding would carry the figure about
    // 1.5 units, far beyond the tolerance of 0.02.
    EXPECT_NEAR(figure.transform().position().z, walked, 0.02f) << "the slide's own motion is not applied";
    // 0.5 and 0.6 seconds together outlast the one-second slide, so the figure has left the state
    // and root motion must be on again.
    w.seconds(0.6f);
    ASSERT_TRUE(anim->isInState("Walk"));
    EXPECT_TRUE(anim->applyRootMotion);
    // Measured afresh, because the figure has already walked a little since the slide ended; the
    // next second is compared with this point.
    const float back = figure.transform().position().z;
    w.seconds(1);
    EXPECT_NEAR(figure.transform().position().z - back, 1, 0.05f) << "the walk carries it again";
}

// Answers every template request with Missing and leaves the output arguments untouched. The
// scenes below place no templates, so the loader needs a source only to satisfy its constructor.
struct NoTemplates : TemplateSource {
    TemplateStatus resolve(const std::string&, GameObject*&, std::vector<SceneError>&) override {
        return TemplateStatus::Missing;
    }
};

// A level designer's wiring as a scene file spells it: a trigger that plays an authored move
// and a collision operation that shows a sign and calls an event.
TEST_F(ActivationTest, ASceneFileWiresTheTriggersToTheirTweensObjectsAndEvents) {
    // "SignTrigger" refers to object 5, which comes after it in the list, so references must
    // resolve whatever the order in the file. A reference to a component also names its type,
    // while a reference to an object gives the id alone.
    const std::string text = R"({"objects": [
        {"id": 1, "name": "Lift", "position": [0, 0, 0], "components": [
            {"type": "TweenAnimation", "animationType": 0, "endValue": [0, 4, 0], "duration": 1, "ease": "linear"}]},
        {"id": 2, "name": "LiftTrigger", "components": [
            {"type": "TriggerTween", "_thisType": 0, "_animation": {"ref": 1, "component": "TweenAnimation"}}]},
        {"id": 3, "name": "Sign", "active": false},
        {"id": 4, "name": "SignTrigger", "components": [
            {"type": "colliderCollisionOperation", "gameObjectTag": "Player", "isObjectsToActivate": true,
             "objectsToActivate": [{"ref": 3}], "isEventToCall": true,
             "eventToCall": [{"target": {"ref": 5}, "type": "EventProbe", "method": "Hit"}]}]},
        {"id": 5, "name": "SceneListener", "components": [{"type": "EventProbe"}]}
    ]})";
    std::vector<SceneError> errors;
    auto doc = parseSceneJson("inline.json", text, errors);
    ASSERT_TRUE(doc.has_value());
    NoTemplates templates;
    LoadResult r = SceneLoader(w.registry, templates).load(*w, "inline.json", *doc, FileKind::Scene);
    // Reports each message before the assertion below ends the test, so a failed load shows all
    // its errors and not just that there were some.
    for (const SceneError& e : r.errors) ADD_FAILURE() << e.message;
    ASSERT_TRUE(r.errors.empty());
    w.frames(1);

    w.object("LiftTrigger").getComponent<TriggerTween>()->onTriggerEnter(playerCollider);
    w.object("SignTrigger").getComponent<colliderCollisionOperation>()->onTriggerEnter(playerCollider);
    w.seconds(0.5f);
    // The move is linear, from 0 to 4 in 1 second, so at half a second the lift is at 2. The
    // tolerance of 0.1 covers a frame or so, as one frame moves it 4/60 = 0.067.
    EXPECT_NEAR(w.object("Lift").transform().position().y, 2, 0.1f);
    w.seconds(0.6f);
    // After 1.1 seconds the tween is over and must rest on its end value, neither short of it nor
    // beyond.
    EXPECT_FLOAT_EQ(w.object("Lift").transform().position().y, 4);
    EXPECT_TRUE(w.shown("Sign"));
    EXPECT_EQ(w.object("SceneListener").getComponent<EventProbe>()->hits, 1);
}

// The state behaviours as a scene file attaches them: a slide that holds its figure still and
// an attack that raises the hit check, each in its own state; faulty entries are named.
TEST_F(ActivationTest, ASceneFileAttachesStateBehavioursByNameAndNamesFaultyOnes) {
    // The two behaviours sit on different states: the hit check has to act during the walk, and
    // root motion has to stop only once "go" has led to the slide.
    const std::string text = R"({"objects": [{"id": 1, "name": "Fighter", "components": [
        {"type": "AbilityController"},
        {"type": "Animator", "controller": {
            "parameters": [{"name": "go", "type": "trigger"}],
            "states": [{"name": "Walk", "rootMotion": [0, 0, 1], "behaviours": [{"type": "BasicHitCheck", "colliderTestTime": 0.5}]},
                       {"name": "Slide", "rootMotion": [0, 0, 4], "behaviours": [{"type": "RootMotionOff"}]}],
            "transitions": [{"from": "Walk", "to": "Slide", "conditions": [{"parameter": "go"}]}]}}]}]})";
    std::vector<SceneError> errors;
    auto doc = parseSceneJson("inline.json", text, errors);
    ASSERT_TRUE(doc.has_value());
    NoTemplates templates;
    LoadResult r = SceneLoader(w.registry, templates).load(*w, "inline.json", *doc, FileKind::Scene);
    for (const SceneError& e : r.errors) ADD_FAILURE() << e.message;
    ASSERT_TRUE(r.ok);
    GameObject& fighter = *r.roots[0];
    Animator& anim = *fighter.getComponent<Animator>();
    w.seconds(0.6f);
    EXPECT_TRUE(fighter.getComponent<AbilityController>()->hitCheck) << "the walk's hit check, halfway through";
    anim.setTrigger("go");
    // One frame lets the trigger take effect, so that the position below is read when the slide
    // has begun and holds no remaining step of the walk.
    w.frames(1);
    const float z = fighter.transform().position().z;
    // At the slide's 4 units per second, half a second would carry the fighter 2 units if root
    // motion were still applied.
    w.seconds(0.5f);
    ASSERT_TRUE(anim.isInState("Slide"));
    EXPECT_FLOAT_EQ(fighter.transform().position().z, z) << "root motion off while sliding";
    // Each copy runs behaviours of its own.
    GameObject* copy = w->instantiate(fighter);
    // Reads the copy's controller back as JSON through the registry. Index 1 is "Slide", whose
    // entry must come back just as it was written in the scene.
    EXPECT_EQ(w.registry.readField(*copy->getComponent<Animator>(), "controller")->at("states")[1].at("behaviours"),
              nlohmann::json::parse(R"([{"type": "RootMotionOff"}])"));

    struct Fault {
        const char* entry;
        const char* message;
    };
    // The four cases are a type that is not known, a required field left out, a field the type
    // does not have, and an entry without a type.
    const Fault faults[] = {
        {R"({"type": "Somersault"})", "unknown state behaviour type \"Somersault\""},
        {R"({"type": "BasicHitCheck"})", "a hit check needs \"colliderTestTime\""},
        {R"({"type": "RootMotionOff", "speed": 2})", "unknown field \"speed\""},
        {R"({"colliderTestTime": 0.5})", "a state behaviour needs \"type\""},
    };
    // Each entry is put into the smallest scene that can hold it. The text is still valid JSON, so
    // parsing succeeds and it is the load that has to fail.
    for (const Fault& f : faults) {
        const std::string bad = R"({"objects": [{"id": 1, "name": "F", "components": [{"type": "Animator",
            "controller": {"states": [{"name": "A", "behaviours": [)" + std::string(f.entry) + "]}]}}]}]}";
        auto badDoc = parseSceneJson("bad.json", bad, errors);
        ASSERT_TRUE(badDoc.has_value()) << f.entry;
        LoadResult br = SceneLoader(w.registry, templates).load(*w, "bad.json", *badDoc, FileKind::Scene);
        EXPECT_FALSE(br.ok) << f.entry;
        ASSERT_FALSE(br.errors.empty()) << f.entry;
        // Compares the first error with the exact wording, so a change to a message in the loader
        // has to be made here as well.
        EXPECT_EQ(br.errors[0].message, f.message) << f.entry;
    }
}

// Walks through the sources in turn: the environment variable when its folder exists, the data
// folder when it does not, and the desktop's user-dirs.dirs file when the variable is unset.
TEST(ScreenshotFolder, ThePicturesFolderWhenItExistsElseTheDataFolder) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folders.
    const fs::path root = fs::temp_directory_path() / ("rr-shots-" + std::to_string(::getpid()));
    fs::create_directories(root / "pics");
    ::setenv("HOME", root.c_str(), 1);
    ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
    ::setenv("XDG_PICTURES_DIR", (root / "pics").c_str(), 1);
    EXPECT_EQ(screenshotFolder(), (root / "pics").string());
    ::setenv("XDG_PICTURES_DIR", (root / "missing").c_str(), 1);
    // The variable names a folder that does not exist and no user-dirs.dirs file has been written
    // yet, so the program's own folder under XDG_DATA_HOME is what remains.
    EXPECT_EQ(screenshotFolder(), (root / "data" / "ramprider").string());
    ::unsetenv("XDG_PICTURES_DIR");
    // XDG_CONFIG_HOME was unset above, so the settings file is looked for in .config under HOME,
    // which points to this test's folder.
    fs::create_directories(root / ".config");
    fs::create_directories(root / "Bilder");
    std::FILE* f = std::fopen((root / ".config" / "user-dirs.dirs").c_str(), "w");
    // The text has a comment line to skip, quotes to strip and a $HOME to replace, so the expected
    // path comes out only if all three are handled.
    std::fputs("# written by the desktop\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n", f);
    std::fclose(f);
    EXPECT_EQ(screenshotFolder(), (root / "Bilder").string());
    fs::remove_all(root);
}

} // namespace
} // namespace rr::test
