/*
 * Reads a conversion's shared state, with readiness decided by comparing frame numbers when asked.
 * The copies of a handle point at one state, so taking or disposing the data through one affects
 * them all. A default-made handle has no state and answers with None and empty values.
 */
#include "ar/AsyncConversion.h"

#include <utility>

#include "platform/runtime/Player.h"

namespace orrin::ar {

AsyncConversionStatus AsyncConversion::status() const {
    if (state_ == nullptr) {
        return AsyncConversionStatus::None;
    }
    if (state_->disposed) {
        return AsyncConversionStatus::Disposed;
    }
    if (state_->failed) {
        return AsyncConversionStatus::Failed;
    }
    // With readyFrame 11, frame 10 reads Pending and frame 11 Ready.
    if (state_->player != nullptr && state_->player->frameCount() < state_->readyFrame) {
        return AsyncConversionStatus::Pending;
    }
    return AsyncConversionStatus::Ready;
}

ConversionParams AsyncConversion::conversionParams() const {
    return state_ != nullptr ? state_->params : ConversionParams{};
}

ImageDimensions AsyncConversion::outputDimensions() const {
    return state_ != nullptr ? state_->dimensions : ImageDimensions{};
}

std::span<const uint8_t> AsyncConversion::GetData() const {
    if (status() != AsyncConversionStatus::Ready) {
        return {};
    }
    return state_->data;
}

std::vector<uint8_t> AsyncConversion::TakeData() {
    if (status() != AsyncConversionStatus::Ready) {
        return {};
    }
    // The status stays Ready afterwards, though the data is gone for each copy.
    return std::exchange(state_->data, {});
}

void AsyncConversion::Dispose() {
    if (state_ != nullptr) {
        state_->disposed = true;
        state_->data = {};
    }
}

}  // namespace orrin::ar
