"""Superhero level 8: a citadel of towers above a misty valley at sunset, the hardest of the
mode. The hero starts on the citadel's gate terrace, where the Sprint 250 (free, plain), the Jade
Racer with wings and the Solar Flare with wings and a gun (both to buy) stand. The road runs
narrow on high arches with nothing beside it: a barricade after the first bend, a jump, a
hairpin, then the long flight across the valley, through a gate of two towers and between
floating mines, to the far bastion, where a second barricade closes the road before the last
bends. A checkpoint before each hard part; a bike that falls is put back at the last one."""
import math

import flight_kit
from course import Path, here, world
from scene_kit import Scene, checkpoint_route, coins, finish_zone
from superhero_kit import barricade, flight_over, superhero_frame

LOOK = {"sun": (6, -80, 0),
        "sky": {"fogStartDistance": 150, "fogEndDistance": 900,
                "skybox": {"preset": "daySky",
                           "colors": {"_HorizonColor": [1.0, 0.55, 0.4], "_SkyColor": [0.25, 0.25, 0.55],
                                      "_LightColor": [1.0, 0.55, 0.3]},
                           "floats": {"_CloudCover": 0.6, "_LightIntensity": 0.75}}}}
CAMERA = {"distance": 7, "height": 2.4, "Angle": 14, "lookAhead": 4, "airPullBack": 1.5}
ARCHES = 8.0      # the road's top over the valley floor
VALLEY = 150.0
PARKED = [(0, 10.0), (3, 17.0, "wings"), (5, 24.0, "wings")]
VALE = {"pattern": "grass", "color": [0.42, 0.5, 0.4], "textureScale": [1, 1]}
TOWER = {"pattern": "concrete", "color": [0.85, 0.78, 0.66], "textureScale": [2, 6]}


def build():
    s = Scene("Superhero 8: Sky Citadel")
    road = Path(s, "Arches", z=-10, height=ARCHES, width=10, pattern="concrete", color=(0.82, 0.76, 0.66))
    road.straight(44)
    road.pattern, road.width = "concrete", 6
    road.color = (0.62, 0.58, 0.55)
    road.steady = True  # the bot steers at a point ahead, for a steadier line
    stops = [here(road)]
    road.straight(20, speed=38).turn(60, 40, speed=28).straight(20, speed=34)
    barricade(s, road, 42, "Barricade1")
    road.straight(56, speed=46)
    road.ramp(8, 1.0, pattern="wood").gap(9, landing_height=ARCHES + 0.5).straight(30, speed=28)
    stops.append(here(road))
    road.turn(-120, 30, speed=22).straight(30, speed=36)
    stops.append(here(road))
    road.straight(30, speed=40)
    edge = here(road)
    road.gap(VALLEY)
    landing = here(road)
    road.straight(14, speed=34)
    stops.append(here(road))
    road.straight(16, speed=32).turn(60, 40, speed=26).straight(20, speed=32)
    barricade(s, road, 45, "Barricade2")
    road.straight(60, speed=34).turn(-50, 40, speed=26).straight(16, speed=30).turn(40, 45, speed=26)
    road.straight(20)
    end = here(road)
    road.straight(50)
    x0, z0, x1, z1 = road.extent
    centre = ((x0 + x1) / 2, 0, (z0 + z1) / 2)
    gc = superhero_frame(s, "Take a bike with wings and a gun and cross the citadel to the far bastion.",
                         (0, ARCHES + 0.95, 0), PARKED, LOOK, CAMERA,
                         flight=(centre, (x1 - x0 + 200, 0, z1 - z0 + 200), ARCHES + 35))["id"]
    world(s, road, seed=83, ground=VALE, scenery={"trees": 260, "rocks": 60, "buildings": 24}, hills=80)
    s.add("BotRoute", components=[road.route()])
    mid = flight_over(s, edge, landing, ARCHES, climb=10)
    ex, _, ez, heading = edge
    h = math.radians(heading)
    flight_kit.gate(s, "TowerGate", mid, heading, width=20, height=ARCHES + 24, material=TOWER)
    for i, (side, along) in enumerate([(-14, 0.35), (15, 0.7), (-13, 1.3), (16, 1.6)]):
        px = ex + (mid[0] - ex) * along + side * math.cos(h)
        pz = ez + (mid[2] - ez) * along - side * math.sin(h)
        flight_kit.mine(s, f"Mine{i + 1}", (round(px, 2), ARCHES + 10, round(pz, 2)), size=4)
    coins(s, [road.at(-70 - 5 * k, up=0.85) for k in range(2)])
    x, y, z, along = end
    checkpoint_route(s, stops, lambda route: finish_zone(s, gc, z, 50, width=8, x=round(x, 2), base=y,
                                                         heading=along, parent=route))
    return s
