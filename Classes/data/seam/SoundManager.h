#pragma once
// Player data's way to the sound manager: its music and sound switches, which player data stores as "Music" and
// "Sound". Until the sound manager installs a getter and a setter, the switches are kept here.

#include <functional>

namespace seam {

struct SoundManager {
    std::function<bool()> isMusicOn, isSoundOn;
    std::function<void(bool)> setMusicOn, setSoundOn;
};
SoundManager& soundManager();

bool musicOn();
bool soundOn();
void setMusicOn(bool on);
void setSoundOn(bool on);

} // namespace seam
