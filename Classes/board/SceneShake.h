#pragma once
// The shake of the running scene under a blast: a few units each frame for the duration, then back where it was.

#include "engine/scene/Node.h"

// Shakes the node every tick for the given seconds, then puts back its position and scale. A second shake of the
// same node replaces the first.
void shakeNode(eng::Node* node, float seconds);
// The same on the running scene.
void shakeRunningScene(float seconds);
