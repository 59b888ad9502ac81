/*
 * Turns JSON descriptions into live objects in two passes. buildObject first creates the objects
 * and components recursively and queues their field values in m_pending; applyPendingFields then
 * sets those values in queue order, once the whole tree stands. Each queued value keeps the
 * resolve context of the file it was written in, so a scene and the templates it includes can be
 * mixed in one queue. Both m_pending and m_nesting are shared by the nested calls of one build.
 */
#include "engine/core/scene_builder.hpp"

#include <fmt/format.h>

#include "engine/core/behaviour.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/resolve_context.hpp"

namespace engine {
namespace {

// Templates may contain templates; a file that contains itself must not hang.
constexpr int kMaxTemplateDepth = 16;
// Children inside children: far beyond any real scene, and shallow enough
// that building (and later destroying) the tree cannot exhaust the stack.
constexpr int kMaxObjectNesting = 256;

// Adds a key to a JSON pointer. Escaping goes character by character in one pass, so the ~ of an
// added ~1 is not escaped again: the key a/b~c under /fields gives /fields/a~1b~0c.
std::string join(const std::string& pointer, std::string_view key) {
    std::string escaped;
    for (char c : key) {
        if (c == '~') {
            escaped += "~0";
        } else if (c == '/') {
            escaped += "~1";
        } else {
            escaped += c;
        }
    }
    return pointer + "/" + escaped;
}
std::string join(const std::string& pointer, std::size_t index) { return pointer + "/" + std::to_string(index); }

// Whole numbers are accepted and become floats; a list of any other length, or one holding a
// string or null, is refused with the pointer of the value.
Vec3 readVec3(const nlohmann::json& value, const std::string& file, const std::string& pointer) {
    if (!value.is_array() || value.size() != 3 || !value[0].is_number() || !value[1].is_number() ||
        !value[2].is_number()) {
        throw SceneFileError(file, pointer, "expected an array of 3 numbers");
    }
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
}

// Null means the key is absent. A key holding a JSON null still gives a pointer, so "name": null
// is reported as a wrong type, not skipped. The result points into the description and must not
// outlive it.
const nlohmann::json* member(const nlohmann::json& description, const char* key) {
    auto it = description.find(key);
    return it == description.end() ? nullptr : &*it;
}

}  // namespace

// An empty pointer stands for the whole document and is shown as "/". A bad tag on the third
// object of a scene ends its message with "at /objects/2/tag: expected a string".
SceneFileError::SceneFileError(const std::string& file, const std::string& pointer, const std::string& reason)
    : std::runtime_error(fmt::format("{} at {}: {}", file, pointer.empty() ? "/" : pointer, reason)) {}

std::vector<GameObject*> SceneBuilder::buildScene(const nlohmann::json& sceneSpec, Scene& scene,
                                                  const std::string& file) {
    if (!sceneSpec.is_object()) throw SceneFileError(file, "", "a scene file must be a JSON object");
    const nlohmann::json* objects = member(sceneSpec, "objects");
    if (!objects || !objects->is_array()) throw SceneFileError(file, "/objects", "expected an array of objects");
    auto context = std::make_shared<ResolveContext>(m_engine.assets(), m_engine.types(), file);
    context->setScene(&scene);
    std::vector<GameObject*> roots;
    for (std::size_t i = 0; i < objects->size(); ++i) {
        roots.push_back(&buildObject((*objects)[i], scene, nullptr, file, join("/objects", i), context, 0));
    }
    // Only now, with each object and component of the file in place, are fields set; an early
    // object's field can therefore refer to one listed later.
    applyPendingFields();
    return roots;
}

GameObject& SceneBuilder::buildTemplate(const nlohmann::json& description, Scene& scene, GameObject* parent,
                                        const std::string& file) {
    // createObject appends, so whatever sits at this index or beyond after a failure was added
    // since. With 3 children before, the half-built copy is at index 3.
    const std::size_t before = parent ? parent->children().size() : scene.roots().size();
    try {
        auto context = std::make_shared<ResolveContext>(m_engine.assets(), m_engine.types(), file);
        context->setScene(&scene);
        GameObject& root = buildObject(description, scene, parent, file, "", context, 0);
        // Set between the build and the applying of fields. The queued fields share this context
        // by pointer, so they find the root in it although it was unknown when they were queued.
        context->setRoot(&root);
        applyPendingFields();
        return root;
    } catch (...) {
        // A copy that failed half-way leaves nothing behind for others to find.
        m_pending.clear();
        const auto& built = parent ? parent->children() : scene.roots();
        // The queue is emptied before this because it holds raw pointers to components about to be
        // destroyed. The objects are gathered in a list of their own so that the destroying loop
        // does not walk the owning list while objects leave it.
        std::vector<GameObject*> partial;
        for (std::size_t i = before; i < built.size(); ++i) partial.push_back(built[i].get());
        for (GameObject* object : partial) m_engine.destroyNow(*object);
        throw;
    }
}

// Builds one description and, recursively, its children. With a "template", that template is built
// first as the object itself, and the rest of the description is then laid over it: name, tag,
// active state and transform replace the template's, while components and children are added to
// those it brought. The returned object has its fields still queued, so a caller must run
// applyPendingFields before the values count.
GameObject& SceneBuilder::buildObject(const nlohmann::json& description, Scene& scene, GameObject* parent,
                                      const std::string& file, const std::string& pointer,
                                      std::shared_ptr<ResolveContext> context, int depth) {
    if (!description.is_object()) throw SceneFileError(file, pointer, "expected an object description");
    // depth counts templates inside templates, not children. The outermost description has depth
    // 0, so 16 nested includes pass and the 17th throws.
    if (depth > kMaxTemplateDepth) throw SceneFileError(file, pointer, "templates nest too deeply (a template includes itself?)");
    // Counts the buildObject calls now on the stack, for children and templates alike: 256 may be
    // active, and the next one throws.
    if (m_nesting >= kMaxObjectNesting) {
        throw SceneFileError(file, pointer, fmt::format("objects nest deeper than {} levels", kMaxObjectNesting));
    }
    ++m_nesting;
    // Takes the level back on return and on a throw alike; otherwise each failed build would leave
    // m_nesting higher and later builds would reach the limit too soon.
    struct Left {
        int& nesting;
        ~Left() { --nesting; }
    } left{m_nesting};

    GameObject* object = nullptr;
    if (const nlohmann::json* templatePath = member(description, "template")) {
        if (!templatePath->is_string()) throw SceneFileError(file, join(pointer, "template"), "expected a template path");
        std::shared_ptr<ObjectTemplate> objectTemplate;
        try {
            objectTemplate = m_engine.assets().loadTemplate(templatePath->get<std::string>());
        } catch (const AssetError& e) {
            // The failure is reported at the place that names the template, in the including file.
            throw SceneFileError(file, join(pointer, "template"), e.what());
        }
        // References inside the template are relative to the template's root.
        auto templateContext =
            std::make_shared<ResolveContext>(m_engine.assets(), m_engine.types(), objectTemplate->file());
        templateContext->setScene(&scene);
        // The template's root is created directly under this description's parent, with no wrapper
        // object between. The pointer starts again at the top because errors inside now refer to
        // the template's file.
        object = &buildObject(objectTemplate->description(), scene, parent, objectTemplate->file(), "", templateContext,
                              depth + 1);
        templateContext->setRoot(object);
        // Without a name of its own the copy takes the template's name, even over one written in
        // the template's root description.
        if (!member(description, "name")) object->name = objectTemplate->name();
    } else {
        object = &scene.createObject("GameObject", parent);
        object->m_building = true;
    }
    GameObject& result = *object;
    result.m_building = true;

    if (const nlohmann::json* name = member(description, "name")) {
        if (!name->is_string()) throw SceneFileError(file, join(pointer, "name"), "expected a string");
        result.name = name->get<std::string>();
    }
    if (const nlohmann::json* tag = member(description, "tag")) {
        if (!tag->is_string()) throw SceneFileError(file, join(pointer, "tag"), "expected a string");
        result.tag = tag->get<std::string>();
    }
    if (const nlohmann::json* active = member(description, "active")) {
        if (!active->is_boolean()) throw SceneFileError(file, join(pointer, "active"), "expected true or false");
        result.setActive(active->get<bool>());  // no callbacks while building
    }
    if (const nlohmann::json* position = member(description, "position")) {
        result.transform().setLocalPosition(readVec3(*position, file, join(pointer, "position")));
    }
    if (const nlohmann::json* rotation = member(description, "rotation")) {
        result.transform().setLocalEulerAngles(readVec3(*rotation, file, join(pointer, "rotation")));
    }
    if (const nlohmann::json* scale = member(description, "scale")) {
        result.transform().setLocalScale(readVec3(*scale, file, join(pointer, "scale")));
    }
    if (const nlohmann::json* components = member(description, "components")) {
        addComponents(result, *components, file, join(pointer, "components"), context);
    }
    if (const nlohmann::json* children = member(description, "children")) {
        if (!children->is_array()) throw SceneFileError(file, join(pointer, "children"), "expected an array");
        for (std::size_t i = 0; i < children->size(); ++i) {
            // depth is passed on unchanged, as a child is no further template; m_nesting limits
            // this recursion.
            buildObject((*children)[i], scene, &result, file, join(join(pointer, "children"), i), context, depth);
        }
    }
    // Overrides come last so that they can reach components and children from the template as well
    // as those added above. Their values are queued behind the template's own: if the template
    // sets a field to 1 and an override sets it to 2, both are applied in turn and 2 stays. They
    // use the including file's context, not the template's.
    if (const nlohmann::json* overrides = member(description, "overrides")) {
        const std::string overridesPointer = join(pointer, "overrides");
        if (!overrides->is_array()) throw SceneFileError(file, overridesPointer, "expected an array");
        for (std::size_t i = 0; i < overrides->size(); ++i) {
            const nlohmann::json& entry = (*overrides)[i];
            const std::string entryPointer = join(overridesPointer, i);
            if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
                throw SceneFileError(file, entryPointer, "an override needs \"type\" (and optionally \"path\")");
            }
            const std::string path = entry.value("path", std::string());
            GameObject* target = result.find(path);
            if (!target) throw SceneFileError(file, join(entryPointer, "path"), "no child at \"" + path + "\"");
            const TypeInfo* type = m_engine.types().find(entry["type"].get<std::string>());
            // An unknown type name and a known type the target lacks both end in the same error
            // below.
            Component* component = type ? target->getComponent(*type) : nullptr;
            if (!component) throw SceneFileError(file, join(entryPointer, "type"), "the object has no such component");
            if (auto fields = entry.find("fields"); fields != entry.end()) {
                queueFields(*component, *fields, file, join(entryPointer, "fields"), context);
            }
        }
    }
    return result;
}

void SceneBuilder::addComponents(GameObject& object, const nlohmann::json& list, const std::string& file,
                                 const std::string& pointer, const std::shared_ptr<ResolveContext>& context) {
    if (!list.is_array()) throw SceneFileError(file, pointer, "expected an array of components");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& entry = list[i];
        const std::string entryPointer = join(pointer, i);
        if (!entry.is_object()) throw SceneFileError(file, entryPointer, "expected a component description");
        const nlohmann::json* typeName = member(entry, "type");
        if (!typeName || !typeName->is_string()) throw SceneFileError(file, join(entryPointer, "type"), "expected a type name");
        const TypeInfo* type = m_engine.types().find(typeName->get<std::string>());
        if (!type) throw SceneFileError(file, join(entryPointer, "type"), "unknown component type \"" + typeName->get<std::string>() + "\"");
        // A type can be registered without a create function; it can be looked up but not made
        // from a description.
        if (!type->create) throw SceneFileError(file, join(entryPointer, "type"), "\"" + type->name + "\" cannot be created from a file");
        Component* component = object.addComponent(*type);
        if (const nlohmann::json* enabled = member(entry, "enabled")) {
            // The cast gives null for a component that is not a behaviour, so "enabled" on one is
            // an error even when its value is a boolean.
            auto* behaviour = dynamic_cast<Behaviour*>(component);
            if (!enabled->is_boolean() || !behaviour) throw SceneFileError(file, join(entryPointer, "enabled"), "expected true or false on a behaviour");
            behaviour->m_enabled = enabled->get<bool>();
        }
        if (const nlohmann::json* fields = member(entry, "fields")) {
            queueFields(*component, *fields, file, join(entryPointer, "fields"), context);
        }
    }
}

void SceneBuilder::queueFields(Component& component, const nlohmann::json& fields, const std::string& file,
                               const std::string& pointer, const std::shared_ptr<ResolveContext>& context) {
    if (!fields.is_object()) throw SceneFileError(file, pointer, "expected an object of field values");
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const std::string& name = it.key();
        const nlohmann::json& json = it.value();
        const std::string fieldPointer = join(pointer, name);
        const FieldInfo* field = component.type().findField(name);
        if (!field) throw SceneFileError(file, fieldPointer, component.type().name + " has no field \"" + name + "\"");
        Value value;
        try {
            // Values are parsed while queuing, so a malformed one stops the build before any field
            // of this batch is set.
            value = Value::fromJson(json);
        } catch (const ValueError& e) {
            throw SceneFileError(file, fieldPointer, e.what());
        }
        // The component is held by raw pointer and must live until the queue is applied or
        // cleared. The context is held by shared pointer, since the call that made it may have
        // returned by then.
        m_pending.push_back(PendingField{&component, field, std::move(value), context, fieldPointer});
    }
}

void SceneBuilder::applyPendingFields() {
    // The batch is moved out first, so m_pending is empty while setters run, and a throw drops the
    // remaining fields with the local list.
    std::vector<PendingField> pending = std::move(m_pending);
    m_pending.clear();
    for (PendingField& p : pending) {
        // Many fields share one context, so its place has to be renewed before each set.
        p.context->setPlace(p.pointer);
        try {
            p.field->set(*p.component, p.value, p.context.get());
        } catch (const std::exception& e) {
            // The file comes from the field's own context: a bad value written in a template names
            // the template's file, not the scene that includes it.
            throw SceneFileError(p.context->file(), p.pointer, e.what());
        }
    }
}

}  // namespace engine
