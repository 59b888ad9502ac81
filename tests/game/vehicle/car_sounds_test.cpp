// The tyres' and the body's voices: squeal and scrub follow the slide, a hit
// on anything but metal thumps.

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/contact.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "game/vehicle/impact_sound.hpp"
#include "game/vehicle/tyre_sound.hpp"
#include "tests/game/vehicle/driving_fixture.hpp"

namespace game::testing {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(TyreSlide, FollowsSlipLoadAndSpeed) {
    struct Case {
        float slipAngle, loadRatio, speed, expected;
        const char* what;
    };
    // The second row is the reference: slip 0.5, load 1.5 and speed 20 give a full slide. Later
    // rows mostly change one value from it, such as slip 0.3 for 0.5, load 0.5 for 0.6 and speed 4
    // for 0.5. Slip angles are in radians, so 0.05 is about 2.9 degrees.
    const Case cases[] = {
        {0.05f, 1.0f, 20.0f, 0.0f, "gripping: a slip angle of 3 degrees is silent"},
        {0.5f, 1.5f, 20.0f, 1.0f, "a full slide on a loaded tyre"},
        {-0.5f, 1.5f, 20.0f, 1.0f, "either way"},
        {1.5f, 3.0f, 40.0f, 1.0f, "no more than all"},
        {0.3f, 1.5f, 20.0f, 0.5f, "half way into the slide"},
        {0.5f, 0.5f, 20.0f, 0.6f, "a light tyre is quieter"},
        {0.5f, 1.5f, 4.0f, 0.5f, "creeping sideways"},
        {0.5f, 0.0f, 20.0f, 0.0f, "a tyre off the ground"},
        {kNaN, 1.0f, 20.0f, 0.0f, "no slip reading"},
        {0.5f, kNaN, 20.0f, 0.0f, "no load reading"},
        {0.5f, 1.5f, kNaN, 0.0f, "no speed reading"},
    };
    // A result that was itself NaN would fail here as well, because no comparison with NaN holds.
    // The last three rows therefore prove that a missing reading becomes silence.
    for (const Case& c : cases) EXPECT_NEAR(tyreSlide(c.slipAngle, c.loadRatio, c.speed), c.expected, 1e-4f) << c.what;
}

TEST(TyreVoice, LouderWithTheSlideHigherWithSlideAndLoad) {
    const TyreVoice silent = tyreVoiceTarget(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_EQ(silent.volume, 0.0f);
    // A quarter of the slide gives half the volume, so loudness rises faster than the slide does
    // at its start.
    const TyreVoice light = tyreVoiceTarget(0.25f, 0.25f, 1.0f, 1.0f);
    const TyreVoice full = tyreVoiceTarget(1.0f, 1.0f, 1.0f, 1.0f);
    // Only the third argument differs from the full case, so the higher pitch comes from the load
    // alone.
    const TyreVoice loaded = tyreVoiceTarget(1.0f, 1.0f, 1.8f, 1.0f);
    EXPECT_NEAR(light.volume, 0.5f, 1e-4f) << "a light slide is already heard";
    EXPECT_EQ(full.volume, 1.0f);
    EXPECT_GT(full.pitch, light.pitch);
    EXPECT_GT(loaded.pitch, full.pitch);
    // The last argument limits the volume: a full slide reaches exactly 0.35 instead of 1.
    EXPECT_EQ(tyreVoiceTarget(1.0f, 1.0f, 1.0f, 0.35f).volume, 0.35f) << "the fronts' ceiling";
}

class CarSounds : public ::testing::Test {
protected:
    CarSounds() : drive(0) { drive.seconds(1.0f); }
    Car& car() { return drive.car(); }
    // The component is dereferenced unchecked, so a test has to assert that it exists before
    // calling this.
    TyreSound& tyres() { return *car().gameObject().getComponent<TyreSound>(); }

    DrivingFixture drive;
};

// Through the real car on the proving ground: straight at speed the tyres
// are silent, in a handbrake slide the rears howl and the fronts scrub.
TEST_F(CarSounds, TyresSquealInASlideAndNotOnTheStraight) {
    ASSERT_NE(car().gameObject().getComponent<TyreSound>(), nullptr);
    ASSERT_NE(tyres().squeal, nullptr);
    ASSERT_NE(tyres().scrub, nullptr);
    // The straight run comes first, so the quiet readings are taken before any slide has raised
    // the volumes.
    ASSERT_TRUE(drive.accelerateTo(60.0f));
    EXPECT_LT(tyres().squeal->volume(), 0.05f);
    EXPECT_LT(tyres().scrub->volume(), 0.05f);
    drive.handbrakeTurnIn();
    // Volume and pitch change during the slide, so the highest values over 50 steps, one second,
    // are kept instead of a reading at one chosen moment.
    float loudest = 0.0f;
    float scrubbed = 0.0f;
    float highest = 0.0f;
    for (int i = 0; i < 50; ++i) {
        drive.step();
        loudest = std::max(loudest, tyres().squeal->volume());
        scrubbed = std::max(scrubbed, tyres().scrub->volume());
        highest = std::max(highest, tyres().squeal->pitch());
    }
    EXPECT_GT(loudest, 0.6f * TyreSound::kSquealVolume);
    EXPECT_GT(highest, 1.0f);
    EXPECT_GT(scrubbed, 0.1f);
    // The scrub has a ceiling of its own, and even its loudest moment must not pass it.
    EXPECT_LE(scrubbed, TyreSound::kScrubVolume);
}

TEST_F(CarSounds, HitsOnAnythingButMetalThump) {
    auto* impact = car().gameObject().getComponent<ImpactSound>();
    ASSERT_NE(impact, nullptr);
    ASSERT_NE(impact->source, nullptr);
    struct Case {
        const char* tag;
        float closing;  // m/s
        bool heard;
    };
    // The two silent rows fail for different reasons: the first is too slow at 1 m/s, while the
    // second is as fast as the heard one but is tagged as metal.
    const Case cases[] = {{"Untagged", 10.0f, true}, {"Untagged", 1.0f, false}, {"Metallic", 10.0f, false}};
    for (const Case& c : cases) {
        // Stopping the source first keeps a thump from an earlier row from being taken for this
        // one.
        impact->source->Stop();
        engine::GameObject& other = drive.engine().activeScene().createObject("Obstacle");
        other.tag = c.tag;
        engine::Collision collision;
        collision.other = &other;
        // The velocity and the contact normal both point along negative z, so the speed along the
        // normal is exactly the row's value: for 10 m/s, -10 times -1 gives 10.
        collision.relativeVelocity = {0.0f, 0.0f, -c.closing};
        collision.contacts.push_back({car().transform().position(), {0.0f, 0.0f, -1.0f}});
        // The callback is called directly, so the result does not depend on the physics producing
        // a contact of the right strength.
        impact->onCollisionEnter(collision);
        EXPECT_EQ(impact->source->isPlaying(), c.heard) << c.tag << " at " << c.closing << " m/s";
    }
    EXPECT_NEAR(ImpactSound::volumeFor(ImpactSound::kFullSpeed), 1.0f, 1e-5f);
    EXPECT_LT(ImpactSound::volumeFor(3.0f), ImpactSound::volumeFor(8.0f));
    // An unreadable speed gives silence, not a NaN volume handed to the source.
    EXPECT_EQ(ImpactSound::volumeFor(kNaN), 0.0f);
}

}  // namespace
}  // namespace game::testing
