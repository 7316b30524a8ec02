/*
 * Holds the one shared set of slots, created empty on first use.
 */
#include "Classes/map/MapFeatures.h"

namespace zorm::map {

MapFeatures& features() {
    static MapFeatures slots;
    return slots;
}

} // namespace zorm::map
