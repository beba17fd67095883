"""Scenery that lives beside a career course: traffic that drives a loop of waypoints over the
navigation mesh, props that turn and bob, and arrow boards whose arrows scroll. Nothing here
touches the road: the traffic keeps to the grass on one side, the props stand on the other."""

import math

CAR_COLORS = [(0.85, 0.15, 0.12), (0.15, 0.35, 0.85), (0.95, 0.75, 0.1), (0.2, 0.7, 0.35)]
ARROW = {"pattern": "arrow", "color": [1.0, 0.85, 0.1], "textureScale": [3, 1]}
CAR_RADIUS = 1.3  # the free space a car keeps, and the agent the mesh is baked for


def navigation(s):
    """The agent the level's navigation mesh is baked for: a car."""
    s.add("NavigationSettings", components=[{"type": "NavMeshSettings", "agentRadius": CAR_RADIUS,
                                             "agentHeight": 1.8, "agentClimb": 0.3, "agentSlope": 25}])


def car(s, name, position, color, loop_id, starting_point):
    body = s.add(name, position=list(position),
                 components=[{"type": "NavMeshAgent", "speed": 9, "acceleration": 6, "angularSpeed": 160,
                              "radius": CAR_RADIUS, "height": 1.6},
                             {"type": "SampleNavigation", "startingPoint": starting_point,
                              "pointsParent": {"ref": loop_id}}])
    s.add("Body", body, position=[0, 0.55, 0], scale=[1.9, 0.7, 4.2],
          components=[{"type": "MeshRenderer", "shape": "cube", "material": {"color": list(color)}}])
    s.add("Cabin", body, position=[0, 1.15, -0.3], scale=[1.7, 0.6, 2.2],
          components=[{"type": "MeshRenderer", "shape": "cube", "material": {"color": [0.2, 0.25, 0.3]}}])
    for x in (-0.95, 0.95):
        for z in (-1.35, 1.35):
            s.add("Wheel", body, position=[x, 0.35, z], rotation=[0, 0, 90], scale=[0.7, 0.15, 0.7],
                  components=[{"type": "MeshRenderer", "shape": "cylinder", "material": {"color": [0.08, 0.08, 0.08]}}])
    return body


def traffic(s, z0, z1, x_near=9.0, x_far=17.0, cars=3):
    """Cars driving round a loop on the grass at x_near ... x_far beside the road, from z0 to z1.
    The waypoints run up the far side, across and back down the near side; each car starts
    at a different one."""
    loop = s.add("TrafficLoop")
    points = []
    step = max(20.0, (z1 - z0) / 6)
    z = z0
    while z < z1 - 1e-6:
        points.append((x_far, z))
        z += step
    points.append((x_far, z1))
    points += [(x_near, zz) for _, zz in reversed(points)]
    for i, (x, zz) in enumerate(points):
        s.add(f"Waypoint{i + 1}", loop, position=[x, 0, zz])
    for i in range(cars):
        k = i * len(points) // cars
        x, zz = points[k]
        car(s, f"TrafficCar{i + 1}", (x, 0, zz), CAR_COLORS[i % len(CAR_COLORS)], loop["id"], k + 1)
    return loop


def windmill(s, x, z, height=7.0):
    """A mast beside the road whose three blades turn two degrees a frame, facing the road."""
    mast = s.add("Windmill", position=[x, height / 2, z], scale=[0.5, height / 2, 0.5],
                 components=[{"type": "MeshRenderer", "shape": "cylinder", "material": {"color": [0.9, 0.9, 0.88]}}])
    rotor = s.add("Rotor", position=[x + 0.45, height, z], components=[{"type": "RotateItAll", "x": 1, "speed": 2}])
    for angle in (0, 120, 240):
        blade = s.add("Blade", rotor, rotation=[angle, 0, 0])
        s.add("BladeMesh", blade, position=[0, 1.8, 0], scale=[0.08, 3.4, 0.4],
              components=[{"type": "MeshRenderer", "shape": "cube", "material": {"color": [0.95, 0.95, 0.95]}}])
    return mast


def spinner(s, x, z, height=2.5):
    """A sign on a post that turns about its own upright."""
    s.add("SignPost", position=[x, height / 2, z], scale=[0.15, height / 2, 0.15],
          components=[{"type": "MeshRenderer", "shape": "cylinder", "material": {"color": [0.5, 0.5, 0.52]}}])
    sign = s.add("SpinningSign", position=[x, height + 0.6, z], components=[{"type": "RotattionScript"}])
    s.add("Face", sign, scale=[1.6, 1.2, 0.1],
          components=[{"type": "MeshRenderer", "shape": "cube", "material": {"pattern": "stripes",
                                                                             "color": [0.95, 0.3, 0.2]}}])


def balloon(s, x, z, height=6.0, swing=1.0):
    """A balloon bobbing up and down about its height."""
    b = s.add("Balloon", position=[x, height, z], scale=[1.6, 1.9, 1.6],
              components=[{"type": "MeshRenderer", "shape": "sphere", "material": {"color": [0.95, 0.45, 0.75]}},
                          {"type": "BackAndForth", "y": 1, "delta": swing, "speed": 1.3}])
    return b


def arrow_board(s, x, z, facing=0):
    """A board beside the road whose arrows scroll towards the finish."""
    board = s.add("ArrowBoard", position=[x, 1.6, z], rotation=[0, facing, 0])
    s.add("BoardPost", board, position=[0, -0.9, 0], scale=[0.15, 0.7, 0.15],
          components=[{"type": "MeshRenderer", "shape": "cylinder", "material": {"color": [0.3, 0.3, 0.32]}}])
    s.add("Arrows", board, scale=[3.0, 1.0, 0.12],
          components=[{"type": "MeshRenderer", "shape": "cube", "material": dict(ARROW)}, {"type": "RotateGlow"}])
    return board


def scenery(s, traffic_from, traffic_to, props_at):
    """The whole set for one level: the navigation settings, a traffic loop over z from
    traffic_from to traffic_to, and a windmill, a spinning sign, a balloon and an arrow board
    at each z of props_at on the far side of the road."""
    navigation(s)
    traffic(s, traffic_from, traffic_to)
    for i, z in enumerate(props_at):
        windmill(s, -16, z + 8)
        spinner(s, -9, z)
        balloon(s, -13, z + 20, height=6 + i % 2)
        arrow_board(s, -7.5, z + 14, facing=90)


# ---- props beside a course that turns ----------------------------------------------------------

def _mesh(shape, color, pattern=None, unlit=False, **extra):
    m = {"color": list(color)}
    if pattern:
        m["pattern"] = pattern
    if unlit:
        m["shader"] = "unlit"
    return {"type": "MeshRenderer", "shape": shape, "material": m, **extra}


def _part(s, holder, name, shape, color, position, scale, rotation=(0, 0, 0), **material):
    s.add(name, holder, position=list(position), rotation=list(rotation), scale=list(scale),
          components=[_mesh(shape, color, **material)])


def tent(s, holder, color):
    for side in (-1, 1):
        _part(s, holder, "TentSide", "wedge", color, (side * 0.9, 0.9, 0), (1.8, 1.8, 3), (0, -90 * side, 0))


def lamp(s, holder, color):
    _part(s, holder, "LampPost", "cylinder", (0.25, 0.25, 0.28), (0, 2.5, 0), (0.18, 2.5, 0.18))
    _part(s, holder, "LampArm", "cube", (0.25, 0.25, 0.28), (0, 5, 0.6), (0.12, 0.12, 1.3))
    _part(s, holder, "LampGlow", "sphere", color, (0, 4.85, 1.2), (0.55, 0.4, 0.55), unlit=True)


def cactus(s, holder, color):
    _part(s, holder, "CactusTrunk", "capsule", color, (0, 2, 0), (0.7, 2, 0.7))
    _part(s, holder, "CactusArm", "capsule", color, (0.7, 2.4, 0), (0.45, 0.8, 0.45))
    _part(s, holder, "CactusArm", "capsule", color, (-0.6, 2.9, 0), (0.4, 0.7, 0.4))


def snowman(s, holder, color):
    _part(s, holder, "SnowBase", "sphere", (0.95, 0.97, 1.0), (0, 0.7, 0), (1.5, 1.4, 1.5))
    _part(s, holder, "SnowBody", "sphere", (0.95, 0.97, 1.0), (0, 1.8, 0), (1.0, 1.0, 1.0))
    _part(s, holder, "SnowHead", "sphere", (0.95, 0.97, 1.0), (0, 2.55, 0), (0.65, 0.65, 0.65))
    _part(s, holder, "Scarf", "cylinder", color, (0, 2.2, 0), (0.75, 0.08, 0.75))


def crates(s, holder, color):
    for i, (x, y, z) in enumerate([(0, 0.6, 0), (1.3, 0.6, 0.2), (0.6, 1.8, 0.1)]):
        _part(s, holder, f"Crate{i + 1}", "cube", color, (x, y, z), (1.2, 1.2, 1.2), (0, 12 * i, 0), pattern="wood")


def barrels(s, holder, color):
    for i, (x, z) in enumerate([(0, 0), (1.0, 0.4), (0.3, 1.1)]):
        _part(s, holder, f"Barrel{i + 1}", "cylinder", color, (x, 0.6, z), (0.8, 0.6, 0.8), pattern="metal")


def flag(s, holder, color):
    _part(s, holder, "FlagPole", "cylinder", (0.85, 0.85, 0.85), (0, 3, 0), (0.12, 3, 0.12))
    _part(s, holder, "Flag", "cube", color, (0.9, 5.3, 0), (1.8, 1.1, 0.05), pattern="stripes")


def neon(s, holder, color):
    _part(s, holder, "SignPost", "cylinder", (0.2, 0.2, 0.22), (0, 2, 0), (0.2, 2, 0.2))
    _part(s, holder, "NeonSign", "cube", color, (0, 4.6, 0), (3.2, 1.2, 0.2), unlit=True, pattern="stripes")


def crystal(s, holder, color):
    for i, (x, h, tilt) in enumerate([(0, 2.4, 8), (0.9, 1.5, -14), (-0.8, 1.2, 18)]):
        _part(s, holder, f"Crystal{i + 1}", "cube", color, (x, h / 2, 0), (0.6, h, 0.6), (tilt, 45, tilt / 2),
              unlit=True)


def buoy(s, holder, color):
    _part(s, holder, "Buoy", "sphere", color, (0, 0.2, 0), (1.2, 1.2, 1.2))
    _part(s, holder, "BuoyMast", "cylinder", (0.9, 0.9, 0.9), (0, 1.3, 0), (0.1, 0.8, 0.1))


PROPS = {"tent": tent, "lamp": lamp, "cactus": cactus, "snowman": snowman, "crates": crates, "barrels": barrels,
         "flag": flag, "neon": neon, "crystal": crystal, "buoy": buoy}


def _clear_of(path, x, z, room):
    """Whether (x, z) lies at least `room` metres from every piece of the path's road."""
    pts = [(p[0], p[2]) for p in path.points]
    for (ax, az), (bx, bz) in zip(pts, pts[1:]):
        dx, dz = bx - ax, bz - az
        n = dx * dx + dz * dz
        t = 0.0 if n < 1e-9 else max(0.0, min(1.0, ((x - ax) * dx + (z - az) * dz) / n))
        if math.hypot(ax + t * dx - x, az + t * dz - z) < room:
            return False
    return True


def dress(s, path, kinds, colors, offset=9.0, every=1, base=0.0):
    """Props of the given kinds beside the course, one at every `every`-th point of its route,
    on alternating sides and `offset` metres out, wherever that stands clear of the road."""
    holder = s.add("Props")
    placed = 0
    for i, (x, z, heading) in enumerate(path.poses[::every]):
        side = 1 if i % 2 else -1
        h = math.radians(heading + 90)
        px, pz = x + math.sin(h) * side * offset, z + math.cos(h) * side * offset
        if not _clear_of(path, px, pz, path.width / 2 + 2.5):
            continue
        prop = s.add("Prop", holder, position=[round(px, 2), base, round(pz, 2)], rotation=[0, round(heading, 1), 0])
        PROPS[kinds[placed % len(kinds)]](s, prop, colors[placed % len(colors)])
        placed += 1
    return holder
