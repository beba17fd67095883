// A widget's path: the same object found again by it, among siblings and roots of the same
// name; a path to nothing, or a malformed one, finds nothing.
#include <gtest/gtest.h>

#include "game/replay/UiTargetPath.h"
#include "tests/support/TestWorld.h"

namespace rr {
namespace {

TEST(UiTargetPath, FindsTheSameObjectAmongNamesakes) {
    test::TestWorld w;
    auto child = [&](GameObject& parent, const char* name) -> GameObject& {
        GameObject& o = w->createObject(name);
        o.transform().setParent(&parent.transform(), false);
        return o;
    };
    GameObject& canvasA = w->createObject("Canvas");
    GameObject& canvasB = w->createObject("Canvas");
    child(canvasA, "Button");
    GameObject& panel = child(canvasB, "Panel");
    GameObject& first = child(panel, "Button");
    child(panel, "Label");
    GameObject& second = child(panel, "Button");

    EXPECT_EQ(uiTargetPath(second), "Canvas:1/Panel:0/Button:1");
    for (GameObject* o : {&canvasA, &canvasB, &panel, &first, &second})
        EXPECT_EQ(findUiTarget(*w, uiTargetPath(*o)), o) << uiTargetPath(*o);
    for (const char* nothing : {"Canvas:2", "Canvas:1/Panel:0/Button:2", "Canvas:1/Nothing:0", "Canvas", "Canvas:x",
                                "Canvas:1/", "", ":0"})
        EXPECT_EQ(findUiTarget(*w, nothing), nullptr) << nothing;
}

} // namespace
} // namespace rr
