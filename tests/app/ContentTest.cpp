// Every scene and template the game ships loads without errors against every registered type.
#include <gtest/gtest.h>

#include "app/RegisterAll.h"
#include "engine/scene/ContentCheck.h"
#include "engine/scene/Registry.h"

namespace rr {
namespace {

TEST(Content, EveryShippedSceneAndTemplateIsValid) {
    Registry registry;
    registerAllTypes(registry);
    const auto errors = checkContent(registry, RR_CONTENT_DIR);
    for (const auto& e : errors) ADD_FAILURE() << e.toString();
    EXPECT_TRUE(errors.empty());
}

} // namespace
} // namespace rr
