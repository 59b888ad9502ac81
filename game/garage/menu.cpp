/*
 * Runs a small car shop with three pages, a main menu, a car list and a paint grid, chosen by the
 * flags menumode, carsmode and paintmode. start fills the paint table, makes icon buttons from it
 * and puts the stored car on show. After that update turns key presses into steps of button_index,
 * one cursor that means a menu entry, a car or a colour depending on the page, while fixedUpdate
 * shows the pages by their flags and eases entries towards the cursor. Money, ownership and paint
 * live in the preference store, with the car's object name as the key for the last two.
 */
#include "game/garage/menu.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object_copy.hpp"
#include "engine/core/transform.hpp"
#include "engine/store/prefs_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/grid_layout.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/vehicle/car.hpp"

namespace game {
namespace {

constexpr int kStartingCash = 10000;  // the classic shop's first-run money
// Each step leaves nine tenths of the gap, so after 10 steps about 35% of it remains.
constexpr float kEase = 0.1f;         // share of the remaining gap closed per physics step
constexpr float kSelectedTextSize = 37.0f;
constexpr float kOtherTextSize = 20.0f;
constexpr float kSelectedIconScale = 1.0f;
constexpr float kOtherIconScale = 0.7f;
// The icons show each paint dimmed by this factor, so that the light end of
// the table does not glare on the dark bar; what is stored is the full colour.
constexpr float kIconShade = 1.6f;
// The shop's own focus edge: white, since its buttons already wear cyan.
const engine::Color kFocusEdge{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kFocusWidth = 4.0f;  // canvas units
// The chosen colour icon's ring: the interface's cyan, a little wider than an icon's own edge.
const engine::Color kChosenIconEdge{0.18f, 0.769f, 1.0f, 1.0f};
constexpr float kChosenIconEdgeWidth = 5.0f;  // canvas units

/// Children that are not on their way out (a destroyed template stays until the frame ends).
std::vector<engine::GameObject*> liveChildren(const engine::GameObject& parent) {
    std::vector<engine::GameObject*> out;
    for (const auto& child : parent.children()) {
        if (!child->destroyed() && !child->pendingDestroy()) out.push_back(child.get());
    }
    return out;
}

std::string cashText(int cash) { return std::to_string(cash) + " CR"; }

void slideTowards(engine::GameObject& strip, float x) {
    if (auto* rt = strip.getComponent<engine::ui::RectTransform>()) {
        // A strip at 0 heading for -100 goes to -10, then -19, and slows down as it gets near.
        rt->anchoredPosition.x += (x - rt->anchoredPosition.x) * kEase;
    }
}

/// Only the chosen entry's button takes presses.
void enableOnly(const std::vector<engine::GameObject*>& entries, int chosen) {
    // A chosen index outside the list switches all of these buttons off.
    for (std::size_t k = 0; k < entries.size(); ++k) {
        if (auto* b = entries[k]->getComponent<engine::ui::Button>()) b->setEnabled(static_cast<int>(k) == chosen);
    }
}

}  // namespace

Menu::Menu() : m_focus(kFocusEdge, kFocusWidth) {}

// The strings are the outside names of the members and are independent of the C++ ones, so a
// member can be renamed in code while its string, odd spelling included, stays as it is.
void Menu::reflect(engine::TypeBuilder<Menu>& t) {
    t.field("spawn", &Menu::spawn)
        .field("cars", &Menu::cars)
        .field("car", &Menu::car)
        .field("main_menu", &Menu::main_menu)
        .field("cars_menu", &Menu::cars_menu)
        .field("paint_menu", &Menu::paint_menu)
        .field("menumode", &Menu::menumode)
        .field("carsmode", &Menu::carsmode)
        .field("paintmode", &Menu::paintmode)
        .field("target_menu", &Menu::target_menu)
        .field("button_index", &Menu::button_index)
        .field("colors", &Menu::colors)
        .field("bank", &Menu::bank)
        .field("car_name", &Menu::car_name)
        .field("carprice", &Menu::carprice)
        .field("pro_version_url", &Menu::pro_version_url)
        .method("NextButton", &Menu::NextButton)
        .method("PrevButton", &Menu::PrevButton)
        .method("GoCarShop", &Menu::GoCarShop)
        .method("GoPaint", &Menu::GoPaint)
        .method("SelectCar", &Menu::SelectCar)
        .method("Back", &Menu::Back)
        .method("GoCity", &Menu::GoCity)
        .method("Exit", &Menu::Exit)
        .method("ProVerision", &Menu::ProVerision)
        .method("PaintNow", &Menu::PaintNow)
        .method("SpawnCar", &Menu::SpawnCar);
}

// The order matters: the icons are made from the colours, and the first-run money must be stored
// before showBank reads it. GoCarShop and SpawnCar both start from storedCar, so the cursor and
// the car on show agree.
void Menu::start() {
    LoadColors();
    LoadColorsIcons();
    engine::PrefsStore& prefs = engine().prefs();
    // The flag keeps the starting money to the first run; without it each start would reset the
    // cash.
    if (prefs.getInt("NewGame") != 1) {
        prefs.setInt("Cash", kStartingCash);
        prefs.setInt("NewGame", 1);
    }
    // A player who has bought no car begins in the shop, and Back does not leave it until
    // "FirstCar" is 1.
    if (prefs.getInt("FirstCar") != 1) GoCarShop();
    showBank();
    SpawnCar(storedCar());
}

void Menu::LoadColors() {
    colors.assign(kColourCount, engine::Color{0.0f, 0.0f, 0.0f, 0.0f});
    colors[0] = {0.0f, 0.0f, 0.0f, 1.0f};
    colors[1] = {1.0f, 1.0f, 1.0f, 1.0f};
    // Fills 125 down to 1, so entry 1 ends light grey and 126 stays unset (black, clear).
    for (int r = 0; r < 5; ++r) {
        for (int g = 0; g < 5; ++g) {
            for (int b = 0; b < 5; ++b) {
                const int n = 25 * r + 5 * g + b;
                // Channels run from 0 to 0.8 in fifths. For r = 4, g = 0, b = 0, n is 100, so a
                // red of 0.8 lands in entry 25; n = 0, black, lands in entry 125.
                colors[static_cast<std::size_t>(125 - n)] = {r / 5.0f, g / 5.0f, b / 5.0f, 1.0f};
            }
        }
    }
}

// Copies the grid's first icon once per colour and then removes it. The copies follow the order of
// the table, so icon k stands for colour k; the cursor, the chosen ring and PaintNow rely on that
// match.
void Menu::LoadColorsIcons() {
    engine::GameObject* grid = colourGrid();
    if (!grid || liveChildren(*grid).empty()) {
        engine::log::warning("{}: the paint page has no \"colors\" grid with an icon template", gameObject().path());
        return;
    }
    engine::GameObject& icon = *liveChildren(*grid).front();
    // Remembers the template's own edge, because easeColourGrid needs it to restore an icon that
    // is no longer the chosen one.
    if (const auto* image = icon.getComponent<engine::ui::Image>()) {
        m_iconEdge = image->edgeColor;
        m_iconEdgeWidth = image->edgeWidth;
    }
    const engine::Vec3 position = icon.transform().localPosition();
    const engine::Quat rotation = icon.transform().localRotation();
    for (std::size_t i = 0; i < colors.size(); ++i) {
        engine::GameObject& copy = engine::copyObject(icon, grid, position, rotation);
        if (auto* image = copy.getComponent<engine::ui::Image>()) {
            const engine::Color& c = colors[i];
            // Alpha is set to 1 whatever the table says, so the unset last colour shows as solid
            // black and not as a gap.
            image->color = {c.r / kIconShade, c.g / kIconShade, c.b / kIconShade, 1.0f};
        }
        if (auto* button = copy.getComponent<engine::ui::Button>()) {
            // The listener keeps its own copy of the index, since the loop counter is gone by the
            // time an icon is pressed. It also holds this menu's address, so the menu has to live
            // as long as the buttons do.
            const int index = static_cast<int>(i);
            button->onClick.addListener([this, index](const engine::ValueArray&) { PaintNow(index); });
        }
        // Shows the copy even if the template itself was hidden.
        copy.setActive(true);
    }
    // Last, because each copy is taken from this object. Until the frame ends it still sits in the
    // grid, and liveChildren is what keeps it out of the counts.
    engine().destroy(icon);
}

// Replaces the car on show. The index, the list entry and the spawn point are checked before the
// old car is destroyed, so a bad index leaves the present car standing and just logs a warning.
void Menu::SpawnCar(int c) {
    if (c < 0 || c >= static_cast<int>(cars.size()) || !cars[static_cast<std::size_t>(c)] || !spawn) {
        engine::log::warning("{}: no car {} to show ({} cars listed)", gameObject().path(), c, cars.size());
        return;
    }
    if (engine::GameObject* old = car.get()) engine().destroy(*old);
    const engine::Transform& point = spawn->transform();
    engine::GameObject& created =
        engine().instantiate(*cars[static_cast<std::size_t>(c)], point.position(), point.rotation());
    car.reset(&created);
    Car* shown = shownCar();
    // A car on show must not react to driving. An object without a Car component is still shown,
    // with a price of 0.
    if (shown) shown->Driveble = false;

    // Drops the seven-character copy suffix, so "Racer(Clone)" is shown as "RACER"; a shorter name
    // gives an empty label.
    std::string label = created.name.substr(0, created.name.size() >= 7 ? created.name.size() - 7 : 0);
    // The lambda takes an unsigned char because toupper is undefined for negative values, which a
    // plain char can hold.
    std::transform(label.begin(), label.end(), label.begin(), [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    if (car_name) car_name->text = label;
    if (carprice) {
        carprice->text = std::to_string(shown ? shown->Price : 0) + " CR";
        if (engine::GameObject* tag = carprice->gameObject().parent()) {
            // An owned car hides its whole price tag, the parent of the text. The key is the full
            // object name with its suffix, the same one SelectCar writes, so the two must stay
            // alike.
            tag->setActive(engine().prefs().getInt(created.name) != 1);
        }
    }
}

void Menu::update(float) {
    // The colour grid is browsed by its chosen icon, not by the focus, which keeps to the other pages.
    m_focus.follow(paintmode ? nullptr : shownPage());
    const MenuPresses keys = m_keys.read(engine().input());
    if (keys.steers()) m_focus.show();
    // Back ends the frame's input, so no other press can act on the page that has just been left.
    if (keys.back) {
        if (!menumode) {
            Back();
        } else if (engine().input().getKeyDown(engine::Key::Escape)) {
            Exit();
        }
        return;
    }
    if (keys.left) PrevButton();
    if (keys.right) NextButton();
    // The paint page returns before the focus calls below: Up and Down move the cursor by a whole
    // row there, and the use key paints with the icon under it.
    if (paintmode) {
        if (keys.up) moveColourRow(-1);
        if (keys.down) moveColourRow(1);
        if (keys.use) PaintNow(button_index);
        return;
    }
    if (keys.up) m_focus.move(-1);
    if (keys.down) m_focus.move(1);
    if (keys.use) m_focus.use();
}

// Tests the flags in a fixed order, so the main menu wins if several are set. The result is null
// when no flag is set or the page is not assigned.
engine::GameObject* Menu::shownPage() const {
    if (menumode) return main_menu;
    if (carsmode) return cars_menu;
    if (paintmode) return paint_menu;
    return nullptr;
}

// Page visibility is taken from the flags at each physics step, which is why GoPaint, GoCarShop
// and Back change flags and never the panels. The car page has no easing of its own.
void Menu::fixedUpdate() {
    if (main_menu) main_menu->setActive(menumode);
    if (cars_menu) cars_menu->setActive(carsmode);
    if (paint_menu) paint_menu->setActive(paintmode);
    if (!target_menu) return;
    if (menumode) easeMainMenu();
    if (paintmode) easeColourGrid();
}

void Menu::easeMainMenu() {
    const std::vector<engine::GameObject*> entries = liveChildren(*target_menu);
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const bool chosen = static_cast<int>(k) == button_index;
        if (auto* label = entries[k]->getComponent<engine::ui::Text>()) {
            // The size is a whole number each step, so the last step under a point is dropped:
            // a chosen entry grows from 20 to 28 and stops there.
            const float size = std::trunc(label->fontSize);
            const float target = chosen ? kSelectedTextSize : kOtherTextSize;
            // The cut works for shrinking entries: 37 goes to 35, and 21 reaches 20 in one step,
            // so they do arrive at their target.
            label->fontSize = std::trunc(size + (target - size) * kEase);
            label->color = {1.0f, 1.0f, 1.0f, chosen ? 1.0f : 0.5f};
        }
    }
    enableOnly(entries, button_index);
    // The strip moves against the cursor: entry 2 aims at -2 times kEntryStep.
    slideTowards(*target_menu, static_cast<float>(button_index) * -kEntryStep);
}

// Relies on GoPaint having made the paint page the target_menu, since the grid is looked up in it
// by name.
void Menu::easeColourGrid() {
    engine::GameObject* grid = target_menu->child("colors");
    if (!grid) return;
    const std::vector<engine::GameObject*> icons = liveChildren(*grid);
    for (std::size_t k = 0; k < icons.size(); ++k) {
        const bool chosen = static_cast<int>(k) == button_index;
        engine::Transform& t = icons[k]->transform();
        const float target = chosen ? kSelectedIconScale : kOtherIconScale;
        const float s = t.localScale().x;
        // One axis is read and all three are set, which keeps icons evenly scaled. A chosen icon
        // goes from 0.7 to 0.73, then 0.757, on its way to 1.
        t.setLocalScale(engine::Vec3(s + (target - s) * kEase));
        // Every icon of the grid is in view, so every one takes a press.
        if (auto* b = icons[k]->getComponent<engine::ui::Button>()) b->setEnabled(true);
        if (auto* image = icons[k]->getComponent<engine::ui::Image>()) {
            // Written for all icons at each step, so the one chosen before gets the saved edge
            // back without being tracked.
            image->edgeColor = chosen ? kChosenIconEdge : m_iconEdge;
            image->edgeWidth = chosen ? kChosenIconEdgeWidth : m_iconEdgeWidth;
        }
    }
}

// Asks the layout for its shape with the current icon count and grid size, so a row step matches
// the rows on screen. If the grid or a component is missing the answer is 1, and Up and Down then
// move by one icon.
int Menu::colourColumns() const {
    engine::GameObject* grid = colourGrid();
    if (!grid) return 1;
    const auto* layout = grid->getComponent<engine::ui::GridLayout>();
    const auto* rt = grid->getComponent<engine::ui::RectTransform>();
    if (!layout || !rt) return 1;
    return layout->shapeFor(static_cast<int>(liveChildren(*grid).size()), rt->size()).columns;
}

void Menu::moveColourRow(int rows) {
    engine::GameObject* grid = colourGrid();
    if (!grid) return;
    const int last = static_cast<int>(liveChildren(*grid).size()) - 1;
    // At least 1, because the row numbers below divide by it.
    const int columns = std::max(colourColumns(), 1);
    const int wanted = button_index + rows * columns;
    // Up from the top row stays put, and an empty grid, whose last index is -1, is left alone.
    if (wanted < 0 || last < 0) return;
    // A short last row: Down from a column it lacks lands on its last icon.
    if (wanted > last) {
        // Compares row numbers. With 10 icons in 4 columns, Down from 6 wants 10, past the last
        // index 9; row 1 lies above row 2, so the cursor goes to 9. From 9 itself the rows are
        // equal and it stays.
        if (button_index / columns < last / columns) button_index = last;
        return;
    }
    button_index = wanted;
}

// Stops at the last entry of the page and does not wrap round. On the car page each press spawns
// the car under the cursor, so at the end of the list the same car is put up anew.
void Menu::NextButton() {
    if (menumode && target_menu) {
        if (button_index < static_cast<int>(liveChildren(*target_menu).size()) - 1) ++button_index;
    } else if (paintmode && target_menu) {
        engine::GameObject* grid = target_menu->child("colors");
        if (grid && button_index < static_cast<int>(liveChildren(*grid).size()) - 1) ++button_index;
    } else if (carsmode) {
        if (button_index < static_cast<int>(cars.size()) - 1) ++button_index;
        SpawnCar(button_index);
    }
}

// The lower end is 0 on all pages, so unlike NextButton this needs no entry count and no
// target_menu.
void Menu::PrevButton() {
    if (menumode || paintmode) {
        if (button_index > 0) --button_index;
    } else if (carsmode) {
        if (button_index > 0) --button_index;
        SpawnCar(button_index);
    }
}

void Menu::GoCarShop() {
    // Starts on the stored car, so the first Left or Right steps to one of its neighbours.
    button_index = storedCar();
    menumode = false;
    carsmode = true;
}

void Menu::GoPaint() {
    // The easing and NextButton look for the "colors" grid inside target_menu, so it has to point
    // at the paint page before paintmode is used.
    target_menu = paint_menu;
    button_index = 0;
    menumode = false;
    paintmode = true;
}

// Takes the car under the cursor, buying it first if it is not owned. It belongs to the car page,
// because button_index is stored as the car's number.
void Menu::SelectCar() {
    Car* shown = shownCar();
    if (!shown) return;
    engine::PrefsStore& prefs = engine().prefs();
    const std::string& owned = car->name;
    if (prefs.getInt(owned) != 1) {
        const int cash = prefs.getInt("Cash");
        // Too little money ends here with nothing written and the page unchanged; an exact sum is
        // enough, so 10000 in cash buys a car for 10000 and leaves 0.
        if (cash < shown->Price) return;
        // Has to be set before the Back call below, which leaves the shop only with this flag at
        // 1.
        if (prefs.getInt("FirstCar") != 1) prefs.setInt("FirstCar", 1);
        prefs.setInt("Cash", cash - shown->Price);
        prefs.setInt(owned, 1);
    }
    prefs.setInt("MyCar", button_index);
    // The money, the car and the choice reach the disk together, before anything else can happen.
    prefs.commit();
    Back();
}

// Returns to the main menu from the paint page, or from the shop once a first car is owned. The
// cursor goes back to 0, since its old value counted cars or colours. The bank text is refreshed
// in any case, which also shows the new sum after SelectCar.
void Menu::Back() {
    engine::PrefsStore& prefs = engine().prefs();
    if (carsmode && prefs.getInt("FirstCar") == 1) {
        target_menu = main_menu;
        menumode = true;
        carsmode = false;
        button_index = 0;
    } else if (paintmode) {
        target_menu = main_menu;
        menumode = true;
        paintmode = false;
        button_index = 0;
    }
    showBank();
}

void Menu::PaintNow(int i) {
    engine::GameObject* shown = car.get();
    if (!shown || i < 0 || i >= static_cast<int>(colors.size())) return;
    // A pressed icon becomes the chosen one, so the ring shows what was painted.
    if (paintmode) button_index = i;
    const engine::Color& c = colors[static_cast<std::size_t>(i)];
    engine::PrefsStore& prefs = engine().prefs();
    // The key is the full object name followed by the channel, as in "Racer(Clone)BodyColorR". The
    // full colour is stored, not the dimmed one the icon shows.
    prefs.setFloat(shown->name + "BodyColorR", c.r);
    prefs.setFloat(shown->name + "BodyColorG", c.g);
    prefs.setFloat(shown->name + "BodyColorB", c.b);
}

void Menu::GoCity() { engine().loadScene("City1"); }

void Menu::Exit() { engine().quit(); }

void Menu::ProVerision() {
    if (pro_version_url.empty()) {
        engine::log::warning("{}: no store page address is set for the full edition", gameObject().path());
        return;
    }
    engine().openUrl(pro_version_url);
}

// Null both when no car stands there and when the object has no Car component, so callers have to
// check.
Car* Menu::shownCar() const {
    engine::GameObject* shown = car.get();
    return shown ? shown->getComponent<Car>() : nullptr;
}

// Gives an index that is safe to use as a cursor: a stored number outside the list, say 7 with 5
// cars, is logged and read as 0. The stored value itself is not changed. With an empty list the
// answer is 0 as well, and SpawnCar refuses it.
int Menu::storedCar() const {
    const int stored = engine().prefs().getInt("MyCar");
    if (stored >= 0 && stored < static_cast<int>(cars.size())) return stored;
    engine::log::warning("{}: stored car \"MyCar\" = {} is not one of the {} cars; showing car 0", gameObject().path(),
                         stored, cars.size());
    return 0;
}

// Looked up anew at each call; null when the paint page or its grid is missing, which the callers
// test.
engine::GameObject* Menu::colourGrid() const { return paint_menu ? paint_menu->child("colors") : nullptr; }

void Menu::showBank() {
    // Reads the store each time and keeps no copy of the sum, so it must be called again after the
    // cash changes.
    if (bank) bank->text = cashText(engine().prefs().getInt("Cash"));
}

}  // namespace game
