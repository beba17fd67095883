"""A loop with the road that a rider needs around it: a straight run-up long enough to reach the
loop's speed from a standstill and a long straight way out, loop and road both wider than a
course's track, since a bike meets a loop a little off the middle of the road, leaves it a few
metres to the side and needs the way out to find its line again. A checkpoint stands at the
start of the run-up and another on the way out, so that a rider who falls off the loop, or
falls braking on the way out, starts again from a standstill close by.

    from loop_runs import loop_run
    loop_run(road, radius=7, stops=stops)   # 70 m run-up, the loop, 100 m out, all 8 m wide

The road on both sides is as wide as the loop, as add_loop lays it out: any wider, and the run-up
would reach into the loop's far side coming down beside it, the way out into its near side
climbing beside that. The bot comes onto the run-up slowly (START_SPEED) and rides the rest on
full throttle: braking on the run-up, where it lines up with the loop, swings the bike off the
line."""
from course import here
from loops import add_loop

RUN_UP = 70.0    # metres: full throttle from a standstill meets a 6 to 8 m loop at its speed
RUN_OUT = 100.0  # metres straight on past the exit
WIDTH = 8.0      # metres, the loop and the road on both sides of it
START_SPEED = 40  # km/h at the start of the run-up: from there full throttle stays below the
                  # most a 7 m loop is entered at
ENTRY = 10.0     # metres of the run-up ridden at START_SPEED
SAVE_AT = 40.0   # metres past the exit, the checkpoint on the way out


def loop_run(path, radius=7, run_up=RUN_UP, run_out=RUN_OUT, width=WIDTH, stops=None, **look):
    """Lays the run-up, the loop and the way out on `path` from where it stands, straight on along
    its heading; the path keeps its own width after them. `stops` (a list of here() places)
    gets the two checkpoints; `look` (pattern, color) is the loop's, as add_loop takes them.
    Returns the loop's object."""
    track = path.width
    path.width = width
    if stops is not None:
        stops.append(here(path))
    path.straight(ENTRY, speed=START_SPEED)
    # A flip leaves the bike's pitch locked until the gate after its landing; a bike that
    # misses that gate (flying high over it, or put back at a checkpoint before it) has it
    # let go here: with its pitch locked it could not follow the loop round.
    path.trigger("StuntRelease", [{"type": "VerticalStunt"}], size=[width + 2, 5, 2])
    path.straight(run_up - ENTRY)
    loop = add_loop(path, radius=radius, **look)
    path.straight(SAVE_AT)
    if stops is not None:
        stops.append(here(path))
    path.straight(run_out - SAVE_AT)
    path.width = track
    return loop
