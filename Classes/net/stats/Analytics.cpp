/*
 * Forwards events to the host bridge, with placeholder parameters for an event that has none.
 */
#include "Classes/net/stats/Analytics.h"

#include "Classes/bridge/HostBridge.h"

namespace stats {

void trackEventToJava(const std::string& name, const std::string& params) {
    bridge::host().trackEvent(name, params);
}

void trackEventDefault(const std::string& name) {
    trackEventToJava(name, kNoParams);
}

} // namespace stats
