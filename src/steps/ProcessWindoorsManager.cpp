#include "steps/ProcessWindoorsManager.h"

namespace orrin {

// Both act on the step's wall items, which arrive with the doors-and-windows step.
void ProcessWindoorsManager::OnWindoorMessage(const ArDetectionWindowMessage&,
                                              const platform::Transform*,
                                              const platform::Transform*) {}

void ProcessWindoorsManager::OnWallItemCatalogSelection(const WallItemCatalogSelection&) {}

}  // namespace orrin
