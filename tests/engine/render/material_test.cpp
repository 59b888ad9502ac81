/*
 * Checks how materials are edited and shared, and how quality levels are looked up. Named
 * properties write to plain fields, and the blend mode used for drawing is derived from those
 * fields. Slots hold shared materials until a renderer asks for its own copy, so one renderer's
 * edits stay out of another's picture.
 */
#include <gtest/gtest.h>

#include "engine/render/material.hpp"
#include "engine/render/material_slots.hpp"
#include "engine/render/quality_settings.hpp"

namespace engine::render {
namespace {

TEST(MaterialTest, Properties_AreReachedByTheirNames) {
    Material m;
    EXPECT_TRUE(m.setColor("_Color", {0.2f, 0.3f, 0.4f, 1.0f}));
    // Emission may exceed 1, and its alpha is dropped because the field holds three components.
    EXPECT_TRUE(m.setColor("_EmissionColor", {2.0f, 1.0f, 0.5f, 1.0f}));
    EXPECT_TRUE(m.setColor("_TintColor", {1.0f, 1.0f, 1.0f, 0.5f}));
    EXPECT_TRUE(m.setColor("_GlossColor", {0.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_TRUE(m.setFloat("_Metallic", 0.7f));
    EXPECT_TRUE(m.setFloat("_Glossiness", 0.9f));
    EXPECT_EQ(m.color, glm::vec4(0.2f, 0.3f, 0.4f, 1.0f));
    EXPECT_EQ(m.emissionColor, glm::vec3(2.0f, 1.0f, 0.5f));
    EXPECT_EQ(m.glossColor, glm::vec3(0.0f, 1.0f, 1.0f));
    EXPECT_EQ(m.getFloat("_Metallic"), 0.7f);
    EXPECT_EQ(m.getColor("_TintColor"), glm::vec4(1.0f, 1.0f, 1.0f, 0.5f));
}

TEST(MaterialTest, Properties_UnknownNamesChangeNothing) {
    Material m;
    const Material before = m;
    EXPECT_FALSE(m.setColor("_Colour", glm::vec4(0.0f)));
    EXPECT_FALSE(m.setFloat("_Metalic", 1.0f));
    // Getters are typed: a known name of the other type gives nullopt, just as the setters return
    // false for misspelt names.
    EXPECT_EQ(m.getColor("_Metallic"), std::nullopt);
    EXPECT_EQ(m.getFloat("_Color"), std::nullopt);
    EXPECT_EQ(m.color, before.color);
    EXPECT_EQ(m.metallic, before.metallic);
}

TEST(MaterialTest, Metallic_IsKeptWithinZeroToOne) {
    Material m;
    m.setFloat("_Metallic", 3.0f);
    EXPECT_EQ(m.metallic, 1.0f);
    m.setFloat("_Metallic", -1.0f);
    EXPECT_EQ(m.metallic, 0.0f);
}

TEST(MaterialTest, Opacity_BelowOneMakesAnOpaqueMaterialTransparent) {
    Material m;
    EXPECT_EQ(m.effectiveBlend(), BlendMode::Opaque);
    m.tintColor.a = 0.4f;
    EXPECT_EQ(m.effectiveBlend(), BlendMode::Transparent);
    // An explicitly chosen blend mode wins, even with the tint's alpha still at 0.4.
    m.blend = BlendMode::Additive;
    EXPECT_EQ(m.effectiveBlend(), BlendMode::Additive);
}

TEST(MaterialSlotsTest, Own_ClonesOnceAndLeavesOtherRenderersAlone) {
    auto shared = std::make_shared<Material>();
    MaterialSlots first({shared});
    MaterialSlots second({shared});
    const auto copy = first.own(0);
    ASSERT_NE(copy, shared);
    // A second call returns the existing clone; cloning again would lose edits made through the
    // earlier pointer.
    EXPECT_EQ(first.own(0), copy);
    copy->color = {1.0f, 0.0f, 0.0f, 1.0f};
    EXPECT_EQ(second.get(0), shared);
    EXPECT_EQ(shared->color, glm::vec4(1.0f));
    EXPECT_TRUE(first.isOwn(0));
    // Assigning a shared material gives up the clone, so the slot no longer counts as owned.
    first.setShared(0, shared);
    EXPECT_FALSE(first.isOwn(0));
    // A slot index past the end yields null.
    EXPECT_EQ(first.own(3), nullptr);
}

TEST(QualityTest, Levels_GrowFromLowToUltraAndClamp) {
    const auto& levels = qualityLevels();
    ASSERT_EQ(levels.size(), 4u);
    // Starts at 1 because each level is compared with the one before it.
    for (std::size_t i = 1; i < levels.size(); ++i) {
        EXPECT_GE(levels[i].msaaSamples, levels[i - 1].msaaSamples);
        EXPECT_GE(levels[i].shadowMapSize, levels[i - 1].shadowMapSize);
        EXPECT_GE(levels[i].resolutionScale, levels[i - 1].resolutionScale);
    }
    EXPECT_EQ(qualityLevel(-5).name, "Low");
    EXPECT_EQ(qualityLevel(99).name, "Ultra");
}

}  // namespace
}  // namespace engine::render
