/*
 * Owns the single installed host and falls back to one shared neutral host while none is set;
 * setHost destroys the previous host, so references from host() must not be kept across it.
 */
#include "Classes/bridge/HostBridge.h"
#include "Classes/bridge/NeutralHost.h"

namespace bridge {

namespace {

std::unique_ptr<HostBridge>& installed() {
    static std::unique_ptr<HostBridge> host;
    return host;
}

} // namespace

void setHost(std::unique_ptr<HostBridge> host) {
    installed() = std::move(host);
}

bool hasHost() {
    return installed() != nullptr;
}

HostBridge& host() {
    static NeutralHost neutral;
    auto& current = installed();
    return current ? *current : neutral;
}

} // namespace bridge
