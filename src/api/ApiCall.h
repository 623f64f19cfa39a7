#pragma once

#include <exception>
#include <string>

#include "api/Module.h"
#include "orrin/orrin.h"

namespace orrin::api {

// Runs `body` as one entry into the module, or refuses it: for a NULL module, and when the module
// is inside one of its own callbacks. Returns what body returns, or ORRIN_ERROR_INTERNAL when an
// exception escaped it (caught here: none crosses the C interface).
template <class Body>
int32_t ApiCall(orrin_module* handle, const char* call, Body body) {
    if (handle == nullptr) {
        return ORRIN_ERROR_INVALID_ARGUMENT;
    }
    Module& module = handle->module;
    if (module.busy()) {
        module.host().Log(orrin::platform::LogLevel::Error,
                          std::string(call) + ": called from inside a module callback; refused.");
        return ORRIN_ERROR_REENTRANT;
    }
    try {
        Module::Entry entry(module);
        return body(module);
    } catch (const std::exception& error) {
        module.host().Log(orrin::platform::LogLevel::Error,
                          std::string(call) + ": internal error: " + error.what());
    } catch (...) {
        module.host().Log(orrin::platform::LogLevel::Error,
                          std::string(call) + ": internal error.");
    }
    return ORRIN_ERROR_INTERNAL;
}

// The error line and status of a refused argument.
inline int32_t Refuse(Module& module, const char* call, const std::string& why) {
    module.player().LogError(std::string(call) + ": " + why + ".");
    return ORRIN_ERROR_INVALID_ARGUMENT;
}

}  // namespace orrin::api
