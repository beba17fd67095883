"""Career level 1: a gentle straight road. Coins, a low tabletop deck, a small kicker and a long
finish zone; it can be finished with the throttle held and the bike kept level."""
from scenery import scenery
from scene_kit import Scene, coins, deck, finish_zone, ground, level_frame, wedge


def build():
    s = Scene("Career 1: First Ride")
    gc = level_frame(s, "Ride down the road, grab the coins and reach the finish.", (0, 0.6, 0))[0]["id"]
    ground(s, -40, 420)
    coins(s, [(0, 0.9, z) for z in (25, 32, 39, 46, 53)]
          + [(0, 1.9, z) for z in (86, 94, 102)]
          + [(0, 0.9, z) for z in (200, 207, 214, 221)])
    # Tabletop: up 1 m over 10 m, a 30 m deck, down again.
    wedge(s, "TabletopUp", 70, 10, 1.0)
    deck(s, "TabletopDeck", 80, 30, 1.0)
    wedge(s, "TabletopDown", 110, 10, 1.0, down=True)
    # A small kicker.
    wedge(s, "Kicker", 160, 6, 0.5)
    finish_zone(s, gc, 260, 70)
    scenery(s, 0, 400, [40, 140, 240])
    return s
