"""The endless track (build index 40): content/scenes/endless.json and its segment templates,
content/templates/segments/*.json.

    python3 tools/levels/endless.py

The scene holds a start straight, the level controller, the reset system and the manager that
lays segments. Every segment starts at its origin heading +Z with the road's top at ROAD and
ends at its attach point with the road's top at ROAD again, so any segment joins any other
with no gap or step. Each opens with a run-in on which a save point comes before the marker
that lays the following segment (and removes the one behind): the last save point always lies
on a segment that still stands. Each carries its own ground, scenery, fall catch and the bot's
route, so whatever the track leaves behind goes with its segment."""
import json
import math
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).parent))
from course import Path, road_arrows  # noqa: E402
from loops import add_loop  # noqa: E402
from scene_kit import FULL, Scene, at, level_frame, ref, text  # noqa: E402

CONTENT = pathlib.Path(__file__).resolve().parents[2] / "content"
ROAD = 0.05          # the road's top at every joint
RUN_IN = 12.0        # the flat start of every segment
SAVE_AT, MARKER_AT = 3.0, 7.0   # along the run-in
GROUND_SIDE = 160.0  # ground beside the road, each side
GROUND_BELOW, GROUND_STEP = 0.02, 0.008  # the ground's top under the road's: the first, and each next template's
GATE_HEIGHT = 30.0   # the save point and the marker reach this high
CATCH_MARGIN, CATCH_DEPTH = 200.0, 40.0  # the fall catch reaches this far beyond the ground, this deep
RESET_CHANCES = 5
ROAD_WIDTH, DECK_WIDTH = 10.0, 12.0  # the road, and the raised deck of the jump
# The bot's speed, km/h, on the whole track but a loop's run-up: one speed through bends, over
# jumps and off kickers, so that it never has to brake (braking hard while it leans to find the
# line throws the bike down).
CRUISE = 40
# Before a loop the bot first finds the line at the cruising speed for LOOP_LINE metres; then
# the run-up gives the bike the speed the loop needs (the bot brakes down to the loop's entry
# speed at its end if it has more). LOOP_WAY_OUT metres out of the loop, the bot has the line
# again.
LOOP_LINE, LOOP_RUN_UP, LOOP_WAY_OUT = 30.0, 30.0, 70.0
# The stunt kickers: from a standstill at the save point the run-up gives the bike the speed it
# takes the kicker at; at that speed it is a second in the air, and the turn (360 degrees at the
# rate) takes a little over half of it, from the trigger past the lip.
STUNT_RUN_UP, STUNT_SPEED, STUNT_KICKER, STUNT_PAST_LIP, STUNT_RATE = 24.0, CRUISE, 2.0, 1.5, 640
LOOK = {"sun": (38, 35, 0),
        "sky": {"fogStartDistance": 90, "fogEndDistance": 420,
                "skybox": {"preset": "daySky",
                           "colors": {"_HorizonColor": [0.7, 0.84, 0.95], "_LightColor": [1.0, 0.96, 0.86]},
                           "floats": {"_LightIntensity": 1.05}}}}
CAMERA = {"distance": 7, "height": 2.2, "Angle": 16, "lookAhead": 5, "airPullBack": 2}
GRASS = {"pattern": "grass", "color": [0.66, 0.86, 0.5], "textureScale": [1, 1]}


def _straight(p):
    p.straight(60, speed=CRUISE)


def _hill(p):
    p.straight(8, speed=CRUISE).ramp(20, 2.0, speed=CRUISE).straight(12, speed=CRUISE)
    p.ramp(20, -2.0, speed=CRUISE).straight(10, speed=CRUISE)


def _jump(p):
    # Up onto a deck wider than the road, over a gap the cruising speed clears with room to
    # spare, and down again.
    p.width = DECK_WIDTH
    p.straight(8, speed=CRUISE).ramp(20, 3.0, speed=CRUISE).straight(20, speed=CRUISE)
    p.ramp(8, 1.0, speed=CRUISE).gap(5, landing_height=ROAD + 3.0)
    p.straight(20, speed=CRUISE).ramp(20, -3.0, speed=CRUISE)
    p.width = ROAD_WIDTH
    p.straight(10, speed=CRUISE)


def _turn(angle):
    def lay(p):
        p.straight(8, speed=CRUISE).turn(angle, 45, speed=CRUISE).straight(12, speed=CRUISE)
    return lay


def _s_bend(p):
    p.straight(8, speed=CRUISE).turn(35, 40, speed=CRUISE).turn(-35, 40, speed=CRUISE)
    p.straight(10, speed=CRUISE)


def _rollers(p):
    p.straight(6, speed=CRUISE)
    for _ in range(3):
        p.ramp(8, 0.8, speed=CRUISE).ramp(8, -0.8, speed=CRUISE)
    p.straight(10, speed=CRUISE)


def _loop(radius):
    """A loop as the courses have it, after a run-up long enough to ride round it from a
    standstill at the save point, and a straight way out on which the bot finds the line again."""
    def lay(p):
        p.straight(LOOP_LINE, speed=CRUISE).straight(LOOP_RUN_UP)
        add_loop(p, radius=radius)
        p.straight(LOOP_WAY_OUT).straight(12, speed=CRUISE)
    return lay


def _stunt(axis):
    """A kicker into the air with a stunt trigger just past its lip; the bike lands on the road
    below. The trigger fires once the bike is off the kicker (a bike turned with its wheels on
    the ramp is thrown over), and the turn ends well before the landing."""
    def lay(p, s, holder):
        p.straight(STUNT_RUN_UP, speed=STUNT_SPEED).ramp(12, STUNT_KICKER, speed=STUNT_SPEED)
        lip = p.z
        # The road goes on below the lip, so a bike that drops short lands on it, never in a
        # fall zone.
        p.height = ROAD
        p.straight(40, speed=CRUISE).straight(12, speed=CRUISE)
        trig = s.add("StuntTrigger", holder,
                     position=[0, round(ROAD + STUNT_KICKER + 1.5, 2), round(lip + STUNT_PAST_LIP, 2)],
                     components=[{"type": "BoxCollider", "isTrigger": True, "size": [ROAD_WIDTH + 3, 3, 1]},
                                 {"type": "AudioSource", "clip": "jump", "playOnAwake": False},
                                 {"type": "InfiniteFlipTrig", "speedOfFlips": STUNT_RATE, axis: True,
                                  "isChangeCameraPosition": True}])
        return trig
    return lay


# name: (how the segment lays its road, the road's look, scenery counts)
KINDS = {
    "straight": (_straight, "asphalt", {"trees": 30, "rocks": 10}),
    "hill": (_hill, "asphalt", {"trees": 24, "rocks": 14}),
    "jump": (_jump, "dirt", {"trees": 10, "rocks": 30}),
    "turn_right": (_turn(60), "asphalt", {"trees": 34, "rocks": 8}),
    "turn_left": (_turn(-60), "asphalt", {"trees": 34, "rocks": 8}),
    "s_bend": (_s_bend, "asphalt", {"trees": 28, "rocks": 10, "buildings": 2}),
    "rollers": (_rollers, "dirt", {"trees": 16, "rocks": 24}),
    "roll": (_stunt("zAxis"), "asphalt", {"trees": 20, "rocks": 12}),
    "spin": (_stunt("yAxis"), "asphalt", {"trees": 20, "rocks": 12, "buildings": 1}),
    "loop": (_loop(6), "asphalt", {"trees": 24, "rocks": 10}),
}


def _replace_resets(obj):
    """The course's fall zones put the bike back through the endless track's reset system."""
    for c in obj.get("components", []):
        if c["type"] == "carResetScript":
            c["type"] = "automaticResetInfiniteMode"
    for child in obj.get("children", []):
        _replace_resets(child)


def segment(name, index):
    lay, pattern, counts = KINDS[name]
    s = Scene(f"Endless track segment: {name}")
    root = s.add(f"Segment_{name}")
    p = Path(s, "Track", height=ROAD, width=ROAD_WIDTH, pattern=pattern)
    p.steady = True
    p.mark()
    p.straight(RUN_IN, speed=CRUISE)
    extra = lay(p, s, root) if lay.__code__.co_argcount == 3 else lay(p)
    del extra
    road_arrows(s, p)
    attach = s.add("Attach", root, position=[round(p.x, 3), 0, round(p.z, 3)], rotation=[0, round(p.heading, 3), 0])
    # The save point and the marker reach across the whole ground and high above it: a bike
    # that comes in off the road, at a slant or in the air takes the save point before the
    # marker removes the segment behind, so the bike is never put back where nothing stands.
    across = [2 * GROUND_SIDE, GATE_HEIGHT, 1.5]
    saves = s.add("SavePoints", root, components=[{"type": "infiniteCheckPointManager"}])
    s.add("SavePoint", saves, position=[0, ROAD + 0.7, SAVE_AT],
          components=[{"type": "BoxCollider", "isTrigger": True, "size": across, "center": [0, GATE_HEIGHT / 2 - 3, 0]},
                      {"type": "infiniteCheckPoint"}])
    s.add("NextSegmentMarker", root, position=[0, ROAD + 1, MARKER_AT],
          components=[{"type": "BoxCollider", "isTrigger": True, "size": across, "center": [0, GATE_HEIGHT / 2 - 3, 0]},
                      {"type": "infiniteTrack", "instPoint": ref(attach["id"])}])
    s.add("Route", root, components=[p.route()])
    x0, z0, x1, z1 = p.extent
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    w, l = x1 - x0 + 2 * GROUND_SIDE, z1 - z0 + 40
    # Consecutive segments are never the same template; each lays its ground a little lower
    # than the one before in the list, so the overlap of two never flickers. All of them lie
    # only a few centimetres below the road, so that a bike that runs off it rides back on
    # instead of catching its wheels on the road's edge.
    top = ROAD - GROUND_BELOW - GROUND_STEP * index
    s.add("Ground", root, position=[round(cx, 2), round(top - 0.5, 3), round(cz, 2)], scale=[round(w, 2), 1, round(l, 2)],
          components=[{"type": "MeshRenderer", "shape": "cube", "material": {**GRASS, "textureScale": [round(w / 8), round(l / 8)]}},
                      {"type": "BoxCollider"}])
    # Deep and far beyond the ground's edge: a bike that leaves the ground at speed still falls
    # into it (within two seconds), never past it.
    s.add("FallCatch", root, position=[round(cx, 2), -CATCH_DEPTH / 2 - 2, round(cz, 2)],
          components=[{"type": "BoxCollider", "isTrigger": True,
                       "size": [round(w + 2 * CATCH_MARGIN, 2), CATCH_DEPTH, round(l + 2 * CATCH_MARGIN, 2)]},
                      {"type": "automaticResetInfiniteMode"}])
    band = GROUND_SIDE - 20
    s.add("Scenery", root, components=[{"type": "Scenery", "seed": 31 + index,
                                        "areas": [[round(x0 - 14 - band / 2, 2), round(cz, 2), band, round(l, 2)],
                                                  [round(x1 + 14 + band / 2, 2), round(cz, 2), band, round(l, 2)]],
                                        **counts}])
    # Everything the path laid at the scene's root goes under the segment's root.
    root.setdefault("children", []).extend(o for o in s.roots if o is not root)
    s.roots = [root]
    _replace_resets(root)
    return s


def build():
    s = Scene("Endless")
    spawn = (0, ROAD + 0.7, -26)
    gc, _ = level_frame(s, "Ride as far as you can. Save points keep your place.", spawn, LOOK, CAMERA)
    # Only the reset system puts the bike back here, and running out of its chances is what
    # ends the ride; the level controller's crash limit stays out of the way.
    s.roots = [o for o in s.roots if o["name"] != "ResetHolder"]
    gc["components"][0]["crashesThreshold"] = 99
    start = Path(s, "StartTrack", z=-36, height=ROAD, width=ROAD_WIDTH, pattern="asphalt")
    start.steady = True
    start.mark()
    start.straight(36, speed=CRUISE)
    road_arrows(s, start)
    s.add("BotRoute", components=[start.route()])
    s.add("StartGround", position=[0, -0.55, -60], scale=[2 * GROUND_SIDE + 7, 1, 80],
          components=[{"type": "MeshRenderer", "shape": "cube", "material": {**GRASS, "textureScale": [40, 10]}},
                      {"type": "BoxCollider"}])
    s.add("StartScenery", components=[{"type": "Scenery", "seed": 5, "trees": 30, "rocks": 10, "buildings": 2,
                                       "areas": [[-60, -60, 100, 70], [60, -60, 100, 70], [0, -120, 300, 40]]}])
    s.add("StartCatch", position=[0, -CATCH_DEPTH / 2 - 2, -60],
          components=[{"type": "BoxCollider", "isTrigger": True,
                       "size": [2 * GROUND_SIDE + 2 * CATCH_MARGIN, CATCH_DEPTH, 80 + 2 * CATCH_MARGIN]},
                      {"type": "automaticResetInfiniteMode"}])
    first = s.add("FirstAttach", position=[0, 0, 0])
    start_point = s.add("StartSavePoint", position=list(spawn))

    hud = s.add("EndlessCanvas", components=[{"type": "Canvas"},
                                             {"type": "CanvasScaler", "uiScaleMode": 1, "referenceResolution": [1280, 720]},
                                             {"type": "RectTransform"}])
    text(s, hud, "ResetChancesLabel", at(1, 1, (-130, -100), (220, 36)), "Resets left", 24, "middleRight")
    chances = text(s, hud, "ResetChancesText", at(1, 1, (-40, -100), (70, 36)), "", 30, "middleRight", (1, 0.85, 0.2))
    saved = s.add("PositionSaved", hud, [at(0.5, 0.5, (0, 180), (420, 60)),
                                         {"type": "Image", "color": [0.1, 0.5, 0.2, 0.85], "sprite": 2, "cornerRadius": 12}],
                  active=False)
    text(s, saved, "PositionSavedText", FULL, "Position saved", 30)
    s.add("ResetSystem", components=[{"type": "infiniteResetSystem", "resetPoint": ref(start_point["id"]),
                                      "resetChances": RESET_CHANCES,
                                      "resetChancesText": ref(chances["id"], "Text"),
                                      "positionSaved": ref(saved["id"])}])
    s.add("InfiniteManager", components=[{"type": "infiniteManager",
                                          "levelPrefab": [{"template": f"segments/{k}.json"} for k in KINDS],
                                          "instantionPoint": ref(first["id"])}])
    return s


def write(path, scene):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(scene.json(), indent=1) + "\n")
    print(f"wrote {path}")


def main():
    for i, name in enumerate(KINDS):
        write(CONTENT / "templates" / "segments" / f"{name}.json", segment(name, i))
    write(CONTENT / "scenes" / "endless.json", build())


if __name__ == "__main__":
    main()
