#pragma once

namespace orrin::platform {

// Which memory row an encoder writes as the top of the file. Camera images and host buffers keep
// row 0 at the top; textures keep it at the bottom, so their files are written last row first.
enum class RowOrder {
    TopFirst,
    BottomFirst,
};

}  // namespace orrin::platform
