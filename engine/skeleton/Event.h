#pragma once
// Events: named moments keyed in an animation. The data holds the defaults; each key may override the numbers and
// the text. An event with an audio path asks for a sound: played at the key's volume, or, at volume 0, stopped.

#include <string>

namespace eng::skel {

struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    std::string audioPath;
    float volume = 1;
    float balance = 0;
};

struct Event {
    const EventData* data = nullptr;
    float time = 0; // within the animation
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    float volume = 1;
    float balance = 0;

    const std::string& getName() const { return data->name; }
    const std::string& getAudioPath() const { return data->audioPath; }
};

} // namespace eng::skel
