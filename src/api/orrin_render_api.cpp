// The render list through the C interface: the argument checks, then the builder's picture.

#include "api/ApiCall.h"
#include "api/Module.h"
#include "orrin/orrin.h"

using orrin::api::Module;

extern "C" {

int32_t orrin_render(orrin_module* module, const orrin_render_list** out) {
    return orrin::api::ApiCall(module, "orrin_render", [&](Module& m) -> int32_t {
        if (auto* recorder = m.recorder()) {
            recorder->Render(out != nullptr);
        }
        if (out == nullptr) {
            return orrin::api::Refuse(m, "orrin_render", "out is required");
        }
        *out = &m.renderList().Build(m.player());
        return ORRIN_OK;
    });
}

}  // extern "C"
