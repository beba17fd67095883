"""Superhero level 2: a harbour quay at night. On foot the hero climbs a flight of steps from
the square onto the quay, where two bikes stand (the Mud Scout to buy, the Sprint 250 free).
The road then climbs onto a raised causeway with nothing beside it: two right-angle bends to
steer and brake through, a checkpoint before them, and a drop back to the quay's end and the
finish. Riding off the causeway puts the bike back at the last checkpoint; the throttle alone
flies off the first bend."""
from course import Path, here, world
from scene_kit import Scene, checkpoint_route, coins, finish_zone
from superhero_kit import superhero_frame

LOOK = {"sun": (35, 150, 0),
        "sky": {"fogStartDistance": 120, "fogEndDistance": 800, "skybox": {"preset": "nightSky"}}}
CAMERA = {"distance": 6.5, "height": 2.2, "Angle": 15, "lookAhead": 4, "airPullBack": 1.5}
SQUARE = 0.05     # the square's top, where the hero starts
QUAY = 1.05       # the quay's top, up four steps
STEP = (QUAY - SQUARE) / 4
PARKED = [(1, 13.0), (0, 19.0)]
STONE = {"pattern": "concrete", "color": [0.62, 0.6, 0.58], "textureScale": [3, 3]}


def block(s, name, x, z, width, length, top, material=STONE, parent=None):
    """A solid block standing from under the ground up to `top`, walkable on its top."""
    bottom = -1.0
    s.add(name, parent, position=[x, round((top + bottom) / 2, 3), z], scale=[width, round(top - bottom, 3), length],
          components=[{"type": "MeshRenderer", "shape": "cube", "material": material}, {"type": "BoxCollider"}])


def build():
    s = Scene("Superhero 2: Night Quay")
    gc = superhero_frame(s, "Climb to the quay, take a bike and ride the causeway to the finish.",
                         (0, SQUARE + 0.95, -6), PARKED, LOOK, CAMERA, base=QUAY)["id"]
    square = s.add("Square")
    block(s, "SquareFloor", 0, -6, 14, 12, SQUARE, parent=square)
    for i in range(4):
        block(s, f"Step{i + 1}", 0, 0.5 + i, 10, 1, round(SQUARE + STEP * (i + 1), 3), parent=square)
    road = Path(s, "Quay", z=4, height=QUAY, width=10, pattern="concrete", color=(0.7, 0.68, 0.64))
    road.straight(30)
    block(s, "QuayWall", 0, 19, 10, 30, QUAY - 0.6, parent=square)
    road.pattern, road.width = "asphalt", 7
    road.ramp(20, 2.5, pattern="wood")
    stops = [here(road)]
    road.straight(24, speed=30)
    road.turn(90, 30, speed=26).straight(30, speed=32).turn(-90, 30, speed=26)
    road.straight(20, speed=34)
    stops.append(here(road))
    road.straight(10).ramp(20, -2.5, pattern="wood").straight(10)
    finish = road.z
    road.straight(50)
    world(s, road, seed=27, ground={"pattern": "concrete", "color": [0.5, 0.5, 0.55], "textureScale": [1, 1]},
          scenery={"trees": 40, "rocks": 30, "buildings": 14})
    s.add("BotRoute", components=[road.route()])
    coins(s, [(0, QUAY + 0.85, z) for z in (24, 29)])
    checkpoint_route(s, stops, lambda route: finish_zone(s, gc, finish, 50, width=10, x=round(road.x, 2),
                                                         base=QUAY, parent=route))
    return s
