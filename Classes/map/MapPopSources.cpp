/*
 * Keeps one shared instance of each source table, built when it is first asked for.
 */
#include "Classes/map/MapPopSources.h"
#include "Classes/map/MapIconSources.h"

namespace zorm::map {

PopSources& popSources() {
    static PopSources slots;
    return slots;
}

IconSources& iconSources() {
    static IconSources slots;
    return slots;
}

} // namespace zorm::map
