#include "Classes/data/seam/Services.h"

#include "Classes/bridge/HostBridge.h"
#include "engine/core/Log.h"

namespace seam {

Services& services() {
    static Services installed;
    return installed;
}

void setUserProperty(const std::string& name, int value) {
    bridge::host().setUserProperty(name, std::to_string(value));
    eng::log::debug("========UserProperty {} : {}", name, value);
}

Switches& switches() {
    static Switches installed;
    return installed;
}

namespace {
struct Kept {
    bool music = true, sound = true, adDisplay = true;
};
Kept& kept() {
    static Kept values;
    return values;
}
bool get(const std::function<bool()>& getter, bool keptValue) {
    return getter ? getter() : keptValue;
}
void set(const std::function<void(bool)>& setter, bool& keptValue, bool on) {
    keptValue = on;
    if (setter)
        setter(on);
}
} // namespace

bool musicOn() {
    return get(switches().getMusic, kept().music);
}
bool soundOn() {
    return get(switches().getSound, kept().sound);
}
bool adDisplayOn() {
    return get(switches().getAdDisplay, kept().adDisplay);
}
void setMusicOn(bool on) {
    set(switches().setMusic, kept().music, on);
}
void setSoundOn(bool on) {
    set(switches().setSound, kept().sound, on);
}
void setAdDisplayOn(bool on) {
    set(switches().setAdDisplay, kept().adDisplay, on);
}

} // namespace seam
