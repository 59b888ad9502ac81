// The garage's interface: the header, one group or panel per screen, the
// daily bonus, the loading cover and the tint that covers a car swap. The
// object paths here are what the controller's references and the scenario
// scripts name ("Canvas/Tuning/Install").

#include "content/garage/garage_template.hpp"

#include <cctype>

#include <fmt/format.h>

namespace content::garage {
namespace {

// Used twice: as the root widget's name and as the parent path the screens are built under. The
// two have to stay equal, or the paths inside the screens would no longer match where the screens
// hang.
constexpr const char* kCanvas = "Canvas";
// Height of a main menu button. The menu adds a gap of 10 under each, so its rows are 66 apart.
constexpr float kRowHeight = 56.0f;
// A host name of at most 253 characters, a colon and a five-digit port.
constexpr int kServerFieldLimit = 253 + 6;

// Where the labels on the category buttons differ from the category names.
constexpr std::array<const char*, kCategories.size()> kCategoryLabels{
    "CAR", "PAINT", "RIMS", "FRONT", "REAR", "SKIRTS", "WING", "EXHAUST", "LIVERY"};

// Wraps a single call in the list form that the buttons' click handlers take. Json::array is
// spelled out because it gives an array whatever the element is, where bare braces could be read
// as an object.
Json calls(Json one) { return Json::array({std::move(one)}); }

// Sits in the same place under the top left corner on each screen that has one, below the car name
// in the header. The method is the same everywhere, so the receiver has to know which screen is
// open.
Widget backButton(std::string_view parent) {
    return button(parent, "Back", Place::at(0.0f, 1.0f, 32.0f, -96.0f, 150.0f, 48.0f), "BACK", calls(call("GoBack")),
                  palette::kButton, 20.0f);
}

/// Previous and next arrows either side of a browsing row.
void arrows(Widget& panel, float y, float halfSpan, std::string_view prev, std::string_view next) {
    // The pair is named Prev and Next whatever it browses, so a panel can hold only one pair
    // without two children sharing a path. halfSpan runs from the panel's centre to the arrow's
    // centre: the tuning bar passes 330, and with half an arrow (32) that reaches 362 of the bar's
    // 380.
    panel.add(button(panel.path(), "Prev", Place::at(0.5f, 0.5f, -halfSpan, y, 64.0f, 64.0f), "<", calls(call(prev)),
                     palette::kButton, 30.0f));
    panel.add(button(panel.path(), "Next", Place::at(0.5f, 0.5f, halfSpan, y, 64.0f, 64.0f), ">", calls(call(next)),
                     palette::kButton, 30.0f));
}

// Not a group and not inactive, unlike the tuning or settings screens, so it is there from the
// start and independent of which screen is open. The car name, amount and count begin as empty
// text.
Widget header() {
    Widget h(kCanvas, "Header", Place::fill());  // its parts sit in the top corners
    h.add(label(h.path(), "CarName", Place::at(0.0f, 1.0f, 32.0f, -14.0f, 600.0f, 48.0f), "", 36.0f, true));
    // Leaves room for the "$" button on its right: that one covers 32 to 84 units from the
    // screen's edge, and this panel begins at 96, a gap of 12. Widening the button means moving
    // this panel and the count below it.
    Widget cash(h.path(), "Cash", Place::at(1.0f, 1.0f, -96.0f, -16.0f, 320.0f, 44.0f));
    cash.panel();
    cash.add(label(cash.path(), "Amount", Place::fill(14.0f), "", 30.0f, true, "MiddleRight", palette::kGreen));
    h.add(std::move(cash));
    h.add(button(h.path(), "Money", Place::at(1.0f, 1.0f, -32.0f, -16.0f, 52.0f, 44.0f), "$", calls(call("AddMoney")),
                 palette::kButton, 24.0f));
    h.add(label(h.path(), "Count", Place::at(1.0f, 1.0f, -96.0f, -62.0f, 320.0f, 22.0f), "", 16.0f, false, "MiddleRight",
                palette::kSecondary));
    return h;
}

// Of the screens built as groups, this is the one not set inactive, which makes it the screen the
// garage starts on.
Widget mainMenu() {
    Widget m(kCanvas, "Main", Place::fill());
    m.group(0.0f);
    // Each pair is an object name and the method its button calls. The name also becomes the
    // caption, in capitals. The method strings are plain text that nothing here checks, so a
    // changed spelling compiles but no longer names the same method. The array size is written
    // out: with fewer pairs than seven, the rest would hold null pointers.
    const std::array<std::pair<const char*, const char*>, 7> entries{{{"Tracks", "GoTracks"},
                                                                       {"Suspension", "GoSuspensionMode"},
                                                                       {"Settings", "GoSettings"},
                                                                       {"Console", "GoCosole"},
                                                                       {"Online", "GoOnline"},
                                                                       {"Community", "openurl"},
                                                                       {"Exit", "Exit"}}};
    // Seven entries give 7 * 66 + 30 = 492. The first button starts 15 below the top and the last
    // ends at 467, which leaves 25 at the bottom: the other 15 and the gap after the last button.
    const float height = static_cast<float>(entries.size()) * (kRowHeight + 10.0f) + 30.0f;
    Widget column(m.path(), "Column", Place::at(0.0f, 0.5f, 32.0f, -10.0f, 290.0f, height));
    column.panel();
    float y = -15.0f;
    for (const auto& [name, method] : entries) {
        std::string caption = name;
        // The cast to unsigned char is needed because toupper is undefined for negative values,
        // which a plain char can hold outside ASCII.
        for (char& c : caption) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // Wrapping the literal in a string_view makes this compare the text; two const char
        // pointers would compare addresses.
        column.add(button(column.path(), name, Place::at(0.5f, 1.0f, 0.0f, y, 250.0f, kRowHeight), caption,
                          calls(call(method)), name == std::string_view("Tracks") ? palette::kAccent : palette::kButton));
        y -= kRowHeight + 10.0f;
    }
    m.add(std::move(column));
    // Added before the button it surrounds, so the button comes later in the child list. It is 20
    // units wider on either side, and its alpha of 0 keeps it invisible until something raises it.
    Widget glow(m.path(), "SelectionGlow", Place::at(0.5f, 0.0f, 0.0f, 24.0f, 380.0f, 100.0f));
    glow.image(palette::kCyan.withAlpha(0.0f), "RoundedRectangle", 30.0f);
    m.add(std::move(glow));
    m.add(button(m.path(), "Selection", Place::at(0.5f, 0.0f, 0.0f, 34.0f, 340.0f, 76.0f), "TUNE & SHOP",
                 calls(call("GoSelection")), palette::kAccent, 30.0f));
    // Goes away with the player's first tap or click ("Menu/OrbitHint" counts them).
    m.add(label(m.path(), "OrbitHint", Place::at(1.0f, 0.0f, -32.0f, 40.0f, 360.0f, 28.0f), "DRAG TO TURN THE CAR", 16.0f,
                true, "MiddleRight", palette::kSecondary));
    m.add(label(m.path(), "OnlineMessage", Place::at(0.5f, 1.0f, 0.0f, -96.0f, 760.0f, 30.0f), "", 20.0f, false,
                "MiddleCenter", palette::kSecondary));
    return m;
}

// Offers two ways to the same SelectPart call: a label for each hotspot on the car and the bar of
// category buttons below. Both must hand over the same kind of category number, or a label and its
// button would open different parts.
Widget selection(const std::vector<HotspotSpec>& hotspots) {
    Widget s(kCanvas, "Selection", Place::fill());
    s.group(0.0f).inactive();
    Widget labels(s.path(), "Hotspots", Place::fill());
    for (std::size_t i = 0; i < hotspots.size(); ++i) {
        // Drawn at a third to two thirds of this size: the controller scales each label by its distance.
        Widget spot(labels.path(), fmt::format("Label{}", i), Place::at(0.0f, 0.0f, -200.0f, -200.0f, 420.0f, 96.0f));
        // The object's name carries the index in the hotspots list, while the click carries that
        // hotspot's category. The two need not agree, so the list can be reordered without
        // changing what a label opens, though Label0 then means another spot.
        spot.image(palette::kPanel, "RoundedRectangle", 48.0f)
            .component("Button", {{"onClick", calls(call("SelectPart", Json::array({hotspots[i].category})))}});
        spot.add(label(spot.path(), "Text", Place::fill(), "", 44.0f, true, "MiddleCenter"));
        labels.add(std::move(spot));
    }
    s.add(std::move(labels));
    // The 9 is the number of categories written by hand and has to follow kCategories. It gives 9
    // * 124 + 16 = 1132; the last button starts at 8 + 8 * 124 = 1000 and ends at 1118, inside the
    // bar.
    Widget bar(s.path(), "Categories", Place::at(0.5f, 0.0f, 0.0f, 24.0f, 9 * 124.0f + 16.0f, 76.0f));
    bar.panel();
    for (std::size_t i = 0; i < kCategories.size(); ++i) {
        // Category numbers start at 1, so CAR sends 1 and LIVERY sends 9. The object is named
        // after the category and only the caption comes from kCategoryLabels, so a label can be
        // reworded without breaking a path.
        bar.add(button(bar.path(), kCategories[i], Place::at(0.0f, 0.5f, 8.0f + 124.0f * static_cast<float>(i), 0.0f, 118.0f, 60.0f),
                       kCategoryLabels[i], calls(call("SelectPart", Json::array({i + 1}))), palette::kButton, 18.0f));
    }
    s.add(std::move(bar));
    s.add(button(s.path(), "Engine", Place::at(1.0f, 0.5f, -32.0f, 60.0f, 220.0f, 64.0f), "ENGINE",
                 calls(call("GoEngineMode")), palette::kButton, 24.0f));
    // Fully transparent at first, like the glow in the main menu, and likewise added before its
    // button.
    Widget glow(s.path(), "RaceGlow", Place::at(1.0f, 0.5f, -22.0f, -22.0f, 240.0f, 84.0f));
    glow.image(palette::kAccent.withAlpha(0.0f), "RoundedRectangle", 24.0f);
    s.add(std::move(glow));
    s.add(button(s.path(), "Race", Place::at(1.0f, 0.5f, -32.0f, -32.0f, 220.0f, 64.0f), "RACE",
                 calls(call("GoTracks")), palette::kAccent, 26.0f));
    s.add(backButton(s.path()));
    return s;
}

// One caption with a bar beside it. The caption takes 110 units and the track runs from 115 to
// 295, inside the row's 300. The coloured part is a child named Fill, reached through Track.
Widget statBar(std::string_view parent, std::string_view name, float y, std::string_view caption) {
    Widget row(parent, name, Place::at(0.0f, 1.0f, 20.0f, y, 300.0f, 30.0f));
    row.add(label(row.path(), "Caption", Place::at(0.0f, 0.5f, 0.0f, 0.0f, 110.0f, 30.0f), caption, 18.0f, false,
                  "MiddleLeft", palette::kSecondary));
    Widget track(row.path(), "Track", Place::at(0.0f, 0.5f, 115.0f, 0.0f, 180.0f, 8.0f));
    track.image(palette::kText.withAlpha(0.12f), "RoundedRectangle", 4.0f);
    Widget fill(track.path(), "Fill", Place::fill());
    // Spans the whole track and shows its value through fillAmount, from 0 to 1, so an update
    // changes that one field and no sizes. The 0.5 is only a starting value.
    fill.component("Image", {{"shape", "Rectangle"}, {"color", palette::kCyan.json()}, {"fillMethod", "Horizontal"},
                             {"fillAmount", 0.5}, {"raycastTarget", false}});
    track.add(std::move(fill));
    row.add(std::move(track));
    return row;
}

// One bar at the bottom serves whichever category is being browsed, with its title and price empty
// until set. The paint and stats panels are inactive in their own right, so activating the screen
// does not bring them up; each has to be switched on separately.
Widget tuning() {
    Widget t(kCanvas, "Tuning", Place::fill());
    t.group(0.0f).inactive();
    Widget bar(t.path(), "Bar", Place::at(0.5f, 0.0f, 0.0f, 24.0f, 760.0f, 120.0f));
    bar.panel();
    bar.add(label(bar.path(), "Title", Place::at(0.5f, 1.0f, 0.0f, -8.0f, 560.0f, 30.0f), "", 20.0f, false,
                  "MiddleCenter", palette::kSecondary));
    bar.add(label(bar.path(), "Price", Place::at(0.5f, 0.5f, -110.0f, -14.0f, 300.0f, 50.0f), "", 34.0f, true,
                  "MiddleCenter"));
    // These share the height of the price and the install button, 14 below the bar's centre, so
    // the three form one line under the title.
    arrows(bar, -14.0f, 330.0f, "PrevPart", "NextPart");
    // Kept in a variable because the animation below needs a reference to this very button. The
    // component has to be attached before the button is moved into the bar; afterwards the
    // variable no longer holds it.
    Widget install = button(bar.path(), "Install", Place::at(0.5f, 0.5f, 150.0f, -14.0f, 200.0f, 60.0f), "INSTALL",
                            calls(call("InstallPart")), palette::kAccent, 24.0f);
    // A slow, small pulse: 0.06 up and down at 0.106 scale units a second (about 1.1 s a beat).
    install.component("ButtonAnimation", {{"button", install.ref()}, {"scaleFactor", 1.06}, {"animationDuration", 10.0}});
    bar.add(std::move(install));
    t.add(std::move(bar));
    // Floats above the bar: the bar ends at 24 + 120 = 144 and this starts at 160. Its two buttons
    // of 195 with margins of 10 fill the 420 with 10 left between them.
    Widget paint(t.path(), "Paint", Place::at(0.5f, 0.0f, 0.0f, 160.0f, 420.0f, 64.0f));
    paint.panel().inactive();
    paint.add(button(paint.path(), "Body", Place::at(0.0f, 0.5f, 10.0f, 0.0f, 195.0f, 48.0f), "BODY",
                     calls(call("SetBodyPaint")), palette::kButton, 20.0f));
    paint.add(button(paint.path(), "Rims", Place::at(1.0f, 0.5f, -10.0f, 0.0f, 195.0f, 48.0f), "RIMS",
                     calls(call("SetWheelsPaint")), palette::kButton, 20.0f));
    t.add(std::move(paint));
    // Four rows 34 apart from -48 put the last at -150, ending at -180 in a height of 190. A fifth
    // row needs a taller panel.
    Widget stats(t.path(), "CarStats", Place::at(1.0f, 0.5f, -32.0f, 40.0f, 340.0f, 190.0f));
    stats.panel().inactive();
    stats.add(label(stats.path(), "Heading", Place::at(0.0f, 1.0f, 20.0f, -10.0f, 300.0f, 30.0f), "CAR", 20.0f, true));
    // Object name first, then the caption on screen. They differ for Drive, which reads "Rear
    // drive", so look the row up by the first.
    const std::array<std::pair<const char*, const char*>, 4> rows{
        {{"Power", "Power"}, {"Weight", "Weight"}, {"Drive", "Rear drive"}, {"Gears", "Gears"}}};
    float y = -48.0f;
    for (const auto& [name, caption] : rows) {
        stats.add(statBar(stats.path(), name, y, caption));
        y -= 34.0f;
    }
    t.add(std::move(stats));
    t.add(backButton(t.path()));
    return t;
}

// Makes the row with its caption only; the caller adds the control. The caption ends at 170 and
// the controls start at 180, here and in the suspension panel, so a wider caption would run under
// them.
Widget settingsRow(std::string_view parent, std::string_view name, float y, std::string_view caption) {
    Widget row(parent, name, Place::at(0.0f, 1.0f, 24.0f, y, 460.0f, 44.0f));
    row.add(label(row.path(), "Caption", Place::at(0.0f, 0.5f, 0.0f, 0.0f, 170.0f, 40.0f), caption, 18.0f, false,
                  "MiddleLeft", palette::kSecondary));
    return row;
}

/// Where online play connects; the entry is checked when the edit ends.
Widget onlineServer(std::string_view parent) {
    // Hangs in the bottom right corner, apart from the settings panel on the left, but is a child
    // of the settings screen and so shows and hides with it.
    Widget p(parent, "Online", Place::at(1.0f, 0.0f, -32.0f, 24.0f, 470.0f, 172.0f));
    p.panel();
    p.add(label(p.path(), "Heading", Place::at(0.0f, 1.0f, 24.0f, -14.0f, 420.0f, 32.0f), "ONLINE SERVER", 22.0f, true));
    // Of the text fields in this interface, this is the one that names its event. Acting on each
    // keystroke would check addresses that are still half typed. The limit comes to 259
    // characters.
    p.add(textField(p.path(), "Server", Place::at(0.0f, 1.0f, 24.0f, -56.0f, 422.0f, 44.0f), "This computer (localhost)",
                    kServerFieldLimit, pass("SetServerAddress"), "onEndEdit"));
    p.add(label(p.path(), "Message", Place::at(0.0f, 1.0f, 24.0f, -110.0f, 422.0f, 44.0f),
                "HOST or HOST:PORT; used the next time you go online.", 16.0f, false, "MiddleLeft", palette::kSecondary));
    return p;
}

// Builds a column of rows, each a caption and one control, from the top down. The order of the row
// calls below is the order on screen.
Widget settingsScreen() {
    Widget s(kCanvas, "Settings", Place::fill());
    s.group(0.0f).inactive();
    Widget panel(s.path(), "Panel", Place::at(0.0f, 1.0f, 32.0f, -156.0f, 510.0f, 540.0f));
    panel.panel();
    panel.add(label(panel.path(), "Heading", Place::at(0.0f, 1.0f, 24.0f, -14.0f, 400.0f, 36.0f), "SETTINGS", 26.0f, true));
    // The three shapes a control can take. They share the left edge at 180, so sliders, switches
    // and buttons line up under one another.
    const Place control = Place::at(0.0f, 0.5f, 180.0f, 0.0f, 270.0f, 24.0f);
    const Place knob = Place::at(0.0f, 0.5f, 180.0f, 0.0f, 64.0f, 36.0f);
    const Place choice = Place::at(0.0f, 0.5f, 180.0f, 0.0f, 270.0f, 40.0f);
    float y = -60.0f;
    // Places a row at the current y, then moves y down by 52, which leaves 8 between rows 44 high.
    // It captures y by reference, so the prize button after the rows also follows their number.
    const auto row = [&](std::string_view name, std::string_view caption, Widget widget) {
        Widget r = settingsRow(panel.path(), name, y, caption);
        r.add(std::move(widget));
        panel.add(std::move(r));
        y -= 52.0f;
    };
    // A control is built before the row that will hold it, so its parent path is spelled out from
    // this string. The part after the slash must equal the name given as the first argument, or
    // the control's own path would not match its place in the tree.
    const std::string rows = panel.path();
    // The numbers are the lowest value, the highest and the starting one, so both volumes begin at
    // full.
    row("Volume", "Volume", slider(rows + "/Volume", "Slider", control, 0.0f, 1.0f, 1.0f, pass("SetVolume")));
    row("Music", "Music", slider(rows + "/Music", "Slider", control, 0.0f, 1.0f, 1.0f, pass("SetMusicVolume")));
    row("Gearbox", "Manual gearbox", toggle(rows + "/Gearbox", "Toggle", knob, pass("SetManualGearbox")));
    row("Tilt", "Tilt steering", toggle(rows + "/Tilt", "Toggle", knob, pass("SetTiltSteering")));
    row("Shadows", "Shadows", toggle(rows + "/Shadows", "Toggle", knob, pass("SetShadows")));
    row("Graphics", "Graphics", button(rows + "/Graphics", "Button", choice, "", calls(call("NextGraphicsLevel")),
                                       palette::kButton, 18.0f));
    row("Name", "Driver name", textField(rows + "/Name", "Field", choice, "Your name", 24, pass("SetPlayerName")));
    row("Song", "Music track", button(rows + "/Song", "Button", choice, "NEXT SONG", calls(call("ChangeSong")),
                                      palette::kButton, 18.0f));
    // After eight rows y is -60 - 8 * 52 = -476, so this starts at -482 and ends at -526 in a
    // panel of 540. A ninth row would push it out unless the panel grows.
    panel.add(button(panel.path(), "Prize", Place::at(0.0f, 1.0f, 24.0f, y - 6.0f, 460.0f, 44.0f), "",
                     calls(call("NextPrize")), palette::kButton, 17.0f));
    s.add(std::move(panel));
    s.add(onlineServer(s.path()));
    s.add(backButton(s.path()));
    return s;
}

/// A panel in the middle of the screen with its heading and a back button.
Widget centrePanel(std::string_view name, std::string_view heading, float width, float height) {
    Widget p(kCanvas, name, Place::fill());
    // Hidden at first but not a group, which sets the panels made here apart from the menu,
    // selection, tuning and settings screens.
    p.inactive();
    Widget box(p.path(), "Box", Place::at(0.5f, 0.5f, 0.0f, -20.0f, width, height));
    box.panel();
    box.add(label(box.path(), "Heading", Place::at(0.5f, 1.0f, 0.0f, -12.0f, width - 40.0f, 36.0f), heading, 26.0f,
                  true, "MiddleCenter"));
    // The box has to go in first: boxOf() finds it as child 0, and the back button must come after
    // it.
    p.add(std::move(box));
    p.add(backButton(p.path()));
    return p;
}

// Gives direct access to the box inside a finished centrePanel, so that more children can be
// appended. The reference points into the panel's own JSON: adding another child to the panel
// itself may move the list and leave it dangling. On a panel without children, the indexing would
// quietly create an entry and not fail.
Json& boxOf(Widget& panel) { return panel.jsonRef()["children"][0]; }

Widget tracks() {
    Widget p = centrePanel("Tracks", "TRACKS", 720.0f, 520.0f);
    // The box has already been moved into the panel and can be reached only as JSON, so its path
    // is written out for the children below. It has to match the name used in centrePanel.
    const std::string box = p.path() + "/Box";
    // From the top, the picture runs from 60 to 360 of the 520. The name below it ends 144 from
    // the bottom, at 376 from the top, which leaves 16 between them.
    Widget picture(box, "Picture", Place::at(0.5f, 1.0f, 0.0f, -60.0f, 300.0f, 300.0f));
    picture.sprite("");
    Json& inner = boxOf(p);
    // Stores the picture as it is now; changes made to the widget after this line would not reach
    // the panel.
    inner["children"].push_back(picture.json());
    inner["children"].push_back(label(box, "Name", Place::at(0.5f, 0.0f, 0.0f, 100.0f, 500.0f, 44.0f), "", 30.0f, true,
                                      "MiddleCenter").json());
    inner["children"].push_back(button(box, "Go", Place::at(0.5f, 0.0f, 0.0f, 24.0f, 240.0f, 64.0f), "",
                                       calls(call("SelectTrack")), palette::kAccent, 28.0f)
                                    .json());
    // Written out because arrows() adds to a Widget, and here only the box's JSON is at hand.
    inner["children"].push_back(button(box, "Prev", Place::at(0.5f, 0.5f, -300.0f, 40.0f, 64.0f, 64.0f), "<",
                                       calls(call("PrevTrack")), palette::kButton, 30.0f)
                                    .json());
    inner["children"].push_back(button(box, "Next", Place::at(0.5f, 0.5f, 300.0f, 40.0f, 64.0f, 64.0f), ">",
                                       calls(call("NextTrack")), palette::kButton, 30.0f)
                                    .json());
    return p;
}

// Picture, name, power and price run down the left side and the power chart fills the right.
// dynoBars fixes how many bars exist, so whatever sets their heights has to work with the same
// count.
Widget engines(int dynoBars) {
    Widget p = centrePanel("Engines", "ENGINE", 900.0f, 540.0f);
    const std::string box = p.path() + "/Box";
    Json& inner = boxOf(p);
    Widget picture(box, "Picture", Place::at(0.0f, 1.0f, 40.0f, -64.0f, 320.0f, 200.0f));
    picture.sprite("");
    inner["children"].push_back(picture.json());
    inner["children"].push_back(label(box, "Name", Place::at(0.0f, 1.0f, 40.0f, -276.0f, 340.0f, 40.0f), "", 26.0f, true).json());
    inner["children"].push_back(label(box, "Power", Place::at(0.0f, 1.0f, 40.0f, -318.0f, 340.0f, 34.0f), "", 22.0f,
                                      false, "MiddleLeft", palette::kCyan).json());
    inner["children"].push_back(label(box, "Price", Place::at(0.0f, 1.0f, 40.0f, -356.0f, 340.0f, 40.0f), "", 30.0f, true).json());
    Widget chart(box, "Dyno", Place::at(1.0f, 1.0f, -40.0f, -64.0f, 440.0f, 300.0f));
    chart.image({0.03f, 0.05f, 0.07f, 0.9f}, "RoundedRectangle", 8.0f);
    chart.add(label(chart.path(), "Caption", Place::at(0.0f, 1.0f, 12.0f, -8.0f, 190.0f, 22.0f), "POWER (HP) / RPM",
                    16.0f, true, "MiddleLeft", palette::kSecondary));
    chart.add(label(chart.path(), "Peak", Place::at(1.0f, 1.0f, -12.0f, -6.0f, 220.0f, 22.0f), "", 17.0f, true,
                    "MiddleRight", palette::kCyan));
    chart.add(label(chart.path(), "Torque", Place::at(1.0f, 1.0f, -12.0f, -28.0f, 220.0f, 22.0f), "", 17.0f, false,
                    "MiddleRight", palette::kSecondary));
    // The plot: bars from idle to the rev limit over the rpm labels, the power scale on the left.
    constexpr float kLeft = 46.0f, kBottom = 34.0f, kWidth = 382.0f, kHeight = 206.0f;
    for (int line = 0; line <= kDynoScaleLines; ++line) {
        const float y = kBottom + kHeight * static_cast<float>(line) / kDynoScaleLines;
        // Moved down by 1 so that the rule, 2 thick, is centred on its value. The scale label
        // below is moved by 10 for the same reason.
        Widget rule(chart.path(), fmt::format("Rule{}", line), Place::at(0.0f, 0.0f, kLeft, y - 1.0f, kWidth, 2.0f));
        rule.component("Image", {{"shape", "Rectangle"}, {"color", palette::kText.withAlpha(line == 0 ? 0.3f : 0.1f).json()},
                                 {"raycastTarget", false}});
        chart.add(std::move(rule));
        // The floor is drawn stronger and gets no number, so the labels count from the line above
        // it: Scale0 stands beside Rule1.
        if (line == 0) continue;
        chart.add(label(chart.path(), fmt::format("Scale{}", line - 1), Place::at(0.0f, 0.0f, 2.0f, y - 10.0f, 40.0f, 20.0f),
                        "", 16.0f, false, "MiddleRight", palette::kSecondary));
    }
    // The pitch of the bars; each is 3 narrower to leave a gap. Twenty bars would be 19.1 apart
    // and 16.1 wide. Above 127 bars the pitch falls below 3 and the width turns negative.
    const float width = kWidth / static_cast<float>(dynoBars);
    for (int i = 0; i < dynoBars; ++i) {
        Widget bar(chart.path(), fmt::format("Bar{}", i),
                   Place::at(0.0f, 0.0f, kLeft + width * static_cast<float>(i), kBottom, width - 3.0f, kHeight));
        // Each bar has the full height of the plot and shows its value by fillAmount: 0.5 fills
        // 103 of the 206 units, and 1 reaches the top scale line. They start empty.
        bar.component("Image", {{"shape", "Rectangle"}, {"color", palette::kCyan.withAlpha(0.85f).json()},
                                {"fillMethod", "Vertical"}, {"fillAmount", 0.0}, {"raycastTarget", false}});
        chart.add(std::move(bar));
    }
    // The labels reach from 7 to 31, just under the plot's floor at 34.
    for (int i = 0; i < kDynoRpmLabels; ++i) {
        // Placed under their engine speed by the controller.
        chart.add(label(chart.path(), fmt::format("Rpm{}", i), Place::at(0.0f, 0.0f, 0.0f, 7.0f, 44.0f, 24.0f), "", 18.0f,
                        true, "MiddleCenter", palette::kSecondary));
    }
    // The chart is stored only now, with its rules, bars and labels in place; anything added to it
    // later would be lost.
    inner["children"].push_back(chart.json());
    inner["children"].push_back(button(box, "Install", Place::at(0.5f, 0.0f, 0.0f, 24.0f, 240.0f, 64.0f), "INSTALL",
                                       calls(call("SelectEngine")), palette::kAccent, 26.0f).json());
    inner["children"].push_back(button(box, "Prev", Place::at(0.5f, 0.0f, -200.0f, 24.0f, 64.0f, 64.0f), "<",
                                       calls(call("PrevEngine")), palette::kButton, 30.0f).json());
    inner["children"].push_back(button(box, "Next", Place::at(0.5f, 0.0f, 200.0f, 24.0f, 64.0f, 64.0f), ">",
                                       calls(call("NextEngine")), palette::kButton, 30.0f).json());
    return p;
}

// Stands in the bottom left corner and so does not use centrePanel. Like those panels it starts
// inactive and has its own back button.
Widget suspension() {
    Widget p(kCanvas, "Suspension", Place::fill());
    p.inactive();
    Widget panel(p.path(), "Panel", Place::at(0.0f, 0.0f, 32.0f, 32.0f, 520.0f, 250.0f));
    panel.panel();
    panel.add(label(panel.path(), "Heading", Place::at(0.0f, 1.0f, 24.0f, -14.0f, 400.0f, 36.0f), "SUSPENSION", 26.0f, true));
    // Object name, caption, method, lowest and highest value. The ranges are symmetric and the
    // sliders start at 0, so the middle of each means no change.
    const std::array<std::tuple<const char*, const char*, const char*, float, float>, 3> rows{{
        {"Camber", "Camber", "SetCamber", -10.0f, 10.0f},    // degrees
        {"Drop", "Ride height", "SetDrop", -0.1f, 0.1f},     // m below the car's base height
        {"Radius", "Wheel size", "SetRadius", -0.04f, 0.04f}, // m on the wheel radius
    }};
    float y = -64.0f;
    for (const auto& [name, caption, method, lo, hi] : rows) {
        Widget r = settingsRow(panel.path(), name, y, caption);
        // Here the row exists before its slider, so its path can be asked for and need not be
        // spelled out as in the settings.
        r.add(slider(r.path(), "Slider", Place::at(0.0f, 0.5f, 180.0f, 0.0f, 290.0f, 24.0f), lo, hi, 0.0f, pass(method)));
        panel.add(std::move(r));
        y -= 56.0f;
    }
    p.add(std::move(panel));
    p.add(backButton(p.path()));
    return p;
}

Widget console() {
    Widget p = centrePanel("Console", "CONSOLE", 560.0f, 260.0f);
    const std::string box = p.path() + "/Box";
    Json& inner = boxOf(p);
    // Lies between 116 and 164 from the bottom of the box. The countdown ends at 110 and the OK
    // button at 80, so the three stay clear of each other.
    inner["children"].push_back(textField(box, "Code", Place::at(0.5f, 0.5f, 0.0f, 10.0f, 480.0f, 48.0f), "Type a code",
                                          24, pass("Console_SetCode")).json());
    inner["children"].push_back(button(box, "Ok", Place::at(0.5f, 0.0f, 0.0f, 24.0f, 200.0f, 56.0f), "OK",
                                       calls(call("Console_Ok")), palette::kAccent, 24.0f).json());
    // Counts down while the cooldown code keeps the OK button locked (ButtonCooldown on "Menu/ConsoleLock").
    inner["children"].push_back(label(box, "Timer", Place::at(0.5f, 0.0f, 0.0f, 84.0f, 400.0f, 26.0f), "", 18.0f, false,
                                      "MiddleCenter", palette::kSecondary).json());
    return p;
}

// Makes one slot per entry of settings.dailyBonus over a dark sheet that dims the garage. An empty
// list leaves just the heading and the LATER button.
Widget dayBonus(const GarageSettings& settings) {
    Widget p(kCanvas, "DayBonus", Place::fill());
    p.inactive();
    p.image({0.0f, 0.0f, 0.0f, 0.55f});
    const float width = 190.0f;
    // Five days give 5 * 206 + 40 = 1070. The first slot's centre is then at -535 + 20 + 95 = -420
    // and the second at -214. Six days take 1276, nearly the whole reference width of 1280.
    const float span = static_cast<float>(settings.dailyBonus.size()) * (width + 16.0f) + 40.0f;
    p.add(label(p.path(), "Heading", Place::at(0.5f, 0.5f, 0.0f, 170.0f, 700.0f, 48.0f), "DAILY BONUS", 36.0f, true,
                "MiddleCenter"));
    for (std::size_t k = 0; k < settings.dailyBonus.size(); ++k) {
        const float x = -span / 2.0f + 20.0f + width / 2.0f + static_cast<float>(k) * (width + 16.0f);
        // Slots are named from 1 although the list counts from 0, so Day1 holds dailyBonus[0].
        Widget slot(p.path(), fmt::format("Day{}", k + 1), Place::at(0.5f, 0.5f, x, 0.0f, width, 260.0f));
        slot.panel();
        slot.add(label(slot.path(), "Day", Place::at(0.5f, 1.0f, 0.0f, -14.0f, width, 30.0f), fmt::format("DAY {}", k + 1),
                       20.0f, true, "MiddleCenter", palette::kSecondary));
        slot.add(label(slot.path(), "Amount", Place::at(0.5f, 0.5f, 0.0f, 20.0f, width, 50.0f),
                       fmt::format("{}$", settings.dailyBonus[k]), 34.0f, true, "MiddleCenter", palette::kGreen));
        // The claim sends the amount and not the day, so the receiver cannot tell the slot from
        // the argument when two days pay the same. The name is in lower case, unlike its
        // neighbours, and is part of the path.
        slot.add(button(slot.path(), "button", Place::at(0.5f, 0.0f, 0.0f, 16.0f, width - 24.0f, 56.0f), "",
                        calls(call("ClaimDayBonus", Json::array({settings.dailyBonus[k]}))), palette::kButton, 18.0f));
        p.add(std::move(slot));
    }
    p.add(button(p.path(), "Later", Place::at(0.5f, 0.5f, 0.0f, -180.0f, 200.0f, 48.0f), "LATER",
                 calls(call("CloseDayBonus")), palette::kButton, 20.0f));
    return p;
}

// A plain sheet over the whole screen. How much shows through depends on the colour's alpha.
Widget cover(std::string_view name, Rgba colour) {
    Widget c(kCanvas, name, Place::fill());
    c.image(colour);
    return c;
}

}  // namespace

// Puts the screens together into one tree and returns it as JSON. The settings supply the daily
// bonuses, the hotspots the labels on the car, and dynoBars the columns of the engine chart.
Json garageCanvas(const GarageSettings& settings, const std::vector<HotspotSpec>& hotspots, int dynoBars) {
    Widget canvas("", kCanvas, Place::fill());
    // Sizes and offsets in this file are in units of a 1280 by 720 screen. This component is
    // appended after the rectangle that the constructor put first, which is the entry the next
    // statement removes by its index.
    canvas.component("Canvas", {{"referenceResolution", {1280, 720}}, {"matchWidthOrHeight", 1}});
    // The canvas itself spans the screen; it takes no rectangle of its own.
    canvas.jsonRef()["components"].erase(0);
    canvas.add(header());
    canvas.add(mainMenu());
    canvas.add(selection(hotspots));
    canvas.add(tuning());
    canvas.add(settingsScreen());
    canvas.add(tracks());
    canvas.add(engines(dynoBars));
    canvas.add(suspension());
    canvas.add(console());
    canvas.add(dayBonus(settings));
    // Slightly see-through and inactive until a connection is being made. Both covers go in after
    // the screens.
    Widget loading = cover("Loading", {0.02f, 0.03f, 0.05f, 0.85f});
    loading.inactive().add(label(loading.path(), "Text", Place::fill(), "CONNECTING...", 36.0f, true, "MiddleCenter"));
    canvas.add(std::move(loading));
    // Opaque black and active from the start, so the garage stays hidden until something fades or
    // switches off this sheet. It is the last child, after the loading cover.
    canvas.add(cover("Tint", {0.0f, 0.0f, 0.0f, 1.0f}));
    return canvas.json();
}

}  // namespace content::garage
