/*
 * Tests the run-time type information through Recorder and the types an engine registers: fields
 * are read, written and looked up by name, methods are invoked with Value arguments, and JSON is
 * turned into Values. Method arguments are checked strictly, so a wrong count or kind throws
 * instead of being adapted.
 */
#include <gtest/gtest.h>

#include "tests/engine/core/test_behaviours.hpp"

namespace engine::testing {
namespace {

TEST(Reflection_Fields, EveryRegisteredFieldRoundTripsItsDefault) {
    Engine engine(testOptions());
    engine.types().add<Recorder>();
    GameObject& o = engine.activeScene().createObject("O");
    for (const TypeInfo* type : engine.types().all()) {
        if (!type->create) continue;
        // An object already has its Transform, so that one is used; other types get a new
        // component on the same object.
        Component* c = type->name == "Transform" ? &o.transform() : o.addComponent(*type);
        // Walks up the base chain so inherited fields are tested too.
        for (const TypeInfo* t = type; t; t = t->base) {
            for (const FieldInfo& field : t->fields) {
                const Value before = field.get(*c);
                try {
                    field.set(*c, before, nullptr);
                } catch (const ReflectionError&) {
                    continue;  // read-only property
                }
                EXPECT_EQ(field.get(*c), before) << type->name << "." << field.name;
            }
        }
    }
}

TEST(Reflection_Fields, DefaultsComeFromTheConstructedObject) {
    const FieldInfo* speed = Recorder::staticType().findField("speed");
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(speed->typeName, "float");
    EXPECT_DOUBLE_EQ(speed->defaultValue.asNumber(), 1.5);
    EXPECT_EQ(Recorder::staticType().findField("values")->typeName, "array<float>");
    EXPECT_NE(Recorder::staticType().findField("enabled"), nullptr) << "inherited fields are found";
}

TEST(Reflection_Methods, FirstDeclaredOverloadWinsAndMismatchIsAnError) {
    Engine engine(testOptions());
    GameObject& o = engine.activeScene().createObject("O");
    auto* r = o.addComponent<Recorder>();
    const MethodInfo* add = Recorder::staticType().findMethod("Add");
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->parameterTypes.size(), 1u);
    add->invoke(r, {Value(3)});
    add->invoke(r, {Value(2.0)});  // a whole float is accepted for an int
    EXPECT_EQ(r->total, 5);
    // Lookup is by name alone and gives the first overload, so a second argument is an error
    // rather than a way to pick another one.
    EXPECT_THROW(add->invoke(r, {Value(1), Value(2)}), ReflectionError);
    EXPECT_THROW(add->invoke(r, {Value("three")}), ReflectionError);
    // 2.0 converted to an int above, but 2.5 would lose its fraction.
    EXPECT_THROW(add->invoke(r, {Value(2.5)}), ReflectionError);
    EXPECT_EQ(Recorder::staticType().findMethod("add"), nullptr) << "names are case-sensitive";
}

TEST(Reflection_Values, JsonReferencesAndNumbers) {
    const Value ref = Value::fromJson(nlohmann::json::parse(R"({"ref": "A/B"})"));
    ASSERT_TRUE(ref.isReference());
    EXPECT_EQ(ref.asReference().path, "A/B");
    const Value map = Value::fromJson(nlohmann::json::parse(R"({"ref": "A", "x": 1})"));
    EXPECT_TRUE(map.isMap()) << "an object with more members is a plain map";
    // Integers and floating values compare by number, not by stored kind.
    EXPECT_EQ(Value(3), Value(3.0));
    EXPECT_THROW(Value("x").asNumber(), ValueError);
}

}  // namespace
}  // namespace engine::testing
