"""The portrait level (build index 41, mode 4): Switchback Peak, a road that zigzags up a pine
mountainside in the morning and winds back down, played in a tall window. Three hairpins
climb past each other, a kicker jumps a gap on the top terrace, the way down drops in two
long ramps and a last hairpin leads onto the flat finish. The chase camera stands higher and
the lens is taller than a career level's, so the tall view shows the terrace above and the
drop below. Checkpoints before each hairpin climb and before the jump.

    python3 tools/levels/portrait.py

The generated file is committed; run this again after changing the level."""
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).parent))
from course import Path, here, world  # noqa: E402
from scene_kit import Scene, checkpoint_route, coins, finish_zone, level_frame  # noqa: E402

CONTENT = pathlib.Path(__file__).resolve().parents[2] / "content"

LOOK = {"sun": (30, 40, 0),
        "sky": {"fogStartDistance": 160, "fogEndDistance": 900,
                "skybox": {"preset": "daySky",
                           "colors": {"_HorizonColor": [0.75, 0.85, 0.95], "_LightColor": [1.0, 0.95, 0.85]},
                           "floats": {"_LightIntensity": 1.0}}}}
# Higher and steeper than a career level's chase view: a tall window has height to fill.
CAMERA = {"distance": 8, "height": 3.6, "Angle": 18, "lookAhead": 4, "airPullBack": 2.5}
FIELD_OF_VIEW = 75  # vertical; a tall window's width then still shows the road's edges
# The guidance arrow high in the tall view, over the sky and hillside rather than the road.
ARROW_AT = (0, 2.4, 7)
HAIRPIN = 16        # radius of each hairpin; the terraces stand 32 m apart


def build():
    s = Scene("Portrait: Switchback Peak")
    gc = level_frame(s, "Climb the switchbacks, cross the peak and ride down to the finish.",
                     (0, 0.7, 0), LOOK, CAMERA)[0]["id"]
    camera = next(o for o in s.roots if o["name"] == "Main Camera")
    camera["components"][0]["fieldOfView"] = FIELD_OF_VIEW
    road = Path(s, "Road", height=0.05, width=7, pattern="asphalt")
    coin_at = []
    # First terrace, up along +Z.
    road.straight(30).ramp(24, 3.0, pattern="concrete").straight(14)
    stops = [here(road)]
    coin_at += [(road.x, road.height + 0.9, road.z + d) for d in (-10, -6)]
    road.straight(8, speed=30).turn(-180, HAIRPIN, speed=24).straight(10, speed=30)
    # Second terrace, back along -Z and higher.
    road.ramp(24, 3.0, pattern="concrete").straight(14)
    stops.append(here(road))
    road.straight(8, speed=30).turn(180, HAIRPIN, speed=24).straight(10, speed=30)
    # The peak terrace: one more climb, then a kicker over a gap.
    road.ramp(20, 3.0, pattern="concrete").straight(16)
    stops.append(here(road))
    coin_at += [(road.x - 1.5, road.height + 0.9, road.z + d) for d in (4, 8)]
    road.straight(10).ramp(6, 0.8, pattern="wood").gap(8, landing_height=9.05).straight(26, speed=32)
    road.turn(-180, HAIRPIN, speed=24).straight(10, speed=30)
    # The way down along -Z, in two long ramps.
    road.ramp(30, -4.5, pattern="concrete", speed=30).straight(14, speed=30)
    coin_at += [(road.x + 1.5, road.height + 0.9, road.z + d) for d in (8, 4)]
    road.ramp(30, -4.5, pattern="concrete", speed=30).straight(16, speed=30)
    road.turn(180, HAIRPIN, speed=24).straight(16)
    finish_at, finish_x = road.z, road.x
    road.straight(50)
    world(s, road, seed=41, ground={"pattern": "grass", "color": [0.7, 0.9, 0.65], "textureScale": [1, 1]},
          scenery={"trees": 90, "rocks": 40}, hills=70)
    s.add("BotRoute", components=[road.route()])
    coins(s, [(0, 0.9, z) for z in (12, 18, 24)] + [(round(x, 2), round(y, 2), round(z, 2)) for x, y, z in coin_at])
    checkpoint_route(s, stops, lambda route: finish_zone(s, gc, finish_at, 50, width=12, x=round(finish_x, 2),
                                                         parent=route), arrow_at=ARROW_AT)
    return s


def main():
    path = CONTENT / "scenes" / "portrait.json"
    path.write_text(json.dumps(build().json(), indent=1) + "\n")
    print(f"wrote {path}")


if __name__ == "__main__":
    main()
