#include "actors/EditorDoorActor.h"

// The marker is data only: its corners and type are read by whoever lays out a test scene.
