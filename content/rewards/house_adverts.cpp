/*
 * Serves the advert calls from a list of pictures: show opens an overlay and freezes the game,
 * frame animates the overlay, and close undoes both. m_showing holds everything about the advert
 * on screen, including the values to restore, and is empty when idle. Each type has a slot with
 * the time from which it counts as loaded, and initialise must have asked for a type before it can
 * be shown.
 */
#include "content/rewards/house_adverts.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"

namespace content::rewards {
namespace {

constexpr float kClipZoom = 0.12f;  // the picture grows by this share of its size over the clip
constexpr float kClipPan = 80.0f;   // canvas units the picture slides across over the clip

// Gives null when the object or its component is missing, so the callers fill in whichever parts
// the overlay has.
template <typename T>
T* widget(engine::GameObject& overlay, std::string_view path) {
    engine::GameObject* object = overlay.find(path);
    return object ? object->getComponent<T>() : nullptr;
}

void setActive(engine::GameObject& overlay, std::string_view path, bool active) {
    if (engine::GameObject* object = overlay.find(path)) object->setActive(active);
}

}  // namespace

HouseAdverts::HouseAdverts(engine::Engine& engine, std::vector<HouseAdvert> adverts, HouseAdvertTimings timings)
    : m_engine(engine),
      m_adverts(std::move(adverts)),
      m_timings(timings),
      m_slots{{engine::kAdvertInterstitial}, {engine::kAdvertRewardedVideo}} {}

double HouseAdverts::now() const { return m_engine.time().unscaledTime; }

HouseAdverts::Slot* HouseAdverts::slot(int advertType) {
    auto found = std::find_if(m_slots.begin(), m_slots.end(), [&](const Slot& s) { return s.type == advertType; });
    return found == m_slots.end() ? nullptr : &*found;
}

// advertTypes is a bit mask, so one call can ask for both types. With the default timings, a call
// at 12 s makes them loaded at 15 s.
void HouseAdverts::initialise(const std::string& /*appKey: our own adverts need none*/, int advertTypes) {
    for (Slot& s : m_slots) {
        // Asking again, from the next scene's controller, keeps what is on its way.
        if ((advertTypes & s.type) == 0 || s.wanted) continue;
        s.wanted = true;
        s.loadedAt = now() + m_timings.firstLoad;
    }
}

// Nothing counts as loaded while an advert shows. This keeps show from nesting, where a second
// overlay would save the frozen time scale and volume as the ones to restore.
bool HouseAdverts::isLoaded(int advertType) {
    const Slot* s = slot(advertType);
    return s && s->wanted && !m_adverts.empty() && !showing() && now() >= s->loadedAt;
}

bool HouseAdverts::show(int advertType) {
    if (!isLoaded(advertType)) return false;
    // Both types share one turn counter: with 4 adverts, m_next = 5 picks index 1. isLoaded has
    // already ruled out an empty list, so the modulo is never by zero.
    const HouseAdvert& advert = m_adverts[m_next % m_adverts.size()];
    try {
        // The file has to be there before the overlay is pointed at it. An exception leaves the
        // turn and the load time as they were, so the next call tries the same advert.
        if (advert.makePicture) advert.makePicture();
        openOverlay(advert, advertType);
    } catch (const std::exception& error) {
        engine::log::error("house advert not shown: {}", error.what());
        return false;
    }
    ++m_next;
    // The wait runs from the opening, not the closing: a rewarded video shown at 100 s is loaded
    // again at 130 s by default, though its clip lasts until 110 s.
    slot(advertType)->loadedAt = now() + m_timings.reload;
    return true;
}

void HouseAdverts::openOverlay(const HouseAdvert& advert, int advertType) {
    engine::GameObject& overlay = m_engine.instantiate(kOverlayTemplate, {}, engine::kIdentity);
    m_engine.dontDestroyOnLoad(overlay);
    if (auto* picture = widget<engine::ui::Image>(overlay, "Picture")) picture->sprite = advert.picture;
    if (auto* headline = widget<engine::ui::Text>(overlay, "Headline")) headline->text = advert.headline;
    if (auto* line = widget<engine::ui::Text>(overlay, "Line")) line->text = advert.line;
    const bool rewarded = advertType == engine::kAdvertRewardedVideo;
    setActive(overlay, "Progress", rewarded);
    setActive(overlay, "Close", false);
    if (auto* button = widget<engine::ui::Button>(overlay, "Close")) button->onClick.addListener([this](const auto&) { close(); });

    engine::Time& time = m_engine.time();
    // The time scale and volume are saved before the lines below set them to zero; the other way
    // round, close would restore zeros.
    m_showing = Showing{advertType, now(), rewarded ? m_timings.rewardedClip : m_timings.interstitialClose,
                        time.timeScale, m_engine.listenerVolume(), engine::Ref<engine::GameObject>(&overlay)};
    time.timeScale = 0.0f;
    m_engine.setListenerVolume(0.0f);
    // Sets the countdown, bar and picture to their starting state now, without waiting for the
    // next frame call.
    animate(0.0f);
}

void HouseAdverts::frameBegin(engine::Engine& engine) {
    if (!m_showing) return;
    engine::Input& input = engine.input();
    // Pad B arrives as C, which is also the garage's second back key.
    const bool back = input.getKeyDown(engine::Key::Escape) || input.getKeyDown(engine::Key::C);
    input.swallowKeyPresses();
    if (back) close();
}

void HouseAdverts::frame(engine::Engine&) {
    if (m_showing) animate(static_cast<float>(now() - m_showing->startedAt));
}

void HouseAdverts::animate(float elapsed) {
    engine::GameObject* overlay = m_showing->overlay.get();
    // The overlay may have been destroyed elsewhere, in which case there is nothing left to
    // animate.
    if (!overlay) return;
    const bool closable = elapsed >= m_showing->closeAfter;
    setActive(*overlay, "Close", closable);
    setActive(*overlay, "Countdown", !closable);
    if (auto* countdown = widget<engine::ui::Text>(*overlay, "Countdown/Seconds")) {
        // Rounded up, so 2.1 s left reads 3 and the countdown is already hidden when it would
        // reach 0.
        countdown->text = fmt::format("{:.0f}", std::ceil(m_showing->closeAfter - elapsed));
    }
    if (m_showing->type != engine::kAdvertRewardedVideo) return;
    // Clamped so that the picture rests in its end position if the advert stays open after the
    // clip. Halfway through, played is 0.5, the zoom 1.06 and the offset 0; the slide runs from
    // -40 to +40.
    const float played = std::clamp(elapsed / m_showing->closeAfter, 0.0f, 1.0f);
    if (auto* fill = widget<engine::ui::Image>(*overlay, "Progress/Fill")) fill->fillAmount = played;
    if (engine::GameObject* picture = overlay->find("Picture")) {
        const float zoom = 1.0f + kClipZoom * played;
        picture->transform().setLocalScale({zoom, zoom, 1.0f});
        if (auto* rect = picture->getComponent<engine::ui::RectTransform>()) {
            rect->anchoredPosition.x = kClipPan * (played - 0.5f);
        }
    }
}

// Reached from both the button and the back key, so the time is checked here for both; a call
// while idle does nothing. m_showing is cleared last because the lines before it read the saved
// values.
void HouseAdverts::close() {
    if (!m_showing || now() - m_showing->startedAt < m_showing->closeAfter) return;
    m_engine.time().timeScale = m_showing->savedTimeScale;
    m_engine.setListenerVolume(m_showing->savedVolume);
    if (engine::GameObject* overlay = m_showing->overlay.get()) m_engine.destroy(*overlay);
    m_showing.reset();
}

}  // namespace content::rewards
