"""Superhero level 6: a stone quarry at dusk. It brings in the gun: the hero starts on the
quarry's loading deck, where the Iron Bull (to buy, with a gun under its bars) and the Sprint
250 (free, unarmed) stand. The haul road runs raised over the quarry floor, and timber
barricades close it twice, once after the first bend and once beyond the jump: only a shot
brings one down. Between them a kicker over a gap and a tight bend, after them an S of bends, with a checkpoint before
each hard part; riding off the road puts the bike back at the last one."""
from course import Path, here, world
from scene_kit import Scene, checkpoint_route, coins, finish_zone
from superhero_kit import barricade, superhero_frame

LOOK = {"sun": (8, -100, 0),
        "sky": {"fogStartDistance": 120, "fogEndDistance": 800,
                "skybox": {"preset": "daySky",
                           "colors": {"_HorizonColor": [1.0, 0.62, 0.35], "_SkyColor": [0.35, 0.3, 0.55],
                                      "_LightColor": [1.0, 0.6, 0.35]},
                           "floats": {"_CloudCover": 0.45, "_LightIntensity": 0.8}}}}
CAMERA = {"distance": 6.5, "height": 2.2, "Angle": 15, "lookAhead": 4, "airPullBack": 1.5}
DECK = 3.0        # the loading deck and the haul road, over the quarry floor
PARKED = [(2, 12.0), (0, 19.0)]
STONE = {"pattern": "concrete", "color": [0.78, 0.7, 0.6], "textureScale": [1, 1]}


def build():
    s = Scene("Superhero 6: Quarry Gate")
    gc = superhero_frame(s, "Take a bike with a gun, shoot down the barricades and ride out of the quarry.",
                         (0, DECK + 0.95, 0), PARKED, LOOK, CAMERA,
                         flight=((60, 0, 150), (500, 0, 600), DECK + 30))["id"]
    road = Path(s, "HaulRoad", z=-10, height=DECK, width=10, pattern="concrete", color=(0.72, 0.68, 0.62))
    road.straight(40)
    road.pattern, road.width = "dirt", 8
    road.steady = True  # the bot steers at a point ahead, for a steadier line
    stops = [here(road)]
    road.straight(20, speed=38).turn(60, 40, speed=30).straight(20, speed=36)
    barricade(s, road, 45, "Barricade1")
    pickups = [road.at(12 + 5 * k, up=0.85) for k in range(3)]
    road.straight(60, speed=48)
    road.ramp(8, 1.0, pattern="wood").gap(9, landing_height=DECK + 0.5).straight(30, speed=30)
    stops.append(here(road))
    road.turn(-90, 36, speed=24).straight(20, speed=32)
    barricade(s, road, 48, "Barricade2")
    road.straight(60, speed=34).turn(40, 50, speed=28).straight(24, speed=34)
    road.turn(-50, 45, speed=26).straight(20, speed=32).turn(50, 45, speed=26).straight(10)
    road.ramp(24, -DECK + 0.05, pattern="wood").straight(6)
    end = here(road)
    road.straight(50)
    world(s, road, seed=61, ground=STONE, scenery={"trees": 30, "rocks": 260, "buildings": 6}, hills=60)
    s.add("BotRoute", components=[road.route()])
    coins(s, pickups)
    x, y, z, heading = end
    checkpoint_route(s, stops, lambda route: finish_zone(s, gc, z, 50, width=10, x=round(x, 2), base=y,
                                                         heading=heading, parent=route))
    return s
