#pragma once
// A world with a UI system on a 1280 x 720 screen and helpers that build canvases and widgets.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/LogCapture.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UITypes.h"

namespace eng::test {

constexpr float kFrame = 1.0f / 60.0f;

class UIFixture : public ::testing::Test {
protected:
    UIFixture() {
        RegisterCoreTypes(TypeRegistry::Get());
        RegisterUITypes(TypeRegistry::Get());
        world.AddSystem(&ui);
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
    }

    // A UI object under `parent` (the canvas when null).
    RectTransform* Widget(const std::string& name, glm::vec2 anchorMin, glm::vec2 anchorMax,
                          glm::vec2 pivot, glm::vec2 position, glm::vec2 size,
                          GameObject* parent = nullptr) {
        GameObject* object = GameObject::Create(name, (parent ? parent : canvas)->transform());
        auto* rt = object->AddComponent<RectTransform>();
        rt->anchorMin = anchorMin;
        rt->anchorMax = anchorMax;
        rt->pivot = pivot;
        rt->anchoredPosition = position;
        rt->sizeDelta = size;
        return rt;
    }
    // A centred button of `size` at `position` from the canvas centre.
    Button* MakeButton(const std::string& name, glm::vec2 position = {0, 0},
                       glm::vec2 size = {200, 100}, GameObject* parent = nullptr) {
        RectTransform* rt =
            Widget(name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size, parent);
        return rt->gameObject()->AddComponent<Button>();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            world.Frame(kFrame);
    }

    World world;
    UISystem ui{world};
    GameObject* canvas = nullptr;
};

// Screen pixel of the canvas centre on the default 1280 x 720 screen.
constexpr glm::vec2 kCentre{640.0f, 360.0f};

}  // namespace eng::test
