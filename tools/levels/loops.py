"""A loop for a course path: a full vertical circle of track with its driving surface inside,
entered where the path stands and left on the far side, shifted sideways so the exit clears the
entry. The bike rides round it at the speed a run-up gives it, and falls off it too slowly.

    from loops import add_loop
    road.straight(60)                 # the run-up: full throttle from a standstill is enough
    exit = add_loop(road, radius=6)   # the path now stands at the exit, on the same heading
    road.straight(40)

What a loop asks of the bike, full throttle from the entry on (every one of the six bikes and the
reference; the bike tests in tests/kit/bike/LoopRideTest.cpp ride these):

    radius    run-up from a standstill   entry speed that rides round
    6 m       60 m                       70 km/h
    7-12 m    60 m                       75 km/h (what the 60 m run-up gives)

`run_up(radius)` and `ride_round_speed(radius)` give these numbers. Faster is no trouble on 9 to 12
m (110 km/h rides round), but keep a 6 m loop's entry under about 100 km/h: at 106-113 km/h the
press at its bottom crashes the bike. Too slow (25 to 55 km/h held into a 6 or 12 m loop, or full
throttle from only 30 to 40 m before a 10 or 12 m one) the bike climbs part of the way, falls off
the inside and comes down in the loop, never through the track; a checkpoint before the loop lets
the reset key put it back on the run-up.
The run-up must be straight for at least LINE_UP metres (the bot lines up on it) and the way out
straight for a good way: the bike leaves a loop a few degrees off its heading and the bot needs
about 100 m to find the line again before the next loop.

add_loop lays the track (its mesh drawn and collided), the reset zone under it when the path is
raised (a bike that falls off a raised loop is put back, as from the rest of a raised road), and
the route point the riding bot needs past the exit, ridden at from the entry with the bars
straight and full throttle, and the entry at most `entry_speed(radius)` (the bot brakes down
to it on the run-up)."""
import math

from course import RAISED

SEGMENTS_PER_METRE = 1.6  # facets along the loop per metre of radius: smooth enough to ride
GAP = 1.0                 # metres between the entry and the exit beside it
LINE_UP = 25.0            # metres of the run-up the bot lines up on


# (largest radius, metres of run-up from a standstill at full throttle) as the bike tests ride them.
_RUN_UPS = ((12, 60.0),)
# (largest radius, km/h at the entry that rides round) as the bike tests ride them.
_RIDE_ROUND_SPEEDS = ((6, 70.0), (12, 75.0))


def _measured(table, radius):
    if radius < 6:
        raise ValueError(f"a loop of {radius} m is smaller than any a bike rides round (6 m and more)")
    for largest, value in table:
        if radius <= largest:
            return value
    raise ValueError(f"loops larger than {table[-1][0]} m are not measured: ride one in the bike tests first")


def run_up(radius):
    """The straight run-up, metres, from which every bike at full throttle from a standstill rides
    round a loop of `radius` metres (6 to 12)."""
    return _measured(_RUN_UPS, radius)


def ride_round_speed(radius):
    """The entry speed, km/h, at which every bike at full throttle from the entry on rides round a
    loop of `radius` metres (6 to 12): a run-up, a boost pad or a slope before it must give at
    least this much."""
    return _measured(_RIDE_ROUND_SPEEDS, radius)


def entry_speed(radius):
    """The most the bot enters a loop at, km/h: round a small loop faster presses the bike past
    what its suspension and balance hold (nine times the pull that keeps it on at the top)."""
    return round(3.6 * math.sqrt(9 * 9.81 * radius))


def add_loop(path, radius, width=None, pattern="metal", color=(0.55, 0.7, 1.0), thickness=0.3):
    """Lays a loop of `radius` metres (6 and more) where `path` stands, `width` wide (the path's
    width when left out), and moves the path to the loop's exit on the same heading and height.
    Returns the loop's object."""
    width = path.width if width is None else width
    # The bot lines up with the loop on the run-up's last metres with only small corrections,
    # so that it meets the loop upright, and rides round it with the bars straight.
    dx, dz = path.direction()
    entry = [round(path.x, 2), round(path.height + 0.6, 2), round(path.z, 2)]
    if path.points and path.points[-1] == entry:
        path.points.pop()
        path.speeds.pop()
    path.points.append([round(path.x - dx * LINE_UP, 2), entry[1], round(path.z - dz * LINE_UP, 2)])
    path.speeds.append(0)
    path.mark(entry_speed(radius))
    offset = width + GAP  # sideways from the entry to the exit, along the loop's axis
    # The loop's entry runs along its own +Z but climbs sideways as it turns: turned back by
    # that angle, it starts along the path's heading.
    skew = math.degrees(math.atan2(offset / (2 * math.pi), radius))
    yaw = path.heading - skew
    params = {"radius": radius, "width": width, "thickness": thickness, "lateralOffset": offset,
              "segments": max(48, round(radius * SEGMENTS_PER_METRE * 8))}
    mat = {"pattern": pattern, "color": list(color), "textureScale": [1, max(1, round(2 * math.pi * radius / 4))]}
    loop = path.s.add("Loop", path.holder, position=[round(path.x, 3), path.height, round(path.z, 3)],
                      rotation=[0, round(yaw, 3), 0],
                      components=[{"type": "MeshRenderer", "shape": "loop", "shapeParams": params, "material": mat},
                                  {"type": "MeshCollider", "shape": "loop", "shapeParams": params}])
    # The footprint of the loop: the circle from one radius behind the entry to one ahead, across
    # the entry and the exit.
    h = math.radians(yaw)
    right, ahead = (math.cos(h), -math.sin(h)), (math.sin(h), math.cos(h))
    for side in (-width / 2, offset + width / 2):
        for along in (-radius, radius):
            path._grow(path.x + right[0] * side + ahead[0] * along, path.z + right[1] * side + ahead[1] * along)
    if path.height >= RAISED:
        cx = path.x + right[0] * offset / 2
        cz = path.z + right[1] * offset / 2
        path._zone(cx, cz, yaw, 2 * radius + 2)
    # The exit: the loop's own (offset, 0, 0), on the path's heading.
    path.x += right[0] * offset
    path.z += right[1] * offset
    path._grow(path.x, path.z)
    # Past the exit along the heading, where the bot takes the steering back.
    dx, dz = path.direction()
    past = radius + 4
    path.points.append([round(path.x + dx * past, 2), round(path.height + 0.6, 2), round(path.z + dz * past, 2)])
    path.speeds.append(0)
    path.hold_straight.add(len(path.points) - 1)
    return loop
