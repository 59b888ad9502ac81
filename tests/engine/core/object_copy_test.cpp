/*
 * Copies an inactive object with a child and checks the result in two stages: fields, references
 * and silence while the copy is inactive, then the calls it receives once switched on. Recorders
 * write those calls to a journal that the fixture shares with them through a static pointer.
 */
#include <gtest/gtest.h>

#include "engine/core/object_copy.hpp"
#include "engine/core/transform.hpp"
#include "tests/engine/core/test_behaviours.hpp"

namespace engine::testing {
namespace {

class ObjectCopy : public ::testing::Test {
protected:
    ObjectCopy() : engine(testOptions()) {
        engine.types().add<Recorder>();
        Recorder::journal = &journal;
    }
    // The pointer is static and would outlive the fixture's journal. This body runs before the
    // members are destroyed, so it is cleared before the engine goes down.
    ~ObjectCopy() override { Recorder::journal = nullptr; }

    std::vector<std::string> journal;
    Engine engine;
};

// An inactive example row: a recorder pointing at its own child, at an object
// outside, and a child with its own recorder.
TEST_F(ObjectCopy, CopiesFieldsAndChildren_RemappingReferencesInsideTheSubtree) {
    GameObject& list = engine.activeScene().createObject("List");
    GameObject& outside = engine.activeScene().createObject("Outside");
    GameObject& row = engine.activeScene().createObject("Row", &list);
    // Switched off before the recorders are added, so that the originals do not wake and the
    // journal is still empty when the copy is checked.
    row.setActive(false);
    row.transform().setLocalScale({2, 2, 2});
    auto* recorder = row.addComponent<Recorder>();
    GameObject& label = engine.activeScene().createObject("Label", &row);
    auto* inner = label.addComponent<Recorder>();
    recorder->speed = 4.0f;
    recorder->values = {1, 2};
    // `peer` points into the copied subtree and `target` out of it, which gives the copy one
    // reference to remap and one to leave alone.
    recorder->peer.reset(inner);
    inner->target = &outside;
    inner->setEnabled(false);

    GameObject& copy = copyObject(row, &list, {5, 0, 0}, kIdentity);
    EXPECT_EQ(copy.name, "Row(Clone)");
    EXPECT_EQ(copy.parent(), &list);
    EXPECT_FALSE(copy.activeSelf()) << "as inactive as the original";
    EXPECT_TRUE(journal.empty()) << "nothing wakes in an inactive copy";
    EXPECT_EQ(copy.transform().localPosition(), (Vec3{5, 0, 0}));
    EXPECT_EQ(copy.transform().localScale(), (Vec3{2, 2, 2}));

    auto* copied = copy.getComponent<Recorder>();
    GameObject* copiedLabel = copy.child("Label");
    ASSERT_NE(copiedLabel, nullptr);
    auto* copiedInner = copiedLabel->getComponent<Recorder>();
    EXPECT_FLOAT_EQ(copied->speed, 4.0f);
    EXPECT_EQ(copied->values, (std::vector<float>{1, 2}));
    EXPECT_EQ(copied->peer.get(), copiedInner) << "a reference into the subtree follows the copy";
    EXPECT_EQ(copiedInner->target, &outside) << "a reference out of it stays";
    EXPECT_FALSE(copiedInner->enabled());

    // The label's recorder was copied as disabled, so it is woken but gets no onEnable.
    copy.setActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"Row(Clone).awake", "Row(Clone).onEnable", "Label.awake"}))
        << "the copy wakes with its fields set; the disabled behaviour is not enabled";
    EXPECT_EQ(recorder->peer.get(), inner) << "the original is untouched";
}

}  // namespace
}  // namespace engine::testing
