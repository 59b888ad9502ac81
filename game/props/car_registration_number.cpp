/*
 * Chooses a car's number and spreads it to everything that shows or stores it.
 * GenerateRegistrationNumber and SetRegistrationNumber differ only in where registrationNumber
 * comes from; both end in show, which updates label, field and saved key and then has paintPlates
 * retexture the materials.
 */
#include "game/props/car_registration_number.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/render/components/mesh_renderer.hpp"
#include "engine/render/components/render_assets.hpp"
#include "engine/store/prefs_store.hpp"

namespace game {
namespace {

std::shared_ptr<const engine::render::Texture> texture(engine::Engine& engine, const std::string& path) {
    auto asset = std::dynamic_pointer_cast<engine::render::TextureAsset>(
        engine.assets().load(engine::render::TextureAsset::kAssetKind, path));
    // An asset of another kind makes the cast null, which is passed on as a null texture.
    return asset ? asset->texture() : nullptr;
}

}  // namespace

void CarRegistrationNumber::reflect(engine::TypeBuilder<CarRegistrationNumber>& t) {
    t.field("registrationNumberText", &CarRegistrationNumber::registrationNumberText)
        .field("inputField", &CarRegistrationNumber::inputField)
        .field("registrationNumber", &CarRegistrationNumber::registrationNumber)
        .field("storedKey", &CarRegistrationNumber::storedKey)
        .method("GenerateRegistrationNumber", &CarRegistrationNumber::GenerateRegistrationNumber)
        .method("SetRegistrationNumber", &CarRegistrationNumber::SetRegistrationNumber);
}

void CarRegistrationNumber::start() { GenerateRegistrationNumber(); }

void CarRegistrationNumber::GenerateRegistrationNumber() {
    std::string typed = inputField ? inputField->text() : std::string();
    if (typed.empty() && !storedKey.empty()) typed = engine().prefs().getString(storedKey);
    if (!typed.empty()) {
        registrationNumber = typed;
    } else {
        registrationNumber.clear();
        engine::Random& random = engine().random();
        // The bounds 26 and 10 must match the lengths of kLetters and kDigits. Draws of 10, 23, 17
        // and then 4, 0, 7 give "KXR407".
        for (int i = 0; i < 3; ++i) registrationNumber += kLetters[random.below(26)];
        for (int i = 0; i < 3; ++i) registrationNumber += kDigits[random.below(10)];
    }
    show();
}

// Takes the field as it stands: an empty field gives an empty number, with no fallback to the
// saved one or a draw.
void CarRegistrationNumber::SetRegistrationNumber() {
    registrationNumber = inputField ? inputField->text() : std::string();
    show();
}

void CarRegistrationNumber::show() {
    if (registrationNumberText) registrationNumberText->text = registrationNumber;
    // The field is left alone if it already holds the number, as it does just after
    // SetRegistrationNumber has read it.
    if (inputField && inputField->text() != registrationNumber) inputField->setText(registrationNumber);
    // A drawn number is saved too, so a later start with an empty field finds it instead of
    // drawing another.
    if (!storedKey.empty()) engine().prefs().setString(storedKey, registrationNumber);
    paintPlates();
}

void CarRegistrationNumber::paintPlates() {
    std::shared_ptr<const engine::render::Texture> blank;
    std::shared_ptr<const engine::render::Texture> numbered;
    // Both textures are loaded before any material is touched, so a failed load leaves the plates
    // as they were.
    try {
        blank = texture(engine(), kPlateTexture);
        numbered = texture(engine(), kNumberedPlates + registrationNumber);
    } catch (const engine::AssetError& error) {
        // Headless tools and tests run without the car models: only the label shows the number.
        engine::log::info("{}: plates keep their texture: {}", gameObject().path(), error.what());
        return;
    }
    for (auto* renderer : gameObject().getComponentsInChildren<engine::render::MeshRenderer>(true)) {
        for (std::size_t slot = 0; slot < renderer->materialCount(); ++slot) {
            // What the slot draws now: the shared plate, or this car's numbered copy of it.
            const auto drawn = renderer->sharedMaterial(slot);
            // A slot painted earlier no longer draws the blank texture, so it is known by its
            // name. Without that test a second number would never reach the plates.
            if (!drawn || (drawn->mainTexture != blank && drawn->name != kNumberedPlates)) continue;
            const auto own = renderer->material(slot);
            own->name = kNumberedPlates;
            own->mainTexture = numbered;
        }
    }
}

}  // namespace game
