/*
 * Runs the garage scene: its pages, the view around the car on show, and the swapping of that car.
 * The page methods mostly set mode flags and a camera target; the physics step then eases the
 * tint, the camera and the page groups toward them, so a change shows over several steps. Every
 * frame handles input and keeps the cash text in line with the store. Cars are swapped by a
 * routine that works behind the tint. Parts and suspension on the car can differ from what is
 * stored, and going back puts the stored values on it again.
 */
#include "game/garage/menu_new.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/render/components/camera_component.hpp"
#include "engine/store/prefs_store.hpp"
#include "game/garage/garage_text.hpp"
#include "game/garage/wallet.hpp"
#include "game/vehicle/call_by_name.hpp"
#include "game/vehicle/car_keys.hpp"

namespace game {
namespace {

// The share of the remaining gap closed in one physics step. From clear, the tint goes to 0.3 and
// then 0.51; from opaque, kTintOut takes it to 0.8 and then 0.64.
constexpr float kTintIn = 0.3f;
constexpr float kTintOut = 0.2f;
// Also a share of the gap per physics step, so the button trails its moving target instead of
// jumping to it.
constexpr float kBobRate = 0.15f;
constexpr float kBobBase = 34.0f;    ///< canvas units, the selection button's anchored y at rest
constexpr float kBobHeight = 15.0f;  ///< canvas units
// Anchored x and y of a hotspot label that has nothing to point at. It is negative, while a point
// inside the view gets coordinates from 0 up.
constexpr float kParkedLabel = -200.0f;

/// Triangle wave 0..1 with a period of 0.5 s.
float bobWave(double t) { return 1.0f - std::abs(static_cast<float>(std::fmod(4.0 * t, 2.0)) - 1.0f); }
/// Triangle wave 0..0.5 with a period of 0.5 s.
float glowWave(double t) { return 0.5f - std::abs(static_cast<float>(std::fmod(2.0 * t, 1.0)) - 0.5f); }

void setAlpha(engine::ui::Graphic* graphic, float alpha) {
    if (graphic) graphic->color.a = alpha;
}

/// Eases a faded group toward shown or hidden; it stops drawing once almost clear.
void fadeGroup(engine::ui::CanvasGroup* group, bool shown, float fall) {
    if (!group) return;
    group->alpha += ((shown ? 1.0f : 0.0f) - group->alpha) * (shown ? MenuNew::kGroupRise : fall);
    // The easing nears 0 without arriving there, so a cut-off has to switch the object off. A
    // group being shown is made active on the first step, while still almost clear.
    group->gameObject().setActive(shown || group->alpha > MenuNew::kHiddenAlpha);
}

// For panels that switch at once, without a fade; one that is not set is skipped.
void showPanel(engine::GameObject* panel, bool shown) {
    if (panel) panel->setActive(shown);
}

// Builds three keys from the word, such as "BodyColorR", "BodyColorG" and "BodyColorB", each
// passed through the car's own keys. Alpha is not read from the store, so the result is opaque.
engine::Color storedColor(const engine::PrefsStore& prefs, const CarKeys& keys, std::string_view word) {
    return {prefs.getFloat(keys.key(std::string(word) + "R")), prefs.getFloat(keys.key(std::string(word) + "G")),
            prefs.getFloat(keys.key(std::string(word) + "B")), 1.0f};
}

}  // namespace

// The strings are the names other code and data look up, not the C++ identifiers. A member can be
// renamed freely if its string stays, and spellings such as "GoCosole" and "curent_part_index"
// must stay in step with whatever refers to them.
void MenuNew::reflect(engine::TypeBuilder<MenuNew>& t) {
    t.field("MainMenuMode", &MenuNew::MainMenuMode)
        .field("SelectionMode", &MenuNew::SelectionMode)
        .field("TuningMode", &MenuNew::TuningMode)
        .field("SettingsMode", &MenuNew::SettingsMode)
        .field("TracksMode", &MenuNew::TracksMode)
        .field("EngineMode", &MenuNew::EngineMode)
        .field("SuspensionMode", &MenuNew::SuspensionMode)
        .field("ConsoleMode", &MenuNew::ConsoleMode)
        .field("MainMenuGroup", &MenuNew::MainMenuGroup)
        .field("SelectionModeGroup", &MenuNew::SelectionModeGroup)
        .field("TuningGroup", &MenuNew::TuningGroup)
        .field("SettingsGroup", &MenuNew::SettingsGroup)
        .field("TracksMenu", &MenuNew::TracksMenu)
        .field("EngineMenu", &MenuNew::EngineMenu)
        .field("SuspensionMenu", &MenuNew::SuspensionMenu)
        .field("Console", &MenuNew::Console)
        .field("paint_menu", &MenuNew::paint_menu)
        .field("DayBonusMenu", &MenuNew::DayBonusMenu)
        .field("Loading", &MenuNew::Loading)
        .field("CAM", &MenuNew::CAM)
        .field("CamTargets", &MenuNew::CamTargets)
        .field("CamTarget", &MenuNew::CamTarget)
        .field("move_x", &MenuNew::move_x)
        .field("move_y", &MenuNew::move_y)
        .field("targets", &MenuNew::targets)
        .field("screen_points", &MenuNew::screen_points)
        .field("canvas", &MenuNew::canvas)
        .field("scale_factor", &MenuNew::scale_factor)
        .field("selectionbutton", &MenuNew::selectionbutton)
        .field("Selection_Glow", &MenuNew::Selection_Glow)
        .field("Race_Glow", &MenuNew::Race_Glow)
        .field("Tint", &MenuNew::Tint)
        .field("tint_active", &MenuNew::tint_active)
        .field("cars", &MenuNew::cars)
        .field("Spawn", &MenuNew::Spawn)
        .field("car", &MenuNew::car)
        .field("car_name", &MenuNew::car_name)
        .field("cash_text", &MenuNew::cash_text)
        .field("Click_Simple", &MenuNew::Click_Simple)
        .field("Click_Buy", &MenuNew::Click_Buy)
        .field("Click_Error", &MenuNew::Click_Error)
        .field("CurrentPartName", &MenuNew::CurrentPartName)
        .field("curent_part_index", &MenuNew::curent_part_index)
        .field("CurrentIndex", &MenuNew::CurrentIndex)
        .field("part_prices", &MenuNew::part_prices)
        .field("price", &MenuNew::price)
        .field("price_text", &MenuNew::price_text)
        .field("part_title", &MenuNew::part_title)
        .field("car_stats", &MenuNew::car_stats)
        .field("install_button", &MenuNew::install_button)
        .field("part_names", &MenuNew::part_names)
        .field("body", &MenuNew::body)
        .field("colors", &MenuNew::colors)
        .field("colors_gloss", &MenuNew::colors_gloss)
        .field("stat_bars", &MenuNew::stat_bars)
        .field("engines_icon", &MenuNew::engines_icon)
        .field("current_engine", &MenuNew::current_engine)
        .field("engine_icon", &MenuNew::engine_icon)
        .field("engine_price", &MenuNew::engine_price)
        .field("engine_power", &MenuNew::engine_power)
        .field("engine_name_text", &MenuNew::engine_name_text)
        .field("dyno_bars", &MenuNew::dyno_bars)
        .field("dyno_peak", &MenuNew::dyno_peak)
        .field("dyno_torque", &MenuNew::dyno_torque)
        .field("dyno_rpm_labels", &MenuNew::dyno_rpm_labels)
        .field("dyno_scale_labels", &MenuNew::dyno_scale_labels)
        .field("camber_slider", &MenuNew::camber_slider)
        .field("drop_slider", &MenuNew::drop_slider)
        .field("radius_slider", &MenuNew::radius_slider)
        .field("tracks_icon", &MenuNew::tracks_icon)
        .field("tracks_price", &MenuNew::tracks_price)
        .field("current_track", &MenuNew::current_track)
        .field("current_track_icon", &MenuNew::current_track_icon)
        .field("track_price", &MenuNew::track_price)
        .field("go_track_text", &MenuNew::go_track_text)
        .field("date_now", &MenuNew::date_now)
        .field("highligted_color", &MenuNew::highligted_color)
        .field("disabled_color", &MenuNew::disabled_color)
        .field("count", &MenuNew::count)
        .field("countText", &MenuNew::countText)
        .field("objectToOpen", &MenuNew::objectToOpen)
        .field("code", &MenuNew::code)
        .field("cash_code", &MenuNew::cash_code)
        .field("cash_code2", &MenuNew::cash_code2)
        .field("community_url", &MenuNew::community_url)
        .field("volume_slider", &MenuNew::volume_slider)
        .field("music_slider", &MenuNew::music_slider)
        .field("music", &MenuNew::music)
        .field("gearbox_toggle", &MenuNew::gearbox_toggle)
        .field("tilt_toggle", &MenuNew::tilt_toggle)
        .field("shadows_toggle", &MenuNew::shadows_toggle)
        .field("graphics_text", &MenuNew::graphics_text)
        .field("prize_text", &MenuNew::prize_text)
        .field("prize_stakes", &MenuNew::prize_stakes)
        .field("game_version", &MenuNew::game_version)
        .field("name_field", &MenuNew::name_field)
        .field("server_field", &MenuNew::server_field)
        .field("server_message", &MenuNew::server_message)
        .field("online_message", &MenuNew::online_message)
        .method("GoSelection", &MenuNew::GoSelection)
        .method("GoSettings", &MenuNew::GoSettings)
        .method("GoBack", &MenuNew::GoBack)
        .method("SetVolume", &MenuNew::SetVolume)
        .method("SetMusicVolume", &MenuNew::SetMusicVolume)
        .method("ChangeSong", &MenuNew::ChangeSong)
        .method("Exit", &MenuNew::Exit)
        .method("SpawnCar", &MenuNew::SpawnCar)
        .method("ResetStats", &MenuNew::ResetStats)
        .method("SelectPart", &MenuNew::SelectPart)
        .method("NextPart", &MenuNew::NextPart)
        .method("PrevPart", &MenuNew::PrevPart)
        .method("InstallPart", &MenuNew::InstallPart)
        .method("ResetPrice", &MenuNew::ResetPrice)
        .method("GenerateColors", &MenuNew::GenerateColors)
        .method("SetBodyPaint", &MenuNew::SetBodyPaint)
        .method("SetWheelsPaint", &MenuNew::SetWheelsPaint)
        .method("GoEngineMode", &MenuNew::GoEngineMode)
        .method("NextEngine", &MenuNew::NextEngine)
        .method("PrevEngine", &MenuNew::PrevEngine)
        .method("SelectEngine", &MenuNew::SelectEngine)
        .method("GoSuspensionMode", &MenuNew::GoSuspensionMode)
        .method("SetCamber", &MenuNew::SetCamber)
        .method("SetDrop", &MenuNew::SetDrop)
        .method("SetRadius", &MenuNew::SetRadius)
        .method("GoTracks", &MenuNew::GoTracks)
        .method("NextTrack", &MenuNew::NextTrack)
        .method("PrevTrack", &MenuNew::PrevTrack)
        .method("SelectTrack", &MenuNew::SelectTrack)
        .method("GoTrack", &MenuNew::GoTrack)
        .method("SetDayBonus", &MenuNew::SetDayBonus)
        .method("ClaimDayBonus", &MenuNew::ClaimDayBonus)
        .method("CloseDayBonus", &MenuNew::CloseDayBonus)
        .method("AddMoney", &MenuNew::AddMoney)
        .method("UpdateCountText", &MenuNew::UpdateCountText)
        .method("OpenObject", &MenuNew::OpenObject)
        .method("GoCosole", &MenuNew::GoCosole)
        .method("Console_SetCode", &MenuNew::Console_SetCode)
        .method("Console_Ok", &MenuNew::Console_Ok)
        .method("openurl", &MenuNew::openurl)
        .method("SetManualGearbox", &MenuNew::SetManualGearbox)
        .method("SetTiltSteering", &MenuNew::SetTiltSteering)
        .method("SetShadows", &MenuNew::SetShadows)
        .method("NextGraphicsLevel", &MenuNew::NextGraphicsLevel)
        .method("NextPrize", &MenuNew::NextPrize)
        .method("SetServerAddress", &MenuNew::SetServerAddress)
        .method("GoOnline", &MenuNew::GoOnline)
        .method("SetPlayerName", &MenuNew::SetPlayerName);
}

// --- creation ------------------------------------------------------------

void MenuNew::start() {
    engine::PrefsStore& prefs = engine().prefs();
    date_now = shortDate(engine().today());
    // The two days are compared as text, so any difference counts as a new day, whether the stored
    // one is earlier or later.
    if (prefs.getString("LastDay") != date_now) SetDayBonus(prefs.getInt("LastBonus"));

    if (!CamTargets.empty()) CamTarget = CamTargets[0];
    GenerateColors();

    // First-run values are written once, with the flag in the same commit, so a returning player's
    // cash is not put back to 1000. This has to come before the sliders below read "Volume" and
    // "MusicVolume", or a new player's would not start from 1.
    if (prefs.getInt("NewGame") != 1) {
        prefs.setInt("Cash", 1000);
        prefs.setFloat("Volume", 1.0f);
        prefs.setFloat("MusicVolume", 1.0f);
        prefs.setInt("Track0", 1);
        prefs.setInt("Track1", 1);
        prefs.setInt("NewGame", 1);
        prefs.commit();
    }

    if (volume_slider) volume_slider->setValue(prefs.getFloat("Volume"));
    if (music_slider) music_slider->setValue(prefs.getFloat("MusicVolume"));
    // The volume is read back from the slider, so the listener gets what the slider holds after
    // being set. Without a slider, the listener volume is left alone here.
    if (volume_slider) engine().setListenerVolume(volume_slider->value());

    // The cover starts opaque and the car swap below keeps it up, so the scene opens from behind
    // it rather than showing the stand before the car arrives.
    if (Tint) Tint->color.a = 1.0f;
    int stored = prefs.getInt("Car");
    // With 10 cars, a stored 12 or -1 shows car 0, and the stored "Car" is not rewritten. With an
    // empty list, SpawnCar turns down 0 as well.
    if (stored < 0 || stored >= static_cast<int>(cars.size())) {
        engine::log::warning("the stored car index {} is not one of the garage's {} cars; showing car 0", stored,
                             cars.size());
        stored = 0;
    }
    SpawnCar(stored);
    // The new car comes only after the swap's first wait, so what matters here is the cash text;
    // carSwap calls this again once the car is there.
    ResetStats();
    // A player already carrying the tag is kept, so the music is not doubled.
    if (music && !engine().findWithTag("Music")) engine().instantiate(*music, engine::Vec3(0.0f), engine::kIdentity);

    showSettings();
    showName();
    // The network now refers to this object, so onDestroy must withdraw it. The flag records that
    // start got this far.
    engine().network().addListener(*this);
    m_listening = true;
}

// The frame time goes unused because the easing is done per physics step. The cash check comes
// last, so cash changed by a key press handled above shows in the same frame.
void MenuNew::update(float) {
    keyboardAndPad();
    waitForTheService();
    followStoredCash();
}

// Compares the stored cash with the amount last written and rebuilds the text only on a
// difference, so whoever changes the cash need not tell the garage. Without a text, m_shownCash
// stays as it was, and a text set later is still filled.
void MenuNew::followStoredCash() {
    const int cash = readCash(engine().prefs());
    if (cash == m_shownCash || !cash_text) return;
    cash_text->text = formatWhole(cash) + " $ ";
    m_shownCash = cash;
}

void MenuNew::onDestroy() {
    // Withdraws only if start registered; clearing the flag afterwards makes a second call do
    // nothing.
    if (m_listening) engine().network().removeListener(*this);
    m_listening = false;
}

// --- the physics step ----------------------------------------------------

void MenuNew::fixedUpdate() {
    if (Tint) {
        Tint->color.a += ((tint_active ? 1.0f : 0.0f) - Tint->color.a) * (tint_active ? kTintIn : kTintOut);
        // While the tint is wanted it catches pointer presses, so the controls beneath it cannot
        // be clicked during a swap. It lets them through as soon as it starts to clear, though it
        // is still partly visible.
        Tint->raycastTarget = tint_active;
    }
    // The camera moves before the pages are handled, so the hotspot labels are placed from this
    // step's view and not the previous one.
    orbit();
    followCamera();
    fadeGroups();
}

// Takes the turn from one source, in this order: a pressed control, a finger, the mouse, the right
// stick. A pressed control leaves the wanted turn at 0, so a view already turning slows to a stop
// instead of halting.
void MenuNew::orbit() {
    engine::Input& input = engine().input();
    float targetX = 0.0f;
    float targetY = 0.0f;
    bool dragging = false;
    if (m_focus.anyPressed()) {
        // A finger or the mouse on a control (a slider) works the control, not the view.
    } else if (input.touchCount() > 0) {
        // A finger drags the view: 0.15 degrees per pixel.
        const engine::Vec2 delta = input.touches().front().deltaPosition;
        targetX = 0.15f * delta.x;
        targetY = -0.15f * delta.y;
        dragging = true;
    } else if (input.getMouseButton(0)) {
        targetX = 4.0f * input.getAxis("Mouse X");
        targetY = -4.0f * input.getAxis("Mouse Y");
        dragging = true;
    } else if (const engine::Vec2 stick{input.getAxis("Look X"), input.getAxis("Look Y")};
               stick.x != 0.0f || stick.y != 0.0f) {
        // The right stick drags as a finger would at 12 pixels a step.
        targetX = 1.8f * stick.x;
        targetY = -1.8f * stick.y;
        dragging = true;
    }
    // The turn follows a drag faster than it dies away. A finger moving 20 pixels a step asks for
    // 3 degrees: move_x goes from 0 to 0.9, then 1.53. After release it loses a tenth per step,
    // giving 1.377 next.
    const float rate = dragging ? 0.3f : 0.1f;
    move_x += (targetX - move_x) * rate;
    move_y += (targetY - move_y) * rate;
    if (!CAM) return;
    // The angles are read from CAM on each step, so a turn made elsewhere is built upon. Only the
    // pitch is limited; the yaw may go all the way round.
    const engine::Vec3 angles = CAM->eulerAngles();
    const float pitch = angles.x + move_y;
    CAM->setEulerAngles({pitch < kMinPitch ? kMinPitch : std::min(pitch, kMaxPitch), angles.y + move_x, angles.z});
}

void MenuNew::followCamera() {
    if (!CamTarget) return;
    engine::GameObject* camera = engine().findWithTag("MainCamera");
    if (!camera) return;
    engine::Transform& view = camera->transform();
    // Position and rotation close the same share of their gaps, so changing CamTarget is enough to
    // make the camera glide to a new view, moving and turning together.
    view.setPosition(view.position() + (CamTarget->position() - view.position()) * kCameraFollow);
    view.setRotation(glm::slerp(view.rotation(), CamTarget->rotation(), kCameraFollow));
}

// Turns the mode flags into what is on show. Four groups fade by their alpha, while the remaining
// panels are simply switched on or off.
void MenuNew::fadeGroups() {
    const double t = engine().time().time;
    fadeGroup(MainMenuGroup, MainMenuMode, kGroupFall);
    if (MainMenuMode) {
        if (selectionbutton) {
            float& y = selectionbutton->anchoredPosition.y;
            // The target height runs from 34 at t = 0 to 49 at t = 0.25 s and back. A button
            // resting at 34 with its target at 49 moves 2.25 units in that step. The glow below
            // peaks at the same moment, at alpha 0.5.
            y += (kBobBase + kBobHeight * bobWave(t) - y) * kBobRate;
        }
        setAlpha(Selection_Glow, glowWave(t));
    }
    fadeGroup(SettingsGroup, SettingsMode, kGroupFall);
    if (SelectionMode) {
        // Done before the group is faded in, so the labels already stand in their places on the
        // step that makes the group active.
        placeHotspots();
        setAlpha(Race_Glow, glowWave(t));
    }
    fadeGroup(SelectionModeGroup, SelectionMode, kGroupFall);
    fadeGroup(TuningGroup, TuningMode, kTuningFall);
    // The part name alone is not enough: the figures belong to the tuning page and show only while
    // whole cars are being chosen there.
    showPanel(car_stats, TuningMode && CurrentPartName == "Car");
    showPanel(install_button, CurrentPartName != "Paint");
    showPanel(TracksMenu, TracksMode);
    showPanel(EngineMenu, EngineMode);
    showPanel(SuspensionMenu, SuspensionMode);
    showPanel(Console, ConsoleMode);
}

void MenuNew::placeHotspots() {
    engine::render::CameraComponent* view = engine::render::findMainCamera(engine());
    const engine::Vec2 area = canvas ? canvas->size() : engine::Vec2(0.0f);
    // The aspect ratio divides by the height, so nothing is placed until the canvas has a size;
    // until then the labels stay where they were.
    if (!view || area.x <= 0.0f || area.y <= 0.0f) return;
    scale_factor = area.y;
    const engine::render::Camera camera = view->camera();
    const glm::mat4 clipFromWorld = camera.projectionMatrix(area.x / area.y) * camera.viewMatrix();
    // Labels shrink and fade with the distance from a point just in front of the camera.
    const engine::Vec3 focus = camera.position + camera.forward() * 3.2f;
    // Targets and labels are paired by index, and extra entries in the longer list are ignored.
    for (std::size_t i = 0; i < targets.size() && i < screen_points.size(); ++i) {
        engine::ui::RectTransform* label = screen_points[i];
        if (!label) continue;
        engine::Transform* target = targets[i];
        const glm::vec4 clip = target ? clipFromWorld * glm::vec4(target->position(), 1.0f) : glm::vec4(0.0f);
        // A w of zero or less puts the target level with or behind the camera, where the division
        // below would fail or mirror the point into view. Inactive and missing targets are parked
        // too.
        if (!target || !target->gameObject().activeInHierarchy() || clip.w <= 0.0f) {
            label->anchoredPosition = {kParkedLabel, kParkedLabel};
            continue;
        }
        const engine::Vec2 viewport{(clip.x / clip.w + 1.0f) * 0.5f, (clip.y / clip.w + 1.0f) * 0.5f};
        // Viewport runs from 0 to 1 across the view, and the x product comes down to the canvas
        // width. On a 1600 by 900 canvas a target in mid-view has viewport 0.5, 0.5 and lands at
        // 800, 450.
        label->anchoredPosition = {viewport.x * scale_factor * area.x / area.y, viewport.y * scale_factor};
        const float distance = glm::length(target->position() - focus);
        // A distance of 1 gives about 0.91 and 2 gives about 0.45. Nearer than about 0.61 the
        // limit of 1.5 holds, beyond about 3.03 the floor of 0.3; a distance of 0 divides to
        // infinity and is also held at 1.5.
        const float s = std::clamp(1.0f / (distance * 1.1f), 0.3f, 1.5f);
        label->transform().setLocalScale(engine::Vec3(s));
        if (!label->gameObject().children().empty()) {
            if (auto* text = label->gameObject().children().front()->getComponent<engine::ui::Text>()) {
                // The label shows the target object's own name, so renaming that object changes
                // the text the player reads.
                text->text = target->gameObject().name;
                text->color = {1.0f, 1.0f, 1.0f, s};
            }
        }
    }
}

// --- modes ---------------------------------------------------------------

void MenuNew::play(engine::audio::AudioSource* sound) {
    if (sound) sound->Play();
}

// Moves an index without wrapping round and reports whether it moved. With last at 4, a step of 1
// from 4 returns false and leaves the index alone. A last of -1, as for an empty list, refuses a
// single step either way from 0.
bool MenuNew::stepWithin(int& index, int step, int last) {
    const int next = index + step;
    if (next < 0 || next > last) return false;
    index = next;
    return true;
}

void MenuNew::GoSelection() {
    MainMenuMode = false;
    SelectionMode = true;
    // The first camera target is the home view that GoBack also returns to; with no targets listed
    // the camera keeps the one it has.
    if (!CamTargets.empty()) CamTarget = CamTargets[0];
    play(Click_Simple);
}

void MenuNew::GoSettings() {
    MainMenuMode = false;
    SettingsMode = true;
    play(Click_Simple);
}

void MenuNew::GoBack() {
    // The order of these tests makes one press go back one page. The tracks, engine and tuning
    // pages return to the selection page by setting SelectionMode, which must happen after this
    // test; otherwise the same press would carry on to the main menu.
    if (SelectionMode) {
        if (!CamTargets.empty()) CamTarget = CamTargets[0];
        MainMenuMode = true;
        SelectionMode = false;
    }
    if (SettingsMode) {
        MainMenuMode = true;
        SettingsMode = false;
    }
    if (ConsoleMode) {
        MainMenuMode = true;
        ConsoleMode = false;
    }
    if (SuspensionMode) {
        // Puts the stored suspension back on the car, so settings that were tried but not stored
        // do not stay on it. This page returns to the main menu, unlike the tracks and engine
        // pages.
        applyStoredSuspension();
        MainMenuMode = true;
        SuspensionMode = false;
    }
    if (TracksMode) {
        SelectionMode = true;
        TracksMode = false;
    }
    if (EngineMode) {
        SelectionMode = true;
        EngineMode = false;
    }
    if (TuningMode) {
        applyStoredTuning();
        TuningMode = false;
        SelectionMode = true;
        // While browsing cars, the stand may hold one that was only looked at, so the stored car
        // is brought back. The part name must be tested before it is cleared. TuningMode is
        // already false, so the swap will not reset a price.
        if (CurrentPartName == "Car") SpawnCar(engine().prefs().getInt("Car"));
        CurrentPartName.clear();
        if (!CamTargets.empty()) CamTarget = CamTargets[0];
    }
    play(Click_Simple);
}

void MenuNew::applyStoredSuspension() {
    if (!car) return;
    const engine::PrefsStore& prefs = engine().prefs();
    // The keys come from the car on show, so these settings are read per car.
    const CarKeys keys(car->keyPrefix());
    car->SetDrop(prefs.getFloat(keys.key("Drop")));
    car->SetCamber(prefs.getFloat(keys.key("Camber")));
    car->SetRadius(prefs.getFloat(keys.key("Radius")));
}

// Undoes whatever was tried on the car by setting each part from the store again. Part numbers are
// handed on as stored; only the engine, kept by name, is checked first.
void MenuNew::applyStoredTuning() {
    if (!car) return;
    const engine::PrefsStore& prefs = engine().prefs();
    const CarKeys keys(car->keyPrefix());
    car->SetRim(prefs.getInt(keys.key("Wheel")));
    car->SetFrontBumper(prefs.getInt(keys.key("FrontBumper")));
    car->SetRearBumper(prefs.getInt(keys.key("RearBumper")));
    car->SetSideSkirts(prefs.getInt(keys.key("SideSkirts")));
    car->SetWing(prefs.getInt(keys.key("Wing")));
    car->SetExhaust(prefs.getInt(keys.key("Exhaust")));
    car->SetEngine(storedEngine(prefs, keys));
    car->SetDecal(prefs.getInt(keys.key("Vinyls")));
    applyStoredPaint();
}

// The caller must have made sure there is a car. A name missing from the car's engine list is
// answered with the engine the car has now, so SetEngine is not given an unknown stored name; the
// store itself is not corrected.
std::string MenuNew::storedEngine(const engine::PrefsStore& prefs, const CarKeys& keys) const {
    std::string name = prefs.getString(keys.key("Engine"));
    if (std::find(car->Engines.begin(), car->Engines.end(), name) == car->Engines.end()) {
        engine::log::warning("{} has no engine named \"{}\" (stored under {}); it keeps {}", carLabel(car->gameObject().name),
                             name, keys.key("Engine"), car->CurrentEngine);
        name = car->CurrentEngine;
    }
    return name;
}

void MenuNew::applyStoredPaint() {
    if (!car) return;
    const engine::PrefsStore& prefs = engine().prefs();
    const CarKeys keys(car->keyPrefix());
    // The body takes two stored colours, base and gloss, and the rims one, so nine numbers are
    // read in all.
    car->SetBodyColor(storedColor(prefs, keys, "BodyColor"), storedColor(prefs, keys, "BodyColorGloss"));
    car->SetRimsColor(storedColor(prefs, keys, "RimsColor"));
}

// --- the car on the spawn point -------------------------------------------

void MenuNew::SpawnCar(int id) {
    // An empty slot in the list is refused like an index out of range. carSwap relies on this
    // check and uses the entry without testing it again.
    if (id < 0 || id >= static_cast<int>(cars.size()) || !cars[static_cast<std::size_t>(id)]) {
        engine::log::warning("the garage has no car {}", id);
        return;
    }
    // Returns without waiting for the swap to finish, so callers must not expect `car` to be the
    // new one yet.
    startRoutine(carSwap(id));
}

// Raises the tint, waits, replaces the car, waits again and lowers the tint. The index is taken by
// value because the routine runs on after SpawnCar has returned.
engine::Routine MenuNew::carSwap(int id) {
    tint_active = true;
    co_await engine::WaitForSeconds{kSwapWait};
    // The old car is removed only after the wait, when the tint has had time to rise over it.
    if (car) engine().destroy(car->gameObject());
    const engine::Vec3 position = Spawn ? Spawn->position() : engine::Vec3(0.0f);
    const engine::Quat rotation = Spawn ? Spawn->rotation() : engine::kIdentity;
    engine::GameObject& created = engine().instantiate(*cars[static_cast<std::size_t>(id)], position, rotation);
    // If the new object has no Car, the reference ends up empty. The error is logged, the steps
    // that need a car are skipped, and the tint still clears.
    car.reset(created.getComponent<Car>());
    if (car) {
        car->Driveble = false;
        reportNegativePrices(*cars[static_cast<std::size_t>(id)]);
        const engine::PrefsStore& prefs = engine().prefs();
        const CarKeys keys(car->keyPrefix());
        // The sliders would otherwise still show the previous car's settings.
        if (camber_slider) camber_slider->setValue(prefs.getFloat(keys.key("Camber")));
        if (drop_slider) drop_slider->setValue(prefs.getFloat(keys.key("Drop")));
        if (radius_slider) radius_slider->setValue(prefs.getFloat(keys.key("Radius")));
    } else {
        engine::log::error("the garage car {} has no Car behaviour", created.name);
    }
    ResetStats();
    // The mode is tested after the wait, so if the player has left the tuning page meanwhile, the
    // price is not touched.
    if (TuningMode) ResetPrice();
    co_await engine::WaitForSeconds{kSwapWait};
    tint_active = false;
}

// Needs `car` to be set already. It only writes to the log, naming the file and the engine's index
// so the entry can be found; a price of zero is accepted.
void MenuNew::reportNegativePrices(const engine::ObjectTemplate& from) const {
    // The shop never charges a negative price (spendCash refuses it), so such a car or engine is not for sale.
    if (car->Price < 0) engine::log::error("{}: Car.Price is {}, below zero; the car is not for sale", from.file(), car->Price);
    for (std::size_t i = 0; i < car->EnginePrices.size(); ++i) {
        if (car->EnginePrices[i] >= 0) continue;
        engine::log::error("{}: Car.EnginePrices[{}] is {}, below zero; that engine is not for sale", from.file(), i,
                           car->EnginePrices[i]);
    }
}

void MenuNew::ResetStats() {
    if (car && car_name) car_name->text = carLabel(car->gameObject().name);
    // Minus one marks the amount as not yet shown, so the next call writes the text again even if
    // the cash is unchanged.
    m_shownCash = -1;
    followStoredCash();
    if (car && CurrentPartName == "Car") showCarStats();
}

// --- settings and shell buttons -------------------------------------------

void MenuNew::SetVolume(float v) {
    // The value is stored as given, while the listener gets the slider's own value when there is
    // one, held to 0..1. Without a slider, 1.4 is stored as 1.4 but played at 1.
    engine().prefs().setFloat("Volume", v);
    engine().setListenerVolume(std::clamp(volume_slider ? volume_slider->value() : v, 0.0f, 1.0f));
}

// Only stores the setting; this method does not itself reach a player that is already running.
void MenuNew::SetMusicVolume(float v) { engine().prefs().setFloat("MusicVolume", v); }

void MenuNew::ChangeSong() {
    play(Click_Simple);
    engine::GameObject* player = engine().findWithTag("Music");
    // The player is found by its tag and asked by method name, so the garage need not know its
    // class. If there is no player, or it offers no "NextTrack", only the click is heard.
    if (engine::Behaviour* songs = player ? behaviourOffering(*player, "NextTrack") : nullptr) {
        callByName(*songs, "NextTrack");
    }
}

void MenuNew::Exit() {
    play(Click_Simple);
    engine().quit();
}

}  // namespace game
