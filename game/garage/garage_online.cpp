// Going online from the garage, and the player's name field.
//
//   offline --GoOnline: connect, group 1, 30 sends/s, offline mode off--> connecting (Loading shown)
//   connecting --lobby joined--> join a random room
//              --random join failed--> create a room
//              --room created / room joined--> load "Tokyo" for the room
//              --user limit reached, connection failed, no answer in kOnlineTimeout--> offline
//
// Back offline, Loading is hidden and the garage stays usable; a failed
// connection or a timeout also says so in a short line on screen.

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/store/prefs_store.hpp"
#include "game/garage/garage_text.hpp"
#include "game/garage/menu_new.hpp"

namespace game {
namespace {
constexpr int kInterestGroup = 1;
constexpr int kSendRate = 30;  // updates per second
constexpr const char* kSharedLevel = "Tokyo";
}  // namespace

void MenuNew::GoOnline() {
    if (m_goingOnline) return;
    play(Click_Simple);
    if (Loading) Loading->setActive(true);
    if (online_message) online_message->text.clear();
    m_goingOnline = true;
    m_onlineWait = 0.0f;
    engine::NetworkService& network = engine().network();
    network.connect(game_version);
    // An offline service reports the failure inside connect(); nothing more to set up then.
    if (!m_goingOnline) return;
    network.setReceivingGroup(kInterestGroup, true);
    network.setSendRate(kSendRate);
    network.setOfflineMode(false);
}

void MenuNew::onJoinedLobby() {
    if (m_goingOnline) engine().network().joinRandomRoom();
}

void MenuNew::onJoinRandomFailed() {
    if (m_goingOnline) engine().network().createRoom();
}

void MenuNew::onCreatedRoom() { loadOnlineLevel(); }

void MenuNew::onJoinedRoom() { loadOnlineLevel(); }

void MenuNew::loadOnlineLevel() {
    if (!m_goingOnline) return;
    if (Loading) Loading->setActive(true);
    engine().network().loadLevel(kSharedLevel);
}

void MenuNew::onUserLimitReached() { stopGoingOnline(""); }

void MenuNew::onConnectionFailed(const std::string& reason) { stopGoingOnline(reason); }

void MenuNew::stopGoingOnline(const std::string& message) {
    if (!m_goingOnline) return;
    m_goingOnline = false;
    if (Loading) Loading->setActive(false);
    if (online_message) online_message->text = message;
    if (!message.empty()) engine::log::info("garage: going online stopped: {}", message);
}

void MenuNew::waitForTheService() {
    if (!m_goingOnline) return;
    m_onlineWait += engine().time().unscaledDeltaTime;
    if (m_onlineWait > kOnlineTimeout) stopGoingOnline("The online service did not answer. Try again later.");
}

// --- the name field -------------------------------------------------------------

void MenuNew::showName() {
    const engine::PrefsStore& prefs = engine().prefs();
    if (name_field && prefs.hasKey("PlayerName")) name_field->setText(prefs.getString("PlayerName"));
}

void MenuNew::SetPlayerName(std::string name) {
    engine().prefs().setString("PlayerName", limitCharacters(name, kMaxTypedLength));
}

}  // namespace game
