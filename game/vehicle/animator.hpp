#pragma once
// `Animator`: named float parameters on an animated object. The owner of the
// animation writes them (the car sets the driver's hands' "Speed" each step);
// the behaviours that pose the object's parts read them. It keeps no clips of
// its own: what a parameter means is up to the reader.

#include <map>
#include <string>

#include "engine/core/behaviour.hpp"

namespace game {

class Animator : public engine::Reflected<Animator, engine::Behaviour> {
public:
    static constexpr const char* kTypeName = "Animator";
    static void reflect(engine::TypeBuilder<Animator>& t);

    void SetFloat(std::string name, float value) { m_floats[std::move(name)] = value; }
    /// 0 for a parameter never set.
    float GetFloat(std::string name) const;

private:
    std::map<std::string, float, std::less<>> m_floats;
};

}  // namespace game
