/*
 * Writes and reads the clip field of an AudioSource through the type registry, the way a scene
 * file sets it by name. One source goes through a good name, an unknown one and an empty one in
 * turn, so each step starts from the clip the last one left.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"

namespace eng {
namespace {

TEST(AudioTypes, SceneFilesNameClipsBySynthesisedName) {
    RegisterAudioTypes(TypeRegistry::Get());
    const TypeInfo* type = TypeRegistry::Get().Find("AudioSource");
    ASSERT_NE(type, nullptr);
    const FieldDesc* field = type->FindField("clip");
    ASSERT_NE(field, nullptr);
    // Custom means the kind has its own reading and writing: the field is an AudioClip, yet its
    // value is a string.
    ASSERT_EQ(field->type->kind, ValueKind::Custom);

    World world;
    auto* source = GameObject::Create("Horn")->AddComponent<AudioSource>();
    void* address = field->address(source);
    std::string error;
    ASSERT_TRUE(WriteValue(*field->type, address, Value(std::string("horn")), error)) << error;
    EXPECT_EQ(source->clip, AudioClip::Find("horn"));
    EXPECT_EQ(std::get<std::string>(ReadValue(*field->type, address)), "horn");

    EXPECT_FALSE(WriteValue(*field->type, address, Value(std::string("trumpet")), error));
    EXPECT_NE(error.find("'trumpet'"), std::string::npos) << error;
    EXPECT_NE(error.find("engine_loop"), std::string::npos)
        << "the error lists the sounds: " << error;
    EXPECT_EQ(source->clip, AudioClip::Find("horn")) << "a bad name leaves the field as it was";

    ASSERT_TRUE(WriteValue(*field->type, address, Value(std::string()), error));
    EXPECT_FALSE(source->clip.IsSet()) << "an empty name is no clip";
}

}  // namespace
}  // namespace eng
