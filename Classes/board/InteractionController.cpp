#include "Classes/board/InteractionController.h"

#include "Classes/board/BaseInteraction.h"

// The six interactions go with their owner.
InteractionController::~InteractionController() = default;
