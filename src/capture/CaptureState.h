#pragma once

namespace orrin {

// The four steps every AR capture runs through, in order.
enum class CaptureState { Init = 0, Corners = 1, Height = 2, Windoors = 3 };

const char* ToString(CaptureState state);

}  // namespace orrin
