#pragma once
// `CarRegistrationNumber`: the number on a car's plates. When the car is
// created it takes the number from the input field, else from the saved
// `storedKey`, else draws one of three capital letters and three digits
// ("KXR407"); the plate label, the input field, the saved key and the car's
// plates (every plate-textured material under the car, part variants
// included) then show it. A typed number is used as it is, whatever its
// length; the field's edit event calls SetRegistrationNumber.
//
// Traffic cars leave `storedKey` empty: they draw their own numbers.

#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/object_ref.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/text.hpp"

namespace game {

class CarRegistrationNumber : public engine::Reflected<CarRegistrationNumber, engine::Behaviour> {
public:
    static constexpr const char* kTypeName = "CarRegistrationNumber";
    static void reflect(engine::TypeBuilder<CarRegistrationNumber>& t);

    /// The cars' plate texture: materials drawing it are the plates.
    static constexpr const char* kPlateTexture = "textures/cars/plate";
    /// Plates with a number, made by content/props/plate_textures.
    static constexpr const char* kNumberedPlates = "textures/generated/plates/";
    static constexpr const char* kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    static constexpr const char* kDigits = "0123456789";

    engine::Ref<engine::ui::Text> registrationNumberText;  ///< a label showing the number; may be unset
    engine::Ref<engine::ui::InputField> inputField;         ///< where the player types one; may be unset
    std::string registrationNumber;                         ///< the number shown
    /// The saved string key holding the player's number ("RegistrationNumber"); empty: not saved.
    std::string storedKey;

    void start() override;

    void GenerateRegistrationNumber();
    void SetRegistrationNumber();

private:
    void show();
    void paintPlates();
};

}  // namespace game
