#pragma once

#include <vector>

#include "platform/input/PointerEventData.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UiEvent.h"

namespace orrin::platform {

class RectTransform;
class SceneObject;

// A horizontal list of equally wide panels that comes to rest with one panel in place. The
// panels are children of a content rectangle laid out left to right, panel i at
// i × (panelWidth + spacing); showing panel i puts the content's anchored x at minus that. The
// user drags the content sideways; on release it glides to the nearest panel, so a drag of
// more than half a panel moves to the next one.
//
// Events: onBeginScroll when a drag or an animated move starts while the list was at rest,
// onEndScroll when it has come to rest again, onPanelChanged(index) whenever the panel the
// list settles on changes.
class ScrollSnapList : public Component, public IDragHandler {
public:
    UiEvent<> onBeginScroll;
    UiEvent<> onEndScroll;
    UiEvent<int> onPanelChanged;

    // The rectangle that holds the panels; made as a child "Content" when the scene set none.
    RectTransform& content();
    void SetContent(RectTransform& content);

    float panelWidth() const { return panelWidth_; }
    float spacing() const { return spacing_; }
    // Both in pixels; the panels are laid out again at once. A width that is not positive, or
    // a negative spacing, writes an error line and changes nothing.
    bool SetLayout(float panelWidth, float spacing);
    float snapDuration() const { return snapDuration_; }
    void SetSnapDuration(float seconds) { snapDuration_ = seconds > 0.0f ? seconds : 0.0f; }
    Ease snapEase() const { return snapEase_; }
    void SetSnapEase(Ease ease) { snapEase_ = ease; }

    int panelCount();
    // The panel's rectangle, or nullptr out of range.
    RectTransform* panel(int index);
    // Makes `panel` the last panel (moving it under the content) and returns its index.
    int AddPanel(SceneObject& panel);
    // Removes and destroys the panel; the list keeps showing the panel it showed when that one
    // stays. Out of range: an error line, nothing changes.
    bool RemovePanel(int index);
    // Removes and destroys every panel; the list goes back to its start.
    void ClearPanels();

    int currentPanel() const { return currentPanel_; }
    // Moves to the panel: at once, or gliding over snapDuration. Out of range: an error line,
    // nothing changes.
    bool GoToPanel(int index, bool animated);
    // The content's anchored x at which `index` is in place.
    float ContentPositionOf(int index) const;
    bool isScrolling() const { return scrolling_; }

    void OnBeginDrag(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnEndDrag(const PointerEventData& event) override;

protected:
    void OnDestroy() override;

private:
    void PrunePanels();
    void LayOut();
    void MoveContentTo(float x);
    void SetCurrent(int index);
    void BeginScroll();
    void EndScroll();
    int NearestPanel();

    Ref<RectTransform> content_;
    std::vector<Ref<RectTransform>> panels_;
    float panelWidth_ = 200.0f;
    float spacing_ = 0.0f;
    float snapDuration_ = 0.25f;
    Ease snapEase_ = Ease::OutCubic;
    int currentPanel_ = 0;
    bool scrolling_ = false;
    bool dragging_ = false;
    Tween snapTween_;
};

}  // namespace orrin::platform
