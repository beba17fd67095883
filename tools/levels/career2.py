"""Career level 2: a route of checkpoints with the guidance arrow. An elevated fenced deck, a
kicker over a water pool, then the finish as the route's last stop."""
from scenery import scenery
from scene_kit import (Scene, coins, deck, fence_row, finish_zone, gate, ground, level_frame, ref, water,
                       wedge)


def build():
    s = Scene("Career 2: Checkpoint Run")
    gc = level_frame(s, "Follow the arrow through every checkpoint, jump the water and reach the finish.",
                               (0, 0.6, 0))[0]["id"]
    # The arrow rides in front of the main camera, above the bike.
    camera = next(o for o in s.roots if o["name"] == "Main Camera")
    arrow = s.add("GuidanceArrow", camera, position=[0, 0.9, 4], components=[{"type": "lookAtDest", "damping": 8}])
    s.add("ArrowShaft", arrow, position=[0, 0, 0], scale=[0.25, 0.12, 1.2],
          components=[{"type": "MeshRenderer", "shape": "cube", "material": {"color": [0.2, 0.9, 0.3]}}])
    s.add("ArrowHead", arrow, position=[0, 0, 0.8], rotation=[0, 45, 0], scale=[0.6, 0.12, 0.6],
          components=[{"type": "MeshRenderer", "shape": "cube", "material": {"color": [0.2, 0.9, 0.3]}}])
    saved = s.add("SavedPositionText", None, active=False)
    ground(s, -40, 400, skip=[(180, 200)])

    # Elevated deck with fences along both sides.
    wedge(s, "DeckUp", 70, 20, 2.5)
    deck(s, "Deck", 90, 40, 2.5)
    fence_row(s, 90, 40, -4.1, base=2.5)
    fence_row(s, 90, 40, 4.1, base=2.5)
    wedge(s, "DeckDown", 130, 20, 2.5, down=True)
    # A kicker over a 10 m pool onto a landing slab.
    wedge(s, "WaterKicker", 168, 12, 1.6)
    water(s, gc, 180, 10)
    deck(s, "Landing", 190, 10, 0.0, width=40, thickness=1.0)

    coins(s, [(0, 0.9, z) for z in (20, 27, 34)] + [(0, 3.4, z) for z in (98, 106, 114, 122)]
          + [(0, 0.9, z) for z in (230, 237, 244)])

    route = s.add("Route")
    stops = [("Checkpoint1", 40), ("Checkpoint2", 155), ("Checkpoint3", 215)]
    cps = []
    for name, z in stops:
        cp = s.add(name, route, position=[0, 0, z],
                   components=[{"type": "BoxCollider", "isTrigger": True, "size": [14, 6, 1], "center": [0, 2, 0]}])
        gate(s, cp, 11, (0.2, 0.8, 1.0))
        cps.append(cp)
    finish = finish_zone(s, gc, 270, 70, parent=route)
    route["components"] = [{"type": "Checkpoints", "arrowScript": ref(arrow["id"], "lookAtDest"),
                            "parkingSpot": [ref(finish["id"])]}]
    for cp in cps:
        cp["components"].append({"type": "enterCheckpoint", "arrowScript": ref(arrow["id"], "lookAtDest"),
                                 "checkpoints": ref(route["id"], "Checkpoints"),
                                 "savedPositionText": ref(saved["id"])})
    scenery(s, 0, 160, [20, 100, 220, 300])
    return s
