#pragma once
// The smallest world the screen components run in: an in-memory saved-progress store, an
// input system fed by queued keys, the tween system, a scene of a chosen name, and a
// PlayManager and a UIAnimation whose object references are all filled with fresh objects
// (groups get two animations each). PlayManager is disabled, so only its operations run.
//
// Animations are one-second linear moves that ignore the time scale. Probe() tells where an
// animation is heading; checking it nudges the animation 1 % along.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/store/Prefs.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/UITween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/PlayManager.h"
#include "game/ui/TweenGroup.h"
#include "game/ui/UIAnimation.h"

namespace game::test {

constexpr float kFrame = 1.0f / 60.0f;

enum class Motion { Stopped, Forward, Backward };

inline const char* MotionName(Motion m) {
    switch (m) {
        case Motion::Stopped:
            return "stopped";
        case Motion::Forward:
            return "forward";
        case Motion::Backward:
            return "backward";
    }
    return "?";
}

// Where an animation is heading: stopped, or playing forward or backward. Runs it for 1 % of
// its length (showing its object for that moment) to see which way it moves.
inline Motion Probe(eng::UITween& tween) {
    if (!tween.isPlaying()) return Motion::Stopped;
    eng::GameObject* object = tween.gameObject();
    const bool wasActive = object->activeSelf();
    object->SetActive(true);
    const float before = tween.progress();
    tween.Advance(0.01f, 0.01f);
    const float after = tween.progress();
    object->SetActive(wasActive);
    // From the start a backward play ends at once, still at 0.
    return after > before ? Motion::Forward : Motion::Backward;
}

// Every animation of the group heads `expected`.
inline ::testing::AssertionResult GroupIs(const UIAnimation::Group& group, Motion expected) {
    if (group.empty()) return ::testing::AssertionFailure() << "empty group";
    for (size_t i = 0; i < group.size(); ++i) {
        const Motion m = Probe(*group[i]);
        if (m != expected)
            return ::testing::AssertionFailure() << "animation " << i << " is " << MotionName(m)
                                                 << ", not " << MotionName(expected);
    }
    return ::testing::AssertionSuccess();
}

inline bool AllShown(const UIAnimation::Group& group) {
    for (const auto& tween : group)
        if (!tween->gameObject()->activeSelf()) return false;
    return true;
}

// A scene source whose scenes are empty: loading one only sets the active scene's name.
class EmptySceneSource : public eng::SceneSource {
public:
    std::unique_ptr<eng::PreparedScene> Prepare(const std::string&,
                                                std::vector<std::string>&) override {
        return std::make_unique<eng::PreparedScene>();
    }
    void Activate(eng::PreparedScene&, eng::World&) override {}
};

class ScreenFixture : public ::testing::Test {
protected:
    ScreenFixture() {
        eng::Prefs::Use(store.get());
        eng::Input::Use(&input);
        world.AddSystem(&input);
        world.AddSystem(&tweens);
        world.scenes().SetBuildList({"garage", "Home", "PlayOne", "PlayTwo", "Elsewhere"});
        world.scenes().SetSource(&source);
        eng::TypeRegistry::Get().Add<PlayManager>();
        eng::TypeRegistry::Get().Add<UIAnimation>();
        eng::AudioListener::volume = 1.0f;
    }
    ~ScreenFixture() override {
        eng::Input::Use(nullptr);
        eng::Prefs::Use(nullptr);
    }

    // Loads an empty scene named `scene` and builds the hub and the transitions in it. The
    // transitions' start-up runs in the next frame.
    void Enter(const char* scene) {
        std::vector<std::string> errors;
        ASSERT_TRUE(world.scenes().LoadNow(scene, errors)) << scene;
        auto* hubObject = eng::GameObject::Create("Hub");
        pm = hubObject->AddComponent<PlayManager>();
        pm->SetEnabled(false);  // its own start-up is not under test here
        PlayManager::instance = pm;
        FillRefs(*pm, false);
        ui = eng::GameObject::Create("UI")->AddComponent<UIAnimation>();
        FillRefs(*ui, true);
        ui->SoundON.path = "ui/sound_on.png";
        ui->SoundOFF.path = "ui/sound_off.png";
    }

    // Enters and runs the first frame (the transitions' start-up and first after-frame step).
    void Start(const char* scene) {
        Enter(scene);
        Frame();
    }

    void Frame() { world.Frame(kFrame); }

    void HoldBack(bool down) {
        input.QueueKey(eng::Key::Escape, down ? eng::KeyAction::Down : eng::KeyAction::Up);
    }

    static bool Shown(const eng::Ref<eng::GameObject>& object) { return object->activeSelf(); }
    static float TimeScale() { return eng::Time::timeScale(); }

    std::unique_ptr<eng::PrefsStore> store = eng::PrefsStore::InMemory();
    eng::InputSystem input;
    eng::World world;
    eng::TweenSystem tweens{world};
    EmptySceneSource source;
    PlayManager* pm = nullptr;
    UIAnimation* ui = nullptr;

private:
    // Gives every empty object, animation, image and text reference of `component` a fresh
    // object; with `lists`, object and animation lists get two entries.
    void FillRefs(eng::Component& component, bool lists) {
        const eng::TypeInfo* info = eng::TypeRegistry::Get().Of(&component);
        ASSERT_NE(info, nullptr);
        for (const eng::FieldDesc& field : info->fields) {
            if (field.IsProperty()) continue;
            void* address = field.address(&component);
            const std::string name = component.gameObject()->name() + "." + field.name;
            if (field.type->kind == eng::ValueKind::Ref) {
                Fill(*static_cast<eng::RefBase*>(address), field.type->refTarget, name);
            } else if (lists && field.type->kind == eng::ValueKind::List &&
                       field.type->element->kind == eng::ValueKind::Ref) {
                const std::string& target = field.type->element->refTarget;
                if (target != "UITween" && target != "GameObject") continue;
                field.type->listResize(address, 2);
                for (size_t i = 0; i < 2; ++i)
                    Fill(*static_cast<eng::RefBase*>(field.type->listAt(address, i)), target,
                         name + std::to_string(i));
            }
        }
    }

    static void Fill(eng::RefBase& ref, const std::string& target, const std::string& name) {
        if (!ref.id().IsNull()) return;
        eng::Object* made = nullptr;
        if (target == "GameObject") {
            made = eng::GameObject::Create(name);
        } else if (target == "UITween") {
            auto* object = eng::GameObject::Create(name);
            object->AddComponent<eng::RectTransform>();
            auto* tween = object->AddComponent<eng::UITween>();
            tween->from = {0, 0};
            tween->to = {100, 0};
            tween->duration = 1.0f;
            tween->easing = eng::Easing::Linear;
            tween->ignoreTimeScale = true;
            made = tween;
        } else if (target == "Image") {
            made = eng::GameObject::Create(name)->AddComponent<eng::Image>();
        } else if (target == "Text") {
            made = eng::GameObject::Create(name)->AddComponent<eng::Text>();
        }
        if (made) ref.SetId(made->id());
    }
};

}  // namespace game::test
