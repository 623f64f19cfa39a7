/*
 * Gives each object a shared handle block that outlives it while weak references remain.
 */
#include "platform/scene/Object.h"

namespace orrin::platform {

Object::Object() : handle_(new HandleBlock{this, 1}) {}

Object::~Object() {
    handle_->target = nullptr;
    handle_->Release();
}

void Object::MarkDestroyed() {
    destroyed_ = true;
    handle_->target = nullptr;
}

}  // namespace orrin::platform
