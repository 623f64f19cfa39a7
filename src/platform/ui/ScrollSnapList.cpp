/*
 * Scrolls a row of panels by moving the anchored x of the one content rectangle that holds them. A
 * drag shifts the content by the pointer's delta; the release picks the nearest panel and hands it
 * to GoToPanel, which jumps or glides there. One scroll state spans the drag and the glide after
 * it, so listeners get one begin and one end for both. Panels are held as references that can go
 * empty, so the code drops empty ones before it counts or indexes them.
 */
#include "platform/ui/ScrollSnapList.h"

#include <cmath>
#include <string>

#include "platform/runtime/Player.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"

namespace orrin::platform {

RectTransform& ScrollSnapList::content() {
    // An empty reference leads to a new object, so even a call that only wants to read the
    // position can add "Content" to the scene.
    if (RectTransform* existing = content_.get()) {
        return *existing;
    }
    SceneObject& made = gameObject().scene().CreateObject("Content", &transform());
    RectTransform& rect = made.AddComponent<RectTransform>();
    // Left edge of the list, vertically centred, as tall as the list.
    rect.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    rect.SetPivot({0.0f, 0.5f});
    // Both anchors lie on the left edge, so this gives a width of 0 and the list's full height.
    // Panels are placed from the content's left edge, so its width plays no part.
    rect.SetSizeDelta({0.0f, 0.0f});
    content_ = Ref<RectTransform>(&rect);
    return rect;
}

void ScrollSnapList::SetContent(RectTransform& content) {
    content_ = Ref<RectTransform>(&content);
    LayOut();
}

bool ScrollSnapList::SetLayout(float panelWidth, float spacing) {
    // The comparisons are negated so that NaN, which fails every comparison, is refused too.
    // Accepted values keep panelWidth + spacing above zero, which NearestPanel divides by.
    if (!(panelWidth > 0.0f) || !(spacing >= 0.0f) || !std::isfinite(panelWidth) ||
        !std::isfinite(spacing)) {
        player().LogError("ScrollSnapList " + name() + ": refused panel width " +
                          std::to_string(panelWidth) + " and spacing " + std::to_string(spacing));
        return false;
    }
    panelWidth_ = panelWidth;
    spacing_ = spacing;
    LayOut();
    MoveContentTo(ContentPositionOf(currentPanel_));
    return true;
}

void ScrollSnapList::PrunePanels() {
    std::erase_if(panels_, [](const Ref<RectTransform>& panel) { return !panel; });
}

int ScrollSnapList::panelCount() {
    PrunePanels();
    return static_cast<int>(panels_.size());
}

RectTransform* ScrollSnapList::panel(int index) {
    PrunePanels();
    if (index < 0 || index >= static_cast<int>(panels_.size())) {
        return nullptr;
    }
    return panels_[static_cast<size_t>(index)].get();
}

float ScrollSnapList::ContentPositionOf(int index) const {
    // With panels 200 wide and a spacing of 20, index 2 gives -2 × 220 = -440.
    return -static_cast<float>(index) * (panelWidth_ + spacing_);
}

void ScrollSnapList::LayOut() {
    // Must come first: the loop dereferences each entry untested, and an entry's index decides its
    // place in the row.
    PrunePanels();
    for (size_t i = 0; i < panels_.size(); ++i) {
        RectTransform& rect = *panels_[i];
        rect.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        rect.SetPivot({0.0f, 0.5f});
        // Only the width is imposed; each panel keeps its own height.
        rect.SetSizeDelta({panelWidth_, rect.sizeDelta().y});
        rect.SetAnchoredPosition({static_cast<float>(i) * (panelWidth_ + spacing_), 0.0f});
    }
}

void ScrollSnapList::MoveContentTo(float x) {
    RectTransform& rect = content();
    rect.SetAnchoredPosition({x, rect.anchoredPosition().y});
}

int ScrollSnapList::AddPanel(SceneObject& panel) {
    RectTransform* rect = panel.GetComponent<RectTransform>();
    if (rect == nullptr) {
        rect = &panel.AddComponent<RectTransform>();
    }
    panel.transform().SetParent(&content().transform(), false);
    PrunePanels();
    panels_.emplace_back(rect);
    LayOut();
    return static_cast<int>(panels_.size()) - 1;
}

bool ScrollSnapList::RemovePanel(int index) {
    PrunePanels();
    const int count = static_cast<int>(panels_.size());
    if (index < 0 || index >= count) {
        player().LogError("ScrollSnapList " + name() + ": no panel " + std::to_string(index) +
                          " to remove (" + std::to_string(count) + " panels)");
        return false;
    }
    Ref<RectTransform> removed = panels_[static_cast<size_t>(index)];
    // Erased before LayOut runs, so the panels behind it close up without waiting for the
    // destroyed panel's reference to go empty.
    panels_.erase(panels_.begin() + index);
    removed->gameObject().Destroy();
    LayOut();
    if (index < currentPanel_) {
        --currentPanel_;  // the same panel stays in view
    }
    const int last = static_cast<int>(panels_.size()) - 1;
    // Reached when the last panel was current: of four panels, removing panel 3 while it is
    // current leaves last = 2, which becomes current. An emptied list falls back to 0.
    if (currentPanel_ > last) {
        currentPanel_ = last < 0 ? 0 : last;
    }
    // During a drag the content stays under the finger and OnEndDrag snaps it later. Otherwise a
    // running glide is stopped, since its target came from the old indices, and its scroll is
    // ended here.
    if (!dragging_) {
        snapTween_.Kill();
        MoveContentTo(ContentPositionOf(currentPanel_));
        if (scrolling_) {
            EndScroll();
        }
    }
    return true;
}

void ScrollSnapList::ClearPanels() {
    PrunePanels();
    const std::vector<Ref<RectTransform>> removed = std::move(panels_);
    panels_.clear();
    for (const Ref<RectTransform>& panel : removed) {
        if (RectTransform* rect = panel.get()) {
            rect->gameObject().Destroy();
        }
    }
    snapTween_.Kill();
    currentPanel_ = 0;
    MoveContentTo(0.0f);
    if (scrolling_ && !dragging_) {
        EndScroll();
    }
}

void ScrollSnapList::SetCurrent(int index) {
    if (index == currentPanel_) {
        return;
    }
    currentPanel_ = index;
    onPanelChanged.Invoke(index);
}

void ScrollSnapList::BeginScroll() {
    if (scrolling_) {
        return;
    }
    scrolling_ = true;
    onBeginScroll.Invoke();
}

void ScrollSnapList::EndScroll() {
    if (!scrolling_) {
        return;
    }
    scrolling_ = false;
    onEndScroll.Invoke();
}

bool ScrollSnapList::GoToPanel(int index, bool animated) {
    const int count = panelCount();
    if (index < 0 || index >= count) {
        player().LogError("ScrollSnapList " + name() + ": no panel " + std::to_string(index) +
                          " to go to (" + std::to_string(count) + " panels)");
        return false;
    }
    // A glide left running would keep pulling the content to its old target; clearing dragging_
    // makes the rest of a drag in progress have no effect.
    snapTween_.Kill();
    dragging_ = false;
    const float target = ContentPositionOf(index);
    if (!animated || snapDuration_ <= 0.0f) {
        MoveContentTo(target);
        SetCurrent(index);
        EndScroll();
        return true;
    }
    BeginScroll();
    SetCurrent(index);
    snapTween_ = Tweens::AnchorPosX(content(), target, snapDuration_)
                     .SetEase(snapEase_)
                     .OnComplete([self = Ref<ScrollSnapList>(this)] {
                         if (ScrollSnapList* list = self.get()) {
                             list->EndScroll();
                         }
                     });
    return true;
}

int ScrollSnapList::NearestPanel() {
    const int count = panelCount();
    if (count == 0) {
        return 0;
    }
    const float step = panelWidth_ + spacing_;
    const float x = content().anchoredPosition().x;
    // With a step of 200, x = -290 gives 1.45 and panel 1, while x = -300 gives 1.5, which lround
    // takes away from zero to panel 2. Content dragged past either end is clamped to the first or
    // last panel.
    const long nearest = std::lround(-x / step);
    return static_cast<int>(nearest < 0 ? 0 : (nearest >= count ? count - 1 : nearest));
}

void ScrollSnapList::OnBeginDrag(const PointerEventData&) {
    snapTween_.Kill();  // the finger takes over where the glide was
    dragging_ = true;
    BeginScroll();
}

void ScrollSnapList::OnDrag(const PointerEventData& event) {
    if (!dragging_) {
        return;
    }
    RectTransform& rect = content();
    rect.SetAnchoredPosition(
        {rect.anchoredPosition().x + event.delta.x, rect.anchoredPosition().y});
}

void ScrollSnapList::OnEndDrag(const PointerEventData& event) {
    if (!dragging_) {
        return;
    }
    // Runs while dragging_ is still set, because OnDrag ignores the event otherwise and the
    // release's own delta would be lost.
    OnDrag(event);
    dragging_ = false;
    if (panelCount() == 0) {
        MoveContentTo(0.0f);
        EndScroll();
        return;
    }
    GoToPanel(NearestPanel(), true);
}

void ScrollSnapList::OnDestroy() {
    snapTween_.Kill();
}

}  // namespace orrin::platform
