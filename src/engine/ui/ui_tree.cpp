#include "engine/ui/ui_tree.hpp"

#include <algorithm>
#include <utility>

#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_bindings.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"

namespace greenlight::ui {

// Reaches the layout bookkeeping of the widgets (friends of this class).
class LayoutPass {
public:
    // `before`: the last layout's nodes, if no component has been added or removed since.
    LayoutPass(std::vector<UiNode>& nodes, std::span<const UiNode> before,
               const std::function<bool(const SceneObject&)>& held)
        : nodes_(nodes), before_(before), held_(held) {}

    // Notes where game code put widgets since the last layout, before this layout moves
    // their parents: that screen position is what the code meant.
    static void notePlacements(const SceneObject& object) {
        for (const Transform* child : object.transform().children()) {
            const SceneObject& c = child->object();
            if (auto* rt = c.getComponent<RectTransform>()) {
                const Transform& t = c.transform();
                // Before the first layout any placement counts (an icon made at a screen position).
                bool moved = rt->writtenLocalPosition_
                                 ? t.localPosition() != *rt->writtenLocalPosition_
                                 : (t.localPosition().x != 0 || t.localPosition().y != 0);
                if (moved) rt->placedAt_ = Vec2{t.position().x, t.position().y};
            }
            notePlacements(c);
        }
    }

    void canvas(SceneObject& object, Vec2 screen, float scale) {
        UiNode node;
        node.visible = object.activeInHierarchy();
        node.rect = {{0, 0}, screen, screen * 0.5f};
        node.canvasScale = scale;
        const UiNode* was = before(object);
        node.rectTransform = widget(was, &UiNode::rectTransform, object);
        add(object, node, ScreenAffine{}, was);
    }

    // Widget state that other widgets' objects show: fills of sliders, tints of buttons.
    void showWidgetStates() {
        for (UiNode& n : nodes_)
            if (n.image) n.image->tint_ = Color{1, 1, 1, 1};
        for (UiNode& n : nodes_) {
            if (n.button && n.button->enabled()) n.button->tintTarget(held_(*n.object));
            if (n.bindings && n.bindings->enabled() && n.image && held_(*n.object))
                n.image->tint_ = n.bindings->pressedColor;
            if (n.slider && n.slider->enabled()) n.slider->showOnFill();
        }
    }

private:
    // The object's node in the last layout, when it sits at the place in the order it
    // is about to take now (the usual case: the same widgets, laid out the same way).
    const UiNode* before(const SceneObject& object) const {
        const std::size_t index = nodes_.size();
        return index < before_.size() && before_[index].object == &object ? &before_[index] : nullptr;
    }

    // A widget found at the last layout is the one now, unless it is being destroyed:
    // then another of its kind may stand in (a component added since would have made
    // the layout look everything up afresh).
    template <class T>
    static T* widget(const UiNode* before, T* UiNode::*field, const SceneObject& object) {
        if (!before) return object.getComponent<T>();
        T* kept = before->*field;
        return kept && kept->destroyPending() ? object.getComponent<T>() : kept;
    }

    void add(SceneObject& object, UiNode node, const ScreenAffine& parentToScreen, const UiNode* before) {
        node.object = &object;
        node.image = widget(before, &UiNode::image, object);
        node.text = widget(before, &UiNode::text, object);
        node.button = widget(before, &UiNode::button, object);
        node.bindings = widget(before, &UiNode::bindings, object);
        node.slider = widget(before, &UiNode::slider, object);
        Transform& t = object.transform();
        // Most widgets are not turned: no angles to work out of their rotation.
        const float turn = t.localRotation() == Quat::identity() ? 0.0f : t.localEulerAngles().z;
        node.toScreen =
            ScreenAffine::turnAndScaleAbout(node.rect.pivot, turn, {t.localScale().x, t.localScale().y})
                .then(parentToScreen);
        Vec2 pivot = parentToScreen.apply(node.rect.pivot);
        Vec3 at{pivot.x, pivot.y, 0};
        if (t.position() != at) t.setPosition(at);
        if (node.rectTransform) node.rectTransform->writtenLocalPosition_ = t.localPosition();

        const int index = static_cast<int>(nodes_.size());
        nodes_.push_back(node);
        for (Transform* child : t.children()) {
            SceneObject& c = child->object();
            if (c.destroyPending()) continue;
            addChild(c, index);
        }
    }

    void addChild(SceneObject& object, int parentIndex) {
        // Copies: add() grows the node list.
        const LaidOutRect parentRect = nodes_[parentIndex].rect;
        const ScreenAffine parentToScreen = nodes_[parentIndex].toScreen;
        const float scale = nodes_[parentIndex].canvasScale;

        UiNode node;
        node.parent = parentIndex;
        node.visible = nodes_[parentIndex].visible && object.activeSelf();
        node.canvasScale = scale;
        const UiNode* was = before(object);
        auto* rt = widget(was, &UiNode::rectTransform, object);
        node.rectTransform = rt;
        if (!rt) {
            // A plain object under a canvas (a panel holder) spans its parent.
            node.rect = parentRect;
            node.rect.pivot = parentRect.centre();
            add(object, node, parentToScreen, was);
            return;
        }
        if (rt->placedAt_) {
            Vec2 wanted = parentToScreen.inverse().apply(*rt->placedAt_);
            rt->anchoredPosition = anchoredPositionFor(rt->settings(), parentRect, scale, wanted);
            rt->placedAt_.reset();
        }
        node.rect = layoutRect(rt->settings(), parentRect, scale);
        add(object, node, parentToScreen, was);
    }

    std::vector<UiNode>& nodes_;
    std::span<const UiNode> before_;
    const std::function<bool(const SceneObject&)>& held_;
};

std::array<Vec2, 4> UiNode::screenCorners() const {
    Vec2 far = rect.min + rect.size;
    return {toScreen.apply(rect.min), toScreen.apply({far.x, rect.min.y}), toScreen.apply(far),
            toScreen.apply({rect.min.x, far.y})};
}

bool UiNode::raycastTarget() const {
    if (image && image->enabled() && image->raycastTarget) return true;
    return text && text->enabled() && text->raycastTarget;
}

void UiTree::layout(Vec2 screen, const std::function<bool(const SceneObject&)>& held) {
    // Swapped, not copied: both lists keep their room, so a steady frame allocates nothing.
    std::swap(nodes_, previous_);
    nodes_.clear();
    const bool sameComponents = previousVersion_ == scene_.version() && laidOutRemovals_ == scene_.removals();
    previousVersion_ = scene_.version();
    roots_.clear();
    const SceneObject* last = nullptr;
    for (const Canvas* canvas : canvases_.find(scene_, true)) {
        SceneObject& o = canvas->object();
        if (&o == last) continue;  // an object's first canvas stands for it
        last = &o;
        const Transform* parent = o.transform().parent();
        // A canvas inside another is laid out as a part of the outer one.
        if (parent && parent->object().getComponentInParent<Canvas>(true)) continue;
        roots_.emplace_back(canvas->sortingOrder, &o);
    }
    // By sorting order, keeping scene order among equals. An insertion sort: a scene has
    // a few canvases, and std::stable_sort would take a scratch buffer every frame.
    for (std::size_t i = 1; i < roots_.size(); ++i)
        for (std::size_t j = i; j > 0 && roots_[j].first < roots_[j - 1].first; --j)
            std::swap(roots_[j], roots_[j - 1]);
    LayoutPass pass(nodes_, sameComponents ? std::span<const UiNode>(previous_) : std::span<const UiNode>(),
                    held);
    for (const auto& [order, object] : roots_) LayoutPass::notePlacements(*object);
    for (const auto& [order, object] : roots_) {
        pass.canvas(*object, screen, object->getComponent<Canvas>()->scaleFor(screen));
    }
    pass.showWidgetStates();
    laidOutScreen_ = screen;
    laidOutRemovals_ = scene_.removals();
}

const UiNode* UiTree::find(const SceneObject& object) const {
    for (const UiNode& n : nodes_)
        if (n.object == &object) return &n;
    return nullptr;
}

const UiNode* UiTree::hit(Vec2 screenPoint) const {
    // Backwards, as the node drawn last lies on top.
    for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it)
        if (it->visible && it->raycastTarget() && it->containsScreenPoint(screenPoint)) return &*it;
    return nullptr;
}

}  // namespace greenlight::ui
