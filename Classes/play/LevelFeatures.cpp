/*
 * Holds the one shared set of slots, empty until filled.
 */
#include "Classes/play/LevelFeatures.h"

namespace play {

LevelFeatures& levelFeatures() {
    static LevelFeatures slots;
    return slots;
}

} // namespace play
