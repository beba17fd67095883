"""Superhero level 5: a tropical lagoon in the morning. It brings in flight: the hero starts on a
raised jetty where the Mud Scout (to buy) and a Sprint 250 with wings (free) stand. The jetty
road bends along the shore, over a tabletop and round again, and ends at the open lagoon; only a bike with wings crosses it:
take off before the end, fly over the water and land on the road on the far shore, which bends
twice more to the finish by the beach huts. A bike that drops into the lagoon is put back at the
checkpoint before the take-off."""
import math

import flight_kit
from course import Path, here, world
from scene_kit import Scene, checkpoint_route, coins, finish_zone
from superhero_kit import flight_over, superhero_frame, water_plane

LOOK = {"sun": (30, -60, 0),
        "sky": {"fogStartDistance": 220, "fogEndDistance": 1100,
                "skybox": {"preset": "daySky",
                           "colors": {"_HorizonColor": [0.8, 0.92, 0.98], "_SkyColor": [0.15, 0.5, 0.9],
                                      "_LightColor": [1.0, 0.96, 0.86]},
                           "floats": {"_CloudCover": 0.35, "_LightIntensity": 1.1}}}}
CAMERA = {"distance": 7, "height": 2.4, "Angle": 14, "lookAhead": 4, "airPullBack": 1.5}
JETTY = 3.0       # the jetty's deck, over the water
LAGOON = 90.0     # open water between the jetty's end and the far shore road
# The Mud Scout to buy first, then the free Sprint 250 with its wings folded.
PARKED = [(1, 9.0), (0, 17.0, "wings")]
SAND = {"pattern": "dirt", "color": [0.96, 0.9, 0.72], "textureScale": [1, 1]}


def build():
    s = Scene("Superhero 5: Lagoon Crossing")
    road = Path(s, "Jetty", z=-10, height=JETTY, width=10, pattern="wood", color=(0.78, 0.62, 0.45))
    road.straight(40)
    road.pattern, road.width = "asphalt", 8
    stops = [here(road)]
    road.straight(30, speed=45).turn(30, 60, speed=40).straight(30, speed=45)
    road.hill(16, 0.8, top=12, speed=36).straight(30, speed=36).turn(-40, 60, speed=32).straight(40, speed=40)
    edge = here(road)
    road.gap(LAGOON)
    landing = here(road)
    road.straight(14, speed=40)
    far = here(road)  # on the far road, clear of its edge
    road.straight(26, speed=40).turn(40, 60, speed=32).straight(30, speed=40).turn(-30, 60, speed=36)
    road.straight(30)
    finish_at = here(road)
    road.straight(50)
    x0, z0, x1, z1 = road.extent
    centre = ((x0 + x1) / 2, 0, (z0 + z1) / 2)
    gc = superhero_frame(s, "Take a bike with wings, fly over the lagoon and ride to the finish.",
                         (0, JETTY + 0.95, 0), PARKED, LOOK, CAMERA,
                         flight=(centre, (x1 - x0 + 200, 0, z1 - z0 + 200), JETTY + 40))["id"]
    world(s, road, seed=51, ground=SAND, scenery={"trees": 160, "rocks": 30, "buildings": 12}, hills=25)
    water_plane(s, (centre[0], 0.25, centre[2]), (x1 - x0 + 120, z1 - z0 + 120))
    s.add("BotRoute", components=[road.route()])
    mid = flight_over(s, edge, landing, JETTY)
    ex, _, ez, heading = edge
    h = math.radians(heading)
    coins(s, [(round(ex - 4 * math.sin(h) * k, 2), JETTY + 0.9, round(ez - 4 * math.cos(h) * k, 2)) for k in (6, 7)])
    flight_kit.ring(s, mid, radius=8)["rotation"] = [0, round(heading, 2), 0]
    fx2, _, fz2, _ = finish_at
    checkpoint_route(s, stops + [far], lambda route: finish_zone(
        s, gc, fz2, 50, width=10, x=round(fx2, 2), base=JETTY, heading=finish_at[3], parent=route))
    return s
