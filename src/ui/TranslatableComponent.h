#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Text.h"

namespace orrin {

// Makes a label show the host's text for its key, and again whenever a new map arrives while
// the label is enabled.
class TranslatableComponent : public platform::Component {
public:
    ORRIN_COMPONENT_TYPE(TranslatableComponent)

    std::string StringRes;
    platform::Ref<platform::Text> label;

    void OnTranslationReady();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace orrin
