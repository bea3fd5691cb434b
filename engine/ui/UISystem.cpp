/*
 * Runs the UI of one world: lays canvases out into a flat list of nodes in drawing order, which
 * serves both for finding what a pointer hits and for drawing. BeginFrame lays out and handles
 * queued pointers and console holds, Render lays out again and fills the draw lists when drawing
 * is on, and Present or EndFrame closes the ImGui frame. Pointer calls and console holds wait for
 * the next BeginFrame, while Press acts at once. Nodes are rebuilt by each layout; captures, holds
 * and pressed controls last across frames as Refs.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include <imgui.h>
#include <stb_image.h>

#include "engine/core/FrameStages.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GUI.h"
#include "engine/ui/HoldControl.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDrawing.h"
#include "engine/ui/UIPainter.h"

namespace eng {

namespace {

const FrameStages::Id kUIStage = FrameStages::Register("UI");

UISystem* gCurrent = nullptr;

constexpr float kFontPixels = 48.0f;  // rasterised once, scaled for every text size

// Every UI system shares one font atlas, so each new system (a test's, say) does not
// rasterise the font again.
ImFontAtlas& SharedAtlas(const std::string& fontPath, ImFont*& font) {
    // The statics last as long as the program, so the atlas is not tied to one ImGui context. A
    // later system with another fontPath still gets the first font loaded.
    static ImFontAtlas atlas;
    static ImFont* loaded = nullptr;
    if (!loaded) {
        const std::string path = fontPath.empty() ? CARGOHAUL_UI_FONT : fontPath;
        loaded = atlas.AddFontFromFileTTF(path.c_str(), kFontPixels);
        if (!loaded) {
            Log::Warning(Str("UI font ", path, " could not be read; using the built-in font"));
            ImFontConfig config;
            config.SizePixels = kFontPixels;
            loaded = atlas.AddFontDefault(&config);
        }
        unsigned char* pixels = nullptr;
        int width = 0, height = 0;
        atlas.GetTexDataAsRGBA32(&pixels, &width, &height);  // builds the atlas
    }
    font = loaded;
    return atlas;
}

// The topmost UI component of an object a pointer can act on.
Component* TargetOf(const UINode& node) {
    // Button comes before slider and slider before hold control. TargetInteractable must keep the
    // same order, or it would answer for a component other than the one returned here.
    if (node.button) return node.button;
    if (node.slider) return node.slider;
    return node.hold;
}

bool TargetInteractable(const UINode& node) {
    if (node.button) return node.button->IsInteractable();
    if (node.slider) return node.slider->IsInteractable();
    return node.hold && node.hold->IsInteractable();
}

void SetPressedState(Component* target, bool pressed) {
    if (auto* button = dynamic_cast<Button*>(target))
        button->SetPressed(pressed);
    else if (auto* hold = dynamic_cast<HoldControl*>(target))
        hold->SetPressing(pressed);
}

// Painters are few (a map or two): a look through them beats a cast on every component.
UIPainter* PainterOf(const GameObject& object) {
    for (UIPainter* painter : UIPainter::Enabled())
        if (painter->gameObject() == &object) return painter;
    return nullptr;
}

void DragSlider(Slider& slider, glm::vec2 pixel) {
    // Visit makes nodes only for objects with a RectTransform, so a slider that was hit has one.
    // For a rectangle at x 100 and width 200, pixel 150 gives 0.25.
    const Rect& r = slider.GetComponent<RectTransform>()->screenRect();
    if (r.width > 0.0f) slider.SetNormalizedValue((pixel.x - r.x) / r.width);
}

}  // namespace

// `previous_` takes gCurrent in the initialiser list, before the body replaces it, so systems
// stack and the destructor can bring back the one before. The ImGui context that was current stays
// current; the new one takes over only if there was none.
UISystem::UISystem(World& world, UIOptions options)
    : world_(world), options_(std::move(options)), previous_(gCurrent) {
    gCurrent = this;
    ImGuiContext* previousContext = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext(&SharedAtlas(options_.fontPath, font_));
    ImGui::SetCurrentContext(context_);
    ImGui::GetIO().IniFilename = nullptr;
    ImGui::GetIO().LogFilename = nullptr;
    ImGui::SetCurrentContext(previousContext ? previousContext : context_);
}

UISystem::~UISystem() {
    // Comes first, while the context still exists: it frees the textures through the back end and
    // then shuts that down.
    SetBackend(nullptr);
    ImGui::SetCurrentContext(context_);
    if (frameOpen_) ImGui::EndFrame();
    GUI::EndFrame();
    ImGui::DestroyContext(context_);
    if (gCurrent == this) gCurrent = previous_;
}

UISystem* UISystem::Current() {
    return gCurrent;
}

// ---------------------------------------------------------------------------------------
// Layout

void UISystem::Layout() {
    nodes_.clear();
    canvases_.clear();
    if (screen_.x <= 0.0f || screen_.y <= 0.0f) return;  // a minimised window shows no UI
    for (Canvas* canvas : Canvas::Enabled()) {
        GameObject* object = canvas->gameObject();
        if (object->world() != &world_ || !canvas->isActiveAndEnabled()) continue;
        // A canvas inside another one is laid out as part of it.
        GameObject* parent = object->parentObject();
        if (parent && parent->GetComponentInParent<Canvas>()) continue;
        canvases_.push_back(canvas);
    }
    // Stable, so canvases with equal sortingOrder keep the order of the enabled list. Later ones
    // draw on top and are hit first, since TargetAt reads the nodes from the end.
    std::stable_sort(canvases_.begin(), canvases_.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    for (Canvas* canvas : canvases_)
        LayoutCanvas(*canvas);
}

void UISystem::LayoutCanvas(Canvas& canvas) {
    canvasScale_ = canvas.ScaleFor(screen_.y);
    const Rect whole{0.0f, 0.0f, screen_.x / canvasScale_, screen_.y / canvasScale_};
    GameObject& object = *canvas.gameObject();
    if (auto* rt = object.GetComponent<RectTransform>())
        rt->SetLayout(whole, {0.0f, 0.0f, screen_.x, screen_.y});
    UINode root;
    if (auto* group = object.GetComponent<CanvasGroup>(); group && group->enabled()) {
        root.alpha = group->alpha;
        root.interactable = group->interactable;
        root.blocksRaycasts = group->blocksRaycasts;
    }
    // Only the children are visited, so the canvas object supplies the rectangle and the group
    // values but does not become a node itself.
    for (Transform* child : object.transform()->children())
        Visit(*child->gameObject(), whole, glm::vec2(0.0f), glm::vec2(1.0f), root);
}

// Lays out one object and its subtree. (offset, scale) maps the parent's frame to the
// canvas: canvasPoint = offset + scale * point.
void UISystem::Visit(GameObject& object, const Rect& parent, glm::vec2 offset, glm::vec2 scale,
                     UINode node) {
    // Leaves out the whole subtree of an inactive object. `node` is passed by value, so what a
    // group changes reaches this object and its descendants but not its siblings.
    if (!object.activeSelf()) return;
    static const ComponentType* const kTypes[] = {
        &RectTransform::StaticType(), &Image::StaticType(),  &Text::StaticType(),
        &Button::StaticType(),        &Slider::StaticType(), &HoldControl::StaticType(),
        &CanvasGroup::StaticType()};
    RectTransform* rt = nullptr;
    CanvasGroup* group = nullptr;
    node.image = nullptr;
    node.text = nullptr;
    node.button = nullptr;
    node.slider = nullptr;
    node.hold = nullptr;
    node.painter = PainterOf(object);
    for (const auto& c : object.components()) {
        if (c->state().destroyed || !c->enabled()) continue;
        const ComponentType* type = &c->Type();
        if (type == kTypes[0])
            rt = static_cast<RectTransform*>(c.get());
        else if (type == kTypes[1])
            node.image = static_cast<Image*>(c.get());
        else if (type == kTypes[2])
            node.text = static_cast<Text*>(c.get());
        else if (type == kTypes[3])
            node.button = static_cast<Button*>(c.get());
        else if (type == kTypes[4])
            node.slider = static_cast<Slider*>(c.get());
        else if (type == kTypes[5])
            node.hold = static_cast<HoldControl*>(c.get());
        else if (type == kTypes[6])
            group = static_cast<CanvasGroup*>(c.get());
    }
    if (group) {
        // Alphas multiply, 0.8 and 0.5 giving 0.4, and the flags can only be turned off on the way
        // down: a child group cannot make itself interactable inside a group that is not.
        node.alpha *= group->alpha;
        node.interactable = node.interactable && group->interactable;
        node.blocksRaycasts = node.blocksRaycasts && group->blocksRaycasts;
    }
    // An object without a RectTransform lays its children out in its parent's rectangle.
    Rect local = parent;
    glm::vec2 childOffset = offset, childScale = scale;
    if (rt) {
        local = LayoutInParent(parent, *rt);
        const glm::vec2 pivotPoint = local.min() + local.size() * rt->pivot;
        const glm::vec2 own = rt->localScale();
        // Scales about the pivot by keeping that point fixed. With offset 0, scale 1, pivot at 100
        // and own scale 0.5 the offset becomes 50: 100 maps to 50 + 50 = 100, and 80 to 50 + 40 =
        // 90.
        childOffset = offset + scale * pivotPoint * (glm::vec2(1.0f) - own);
        childScale = scale * own;
        const glm::vec2 a = (childOffset + childScale * local.min()) * canvasScale_;
        const glm::vec2 b = (childOffset + childScale * local.max()) * canvasScale_;
        // A negative scale swaps the corners, so they are sorted again before the size is taken.
        const glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
        // Canvas y grows upwards and screen y downwards, so the upper edge, hi.y, gives the top:
        // with height 1080 and hi.y 1000 the node starts at 80.
        node.screen = {lo.x, screen_.y - hi.y, hi.x - lo.x, hi.y - lo.y};
        node.scale = canvasScale_ * std::abs(childScale.y);
        node.rect = rt;
        rt->SetLayout(local, node.screen);
        // Plain containers are not stored. Pushing before the children are visited puts a parent
        // under its children, and an earlier sibling under a later one.
        if (node.image || node.text || node.button || node.slider || node.hold || node.painter)
            nodes_.push_back(node);
    }
    for (Transform* child : object.transform()->children())
        Visit(*child->gameObject(), local, childOffset, childScale, node);
}

Component* UISystem::TargetAt(glm::vec2 pixel) const {
    // From the last drawn to the first. Images and text without a control do not stop the search,
    // nor does a control that is not interactable: the press goes on to what lies beneath.
    for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
        if (!it->blocksRaycasts || !it->interactable || !TargetOf(*it)) continue;
        if (it->screen.Contains(pixel) && TargetInteractable(*it)) return TargetOf(*it);
    }
    return nullptr;
}

bool UISystem::IsReachable(const Component& target) const {
    // Tests the centre alone, against the latest layout: a control whose centre is under another
    // usable control counts as unreachable even if its edges show.
    for (const UINode& node : nodes_)
        if (TargetOf(node) == &target) return TargetAt(node.screen.center()) == &target;
    return false;
}

// ---------------------------------------------------------------------------------------
// Pointers and console presses

void UISystem::PointerDown(int id, glm::vec2 pixel) {
    events_.push_back({PointerEvent::Down, id, pixel});
}
void UISystem::PointerMove(int id, glm::vec2 pixel) {
    events_.push_back({PointerEvent::Move, id, pixel});
}
void UISystem::PointerUp(int id, glm::vec2 pixel) {
    events_.push_back({PointerEvent::Up, id, pixel});
}

void UISystem::Click(glm::vec2 pixel) {
    // Both events are handled in the same BeginFrame, so the capture is gone again before
    // RefreshPressedStates could show the button pressed.
    PointerDown(kClickPointer, pixel);
    PointerUp(kClickPointer, pixel);
}

void UISystem::HandlePointer(const PointerEvent& event) {
    auto capture = std::find_if(captures_.begin(), captures_.end(),
                                [&](const Capture& c) { return c.id == event.id; });
    switch (event.kind) {
        case PointerEvent::Down: {
            if (capture != captures_.end()) captures_.erase(capture);
            Component* target = TargetAt(event.pixel);
            if (!target) return;
            captures_.push_back({event.id, Ref<Component>(target)});
            if (auto* slider = dynamic_cast<Slider*>(target)) DragSlider(*slider, event.pixel);
            return;
        }
        case PointerEvent::Move:
            if (capture == captures_.end()) return;
            // No hit test: a captured slider follows the pointer even outside its rectangle.
            if (auto* slider = dynamic_cast<Slider*>(capture->target.get()))
                DragSlider(*slider, event.pixel);
            return;
        case PointerEvent::Up: {
            // Each release is recorded for the GUI, whether or not a control was captured.
            clicks_.push_back(event.pixel);
            if (capture == captures_.end()) return;
            Component* target = capture->target.get();
            captures_.erase(capture);
            // A button clicks when the touch ends on it.
            if (auto* button = dynamic_cast<Button*>(target);
                button && TargetAt(event.pixel) == button) {
                // Released first, so the action run by Click finds the button unpressed.
                button->SetPressed(false);
                button->Click();
            }
            return;
        }
    }
}

UISystem::PressResult UISystem::Press(std::string_view path, std::string& error) {
    GameObject* object = world_.FindByPath(path);
    Button* button = object ? object->GetComponent<Button>() : nullptr;
    if (!button) {
        error = Str(object ? "no Button on " : "no object at ", path);
        return PressResult::Failed;
    }
    // There is no hit test on this path, so a button covered by another control can be pressed
    // too; Click itself decides whether the press counts.
    return button->Click() ? PressResult::Pressed : PressResult::Ignored;
}

UISystem::PressResult UISystem::Hold(std::string_view path, float seconds, std::string& error) {
    GameObject* object = world_.FindByPath(path);
    if (!object) {
        error = Str("no object at ", path);
        return PressResult::Failed;
    }
    if (auto* hold = object->GetComponent<HoldControl>()) {
        if (!hold->IsInteractable()) return PressResult::Ignored;
        holds_.push_back({Ref<Component>(hold), seconds});
        return PressResult::Pressed;
    }
    if (auto* button = object->GetComponent<Button>()) {
        if (!button->IsInteractable()) return PressResult::Ignored;
        holds_.push_back({Ref<Component>(button), seconds});
        return PressResult::Pressed;
    }
    error = Str("no HoldControl or Button on ", path);
    return PressResult::Failed;
}

void UISystem::AdvanceConsoleHolds() {
    // Within a tenth of a millisecond counts as done: whole frames rarely add up exactly.
    constexpr float kSlack = 1e-4f;
    const float dt = world_.time().unscaledDeltaTime;
    for (auto it = holds_.begin(); it != holds_.end();) {
        // A hold of 0.05 s at 0.02 s a frame stays for three frames (elapsed 0, 0.02, 0.04) and
        // ends in the fourth; one of 0 s ends in the first. Only a Button clicks at the end; a
        // HoldControl is just let go.
        if (it->elapsed + kSlack < it->seconds) {
            it->elapsed += dt;
            ++it;
            continue;
        }
        if (auto* button = dynamic_cast<Button*>(it->target.get())) {
            button->SetPressed(false);
            button->Click();
        }
        it = holds_.erase(it);
    }
}

void UISystem::RefreshPressedStates() {
    // Everything is released before the current set is pressed, so a control held by two pointers
    // stays pressed until the last lets go. One still held goes false and then true within the
    // call.
    for (const Ref<Component>& was : pressed_)
        if (Component* c = was.get()) SetPressedState(c, false);
    pressed_.clear();
    for (const Capture& c : captures_)
        pressed_.push_back(c.target);
    for (const ConsoleHold& h : holds_)
        pressed_.push_back(h.target);
    for (const Ref<Component>& now : pressed_)
        if (Component* c = now.get()) SetPressedState(c, true);
}

void UISystem::FollowScreen() {
    if (options_.followScreen)
        screen_ = {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

// The input's touches are in pixels from the bottom left; the UI's from the top left.
void UISystem::QueueTouches(const InputSystem& input) {
    for (const Touch& touch : input.touches()) {
        const glm::vec2 pixel{touch.position.x, screen_.y - touch.position.y};
        switch (touch.phase) {
            case TouchPhase::Began:
                PointerDown(touch.fingerId, pixel);
                break;
            case TouchPhase::Moved:
                PointerMove(touch.fingerId, pixel);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                PointerUp(touch.fingerId, pixel);
                break;
            case TouchPhase::Stationary:
                break;
        }
    }
}

void UISystem::BeginFrame() {
    StageTimer timer(kUIStage);
    clicks_.clear();
    // The order counts: QueueTouches needs this frame's screen height to flip y, pointers need the
    // fresh layout, and finished holds must leave the list before RefreshPressedStates reads it.
    FollowScreen();
    if (input_) QueueTouches(*input_);
    Layout();
    // Swapped out first: an action run by a click may queue new pointer events.
    std::vector<PointerEvent> events;
    events.swap(events_);
    for (const PointerEvent& event : events)
        HandlePointer(event);
    AdvanceConsoleHolds();
    RefreshPressedStates();
}

// ---------------------------------------------------------------------------------------
// Drawing

void UISystem::SetBackend(UIBackend* backend) {
    if (backend == backend_) return;
    ImGuiContext* previousContext = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context_);
    if (backend_) {
        // Textures belong to the back end that made them, so they go back to it before it shuts
        // down.
        ReleaseTextures();
        backend_->Shutdown();
    }
    backend_ = backend;
    if (backend_ && !backend_->Init()) {
        Log::Error("UI back end could not start; the UI will not be drawn");
        backend_ = nullptr;
    }
    ImGui::SetCurrentContext(previousContext ? previousContext : context_);
}

void UISystem::ReleaseTextures() {
    for (const auto& [path, texture] : textures_)
        if (texture) backend_->DestroyTexture(texture);
    textures_.clear();
}

ImTextureID UISystem::TextureOf(const Sprite& sprite) {
    if (sprite.IsEmpty() || !backend_) return nullptr;
    // The null entry goes in before loading, so an unreadable picture is tried and logged once and
    // stays a white square until the back end changes.
    auto [it, added] = textures_.try_emplace(sprite.path, nullptr);
    if (!added) return it->second;
    const std::string file =
        options_.contentDir.empty() ? sprite.path : options_.contentDir + "/" + sprite.path;
    int width = 0, height = 0, channels = 0;
    unsigned char* rgba = stbi_load(file.c_str(), &width, &height, &channels, 4);
    if (!rgba) {
        Log::Error(Str("picture ", file, " could not be read (", stbi_failure_reason(),
                       "); drawing a white square"));
        return nullptr;
    }
    it->second = backend_->CreateTexture(width, height, rgba);
    stbi_image_free(rgba);
    return it->second;
}

void UISystem::Render() {
    StageTimer timer(kUIStage);
    FollowScreen();
    // Laid out again, since objects may have moved or changed since BeginFrame.
    Layout();
    if (!Drawing()) {
        GUI::BeginFrame(GUIFrame{this, nullptr, &clicks_});
        return;
    }
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(screen_.x, screen_.y);
    // ImGui requires a time step above zero, which a stopped or first frame may not have.
    io.DeltaTime = std::max(world_.time().unscaledDeltaTime, 1e-4f);
    FinishFrame();  // a frame left open (an interrupted one) must end before the next starts
    // Drops the picture FinishFrame may just have marked for drawing, as the new frame replaces
    // it.
    drawPending_ = false;
    if (backend_) backend_->NewFrame();
    ImGui::NewFrame();
    frameOpen_ = true;
    UIDrawing drawing{*ImGui::GetBackgroundDrawList(), *font_, *this};
    for (const UINode& node : nodes_)
        drawing.Draw(node);
    // The nodes went to ImGui's background list and the GUI gets the foreground list, so the GUI
    // covers the whole UI.
    GUI::BeginFrame(GUIFrame{this, ImGui::GetForegroundDrawList(), &clicks_});
}

void UISystem::FinishFrame() {
    if (!frameOpen_) return;
    ImGui::SetCurrentContext(context_);
    ImGui::Render();
    frameOpen_ = false;
    drawPending_ = backend_ != nullptr;
}

void UISystem::Present() {
    FinishFrame();
    if (!drawPending_) return;
    // Cleared so that one finished frame is drawn at most once.
    drawPending_ = false;
    ImGui::SetCurrentContext(context_);
    backend_->Draw(ImGui::GetDrawData());
}

// The renderer's overlay may come before or after this, depending on the systems' order:
// whichever is first finishes the ImGui frame.
void UISystem::EndFrame() {
    StageTimer timer(kUIStage);
    GUI::EndFrame();
    FinishFrame();
}

}  // namespace eng
