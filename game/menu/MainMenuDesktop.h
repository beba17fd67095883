#pragma once
// The main menu on a desktop: the keyboard and a gamepad drive every screen through the UI's
// focus (arrows or Tab move it, Enter or A presses), and Escape or B goes back one screen, as
// each screen's back button does. On the play screen, Escape (and the Quit button) asks before
// the game quits.
#include "engine/core/Component.h"

namespace rr {

template <class T>
class TypeInfo;
class MainMenuScript;

class MainMenuDesktop : public Behaviour {
public:
    static void describe(TypeInfo<MainMenuDesktop>& t);

    Ref<MainMenuScript> menu;
    Ref<GameObject> quitPanel;  // "Quit the game?" with its two buttons

    void update() override;

    void askToQuit();
    void closeQuitPanel();

private:
    // What Escape does on the screen that shows.
    void back();
};

} // namespace rr
