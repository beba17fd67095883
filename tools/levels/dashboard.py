"""The dashboard every bike carries in front of its bars, seen from the cockpit view: a
tachometer (0 to 5 thousand rpm, a red band at the top) and a digital speed read-out in km/h.
Writes content/templates/hud/dashboard.json (make_levels.py runs it).

The dash's own space: +X to the rider's right, +Y up, the face towards -Z, where the rider is.
The needle and the read-out are what the chase camera shows only in its second fixed view; the
bike's CameraSetPlayer names them ("TachoNeedle", "SpeedReadout")."""
import math

from scene_kit import Scene

DASHBOARD = "hud/dashboard.json"  # under content/templates/
TACHO_X, SPEED_X = -0.1, 0.1
DIAL = 0.17          # the tachometer's diameter in metres
FACE_Z = -0.01       # the front of the dial, towards the rider
DARK = {"color": [0.05, 0.05, 0.06]}
STILL = {"castShadows": False, "receiveShadows": False}


def rpm_angle(rpm):
    """Clockwise from straight up, as the rider sees it, where the needle stands at `rpm`."""
    return max(-180.0, min(90.0, rpm / 20.0 - 175.0))


def mesh(s, name, parent, shape, position, scale, material, rotation=(0, 0, 0), components=()):
    return s.add(name, parent, position=[round(v, 4) for v in position], rotation=[round(v, 3) for v in rotation],
                 scale=list(scale), components=[{"type": "MeshRenderer", "shape": shape, "material": material,
                                                 **STILL}, *components])


def label(s, name, parent, position, text, size, color, components=()):
    return s.add(name, parent, position=[round(v, 4) for v in position],
                 components=[{"type": "TextMesh", "text": text, "characterSize": size, "color": list(color)},
                             *components])


def dashboard_template():
    t = Scene("The bike's dashboard")
    dash = t.add("Dashboard")
    mesh(t, "Panel", dash, "cube", (0, 0, 0.02), (0.46, 0.21, 0.03), {"pattern": "metal", "color": [0.25, 0.26, 0.28]})
    mesh(t, "TachoRim", dash, "cylinder", (TACHO_X, 0, 0.0), (DIAL + 0.016, 0.006, DIAL + 0.016),
         {"color": [0.7, 0.72, 0.75]}, rotation=(90, 0, 0))
    mesh(t, "TachoFace", dash, "cylinder", (TACHO_X, 0, FACE_Z / 2), (DIAL, 0.006, DIAL), DARK, rotation=(90, 0, 0))
    radius = DIAL / 2
    for k in range(6):
        a = rpm_angle(k * 1000)
        sx, cy = math.sin(math.radians(a)), math.cos(math.radians(a))
        mesh(t, f"Tick{k}", dash, "cube", (TACHO_X + sx * radius * 0.84, cy * radius * 0.84, FACE_Z - 0.002),
             (0.004, 0.016, 0.002), {"shader": "unlit", "color": [1, 1, 1]}, rotation=(0, 0, a))
        label(t, f"Figure{k}", dash, (TACHO_X + sx * radius * 0.58, cy * radius * 0.58, FACE_Z - 0.002), str(k),
              0.024, (1, 1, 1))
    # The red band from 5000 rpm to where the needle stops.
    for i, rpm in enumerate((5000, 5100, 5200, 5300)):
        a = rpm_angle(rpm)
        sx, cy = math.sin(math.radians(a)), math.cos(math.radians(a))
        mesh(t, f"RedBand{i}", dash, "cube", (TACHO_X + sx * radius * 0.86, cy * radius * 0.86, FACE_Z - 0.002),
             (0.01, 0.012, 0.002), {"shader": "unlit", "color": [0.95, 0.1, 0.08]}, rotation=(0, 0, a))
    # The unit in the quarter the needle never reaches.
    label(t, "RpmScale", dash, (TACHO_X + 0.036, -0.026, FACE_Z - 0.002), "x1000", 0.015, (0.75, 0.78, 0.85))
    label(t, "RpmUnit", dash, (TACHO_X + 0.036, -0.044, FACE_Z - 0.002), "rpm", 0.015, (0.75, 0.78, 0.85))
    # Turned half round so that the engine speed sweeps it clockwise, as the rider sees it.
    needle = t.add("TachoNeedle", dash, position=[TACHO_X, 0, FACE_Z - 0.005], rotation=[0, 180, 0],
                   components=[{"type": "HudNeedleManager"}])
    mesh(t, "Pointer", needle, "cube", (0, 0.03, 0), (0.005, 0.072, 0.002),
         {"shader": "unlit", "color": [1, 0.35, 0.1]}, components=[{"type": "Needle"}])
    mesh(t, "Hub", needle, "cylinder", (0, 0, -0.001), (0.016, 0.003, 0.016), {"color": [0.75, 0.75, 0.78]},
         rotation=(90, 0, 0))

    mesh(t, "SpeedScreen", dash, "cube", (SPEED_X, 0.004, FACE_Z / 2), (0.16, 0.11, 0.008),
         {"color": [0.02, 0.06, 0.08]})
    t.add("SpeedReadout", dash, position=[SPEED_X, 0.014, FACE_Z - 0.003],
          components=[{"type": "TextMesh", "text": "0", "characterSize": 0.07, "color": [0.35, 0.95, 1.0]},
                      {"type": "HudSpeedManager"}])
    label(t, "SpeedUnit", dash, (SPEED_X, -0.035, FACE_Z - 0.003), "km/h", 0.028, (0.75, 0.78, 0.85),
          [{"type": "KM_H"}])
    return t
