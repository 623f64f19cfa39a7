#include "sensor/SensorCameraConfig.h"

#include "bridge/FloatText.h"

namespace orrin {

std::string SensorCameraConfig::ToString() const {
    std::string text = "FOVX: ";
    AppendFloatText(text, FovX);
    text += " Y ";
    AppendFloatText(text, FovY);
    text += " - Focal ";
    AppendFloatText(text, FocalLength);
    text += " with sensor X ";
    AppendFloatText(text, SensorSizeX);
    text += " and Y ";
    AppendFloatText(text, SensorSizeY);
    return text;
}

}  // namespace orrin
