/*
 * Stores the given kind of undo entry; construction has no other effect.
 */
#include "capture/UndoAction.h"

namespace orrin {

UndoAction::UndoAction(UndoActionType type) : Type(type) {}

}  // namespace orrin
