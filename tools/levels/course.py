"""A course laid as a path: straights, curves, ramps and gaps that follow one heading, so that a
level's road can turn and climb. The path lays the road's slabs with their colliders, the reset
zones under what a bike can fall from, and the route the riding bot follows."""
import math

import stunt_pieces
from scene_kit import TILE, checkpoint_route, finish_zone

RESET_DEPTH = 2.4    # reset zones reach this far up from the ground under a raised road
RESET_MARGIN = 8.0   # and this far beside it
RAISED = 2.5         # a road this high has reset zones under it; from a lower one a bike rides on
# A barrier is clear glass until the bike rubs along it; then its tint's alpha rises and it glows.
GLASS = {"shader": "unlit", "transparent": True, "color": [0.35, 0.9, 1.0, 0.9],
         "colors": {"_TintColor": [1, 1, 1, 0]}}
RAIL = (0.95, 0.75, 0.15)


def material(pattern, width, length, color=None):
    m = {"pattern": pattern, "textureScale": [max(1, round(width / 4)), max(1, round(length / 4))]}
    if color:
        m["color"] = list(color)
    return m


class Path:
    """The road from (x, z) heading `heading` degrees (0 along +Z, 90 along +X) at `height`."""

    def __init__(self, s, name, x=0.0, z=0.0, heading=0.0, height=0.0, width=8.0, pattern="asphalt",
                 color=None, thickness=0.6):
        self.s = s
        self.holder = s.add(name)
        self.zones = s.add(name + "ResetZones")
        self.x, self.z, self.heading, self.height = x, z, heading, height
        self.width, self.pattern, self.color, self.thickness = width, pattern, color, thickness
        self.walls = False  # glass barriers along both edges of what is laid while set
        self.points = []   # the bot's route: [x, y, z]
        self.speeds = []   # km/h at each point, 0 for no limit
        self.poses = []    # (x, z, heading) at each point, where scenery beside the road is placed
        self.nitro = []    # indices of the points the bot rides to with nitro
        self.steady = False  # the bot steers at a point ahead, for a steadier line
        self.hold_straight = set()  # points ridden at with the bars straight (round a loop: loops.py)
        self.extent = [x, z, x, z]  # min x, min z, max x, max z

    def direction(self, heading=None):
        h = math.radians(self.heading if heading is None else heading)
        return math.sin(h), math.cos(h)

    def _grow(self, x, z):
        e = self.extent
        self.extent = [min(e[0], x), min(e[1], z), max(e[2], x), max(e[3], z)]

    def _advance(self, length, heading):
        dx, dz = self.direction(heading)
        self.x += dx * length
        self.z += dz * length
        self._grow(self.x, self.z)

    def mark(self, speed=0.0, dy=0.6):
        self.points.append([round(self.x, 2), round(self.height + dy, 2), round(self.z, 2)])
        self.speeds.append(speed)
        self.poses.append((self.x, self.z, self.heading))

    def _slab(self, length, heading, extra=0.0):
        dx, dz = self.direction(heading)
        cx, cz = self.x + dx * length / 2, self.z + dz * length / 2
        size = length + extra
        self.s.add("Slab", self.holder, position=[round(cx, 3), self.height - self.thickness / 2, round(cz, 3)],
                   rotation=[0, round(heading, 3), 0], scale=[self.width, self.thickness, round(size, 3)],
                   components=[{"type": "MeshRenderer", "shape": "cube",
                                "material": material(self.pattern, self.width, size, self.color)},
                               {"type": "BoxCollider"}])
        if self.height > 1.0:
            self._pillar(cx, cz)
        if self.height >= RAISED:
            self._zone(cx, cz, heading, size)
        if self.walls:
            self._walls(cx, cz, heading, size)

    def _walls(self, cx, cz, heading, length):
        """Glass barriers on both edges that glow while the bike rubs along them, on posts the
        rider sees from far off."""
        rx, rz = self.direction(heading + 90)
        for side in (-1, 1):
            x, z = cx + rx * side * (self.width / 2 + 0.15), cz + rz * side * (self.width / 2 + 0.15)
            self.s.add("Barrier", self.holder, position=[round(x, 3), self.height + 0.6, round(z, 3)],
                       rotation=[0, round(heading, 3), 0], scale=[0.2, 1.2, round(length, 3)],
                       components=[{"type": "MeshRenderer", "shape": "cube", "castShadows": False, "material": GLASS},
                                   {"type": "BoxCollider"}, {"type": "BarrierTrigger"}])
            self.s.add("BarrierRail", self.holder, position=[round(x, 3), self.height + 1.25, round(z, 3)],
                       rotation=[0, round(heading, 3), 0], scale=[0.25, 0.12, round(length, 3)],
                       components=[{"type": "MeshRenderer", "shape": "cube", "material": {"color": list(RAIL)}}])

    def _pillar(self, cx, cz):
        h = self.height - self.thickness
        self.s.add("Pillar", self.holder, position=[round(cx, 3), h / 2, round(cz, 3)], scale=[0.8, h / 2, 0.8],
                   components=[{"type": "MeshRenderer", "shape": "cylinder",
                                "material": {"pattern": "concrete", "textureScale": [1, 2]}}])

    def _zone(self, cx, cz, heading, length):
        """A trigger under and beside a raised piece: a bike that falls there is put back."""
        self.s.add("ResetZone", self.zones, position=[round(cx, 3), RESET_DEPTH / 2 - 0.6, round(cz, 3)],
                   rotation=[0, round(heading, 3), 0],
                   components=[{"type": "BoxCollider", "isTrigger": True,
                                "size": [self.width + 2 * RESET_MARGIN, RESET_DEPTH, round(length, 3)]},
                               {"type": "carResetScript"}])

    def straight(self, length, speed=0.0, nitro=False):
        """`nitro`: the bot fires the bike's nitro along it."""
        done = 0.0
        while done < length - 1e-6:
            piece = min(TILE, length - done)
            self._slab(piece, self.heading)
            self._advance(piece, self.heading)
            done += piece
        self.mark(speed)
        if nitro:
            self.nitro.append(len(self.points) - 1)
        return self

    def turn(self, angle, radius, speed=0.0, step=10.0):
        """A curve of `angle` degrees (positive turns right) on `radius` metres."""
        n = max(1, round(abs(angle) / step))
        d = angle / n
        chord = 2 * radius * math.sin(math.radians(abs(d)) / 2)
        overlap = self.width * math.tan(math.radians(abs(d)) / 2) + 0.2
        for _ in range(n):
            h = self.heading + d / 2
            self._slab(chord, h, overlap)
            self._advance(chord, h)
            self.heading += d
            self.mark(speed)
        return self

    def ramp(self, length, rise, speed=0.0, pattern="wood"):
        """A wedge along the heading that lifts the road by `rise` (lowers it when negative)."""
        dx, dz = self.direction()
        cx, cz = self.x + dx * length / 2, self.z + dz * length / 2
        low = min(self.height, self.height + rise)
        self.s.add("Ramp", self.holder, position=[round(cx, 3), low + abs(rise) / 2, round(cz, 3)],
                   rotation=[0, round(self.heading + (180 if rise < 0 else 0), 3), 0],
                   scale=[self.width, abs(rise), length],
                   components=[{"type": "MeshRenderer", "shape": "wedge",
                                "material": material(pattern, self.width, length)},
                               {"type": "MeshCollider", "shape": "wedge"}])
        if low >= RAISED:
            self._zone(cx, cz, self.heading, length)
        self._advance(length, self.heading)
        self.height += rise
        self.mark(speed)
        return self

    def gap(self, length, landing_height=None, speed=0.0):
        """Nothing to ride on for `length` metres: a jump. The zone below catches a short one
        where the landing is raised; a landing on the ground has the ground under the gap too."""
        dx, dz = self.direction()
        if landing_height is None:
            landing_height = self.height
        if landing_height >= RAISED:
            self._zone(self.x + dx * length / 2, self.z + dz * length / 2, self.heading, length)
        self._advance(length, self.heading)
        self.height = landing_height
        self.mark(speed)
        return self

    def at(self, along=0.0, right=0.0, up=0.0):
        """A point `along` metres ahead of where the path has got to and `right` metres to its
        right, `up` above the road: [x, y, z]."""
        fx, fz = self.direction()
        rx, rz = self.direction(self.heading + 90)
        return [round(self.x + fx * along + rx * right, 2), round(self.height + up, 2),
                round(self.z + fz * along + rz * right, 2)]

    def trigger(self, name, components, along=0.0, size=None, up=2.0):
        """A trigger volume across the road `along` metres ahead, as wide as the road."""
        size = size or [self.width + 2, 4, 1.5]
        return self.s.add(name, self.holder, position=self.at(along, up=up), rotation=[0, round(self.heading, 3), 0],
                          components=[{"type": "BoxCollider", "isTrigger": True, "size": size}, *components])

    def boost_pad(self, along=0.0, kick=300):
        """A boost pad across the road `along` metres ahead: one kick forward."""
        return stunt_pieces.on_path(self, stunt_pieces.boost_pad, ahead=along, kick=kick)

    def nitro_pickup(self, along=0.0, right=0.0):
        """A nitro canister `along` metres ahead, `right` of the middle: riding through fills the tank."""
        return stunt_pieces.nitro_pickup(self.s, self.at(along, right))

    def stunt_pose(self, along=0.0, **keys):
        """A gate `along` metres ahead where the rider strikes a pose and the camera lifts."""
        return stunt_pieces.on_path(self, stunt_pieces.stunt_pose, ahead=along, **keys)

    def hill(self, length, rise, top=0.0, speed=0.0, pattern="dirt"):
        """Up by `rise` over `length`, `top` metres flat, and down again: a tabletop when `top`."""
        self.ramp(length, rise, speed=speed, pattern=pattern)
        if top:
            self.straight(top, speed=speed)
        return self.ramp(length, -rise, speed=speed, pattern=pattern)

    def flip_ramp(self, length, rise, gap, flips=1, seconds=1.0, drop=0.0, speed=0.0, pattern="wood"):
        """A kicker whose lip turns the bike through `flips` scripted flips over a gap of `gap`
        metres to a landing `drop` metres lower. The flip leaves the bike's pitch locked, so a
        stunt zone on the landing lets it go again."""
        self.ramp(length, rise, speed=speed, pattern=pattern)
        self.trigger("FlipRamp", [{"type": "FlipTrig", "flipsCounts": flips, "speedOfFlips": seconds,
                                   "jumpClips": ["jump"]}], along=-0.8, size=[self.width, 3, 1.2], up=1.2)
        self.gap(gap, landing_height=self.height - drop, speed=speed)
        self.trigger("StuntRelease", [{"type": "VerticalStunt"}], along=8, size=[self.width + 2, 5, 2])
        return self

    def slow_jump(self, length, rise, gap, factor=0.35, drop=0.0, speed=0.0, pattern="wood"):
        """A kicker over a gap during which the whole game slows for a moment."""
        self.ramp(length, rise, speed=speed, pattern=pattern)
        self.trigger("SlowMotionJump", [{"type": "SlowMotionScript", "slowDownFactor": factor}], along=0.5,
                     size=[self.width, 4, 1.5], up=1.5)
        return self.gap(gap, landing_height=self.height - drop, speed=speed)

    def route(self):
        """The bot's route component for these points."""
        route = {"type": "AutoRoute", "points": self.points, "speeds": self.speeds}
        if self.nitro:
            route["nitro"] = self.nitro
        if self.steady:
            route["steadySteering"] = True
        if self.hold_straight:
            route["straight"] = [i in self.hold_straight for i in range(len(self.points))]
        return route


ARROW_PAINT = {"pattern": "arrow", "color": [1.0, 0.85, 0.1]}
ARROW_WIDTH = 1.5


def _turned(a, b):
    """Whether two pieces lie at different headings (a ramp down is turned half round)."""
    return abs((a - b + 90) % 180 - 90) > 0.5


def road_arrows(s, path):
    """Arrows painted down the middle of the road through every bend and before every climb,
    scrolling the way to ride. Every piece of road is also a "cityRoad", on which a bike shows
    its contact shadow."""
    pieces = [o for o in path.holder.get("children", []) if o["name"] in ("Slab", "Ramp")]
    for o in pieces:
        o.setdefault("tag", "cityRoad")
    for i, o in enumerate(pieces):
        if o["name"] != "Slab":
            continue
        heading = o["rotation"][1]
        before = pieces[i - 1] if i > 0 else None
        after = pieces[i + 1] if i + 1 < len(pieces) else None
        in_bend = before is not None and after is not None and _turned(heading, before["rotation"][1]) \
            and _turned(heading, after["rotation"][1])
        climb = after is not None and after["name"] == "Ramp" and abs(after["rotation"][1] - heading) < 0.5
        if not (in_bend or climb):
            continue
        slab_length = o["scale"][2]
        length = min(6.0, 0.7 * slab_length)
        dx, dz = path.direction(heading)
        shift = 0.0 if in_bend else slab_length / 2 - length / 2 - 1.0  # just before the climb
        x, y, z = o["position"]
        s.add("RoadArrows", path.holder,
              position=[round(x + dx * shift, 3), round(y + o["scale"][1] / 2 + 0.015, 3), round(z + dz * shift, 3)],
              rotation=[0, round(heading - 90, 3), 0], scale=[round(length / 10, 3), 1, ARROW_WIDTH / 10],
              components=[{"type": "MeshRenderer", "shape": "plane", "castShadows": False,
                           "material": {**ARROW_PAINT, "textureScale": [max(1, round(length / ARROW_WIDTH)), 1]}},
                          {"type": "RoadArrowMove"}])


def world(s, path, seed, ground, scenery, margin=30.0, hills=35.0):
    """Terrain to the horizon, flat under the course with colliders, and a catch zone below it
    all: a bike that leaves the flat ground falls into it and is put back. `scenery` gives the
    counts of trees, rocks and buildings scattered around the course. The road gets its arrows."""
    road_arrows(s, path)
    x0, z0, x1, z1 = path.extent
    x0, z0, x1, z1 = x0 - margin, z0 - margin, x1 + margin, z1 + margin
    cx, cz, w, l = (x0 + x1) / 2, (z0 + z1) / 2, x1 - x0, z1 - z0
    terrain = s.add("Terrain", components=[{"type": "Terrain", "seed": seed, "hillHeight": hills,
                                            "flatAreas": [[round(cx, 1), round(cz, 1), round(w, 1), round(l, 1)]],
                                            "flatBlend": 50, "colliders": True, "material": ground}])
    s.add("CatchZone", position=[round(cx, 1), -6, round(cz, 1)],
          components=[{"type": "BoxCollider", "isTrigger": True, "size": [3000, 6, 3000]},
                      {"type": "carResetScript"}])
    band = 60.0
    areas = [[round(cx, 1), round(z0 - band / 2 - 5, 1), round(w + 2 * band, 1), band],
             [round(cx, 1), round(z1 + band / 2 + 5, 1), round(w + 2 * band, 1), band],
             [round(x0 - band / 2 - 5, 1), round(cz, 1), band, round(l, 1)],
             [round(x1 + band / 2 + 5, 1), round(cz, 1), band, round(l, 1)]]
    s.add("Scenery", components=[{"type": "Scenery", "seed": seed, "terrain": {"ref": terrain["id"],
                                                                              "component": "Terrain"},
                                  "areas": areas, **scenery}])
    return terrain


def here(path):
    """Where the path has got to: (x, height, z, heading), for a checkpoint or a pickup."""
    return path.x, path.height, path.z, path.heading


def finish(s, controller_id, path, at, stops=(), length=50.0, width=12.0):
    """The finish zone from `at` (a `here` of the path) along its heading, behind a route of
    checkpoints at `stops` when there are any."""
    x, y, z, heading = at

    def zone(parent=None):
        return finish_zone(s, controller_id, z, length, width=width, x=round(x, 2), base=y, heading=heading,
                           parent=parent)
    if stops:
        return checkpoint_route(s, list(stops), zone)
    return zone()


def beside(at, offset, ahead=0.0, angle=0.0, radius=0.0, height=0.9):
    """A pickup's place `offset` metres right of the centre line (left when negative), `height`
    above the road, from `at` (here()): `ahead` metres on along a straight, or `angle` degrees
    round a turn on `radius` metres that starts there (positive turns right, as Path.turn)."""
    x, y, z, heading = at
    if angle:
        # The turn's centre lies `radius` to the side it turns to; the road runs round it.
        side = math.copysign(1.0, angle)
        r0 = math.radians(heading)
        cx, cz = x + side * radius * math.cos(r0), z - side * radius * math.sin(r0)
        heading += angle
        r1 = math.radians(heading)
        x, z = cx - side * radius * math.cos(r1), cz + side * radius * math.sin(r1)
    r = math.radians(heading)
    x, z = x + ahead * math.sin(r) + offset * math.cos(r), z + ahead * math.cos(r) - offset * math.sin(r)
    return round(x, 2), round(y + height, 2), round(z, 2)


def inside_loop(loop, turn=180.0, up=1.0):
    """A point `turn` degrees round a loop (an `add_loop` object) from its entry, `up` metres in
    from its driving surface towards its centre: where the bike's body passes, upside down at
    the top (turn 180). [x, y, z]"""
    params = loop["components"][0]["shapeParams"]
    radius, offset = params["radius"], params["lateralOffset"]
    t = math.radians(turn)
    # The loop's own frame: across its axis by the share of the offset turned so far, up the
    # circle and along it; the driving surface's normal points at the circle's centre line.
    across = offset * t / (2 * math.pi)
    height = radius * (1 - math.cos(t)) + up * math.cos(t)
    along = radius * math.sin(t) - up * math.sin(t)
    yaw = math.radians(loop["rotation"][1])
    x, y, z = loop["position"]
    return [round(x + across * math.cos(yaw) + along * math.sin(yaw), 2), round(y + height, 2),
            round(z - across * math.sin(yaw) + along * math.cos(yaw), 2)]


LOOP_EXIT_DRIFT = -4.0  # degrees: a bike leaves a loop this far left of the heading it entered on


def double_loop(path, first=7, second=8, **keys):
    """Two loops back to back where `path` stands: a steady stretch on which the bike settles on
    its line, a straight run-up, a loop, a second bigger one close behind (met before the bike has
    run much faster, so the bot brakes little for it) and the way out. The road bends after each
    loop the way a bike leaves one, so that it meets the next piece straight. `keys` go to both
    `add_loop` calls (width, pattern, colour). Returns the two loops."""
    from loops import add_loop  # loops builds on this module
    path.straight(60, speed=60).straight(70)
    loops = [add_loop(path, radius=first, **keys)]
    path.turn(LOOP_EXIT_DRIFT, 100).straight(33)
    loops.append(add_loop(path, radius=second, **keys))
    path.turn(LOOP_EXIT_DRIFT, 100)
    return loops
