#pragma once
// `MenuNew`: the garage. One controller runs the whole screen: the mode flags
// say which screen is up, button handlers only flip flags and set the camera
// target, and the per-physics-step update turns the flags into visible groups
// and camera motion. The car on the spawn point is swapped by a timed
// sequence; backing out of a screen re-applies what the store holds, so a
// part, livery or car that was only previewed goes away.
//
// Modes and how they connect (GoBack tests the flags in this order):
//
//   main menu --GoSelection--> selection --SelectPart(i)--> tuning (category i)
//       |  \--GoSettings / GoCosole / GoSuspensionMode--> settings / console / suspension
//       \--GoTracks--> tracks            selection --GoEngineMode--> engines
//   selection, settings, console, suspension --GoBack--> main menu
//   tracks, engines, tuning --GoBack--> selection
//
// The code is split by screen: menu_new.cpp (creation, the step, modes,
// GoBack, the car swap), garage_parts.cpp (body kits, cars, paint steps),
// garage_engines.cpp (engines, suspension, the dyno chart), garage_tracks.cpp,
// garage_wallet.cpp (daily bonus, money button, console, community link),
// garage_settings.cpp (with server_address.cpp, the online server's form),
// garage_online.cpp and garage_navigation.cpp (keyboard, pad, mouse, touch;
// menu_keys.cpp reads the keys, for the classic shop too).

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/core/asset.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/network_service.hpp"
#include "engine/core/object_ref.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "game/garage/dyno_sheet.hpp"
#include "game/garage/garage_focus.hpp"
#include "game/garage/menu_keys.hpp"
#include "game/vehicle/car.hpp"
#include "game/vehicle/car_keys.hpp"

namespace engine {
class PrefsStore;
}

namespace game {

class MenuNew : public engine::Reflected<MenuNew, engine::Behaviour>, private engine::NetworkListener {
public:
    static constexpr const char* kTypeName = "MenuNew";
    static void reflect(engine::TypeBuilder<MenuNew>& t);

    // Per-step easing rates (share of the remaining gap closed per physics step).
    static constexpr float kGroupRise = 0.1f;
    static constexpr float kGroupFall = 0.25f;
    static constexpr float kTuningFall = 0.1f;
    static constexpr float kHiddenAlpha = 0.01f;
    static constexpr float kCameraFollow = 0.1f;
    static constexpr float kMinPitch = 1.0f;   ///< degrees, the orbit's lowest pitch
    static constexpr float kMaxPitch = 32.0f;  ///< degrees, its highest
    static constexpr float kSwapWait = 0.1f;   ///< s, each wait of the car swap
    /// Longest name or code a player can type, in characters.
    static constexpr int kMaxTypedLength = 24;
    /// s without an answer from the room service before going online is given up.
    static constexpr float kOnlineTimeout = 15.0f;

    // --- Modes ---
    bool MainMenuMode = true;
    bool SelectionMode = false;
    bool TuningMode = false;
    bool SettingsMode = false;
    bool TracksMode = false;
    bool EngineMode = false;
    bool SuspensionMode = false;
    bool ConsoleMode = false;

    // --- Groups faded by alpha, panels switched at once ---
    engine::ui::CanvasGroup* MainMenuGroup = nullptr;
    engine::ui::CanvasGroup* SelectionModeGroup = nullptr;
    engine::ui::CanvasGroup* TuningGroup = nullptr;
    engine::ui::CanvasGroup* SettingsGroup = nullptr;
    engine::GameObject* TracksMenu = nullptr;
    engine::GameObject* EngineMenu = nullptr;
    engine::GameObject* SuspensionMenu = nullptr;
    engine::GameObject* Console = nullptr;
    engine::GameObject* paint_menu = nullptr;
    engine::GameObject* DayBonusMenu = nullptr;
    engine::GameObject* Loading = nullptr;

    // --- Camera ---
    engine::Transform* CAM = nullptr;  ///< the orbit pivot the drag turns
    /// Element 0 the overview; then one viewpoint per part category, named after it.
    std::vector<engine::Transform*> CamTargets;
    engine::Transform* CamTarget = nullptr;  ///< the viewpoint the camera eases toward
    float move_x = 0.0f;  ///< degrees of yaw per physics step
    float move_y = 0.0f;  ///< degrees of pitch per physics step

    // --- Hotspot labels of the selection screen ---
    std::vector<engine::Transform*> targets;  ///< points on the car that can be picked
    /// One label per target, same order; its first child carries the text.
    std::vector<engine::ui::RectTransform*> screen_points;
    /// The full-screen rectangle the labels are placed in (anchored bottom left).
    engine::ui::RectTransform* canvas = nullptr;
    /// Canvas units per viewport height (0..1 up the screen), as last laid out.
    float scale_factor = 1.0f;

    // --- Decoration ---
    engine::ui::RectTransform* selectionbutton = nullptr;  ///< bobs on the main menu
    engine::ui::Image* Selection_Glow = nullptr;
    engine::ui::Image* Race_Glow = nullptr;
    engine::ui::Image* Tint = nullptr;  ///< full-screen cover during a car swap
    bool tint_active = false;

    // --- The car ---
    std::vector<std::shared_ptr<engine::ObjectTemplate>> cars;  ///< in "Car" order, as every level's spawn list
    engine::Transform* Spawn = nullptr;
    engine::Ref<Car> car;  ///< the car on the spawn point
    engine::ui::Text* car_name = nullptr;
    engine::ui::Text* cash_text = nullptr;

    // --- Sounds ---
    engine::audio::AudioSource* Click_Simple = nullptr;
    engine::audio::AudioSource* Click_Buy = nullptr;
    engine::audio::AudioSource* Click_Error = nullptr;

    // --- Body kits, cars and paint ---
    std::string CurrentPartName;  ///< the category browsed; empty outside tuning
    int curent_part_index = 0;    ///< its index in CamTargets
    int CurrentIndex = -1;        ///< the item shown; −1 before the first step
    std::vector<int> part_prices; ///< base price per category index, credits
    int price = 0;                ///< the price of the item shown, as last computed
    engine::ui::Text* price_text = nullptr;
    engine::ui::Text* part_title = nullptr;  ///< the category and the item's place in it
    engine::GameObject* car_stats = nullptr; ///< the car page, shown in the "Car" category
    /// Paint is stored as it is shown, so the install button is left out there.
    engine::GameObject* install_button = nullptr;
    std::vector<std::string> part_names;  ///< the categories as the player reads them, by category index
    bool body = true;  ///< paint goes on the body (true) or the rims
    std::vector<engine::Color> colors;        ///< the garage paint table, 202 entries
    std::vector<engine::Color> colors_gloss;  ///< the gloss colour of each; black = plain finish
    /// The car page's stat bars (0..1 fill): power, weight, drive layout, gears.
    std::vector<engine::ui::Image*> stat_bars;

    // --- Engines and suspension ---
    std::vector<std::string> engines_icon;  ///< one picture per engine slot
    int current_engine = -1;
    engine::ui::Image* engine_icon = nullptr;
    engine::ui::Text* engine_price = nullptr;
    engine::ui::Text* engine_power = nullptr;
    engine::ui::Text* engine_name_text = nullptr;
    /// The dyno chart: one vertical bar per rpm step, filled to the power there.
    std::vector<engine::ui::Image*> dyno_bars;
    engine::ui::Text* dyno_peak = nullptr;
    engine::ui::Text* dyno_torque = nullptr;  ///< the peak torque and where it comes
    /// The rpm axis: labels the chart moves under their engine speeds; the unused ones hide.
    std::vector<engine::ui::Text*> dyno_rpm_labels;
    /// The power scale, bottom up: label k of n reads (k + 1) / n of the full scale.
    std::vector<engine::ui::Text*> dyno_scale_labels;
    engine::ui::Slider* camber_slider = nullptr;
    engine::ui::Slider* drop_slider = nullptr;
    engine::ui::Slider* radius_slider = nullptr;

    // --- Tracks ---
    /// One picture per level; the picture's name (its last path part) is the level's scene name.
    std::vector<std::string> tracks_icon;
    std::vector<int> tracks_price;
    int current_track = -1;
    engine::ui::Image* current_track_icon = nullptr;
    engine::ui::Text* track_price = nullptr;
    engine::ui::Text* go_track_text = nullptr;

    // --- Wallet ---
    std::string date_now;
    engine::Color highligted_color;
    engine::Color disabled_color;
    int count = 0;  ///< money-button presses this visit
    engine::ui::Text* countText = nullptr;
    engine::GameObject* objectToOpen = nullptr;
    std::string code;
    std::string cash_code;
    std::string cash_code2;
    std::string community_url;  ///< the community channel page (a setting of the scene)

    // --- Settings ---
    engine::ui::Slider* volume_slider = nullptr;
    engine::ui::Slider* music_slider = nullptr;
    std::shared_ptr<engine::ObjectTemplate> music;
    engine::ui::Toggle* gearbox_toggle = nullptr;
    engine::ui::Toggle* tilt_toggle = nullptr;
    engine::ui::Toggle* shadows_toggle = nullptr;
    engine::ui::Text* graphics_text = nullptr;
    engine::ui::Text* prize_text = nullptr;
    std::vector<int> prize_stakes;  ///< the race stakes offered, credits

    // --- Online ---
    std::string game_version;
    engine::ui::InputField* name_field = nullptr;
    engine::ui::InputField* server_field = nullptr;  ///< the saved "ServerAddress"
    engine::ui::Text* server_message = nullptr;      ///< says whether the entry was taken
    engine::ui::Text* online_message = nullptr;

    void start() override;
    void fixedUpdate() override;
    void update(float dt) override;
    void onDestroy() override;

    // --- Modes (menu_new.cpp) ---
    void GoSelection();
    void GoSettings();
    void GoBack();
    void SetVolume(float v);
    void SetMusicVolume(float v);
    void ChangeSong();
    void Exit();
    void SpawnCar(int id);
    void ResetStats();

    // --- Parts (garage_parts.cpp) ---
    void SelectPart(int i);
    void NextPart();
    void PrevPart();
    void InstallPart();
    void ResetPrice();
    void GenerateColors();
    void SetBodyPaint();
    void SetWheelsPaint();

    // --- Engines and suspension (garage_engines.cpp) ---
    void GoEngineMode();
    void NextEngine();
    void PrevEngine();
    void SelectEngine();
    void GoSuspensionMode();
    void SetCamber(float v);
    void SetDrop(float v);
    void SetRadius(float v);

    // --- Tracks (garage_tracks.cpp) ---
    void GoTracks();
    void NextTrack();
    void PrevTrack();
    void SelectTrack();
    void GoTrack(std::string name);

    // --- Wallet (garage_wallet.cpp) ---
    void SetDayBonus(int slot);
    void ClaimDayBonus(int amount);
    /// Closes the daily bonus unclaimed; it stays due for the next visit.
    void CloseDayBonus();
    void AddMoney();
    void UpdateCountText();
    void OpenObject();
    void GoCosole();
    void Console_SetCode(std::string c);
    void Console_Ok();
    /// Opens the community channel page in the system's browser.
    void openurl();

    // --- Settings beyond the volumes (garage_settings.cpp) ---
    void SetManualGearbox(bool manual);
    void SetTiltSteering(bool tilt);
    void SetShadows(bool on);
    void NextGraphicsLevel();
    void NextPrize();
    /// Stores the online server ("HOST" or "HOST:PORT"; empty for this
    /// machine) when it is well formed; otherwise says why and keeps the old one.
    void SetServerAddress(std::string address);

    // --- Online (garage_online.cpp) ---
    void GoOnline();
    void SetPlayerName(std::string name);

private:
    // menu_new.cpp
    engine::Routine carSwap(int id);
    void reportNegativePrices(const engine::ObjectTemplate& from) const;
    void fadeGroups();
    void orbit();
    void followCamera();
    void placeHotspots();
    void applyStoredTuning();
    void applyStoredPaint();
    /// The stored engine of the car, or the one it has when the store names none of its engines.
    std::string storedEngine(const engine::PrefsStore& prefs, const CarKeys& keys) const;
    void applyStoredSuspension();
    void play(engine::audio::AudioSource* sound);
    /// Moves `index` by `step` when it stays within 0..last; whether it moved.
    static bool stepWithin(int& index, int step, int last);

    // garage_parts.cpp
    int highestItemIndex() const;
    void stepPart(int step);
    void previewItem();
    void paintSwatch(int n);
    void showCarStats();
    void showPartTitle();
    bool installCar();
    bool installBodyPart();

    // garage_engines.cpp
    int engineSlotCount() const;
    void showEngine();
    void drawDynoChart(int slot);
    void labelDynoAxes(const DynoSheet& sheet);

    // garage_tracks.cpp
    void showTrack();

    // garage_settings.cpp
    void showSettings();

    // garage_online.cpp
    void onJoinedLobby() override;
    void onJoinRandomFailed() override;
    void onUserLimitReached() override;
    void onCreatedRoom() override;
    void onJoinedRoom() override;
    void onConnectionFailed(const std::string& reason) override;
    void loadOnlineLevel();
    /// Gives up going online once the service has been silent for kOnlineTimeout.
    void waitForTheService();
    void stopGoingOnline(const std::string& message);
    void showName();

    // garage_navigation.cpp
    void keyboardAndPad();
    void browse(int step);
    engine::GameObject* screenOnTop() const;

    /// Money also arrives from outside the garage's own handlers (a watched
    /// advert pays while the garage is open), so the header follows the store.
    void followStoredCash();

    bool m_listening = false;
    int m_shownCash = -1;  ///< the amount the header shows; −1 before the first
    bool m_goingOnline = false;
    float m_onlineWait = 0.0f;  ///< s since GoOnline
    GarageFocus m_focus;
    MenuKeys m_keys;
};

}  // namespace game
