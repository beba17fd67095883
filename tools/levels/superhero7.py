"""Superhero level 7: two rocky islands in a stormy night sea. Both of the new ideas at once: the
hero starts on the harbour mole, where the Sprint 250 (free, plain), the Mud Scout with wings
and the Iron Bull with wings and a gun (both to buy) stand. The island road winds over a hump to
the cliff's end; the strait beyond is flown, past floating mines on either side of the line and
a sea stack, and on the far island a barricade closes the road after the first bend: only a bike
with both wings and a gun gets through. Narrower than before, with a checkpoint before the
strait and one after it; a bike that drops into the sea is put back at the last one."""
import math

import flight_kit
from course import Path, here, world
from scene_kit import Scene, checkpoint_route, coins, finish_zone
from superhero_kit import barricade, flight_over, superhero_frame, water_plane

LOOK = {"sun": (30, 140, 0),
        "sky": {"fogStartDistance": 90, "fogEndDistance": 700, "skybox": {"preset": "nightSky"}}}
CAMERA = {"distance": 7, "height": 2.4, "Angle": 14, "lookAhead": 4, "airPullBack": 1.5}
ROAD = 3.0        # the island road over the sea
STRAIT = 120.0
PARKED = [(0, 10.0), (1, 17.0, "wings"), (2, 24.0, "wings")]
ROCK = {"pattern": "concrete", "color": [0.4, 0.42, 0.45], "textureScale": [1, 1]}


def build():
    s = Scene("Superhero 7: Storm Isles")
    road = Path(s, "IslandRoad", z=-10, height=ROAD, width=10, pattern="concrete", color=(0.55, 0.56, 0.6))
    road.straight(44)
    road.pattern, road.width = "asphalt", 7
    road.steady = True  # the bot steers at a point ahead, for a steadier line
    stops = [here(road)]
    road.straight(20, speed=40).turn(-50, 45, speed=28).straight(30, speed=38)
    road.hill(14, 1.0, top=10, speed=36).straight(20, speed=34).turn(50, 45, speed=28).straight(30, speed=40)
    stops.append(here(road))
    road.straight(30, speed=40)
    edge = here(road)
    road.gap(STRAIT)
    landing = here(road)
    road.straight(14, speed=36)
    stops.append(here(road))
    road.straight(16, speed=34).turn(70, 40, speed=26).straight(20, speed=32)
    barricade(s, road, 45, "Barricade")
    road.straight(60, speed=34).turn(-40, 50, speed=28).straight(20)
    end = here(road)
    road.straight(50)
    x0, z0, x1, z1 = road.extent
    centre = ((x0 + x1) / 2, 0, (z0 + z1) / 2)
    gc = superhero_frame(s, "Take a bike with wings and a gun, fly the strait and shoot through to the finish.",
                         (0, ROAD + 0.95, 0), PARKED, LOOK, CAMERA,
                         flight=(centre, (x1 - x0 + 200, 0, z1 - z0 + 200), ROAD + 35))["id"]
    world(s, road, seed=71, ground=ROCK, scenery={"trees": 40, "rocks": 220, "buildings": 8}, hills=45)
    water_plane(s, (centre[0], 0.25, centre[2]), (x1 - x0 + 160, z1 - z0 + 160), color=(0.1, 0.2, 0.35))
    s.add("BotRoute", components=[road.route()])
    mid = flight_over(s, edge, landing, ROAD, climb=10)
    ex, _, ez, heading = edge
    # Mines to either side of the line over the strait, and a sea stack that halts a bike.
    h = math.radians(heading)
    for i, (side, along) in enumerate([(-16, 0.3), (18, 0.5), (-17, 0.75)]):
        px = ex + (mid[0] - ex) * 2 * along + side * math.cos(h)
        pz = ez + (mid[2] - ez) * 2 * along - side * math.sin(h)
        flight_kit.mine(s, f"Mine{i + 1}", (round(px, 2), ROAD + 9, round(pz, 2)), size=4)
    flight_kit.pillar(s, "SeaStack", (round(mid[0] + 26, 2), 10, round(mid[2] - 10, 2)), (7, 20, 7), ROCK)
    coins(s, [road.at(-60 - 5 * k, up=0.85) for k in range(2)])
    x, y, z, along = end
    checkpoint_route(s, stops, lambda route: finish_zone(s, gc, z, 50, width=9, x=round(x, 2), base=y,
                                                         heading=along, parent=route))
    return s
