#include "game/road/cash_item.hpp"


#include "engine/audio/audio_source.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/render/components/camera_component.hpp"
#include "engine/render/components/render_system.hpp"
#include "engine/store/prefs_store.hpp"
#include "game/road/player_contact.hpp"
#include "game/road/stored_cash.hpp"

namespace game {
namespace {

constexpr const char* kTint = "_TintColor";
constexpr float kTintGrey = 0.5f;
constexpr float kFadeRate = 0.1f;  // share of the remaining gap per physics step

/// The camera the frame is drawn from. The render system has already chosen
/// it; searching the scene instead would walk every object for every pickup
/// each step.
engine::render::CameraComponent* mainCamera(engine::Engine& engine) {
    if (auto* render = engine::render::renderSystemOf(engine)) return render->mainCamera();
    return engine::render::findMainCamera(engine);
}

}  // namespace

void CashItem::reflect(engine::TypeBuilder<CashItem>& t) {
    t.field("amount", &CashItem::amount)
        .field("active", &CashItem::active)
        .field("info", &CashItem::info)
        .method("GetPrize", &CashItem::GetPrize);
}

void CashItem::awake() {
    amount = 100 * engine().random().range(1, 10);
    active = true;
    // Own copies, so that each pickup fades on its own.
    for (auto* renderer : gameObject().getComponentsInChildren<engine::render::MeshRenderer>(true)) {
        for (auto& material : renderer->materials()) {
            if (material) m_materials.push_back(std::move(material));
        }
    }
    for (auto* text : gameObject().getComponentsInChildren<engine::render::TextMesh>(true)) {
        if (text != info.get()) m_signs.push_back({engine::Ref<engine::render::TextMesh>(text), text->color.a});
    }
}

void CashItem::fade() {
    float opacity = active ? 1.0f : 0.0f;  // for a pickup without materials
    for (const auto& material : m_materials) {
        const auto current = material->getColor(kTint);
        if (!current) continue;
        opacity = current->a + ((active ? 1.0f : 0.0f) - current->a) * kFadeRate;
        material->setColor(kTint, {kTintGrey, kTintGrey, kTintGrey, opacity});
    }
    for (const Sign& sign : m_signs) {
        if (sign.text) sign.text->color.a = sign.alpha * opacity;
    }
}

void CashItem::fixedUpdate() {
    if (auto* camera = mainCamera(engine())) {
        transform().lookAt(camera->transform().position());
    }
    fade();
    engine::render::TextMesh* label = info.get();
    if (!label) return;
    if (active) {
        label->text.clear();
        return;
    }
    label->text = std::to_string(amount) + "$";
    engine::Transform& t = label->transform();
    t.setLocalPosition(t.localPosition() + t.up() * kRisePerStep);
}

void CashItem::onTriggerEnter(engine::Component& otherCollider) {
    if (active && isPlayerCollider(otherCollider)) GetPrize();
}

void CashItem::GetPrize() {
    // Paying again for a pickup already collected would be a plain fault,
    // whoever calls: the contact and scripts alike.
    if (!active) return;
    addStoredCash(engine().prefs(), amount);
    active = false;

    if (engine::render::TextMesh* label = info.get()) {
        if (auto* camera = mainCamera(engine())) {
            label->gameObject().setParent(&camera->gameObject(), true);
        }
        engine().destroy(label->gameObject(), kRemoveDelay);
    }
    engine::GameObject* fx = engine().find("notification_fx");
    auto* sound = fx ? fx->getComponent<engine::audio::AudioSource>() : nullptr;
    if (sound) {
        sound->Play();
    } else {
        engine::log::warning("{}: the level has no \"notification_fx\" sound to play", gameObject().path());
    }
    engine().destroy(gameObject(), kRemoveDelay);
}

}  // namespace game
