#pragma once
// `Menu`: the classic car shop ("GarageRUS"), older and simpler than the
// garage, with selection keys of its own ("MyCar", "FirstCar"). One car
// stands on the spawn point; three pages take turns:
//
//   main menu --GoCarShop--> car page --SelectCar/Back--> main menu
//   main menu --GoPaint-->   paint page --Back-->          main menu
//
// A store where no car was ever bought here opens on the car page, and Back
// does not leave it until one is. The next and previous buttons move through
// the main menu's entries, the paint page's colour icons or the cars; the
// main menu slides so that the chosen entry sits at its anchor, 200 units a
// step. The colour icons lie in a grid that shows them all at once, the
// chosen one full size in a cyan ring; any of them paints when pressed and
// becomes the chosen one. Painting stores the body colour of the car
// on show for the next time it is created; the car on the stand keeps its
// paint. From here the player drives in "City1", quits, or opens the store
// page of the full edition.
//
// Keyboard and pad: Left and Right (the d-pad, the left stick) are the next
// and previous buttons; Up and Down move a visible focus between the page's
// usable controls (the chosen entry, the page's buttons); Return or A
// presses the focused one; Escape or B is Back. On the paint page Up and
// Down move the chosen colour a row of the grid instead, clamped at its
// edges, and Return or A paints it. Escape on the main menu
// is the back key and leaves the game, as it always has here.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/asset.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/object_ref.hpp"
#include "engine/ui/text.hpp"
#include "game/garage/garage_focus.hpp"
#include "game/garage/menu_keys.hpp"

namespace game {

class Car;

class Menu : public engine::Reflected<Menu, engine::Behaviour> {
public:
    static constexpr const char* kTypeName = "Menu";
    static void reflect(engine::TypeBuilder<Menu>& t);

    Menu();

    /// Entries in the legacy colour table: black, then a 5 × 5 × 5 grid from white down.
    static constexpr int kColourCount = 127;
    /// Units the main menu slides per entry.
    static constexpr float kEntryStep = 200.0f;

    engine::GameObject* spawn = nullptr;
    std::vector<std::shared_ptr<engine::ObjectTemplate>> cars;
    engine::Ref<engine::GameObject> car;  ///< runtime: the car on the spawn point

    engine::GameObject* main_menu = nullptr;
    engine::GameObject* cars_menu = nullptr;
    engine::GameObject* paint_menu = nullptr;
    bool menumode = false;
    bool carsmode = false;
    bool paintmode = false;
    /// The page whose entries next and previous move through (the main menu or the paint page).
    engine::GameObject* target_menu = nullptr;
    /// The chosen entry, or the car on show on the car page.
    int button_index = 0;

    std::vector<engine::Color> colors;  ///< the legacy colour table, built when the shop starts

    engine::Ref<engine::ui::Text> bank;      ///< "Cash" in " CR"
    engine::Ref<engine::ui::Text> car_name;  ///< the car's name, upper case
    engine::Ref<engine::ui::Text> carprice;  ///< the car's price; its parent shows only for cars not owned

    /// The store page of the full edition (a setting of the scene).
    std::string pro_version_url;

    void start() override;
    void update(float dt) override;
    void fixedUpdate() override;

    void NextButton();
    void PrevButton();
    void GoCarShop();
    void GoPaint();
    /// Buys the car on show if it is not owned and "Cash" covers it, then
    /// makes it "MyCar" and goes back; does nothing when the money is short.
    void SelectCar();
    void Back();
    void GoCity();
    void Exit();
    void ProVerision();
    /// Stores colour `i` of the table as the body colour of the car on show.
    void PaintNow(int i);

    void LoadColors();
    void LoadColorsIcons();
    void SpawnCar(int c);

private:
    Car* shownCar() const;
    /// The stored "MyCar", or 0 (with a warning) when no such car is listed.
    int storedCar() const;
    /// The paint page's grid of colour icons, if it has one.
    engine::GameObject* colourGrid() const;
    /// Icons in one row of the colour grid (1 without a grid layout).
    int colourColumns() const;
    /// Moves the chosen colour `rows` rows down (up when negative), staying inside the grid.
    void moveColourRow(int rows);
    void showBank();
    void easeMainMenu();
    void easeColourGrid();
    /// The page on show, whose controls the keyboard and pad focus moves through.
    engine::GameObject* shownPage() const;

    GarageFocus m_focus;
    engine::Color m_iconEdge;  ///< the icon template's own edge, worn by the icons not chosen
    float m_iconEdgeWidth = 0.0f;
    MenuKeys m_keys;
};

}  // namespace game
