/*
 * Gives the music, sound and ad display switches a working value with or without their service.
 * Reads prefer an installed getter, while writes go to the kept value and also to an installed
 * setter. It also forwards user properties to the host.
 */
#include "Classes/data/seam/ADs.h"
#include "Classes/data/seam/SoundManager.h"
#include "Classes/data/seam/UserProperties.h"

#include "Classes/bridge/HostBridge.h"
#include "engine/core/Log.h"

namespace seam {

namespace {
struct Kept {
    bool music = true, sound = true, adDisplay = true;
};
Kept& kept() {
    static Kept values;
    return values;
}
// An installed getter wins even when it disagrees with the kept value; installing one does not
// pass the kept value on.
bool get(const std::function<bool()>& getter, bool keptValue) {
    return getter ? getter() : keptValue;
}
void set(const std::function<void(bool)>& setter, bool& keptValue, bool on) {
    // Stored before the setter runs, so a read made inside it, with no getter installed, already
    // sees the new value.
    keptValue = on;
    if (setter)
        setter(on);
}
} // namespace

SoundManager& soundManager() {
    static SoundManager slots;
    return slots;
}

ADs& ads() {
    static ADs slots;
    return slots;
}

bool musicOn() {
    return get(soundManager().isMusicOn, kept().music);
}
bool soundOn() {
    return get(soundManager().isSoundOn, kept().sound);
}
bool adDisplayOn() {
    return get(ads().isDisplayOn, kept().adDisplay);
}
void setMusicOn(bool on) {
    set(soundManager().setMusicOn, kept().music, on);
}
void setSoundOn(bool on) {
    set(soundManager().setSoundOn, kept().sound, on);
}
void setAdDisplayOn(bool on) {
    set(ads().setDisplayOn, kept().adDisplay, on);
}

void setUserProperty(const std::string& name, int value) {
    bridge::host().setUserProperty(name, std::to_string(value));
    eng::log::debug("========UserProperty {} : {}", name, value);
}

} // namespace seam
