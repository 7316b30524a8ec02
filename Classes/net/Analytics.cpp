/*
 * Forwards events to the host bridge, passing a null name or parameter text on as empty.
 */
#include "Classes/net/Analytics.h"

#include "Classes/bridge/HostBridge.h"

void trackEventToJava(const char* name, const char* params) {
    bridge::host().trackEvent(name ? name : "", params ? params : "");
}

void trackEventDefault(const char* name) {
    trackEventToJava(name, net::kNoParams);
}
