"""Writes the boot scene, content/scenes/boot.json: a lit stunt-park backdrop with a rider in
mid-jump, the game's title, the loading figure and the privacy panel of the first launch. Five
seconds after it opens, its controller loads the main menu (build index 42, or the lighter 43).

    python3 tools/levels/make_boot.py

The generated file is committed; run this again after changing the scene."""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).parent))
from make_levels import CONTENT, write  # noqa: E402
from scene_kit import FULL, RAMP, Scene, at, button, call, panel, platform_services, ref, text  # noqa: E402
from scenery import balloon, windmill  # noqa: E402

CONTROLLER = "firstLevelLoading"
CARD = (0.06, 0.08, 0.13, 0.94)
GOLD = (1.0, 0.82, 0.2)
LINK = (0.2, 0.24, 0.32, 0.95)
PRIVACY_POLICY = "https://ramprider.example/privacy-policy"
TERMS_OF_SERVICE = "https://ramprider.example/terms-of-service"


def mesh(shape, color, pattern=None, **extra):
    material = {"color": list(color)}
    if pattern:
        material["pattern"] = pattern
    return {"type": "MeshRenderer", "shape": shape, "material": material, **extra}


# ---- the backdrop -----------------------------------------------------------------------------

def world_and_light(s):
    s.add("Main Camera", tag="MainCamera", position=[-8.5, 2.6, 1.2], rotation=[-10, 48, 0],
          components=[{"type": "Camera", "fieldOfView": 55, "farClipPlane": 1500}, {"type": "AudioListener"}])
    s.add("Sun", rotation=[28, -50, 0], components=[{"type": "Light", "shadows": True, "shadowDistance": 90}])
    s.add("Sky", components=[{"type": "RenderSettings", "fog": True, "fogStartDistance": 120, "fogEndDistance": 800,
                              "fogFromSky": True, "lightFromSky": True,
                              "skybox": {"preset": "daySky",
                                         "colors": {"_HorizonColor": [0.98, 0.72, 0.5], "_LightColor": [1, 0.86, 0.68]},
                                         "floats": {"_LightIntensity": 1.05}}}])
    ground = s.add("Ground", components=[{"type": "Terrain", "seed": 11, "hillHeight": 55, "hillSpacing": 300,
                                          "flatAreas": [[0, 40, 90, 140]], "flatBlend": 80,
                                          "material": {"pattern": "grass", "textureScale": [1, 1]}}])
    s.add("Woods", components=[{"type": "Scenery", "seed": 4, "terrain": ref(ground["id"], "Terrain"),
                                "areas": [[-70, 60, 50, 160], [70, 60, 50, 160], [0, 150, 160, 40]],
                                "trees": 220, "rocks": 40}])
    s.add("Paddock", components=[{"type": "Scenery", "seed": 9, "areas": [[-22, 50, 0.5, 60], [22, 50, 0.5, 60]],
                                  "fences": 20}])


def course(s):
    """The park the title looks over: a dirt run, a kicker, a tabletop, a loop."""
    s.add("Run", position=[0, 0.02, 40], scale=[1.2, 1, 10],
          components=[mesh("plane", (1, 1, 1), "dirt")])
    s.add("Kicker", position=[0, 1, 4], scale=[6, 2, 6], components=[mesh("wedge", RAMP["color"], RAMP["pattern"])])
    s.add("TableUp", position=[0, 1.5, 26], scale=[8, 3, 8], components=[mesh("wedge", RAMP["color"], RAMP["pattern"])])
    s.add("TableTop", position=[0, 1.5, 38], scale=[8, 3, 16],
          components=[mesh("cube", (1, 1, 1), "wood")])
    s.add("TableDown", position=[0, 1.5, 50], rotation=[0, 180, 0], scale=[8, 3, 8],
          components=[mesh("wedge", RAMP["color"], RAMP["pattern"])])
    s.add("Loop", position=[12, 0, 62], rotation=[0, -20, 0],
          components=[{"type": "MeshRenderer", "shape": "loop", "shapeParams": {"radius": 6, "width": 4, "lateralOffset": 4},
                       "material": {"pattern": "metal", "color": [0.55, 0.7, 1.0]}}])
    windmill(s, -18, 70, height=9)
    windmill(s, 26, 44)
    balloon(s, -9, 44, height=11)
    balloon(s, 9, 80, height=14, swing=1.5)


def jumping_rider(s):
    """A bike and rider in the air over the kicker, nose up: the title's picture."""
    bike = s.add("JumpingBike", position=[0.4, 4.6, 9.5], rotation=[-18, -28, -6])
    red, dark, chrome = (0.85, 0.12, 0.1), (0.08, 0.08, 0.09), (0.8, 0.8, 0.84)
    s.add("Frame", bike, position=[0, 0.62, 0], scale=[0.3, 0.38, 1.4], components=[mesh("cube", red)])
    s.add("Tank", bike, position=[0, 0.86, 0.25], scale=[0.36, 0.2, 0.5], components=[mesh("cube", red)])
    s.add("Seat", bike, position=[0, 0.86, -0.35], scale=[0.3, 0.1, 0.6], components=[mesh("cube", dark)])
    s.add("Bars", bike, position=[0, 1.05, 0.6], scale=[0.7, 0.04, 0.04], components=[mesh("cube", chrome)])
    s.add("Fork", bike, position=[0, 0.75, 0.68], rotation=[-25, 0, 0], scale=[0.08, 0.35, 0.08],
          components=[mesh("cylinder", chrome)])
    for name, z in (("FrontTyre", 0.72), ("RearTyre", -0.72)):
        s.add(name, bike, position=[0, 0.45, z], rotation=[0, 0, 90], scale=[0.66, 0.07, 0.66],
              components=[mesh("cylinder", dark)])
        s.add(name + "Hub", bike, position=[0, 0.45, z], rotation=[0, 0, 90], scale=[0.3, 0.08, 0.3],
              components=[mesh("cylinder", chrome)])
    suit, helmet = (0.12, 0.3, 0.8), (1.0, 0.85, 0.15)
    s.add("Torso", bike, position=[0, 1.3, -0.1], rotation=[35, 0, 0], scale=[0.4, 0.35, 0.3],
          components=[mesh("capsule", suit)])
    s.add("Helmet", bike, position=[0, 1.72, 0.18], scale=[0.32, 0.32, 0.34], components=[mesh("sphere", helmet)])
    for side in (-1, 1):
        s.add("Arm", bike, position=[side * 0.24, 1.25, 0.3], rotation=[70, 0, 0], scale=[0.1, 0.25, 0.1],
              components=[mesh("capsule", suit)])
        s.add("Leg", bike, position=[side * 0.22, 0.85, -0.05], rotation=[-40, 0, 0], scale=[0.12, 0.3, 0.12],
              components=[mesh("capsule", dark)])


# ---- the canvas -------------------------------------------------------------------------------

def card(s, parent, name, placement):
    return s.add(name, parent, [placement, {"type": "Image", "color": list(CARD), "sprite": 2, "cornerRadius": 20}])


def title(s, canvas):
    for name, offset, color in (("TitleShadow", (4, -4), (0, 0, 0, 0.55)), ("Title", (0, 0), GOLD)):
        text(s, canvas, name, at(0.5, 1, (offset[0], -40 + offset[1]), (1000, 120)), "Ramp Rider", 104, color=color)
    text(s, canvas, "Tagline", at(0.5, 1, (0, -160), (1000, 44)), "Motorbike stunts on ramps, loops and high decks", 30,
         color=(1, 1, 1))


def loading_panel(s, canvas, controller):
    loading = s.add("LoadingPanel", canvas, [FULL], active=False)
    s.add("LoadingFigureBack", loading, [at(0.5, 0, (0, 70), (72, 72)),
                                         {"type": "Image", "color": [0, 0, 0, 0.45], "sprite": 3, "raycastTarget": False}])
    s.add("LoadingFigure", loading, [at(0.5, 0, (0, 78), (56, 56)),
                                     {"type": "Image", "color": list(GOLD), "sprite": 3, "imageType": 1,
                                      "fillMethod": 2, "fillOrigin": 2, "fillAmount": 0, "raycastTarget": False},
                                     {"type": "LoadingFigure"}])
    text(s, loading, "LoadingText", at(0.5, 0, (0, 20), (400, 44)), "Loading...", 30)
    button(s, loading, "PrivacyButton", at(1, 0, (-24, 24), (180, 56)), "Privacy",
           [call(controller, CONTROLLER, "activatePrivacyPanel")], color=LINK)
    return loading


def privacy_panel(s, canvas, controller):
    privacy = panel(s, canvas, "PrivacyPanel", (0, 0, 0, 0.45))
    box = card(s, privacy, "PrivacyCard", at(0.5, 0.5, (0, -60), (820, 420)))
    text(s, box, "PrivacyTitle", at(0.5, 1, (0, -24), (760, 56)), "Your privacy", 42, color=GOLD)
    text(s, box, "PrivacyText", at(0.5, 1, (0, -90), (740, 120)),
         "Ramp Rider shows ads. May they be chosen for you from what you do in this game? "
         "You can change your answer at any time in the settings.", 26)
    button(s, box, "AllowButton", at(0.5, 0, (-190, 110), (340, 72)), "Yes, personalise ads",
           [call(controller, CONTROLLER, "GivePermission", True)], color=(0.12, 0.6, 0.3, 0.95))
    button(s, box, "RefuseButton", at(0.5, 0, (190, 110), (340, 72)), "No, thanks",
           [call(controller, CONTROLLER, "GivePermission", False)])
    button(s, box, "PrivacyPolicyButton", at(0.5, 0, (-190, 24), (300, 56)), "Privacy policy",
           [call(controller, CONTROLLER, "openPrivacyPolicy")], color=LINK)
    button(s, box, "TermsButton", at(0.5, 0, (190, 24), (300, 56)), "Terms of service",
           [call(controller, CONTROLLER, "openTermsOfServices")], color=LINK)
    return privacy


def build():
    s = Scene("Boot")
    boot = s.add("BootController")
    world_and_light(s)
    course(s)
    jumping_rider(s)
    platform_services(s)
    canvas = s.add("Canvas", components=[{"type": "Canvas"},
                                         {"type": "CanvasScaler", "uiScaleMode": 1, "referenceResolution": [1280, 720]},
                                         {"type": "RectTransform"}])
    title(s, canvas)
    loading = loading_panel(s, canvas, boot["id"])
    privacy = privacy_panel(s, canvas, boot["id"])
    boot["components"] = [
        {"type": CONTROLLER, "mainMenuLevelNo": 42, "mainMenuNoLowEnd": 43,
         "privacyPanel": ref(privacy["id"]), "LoadingPanel": ref(loading["id"]), "dataAgreementPanel": None,
         "termsOfServicesLink": TERMS_OF_SERVICE, "privacyPolicyLink": PRIVACY_POLICY},
        {"type": "BootScreen", "controller": ref(boot["id"], CONTROLLER)},
    ]
    return s


if __name__ == "__main__":
    write(CONTENT / "scenes" / "boot.json", build())
