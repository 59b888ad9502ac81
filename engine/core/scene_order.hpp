#pragma once
// Scene order: the loaded scene's objects before the ones kept across loads,
// each scene depth-first, parents before their children, siblings in the
// order they were added. Systems that keep their own component lists use it
// to choose among a few candidates exactly as a walk of the scenes would.

namespace engine {

class Engine;
class GameObject;

/// Whether `a` comes before `b` in scene order (false for the same object).
/// Objects of neither of the engine's scenes come last.
bool precedesInSceneOrder(Engine& engine, const GameObject& a, const GameObject& b);

}  // namespace engine
