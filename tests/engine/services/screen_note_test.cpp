/*
 * Checks that a screen note shows its text, fades and removes itself on real frame time, even with
 * the game's time scale at zero.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/services/screen_note.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/register_ui_types.hpp"
#include "engine/ui/text.hpp"

namespace engine {
namespace {

TEST(ScreenNote, ShowsItsTextOverEverything_FadesOut_AndGoesAfterAMomentEvenWhilePaused) {
    Engine engine({COUNTERSTEER_CONTENT_DIR, 1});
    ui::registerUiTypes(engine.types());
    ScreenNote note(engine);
    engine.addSystem(note);
    engine.time().timeScale = 0.0f;
    note.show("Saved");
    GameObject* shown = engine.find("ScreenNote(Clone)");
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->find("Note")->getComponent<ui::Text>()->text, "Saved");
    // 70 frames of 0.02 s make 1.4 s: the note still exists but has begun to fade.
    for (int i = 0; i < 70; ++i) engine.frame(0.02f);
    ASSERT_TRUE(engine.find("ScreenNote(Clone)"));
    EXPECT_LT(shown->getComponent<ui::CanvasGroup>()->alpha, 1.0f);
    // 15 more frames reach 1.7 s, by which time it must be gone.
    for (int i = 0; i < 15; ++i) engine.frame(0.02f);
    EXPECT_FALSE(engine.find("ScreenNote(Clone)"));
}

}  // namespace
}  // namespace engine
