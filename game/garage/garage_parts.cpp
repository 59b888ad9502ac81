// Tuning mode: entering a part category, stepping through its items (each
// previewed on the car at once), pricing and installing or buying. The
// "Car" category browses the car list, "Paint" the paint table.

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/core/engine.hpp"
#include "engine/physics/components/rigid_body_component.hpp"
#include "engine/store/prefs_store.hpp"
#include "game/garage/garage_text.hpp"
#include "game/garage/menu_new.hpp"
#include "game/garage/paint_table.hpp"
#include "game/garage/wallet.hpp"
#include "game/vehicle/car_keys.hpp"
#include "game/vehicle/rim_asset.hpp"

namespace game {
namespace {

// Children are numbered from 0, so the last one is the count less one: five children give 4. An
// empty group gives -1, the same answer as no group, which callers read as nothing to browse.
int lastChild(const engine::Transform* group) {
    return group ? static_cast<int>(group->gameObject().children().size()) - 1 : -1;
}

// The clamp keeps a car stronger than the full mark at a full bar instead of drawing past it. A
// bar that is not assigned is skipped.
void setFill(engine::ui::Image* bar, float share) {
    if (bar) bar->fillAmount = std::clamp(share, 0.0f, 1.0f);
}

// Where the car page's bars are full.
constexpr float kFullPower = 300.0f;   // hp
constexpr float kFullWeight = 1800.0f; // kg
constexpr float kFullGears = 7.0f;

}  // namespace

// An index outside CamTargets, or one without a target, sends the camera back to target 0 and
// clears the category name, leaving the modes as they were. A valid one takes its category name
// from the camera target's object name, and the other part methods pick their case by that text,
// so renaming such an object changes what is browsed.
void MenuNew::SelectPart(int i) {
    if (i < 0 || i >= static_cast<int>(CamTargets.size()) || !CamTargets[static_cast<std::size_t>(i)]) {
        if (!CamTargets.empty()) CamTarget = CamTargets[0];
        CurrentPartName.clear();
        return;
    }
    SelectionMode = false;
    TuningMode = true;
    CamTarget = CamTargets[static_cast<std::size_t>(i)];
    CurrentPartName = CamTarget->gameObject().name;
    curent_part_index = i;
    // One before item 0, so the NextPart call at the end steps onto the list from its start. Name
    // and index must be set before that call, since it previews, prices and titles by them.
    CurrentIndex = -1;
    // Paint opens on the body; SetWheelsPaint switches to the rims.
    if (CurrentPartName == "Paint") body = true;
    if (paint_menu) paint_menu->setActive(CurrentPartName == "Paint");
    NextPart();
}

// The last valid CurrentIndex for the category, or -1 when there is nothing to step through. Cars
// and paints come from the menu's own lists and are answered before the check for a car; the rest
// is counted on the car that is shown.
int MenuNew::highestItemIndex() const {
    if (CurrentPartName == "Car") return static_cast<int>(cars.size()) - 1;
    if (CurrentPartName == "Paint") return static_cast<int>(colors.size()) - 1;
    if (!car) return -1;
    // The last rim is the child count less two: a set with 6 children offers items 0 to 4.
    if (CurrentPartName == "Wheel") return car->rim_asset ? rimSetChildCount(*car->rim_asset) - 2 : -1;
    if (CurrentPartName == "FrontBumper") return lastChild(car->FrontBumpers);
    if (CurrentPartName == "RearBumper") return lastChild(car->RearBumpers);
    if (CurrentPartName == "SideSkirts") return lastChild(car->SideSkirts);
    if (CurrentPartName == "Wing") return lastChild(car->Wings);
    if (CurrentPartName == "Exhaust") return lastChild(car->Exhaust);
    // Item 0 is no livery, so the last item is the number of liveries.
    if (CurrentPartName == "Vinyls") return static_cast<int>(car->liveries.size());
    return -1;
}

// Puts the current item on the car without charging for it. "Car" must come before the null check,
// because it is the case that brings a car in. Paint differs from the parts: paintSwatch also
// stores the colour, while a part is stored when it is installed.
void MenuNew::previewItem() {
    if (CurrentPartName == "Car") {
        SpawnCar(CurrentIndex);
        return;
    }
    if (CurrentPartName == "Paint") {
        paintSwatch(CurrentIndex);
        return;
    }
    if (!car) return;
    if (CurrentPartName == "Wheel") car->SetRim(CurrentIndex);
    if (CurrentPartName == "FrontBumper") car->SetFrontBumper(CurrentIndex);
    if (CurrentPartName == "RearBumper") car->SetRearBumper(CurrentIndex);
    if (CurrentPartName == "SideSkirts") car->SetSideSkirts(CurrentIndex);
    if (CurrentPartName == "Wing") car->SetWing(CurrentIndex);
    if (CurrentPartName == "Exhaust") car->SetExhaust(CurrentIndex);
    if (CurrentPartName == "Vinyls") car->SetDecal(CurrentIndex);
}

void MenuNew::NextPart() { stepPart(1); }

void MenuNew::PrevPart() { stepPart(-1); }

// The preview runs when stepWithin reports a step; the title and the click follow either way.
void MenuNew::stepPart(int step) {
    if (stepWithin(CurrentIndex, step, highestItemIndex())) previewItem();
    // For "Car" the swap refreshes the price once the new car stands there.
    if (CurrentPartName != "Car") ResetPrice();
    showPartTitle();
    play(Click_Simple);
}

void MenuNew::showPartTitle() {
    if (!part_title) return;
    // A negative category index becomes a huge unsigned number here, so it fails the size test
    // below and the title falls back to CurrentPartName.
    const auto category = static_cast<std::size_t>(curent_part_index);
    const std::string& name = category < part_names.size() ? part_names[category] : CurrentPartName;
    const int last = highestItemIndex();
    if (CurrentPartName == "Paint") {
        part_title->text = name + (body ? "  BODY" : "  RIMS");  // the swatch number is on the price label
    } else {
        // Items count from 0 inside and from 1 on screen: index 0 with a last index of 4 reads "1
        // / 5". A category with no items shows its bare name.
        part_title->text = last < 0 ? name : fmt::format("{}  {} / {}", name, CurrentIndex + 1, last + 1);
    }
}

// Sets the price that the install methods charge later, as well as the label. Paint has no price:
// it shows the swatch number and leaves the price field as it was.
void MenuNew::ResetPrice() {
    const engine::PrefsStore& prefs = engine().prefs();
    if (CurrentPartName == "Paint") {
        if (price_text) price_text->text = "Color: " + formatWhole(CurrentIndex);
        return;
    }
    if (CurrentPartName == "Car") {
        price = car ? car->Price : 0;
        const bool owned = CurrentIndex <= 0 || (car && prefs.getInt(car->keyPrefix()) == 1);
        if (price_text) price_text->text = owned ? "OWNED" : formatCredits(price);
        showCarStats();
        return;
    }
    // A category below zero is read as 0, and one past the end of part_prices has a base of 0.
    const std::size_t category = static_cast<std::size_t>(std::max(curent_part_index, 0));
    const int base = category < part_prices.size() ? part_prices[category] : 0;
    // Single precision, truncated toward zero: a base of 999 makes item 1 cost 1498.
    const float scaled = (static_cast<float>(CurrentIndex) * 0.5f + 1.0f) * static_cast<float>(base);
    // Converting a float that does not fit an int is undefined, so the value is held between 0 and
    // about half the int range first. With a base of 500, item 2 costs (2 * 0.5 + 1) * 500 = 1000.
    price = static_cast<int>(std::clamp(scaled, 0.0f, static_cast<float>(std::numeric_limits<int>::max() / 2)));
    // The price is set before this test, so a purchase charges the right sum even where no label
    // is assigned.
    if (!price_text) return;
    if (CurrentIndex <= 0) {
        price_text->text = "STOCK";
    } else if (car && prefs.getInt(CarKeys(car->keyPrefix()).indexed(CurrentPartName, CurrentIndex)) == 1) {
        price_text->text = "OWNED";
    } else {
        price_text->text = formatCredits(price);
    }
}

// A refused purchase stops here, so the player stays on the item; success refreshes the stats and
// leaves the page.
void MenuNew::InstallPart() {
    const bool installed = CurrentPartName == "Car" ? installCar() : installBodyPart();
    if (!installed) return;
    ResetStats();
    GoBack();
}

// Uses two keys: one per category holding the chosen item's index, and one per item that is 1 once
// it is bought. An owned item is therefore fitted again without paying.
bool MenuNew::installBodyPart() {
    if (!car) return false;
    engine::PrefsStore& prefs = engine().prefs();
    const CarKeys keys(car->keyPrefix());
    const std::string owned = keys.indexed(CurrentPartName, CurrentIndex);
    if (prefs.getInt(owned) == 1) {
        play(Click_Buy);
        prefs.setInt(keys.key(CurrentPartName), CurrentIndex);
        prefs.commit();
        return true;
    }
    // Payment comes first; when it is refused, neither the choice nor the ownership has been
    // written.
    if (!spendCash(prefs, price)) {
        play(Click_Error);
        return false;
    }
    // Choice and ownership are both set ahead of commitPurchase, so that the one commit covers
    // them.
    prefs.setInt(keys.key(CurrentPartName), CurrentIndex);
    prefs.setInt(owned, 1);
    commitPurchase(prefs);
    play(Click_Buy);
    return true;
}

// Works as installBodyPart does, with other keys: the car's own prefix is its ownership flag, and
// "Car" holds the index of the chosen car. The price is the one ResetPrice read from the car on
// show.
bool MenuNew::installCar() {
    if (!car) return false;
    engine::PrefsStore& prefs = engine().prefs();
    if (prefs.getInt(car->keyPrefix()) == 1) {
        play(Click_Buy);
        prefs.setInt("Car", CurrentIndex);
        prefs.commit();
        return true;
    }
    if (!spendCash(prefs, price)) {
        play(Click_Error);
        return false;
    }
    prefs.setInt("Car", CurrentIndex);
    prefs.setInt(car->keyPrefix(), 1);
    commitPurchase(prefs);
    play(Click_Buy);
    return true;
}

void MenuNew::showCarStats() {
    // Fewer than four bars means that none is touched, since the lines below index them directly.
    if (!car || stat_bars.size() < 4) return;
    const auto* rigidBody = car->gameObject().getComponent<RigidBodyComponent>();
    setFill(stat_bars[0], static_cast<float>(car->SHP) / kFullPower);
    setFill(stat_bars[1], rigidBody ? rigidBody->mass() / kFullWeight : 0.0f);
    // The drive train value goes in unscaled, as a share; the others are divided by their full
    // marks, so 6 gears fill 6/7 of their bar.
    setFill(stat_bars[2], car->DriveTrain);
    setFill(stat_bars[3], static_cast<float>(car->gears.size()) / kFullGears);
}

// --- paint ------------------------------------------------------------------

void MenuNew::GenerateColors() {
    // Both lists come from one table and share the swatch number, which is why paintSwatch checks
    // its index against both.
    PaintTable table = generatePaintTable();
    colors = std::move(table.colors);
    colors_gloss = std::move(table.gloss);
}

void MenuNew::paintSwatch(int n) {
    if (!car || n < 0 || n >= static_cast<int>(colors.size()) || n >= static_cast<int>(colors_gloss.size())) return;
    engine::PrefsStore& prefs = engine().prefs();
    const CarKeys keys(car->keyPrefix());
    const engine::Color& colour = colors[static_cast<std::size_t>(n)];
    // Writes one float per channel, for example under the word "BodyColorR" turned into this car's
    // key. Alpha is not stored.
    const auto store = [&](std::string_view word, const engine::Color& c) {
        prefs.setFloat(keys.key(std::string(word) + "R"), c.r);
        prefs.setFloat(keys.key(std::string(word) + "G"), c.g);
        prefs.setFloat(keys.key(std::string(word) + "B"), c.b);
    };
    // The body takes a colour and a gloss from the same swatch, the rims a colour alone.
    if (body) {
        const engine::Color& gloss = colors_gloss[static_cast<std::size_t>(n)];
        car->SetBodyColor(colour, gloss);
        store("BodyColor", colour);
        store("BodyColorGloss", gloss);
    } else {
        car->SetRimsColor(colour);
        store("RimsColor", colour);
    }
}

// The body flag has to be set before NextPart, because paintSwatch and the title read it to tell
// body from rims. Stored paint goes back on before the first swatch is previewed.
void MenuNew::SetBodyPaint() {
    body = true;
    CurrentIndex = -1;
    applyStoredPaint();
    NextPart();
}

void MenuNew::SetWheelsPaint() {
    body = false;
    CurrentIndex = -1;
    applyStoredPaint();
    NextPart();
}

}  // namespace game
