"""Career level 2: a raised dirt track across a dry canyon at sunset. Up onto the track, two
tight bends with nothing beside them, a kicker over a gap with a drop to the landing, down to
the finish. A checkpoint stands before the bends and before the jump."""
from course import Path, beside, here, world
from scenery import scenery
from scene_kit import Scene, checkpoint_route, coins, finish_zone, level_frame

LOOK = {"sun": (14, -60, 0),
        "sky": {"fogStartDistance": 150, "fogEndDistance": 950,
                "skybox": {"preset": "daySky",
                           "colors": {"_HorizonColor": [0.98, 0.62, 0.38], "_LightColor": [1.0, 0.7, 0.45]},
                           "floats": {"_LightIntensity": 0.95}}}}
CAMERA = {"distance": 7, "height": 2.2, "Angle": 16, "lookAhead": 5, "airPullBack": 2}


def build():
    s = Scene("Career 2: Canyon Track")
    gc = level_frame(s, "Pass every checkpoint and reach the finish.", (0, 0.7, 0), LOOK, CAMERA)[0]["id"]
    track = Path(s, "Track", height=0.05, width=6, pattern="dirt")
    start = here(track)
    track.straight(40).ramp(20, 3.0, pattern="wood")
    stops = [here(track)]
    track.straight(30, speed=30)
    bend = here(track)
    track.turn(90, 40, speed=28).straight(24, speed=30).turn(-90, 40, speed=28)
    track.straight(16)
    stops.append(here(track))
    track.straight(24).ramp(8, 1.0, pattern="wood").gap(9, landing_height=3.0)
    track.straight(30).ramp(20, -3.0, pattern="wood").straight(16)
    finish_at = track.z
    track.straight(50)
    world(s, track, seed=9, ground={"pattern": "dirt", "color": [1.0, 0.82, 0.66], "textureScale": [1, 1]},
          scenery={"rocks": 80, "trees": 16, "buildings": 2}, hills=55)
    s.add("BotRoute", components=[track.route()])
    # On the right of the approach, then on the inside of the first bend, next to its edge.
    coins(s, [beside(start, 1.8, z) for z in (14, 21, 28)]
          + [beside(bend, 1.9, angle=a, radius=40) for a in (25, 45, 65)])
    checkpoint_route(s, stops, lambda route: finish_zone(s, gc, finish_at, 50, width=10, x=round(track.x, 2),
                                                         parent=route))
    # Traffic and props beside the first straight, clear of the road where it has not turned yet.
    scenery(s, 0, 40, [0, 60])
    return s
