"""Superhero level 4: a snowy mountain pass at noon. On foot the hero climbs two flights of
stone steps from the village square onto the pass road, where the Jade Racer (to buy) and the
Sprint 250 (free) stand. The ride is the longest yet, on a narrow raised road with nothing
beside it: a climb, two gaps, a long left sweep, a tight right hairpin and a left sweep back, then the drop to the
finish by the lodge; a checkpoint before each hard part."""
from course import Path, here, world
from scene_kit import Scene, checkpoint_route, coins, finish_zone
from superhero_kit import superhero_frame

LOOK = {"sun": (55, 30, 0),
        "sky": {"fogStartDistance": 140, "fogEndDistance": 900,
                "skybox": {"preset": "daySky",
                           "colors": {"_HorizonColor": [0.86, 0.9, 0.96], "_SkyColor": [0.2, 0.42, 0.85],
                                      "_LightColor": [1.0, 1.0, 0.98]},
                           "floats": {"_CloudCover": 0.2, "_LightIntensity": 1.15}}}}
CAMERA = {"distance": 6.5, "height": 2.2, "Angle": 15, "lookAhead": 4, "airPullBack": 1.5}
SQUARE = 0.05
PASS = 2.65       # the pass road's top, up eight steps of a little over 0.3 m
STEPS = 8
PARKED = [(3, 12.0), (0, 19.0)]
STONE = {"pattern": "concrete", "color": [0.7, 0.68, 0.66], "textureScale": [3, 3]}
SNOW = {"pattern": "concrete", "color": [0.95, 0.96, 1.0], "textureScale": [2, 2]}


def build():
    s = Scene("Superhero 4: Snowy Pass")
    gc = superhero_frame(s, "Climb to the pass, take a bike and ride the mountain road to the lodge.",
                         (0, SQUARE + 0.95, -16), PARKED, LOOK, CAMERA, base=PASS)["id"]
    village = s.add("Village")
    s.add("SquareFloor", village, position=[0, SQUARE - 0.5, -16], scale=[16, 1, 12],
          components=[{"type": "MeshRenderer", "shape": "cube", "material": SNOW}, {"type": "BoxCollider"}])
    rise = (PASS - SQUARE) / STEPS
    for i in range(STEPS):
        top = SQUARE + rise * (i + 1)
        # Two flights with a landing between them.
        z = -9.5 + i + (2 if i >= STEPS // 2 else 0)
        s.add(f"Step{i + 1}", village, position=[0, round((top - 1) / 2, 3), z], scale=[8, round(top + 1, 3), 1],
              components=[{"type": "MeshRenderer", "shape": "cube", "material": STONE}, {"type": "BoxCollider"}])
        if i == STEPS // 2 - 1:
            s.add("Landing", village, position=[0, round((top - 1) / 2, 3), z + 1.5], scale=[8, round(top + 1, 3), 2],
                  components=[{"type": "MeshRenderer", "shape": "cube", "material": STONE},
                              {"type": "BoxCollider"}])
    road = Path(s, "Pass", z=0, height=PASS, width=10, pattern="concrete", color=(0.75, 0.74, 0.72))
    road.straight(26)
    road.pattern, road.width = "asphalt", 5.5
    stops = [here(road)]
    road.straight(16, speed=42).ramp(16, 2.0, pattern="wood").straight(12, speed=40)
    road.ramp(8, 1.0, pattern="wood").gap(9, landing_height=PASS + 2.0).straight(20, speed=34)
    stops.append(here(road))
    road.turn(-75, 45, speed=24).straight(20, speed=30)
    road.ramp(8, 1.0, pattern="wood").gap(8, landing_height=PASS + 2.0).straight(18, speed=30)
    stops.append(here(road))
    road.turn(150, 24, speed=18).straight(24, speed=28).turn(-75, 45, speed=24).straight(16, speed=30)
    road.ramp(30, -(PASS + 2.0) + 0.05, pattern="wood").straight(10)
    finish = road.z
    road.straight(50)
    world(s, road, seed=41, ground=SNOW | {"textureScale": [1, 1]},
          scenery={"trees": 120, "rocks": 140, "buildings": 10}, hills=70)
    s.add("BotRoute", components=[road.route()])
    coins(s, [(0, PASS + 2.85, z) for z in (64, 70)])
    checkpoint_route(s, stops, lambda route: finish_zone(s, gc, finish, 50, width=10, x=round(road.x, 2),
                                                         parent=route))
    return s
