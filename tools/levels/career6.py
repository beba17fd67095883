"""Career level 6: collect the nine stars on a snowy mountain pass under a grey sky. A snow bank, a
flip ramp, a narrow plank bridge with glass sides over a frozen lake that turns back on itself,
black ice at the bridge's foot, a slow-motion jump with a star in the air above its gap, a last
flip, and two loops with a star upside down at the top of each. Every star sits on the line, so
every piece must be ridden; coins wait on the bridge's inside edge."""
import stunt_pieces
from course import Path, double_loop, here, inside_loop, world
from goals import stars
from scenery import dress
from scene_kit import Scene, checkpoint_route, coins, level_frame

LOOK = {"sun": (30, 150, 0),
        "sky": {"fogStartDistance": 80, "fogEndDistance": 600,
                "skybox": {"preset": "daySky", "colors": {"_SkyColor": [0.62, 0.68, 0.76],
                                                           "_HorizonColor": [0.86, 0.88, 0.92],
                                                           "_LightColor": [0.92, 0.95, 1.0],
                                                           "_AmbientColor": [0.55, 0.58, 0.65]},
                           "floats": {"_CloudCover": 0.85, "_LightIntensity": 0.85}}}}
CAMERA = {"distance": 7, "height": 2.3, "Angle": 16, "lookAhead": 5, "airPullBack": 2}
SNOW = (0.93, 0.95, 1.0)
ICE = {"pattern": "water", "color": [0.8, 0.92, 1.0], "textureScale": [12, 12]}


def build():
    s = Scene("Career 6: Frozen Pass")
    gc = level_frame(s, "Collect all nine stars.", (0, 0.7, 0), LOOK, CAMERA)[0]
    road = Path(s, "Pass", height=0.05, width=6, pattern="concrete", color=(0.78, 0.82, 0.9))
    road.steady = True
    road.boost_pad(15)
    star = []
    road.straight(30)
    star.append(road.at(0, 0, 1.0))
    road.straight(10).ramp(12, 2.0, pattern="concrete")
    road.straight(6)
    star.append(road.at(0, 0, 1.0))
    road.straight(6).ramp(12, -2.0, pattern="concrete")
    road.straight(30, speed=60, nitro=True)
    road.flip_ramp(12, 2.5, 15, drop=2.5, speed=60)
    road.stunt_pose(14)
    road.straight(20)
    star.append(road.at(0, 0, 1.0))
    road.straight(20)
    stops = [here(road)]
    road.nitro_pickup(10)
    road.turn(-90, 40, speed=30).straight(34, speed=40)
    road.ramp(16, 3.0, pattern="wood", speed=40)
    road.pattern, road.color, road.width, road.walls = "wood", None, 4.5, True
    road.straight(20, speed=40)
    star.append(road.at(0, 0, 1.0))
    lake = road.at(0, 0, 0)
    road.straight(16, speed=36)
    edge = []
    for _ in range(3):
        road.turn(-30, 26, speed=30)
        edge.append(road.at(0, -1.4, 1.0))
    road.straight(20, speed=40)
    road.walls = False
    road.ramp(16, -3.0, pattern="wood")
    road.pattern, road.color, road.width = "concrete", (0.78, 0.82, 0.9), 6
    # Black ice at the bridge's foot: the wheels grip less until its end.
    stunt_pieces.grip_section(s, road.at(0), road.heading, length=20, grip=0.6)
    x, y, z = road.at(10, 0, 0.02)
    s.add("BlackIce", position=[x, y, z], rotation=[0, road.heading, 0], scale=[road.width / 10, 1, 2],
          components=[{"type": "MeshRenderer", "shape": "plane", "material": ICE}])
    road.straight(20)
    stops.append(here(road))
    road.nitro_pickup(10, right=1.8)
    road.straight(20, speed=55)
    road.slow_jump(10, 1.5, 10, drop=1.5, speed=55)
    # Over the middle of the gap, where the bike flies through it in slow motion.
    star.append(road.at(-5, 0, 2.2))
    road.straight(40, speed=60, nitro=True)
    road.flip_ramp(12, 2.5, 15, drop=2.5, speed=60)
    road.straight(24)
    star.append(road.at(0, 0, 1.0))
    road.straight(16)
    star.append(road.at(0, 0, 1.0))
    # Where the bike's body passes at the top: a star there is only reached by riding round.
    star += [inside_loop(loop) for loop in double_loop(road, color=(0.75, 0.85, 1.0))]
    # Slowing down to the end of the road, where the bot's route stops.
    road.straight(50, speed=20)
    world(s, road, seed=63, ground={"pattern": "noise", "color": list(SNOW), "textureScale": [2, 2]},
          scenery={"trees": 240, "rocks": 60}, hills=70)
    s.add("Lake", position=[lake[0] - 10, 0.02, lake[2] + 10], scale=[7, 1, 7],
          components=[{"type": "MeshRenderer", "shape": "plane", "material": ICE}])
    s.add("BotRoute", components=[road.route()])
    coins(s, edge)
    stars(s, gc, star)
    end = star[-1]
    checkpoint_route(s, stops, lambda route: s.add("RouteEnd", route, position=end,
                                                   components=[{"type": "BoxCollider", "isTrigger": True,
                                                                "size": [8, 4, 4]}]))
    dress(s, road, ["snowman", "flag", "snowman", "lamp"],
          [(0.9, 0.2, 0.2), (0.2, 0.4, 0.9), (0.2, 0.6, 0.3), (1.0, 0.85, 0.5)], offset=9)
    return s
