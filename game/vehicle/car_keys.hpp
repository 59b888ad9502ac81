#pragma once
// Names of a car's saved keys: the car key prefix (the spawned object's name,
// the template name followed by "(Clone)"), then a word, then an optional
// index in plain decimal digits ("Kestrel(Clone)FrontBumper2").

#include <cstddef>
#include <string>
#include <string_view>

namespace game {

class CarKeys {
public:
    explicit CarKeys(std::string prefix) : m_prefix(std::move(prefix)) {}

    const std::string& prefix() const { return m_prefix; }
    std::string key(std::string_view word) const;
    std::string indexed(std::string_view word, int index) const;

private:
    std::string m_prefix;
};

/// Gear ratios kept in the saved state ("Gear1".."Gear7"): the first six,
/// and the seventh on a car with more than six gears.
int storedGearCount(std::size_t gearCount);

}  // namespace game
