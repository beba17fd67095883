"""Superhero level 3: a pine forest in the morning mist. On foot the hero walks up a grassy
slope from the clearing onto a timber deck where the Iron Bull (to buy) and the Sprint 250
(free) stand. The ride is a narrow raised track through the trees: a kicker over a gap, an S of
bends with nothing beside them and a long drop to the finish in the next clearing; a checkpoint
before the gap and another before the bends."""
from course import Path, here, world
from scene_kit import Scene, checkpoint_route, coins, finish_zone
from superhero_kit import superhero_frame

LOOK = {"sun": (20, 60, 0),
        "sky": {"fogStartDistance": 60, "fogEndDistance": 520,
                "skybox": {"preset": "daySky",
                           "colors": {"_HorizonColor": [0.78, 0.84, 0.82], "_SkyColor": [0.45, 0.6, 0.72],
                                      "_LightColor": [1.0, 0.95, 0.85]},
                           "floats": {"_CloudCover": 0.7, "_LightIntensity": 0.9}}}}
CAMERA = {"distance": 6.5, "height": 2.2, "Angle": 15, "lookAhead": 4, "airPullBack": 1.5}
CLEARING = 0.05
DECK = 2.55       # the deck's top, up the slope: high enough that its edges are caught
PARKED = [(2, 12.0), (0, 19.0)]
GRASS = {"pattern": "grass", "color": [0.55, 0.7, 0.45], "textureScale": [3, 3]}


def build():
    s = Scene("Superhero 3: Forest Bridge")
    gc = superhero_frame(s, "Walk up to the deck, take a bike and ride the forest track to the finish.",
                         (0, CLEARING + 0.95, -14), PARKED, LOOK, CAMERA, base=DECK)["id"]
    # The clearing and the grassy slope (about 14°) up to the deck.
    s.add("Clearing", position=[0, CLEARING - 0.5, -14], scale=[16, 1, 12],
          components=[{"type": "MeshRenderer", "shape": "cube", "material": GRASS}, {"type": "BoxCollider"}])
    s.add("Slope", position=[0, round((CLEARING + DECK) / 2 - 0.25, 3), -3], rotation=[-14.3, 0, 0],
          scale=[10, 0.5, 10.4], components=[{"type": "MeshRenderer", "shape": "cube", "material": GRASS},
                                             {"type": "BoxCollider"}])
    road = Path(s, "Deck", z=2, height=DECK, width=10, pattern="wood")
    road.straight(24)
    road.pattern, road.width = "dirt", 5
    stops = [here(road)]
    road.straight(20, speed=40).ramp(8, 1.0, pattern="wood").gap(8, landing_height=DECK + 0.6)
    road.straight(24, speed=32)
    stops.append(here(road))
    road.turn(-60, 28, speed=26).straight(16, speed=28).turn(120, 28, speed=24).straight(16, speed=28)
    road.turn(-60, 28, speed=26).straight(20)
    road.ramp(24, -(DECK + 0.6) + 0.05, pattern="wood").straight(10)
    finish = road.z
    road.straight(50)
    world(s, road, seed=33, ground={"pattern": "grass", "color": [0.45, 0.6, 0.38], "textureScale": [1, 1]},
          scenery={"trees": 420, "rocks": 50, "buildings": 1})
    s.add("BotRoute", components=[road.route()])
    coins(s, [(0, DECK + 0.85, z) for z in (30, 36)])
    checkpoint_route(s, stops, lambda route: finish_zone(s, gc, finish, 50, width=10, x=round(road.x, 2),
                                                         parent=route))
    return s
