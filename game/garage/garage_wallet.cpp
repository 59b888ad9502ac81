// Money on the spot: the daily bonus (four slots offered one per new date,
// in a cycle), the money button, and the code console; and the link to the
// community channel page that goes with them.

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/store/prefs_store.hpp"
#include "engine/ui/button.hpp"
#include "game/garage/garage_text.hpp"
#include "game/garage/menu_new.hpp"
#include "game/garage/wallet.hpp"

namespace game {
namespace {

// Slots are numbered from 0, so 3 is the fourth and last.
constexpr int kLastBonusSlot = 3;
constexpr int kMoneyButtonAmount = 1000;
constexpr int kPressesToOpen = 10;
constexpr int kCodeAmount = 5000;
constexpr int kCode2Amount = 500000;

}  // namespace

// Shows the panel with one slot open for claiming. For slot 2, slots 0 and 1 read "CLAIMED", 2
// reads "CLAIM NOW" and 3 reads "WAITING..".
void MenuNew::SetDayBonus(int slot) {
    if (!DayBonusMenu) return;
    DayBonusMenu->setActive(true);
    // Counts children that hold a "button" and not all children, so a heading between the slots
    // does not shift their numbers.
    int k = 0;
    for (const auto& child : DayBonusMenu->children()) {
        engine::GameObject* button = child->child("button");
        if (!button) continue;  // the panel's heading and decoration
        auto* image = button->getComponent<engine::ui::Image>();
        auto* control = button->getComponent<engine::ui::Button>();
        engine::ui::Text* label = button->children().empty()
                                      ? nullptr
                                      : button->children().front()->getComponent<engine::ui::Text>();
        const bool offered = k == slot;
        if (image) image->color = offered ? highligted_color : disabled_color;
        if (control) control->interactable = offered;
        if (label) label->text = offered ? "CLAIM NOW" : (k > slot ? "WAITING.." : "CLAIMED");
        ++k;
    }
}

void MenuNew::ClaimDayBonus(int amount) {
    engine::PrefsStore& prefs = engine().prefs();
    const int last = prefs.getInt("LastBonus");
    // The cycle runs 0, 1, 2, 3 and back to 0. A stored value outside that range also restarts at
    // 0.
    prefs.setInt("LastBonus", last < kLastBonusSlot && last >= 0 ? last + 1 : 0);
    // The day is kept as the text in date_now, so a later check has to use the same date format.
    prefs.setString("LastDay", date_now);
    creditCash(prefs, amount);
    ResetStats();
    if (DayBonusMenu) DayBonusMenu->setActive(false);
}

// Leaves LastBonus and LastDay alone, so closing the panel does not use up the offered slot.
void MenuNew::CloseDayBonus() {
    if (DayBonusMenu) DayBonusMenu->setActive(false);
    play(Click_Simple);
}

void MenuNew::AddMoney() {
    creditCash(engine().prefs(), kMoneyButtonAmount);
    // Must run before the comparison below, as it is what raises the count.
    UpdateCountText();
    // Equality, not "at least": the object is opened on the press that brings the count to 10, and
    // later presses just pay.
    if (count == kPressesToOpen) OpenObject();
    ResetStats();
}

void MenuNew::UpdateCountText() {
    ++count;
    if (countText) countText->text = "Count: " + formatWhole(count);
}

void MenuNew::OpenObject() {
    if (objectToOpen) objectToOpen->setActive(true);
}

void MenuNew::GoCosole() {
    MainMenuMode = false;
    ConsoleMode = true;
    play(Click_Simple);
}

void MenuNew::Console_SetCode(std::string c) { code = limitCharacters(c, kMaxTypedLength); }

// Compares the typed code with both configured codes. An empty configured code is skipped, so it
// cannot match an empty entry. The two tests are independent: if both codes were the same text,
// one press would pay 5000 and 500000. The error sound plays when neither matched.
void MenuNew::Console_Ok() {
    bool matched = false;
    if (!cash_code.empty() && code == cash_code) {
        creditCash(engine().prefs(), kCodeAmount);
        ResetStats();
        play(Click_Buy);
        matched = true;
    }
    if (!cash_code2.empty() && code == cash_code2) {
        creditCash(engine().prefs(), kCode2Amount);
        ResetStats();
        play(Click_Buy);
        matched = true;
    }
    if (!matched) play(Click_Error);
}

void MenuNew::openurl() {
    play(Click_Simple);
    // Without an address the press still clicks, but ends in a warning that names this object's
    // path.
    if (community_url.empty()) {
        engine::log::warning("{}: no community page address is set", gameObject().path());
        return;
    }
    engine().openUrl(community_url);
}

}  // namespace game
