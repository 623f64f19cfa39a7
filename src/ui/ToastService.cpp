#include "ui/ToastService.h"

namespace orrin {

// Placeholder until the toasts are built.
void ToastService::Toaster(const std::string&, bool) {}
void ToastService::Toast(const std::string&) {}
void ToastService::OnToastHidden(orrin::Toast&) {}

}  // namespace orrin
