#pragma once
// Music and sound effects, addressed by integer ids.
//
// Every call to `play2d` that finds its file gets a new id; ids start at 1 and are never reused, so 0 and -1 are
// safe "no sound" values for callers (stopping id 0 does nothing). Short files are decoded whole and many of them can
// play at once; one long file at a time (the music) is streamed from disk.
//
// Without an audio device, or when asked to be silent (headless runs), every call behaves the same: ids are issued,
// voices pause, resume and change volume, and each voice ends after its real length, counted in game ticks, so a
// run with sound and one without take the same course. With a device a voice ends when the mixer reaches its end.
//
// All calls are made on the main thread. A voice that reaches its end calls its finished callback from the tick
// that notices it, never from the mixer's thread. A voice that is stopped, or whose file is uncached, ends without
// calling back. A file that cannot be found is noted once as a missing asset and plays nothing (-1); one that will
// not load is logged once and plays nothing. Silence measures only MP3, so it refuses other files.

#include <functional>
#include <string>

namespace eng {

// Limits shared by every effect started with the same profile.
struct AudioProfile {
    std::string name;
    // At most this many voices of the profile at once (0: no limit); a start over the limit is refused (-1).
    unsigned maxInstances = 0;
    // Seconds of game time that must pass between two starts of the profile; a start too soon is refused.
    double minDelay = 0;
};

enum class AudioOutput {
    Device, // the system's audio device; falls back to Silent when none can be opened
    Silent, // no sound at all; voices end by the tick clock
};

enum class AudioState { None, Playing, Paused };

class AudioEngine {
public:
    static constexpr int kInvalidId = -1;
    using FinishCallback = std::function<void(int id, const std::string& path)>;
    using PathResolver = std::function<std::string(const std::string& path)>;

    // Opens the output. Calls made before `init` open the device on first use. Calling it again reopens.
    static void init(AudioOutput output);
    // Stops everything, frees every cached sound and closes the device; ids start again at 1.
    static void end();
    static bool isInitialized();
    // What is in use: Silent also when a device was asked for and could not be opened.
    static AudioOutput output();

    // Turns a packaged path into a file to open; the default takes the path as it is.
    static void setPathResolver(PathResolver resolver);

    // Returns the new voice's id, or -1 when the file is missing or unreadable, a profile refuses it, or no voice
    // is left. Volume is 0..1.
    static int play2d(const std::string& path, bool loop = false, float volume = 1.f,
                      const AudioProfile* profile = nullptr);

    static bool isLoop(int id);
    static void setVolume(int id, float volume);
    static float getVolume(int id);
    static AudioState getState(int id);
    // The voice's length in seconds; -1 for an unknown id.
    static double getDuration(int id);
    static const std::string& getPath(int id);

    static void pause(int id);
    static void pauseAll();
    static void resume(int id);
    static void resumeAll();
    static void stop(int id);
    static void stopAll();

    // Replaces the voice's callback; an unknown id is ignored.
    static void setFinishCallback(int id, FinishCallback callback);

    // Loads a file ahead of its first play; false when it is missing or unreadable.
    static bool preload(const std::string& path);
    // Stops the voices of the file and frees it.
    static void uncache(const std::string& path);
    static void uncacheAll();

    // Voices that have not ended (paused ones too).
    static int voiceCount();

    // Advances the silent clock and delivers the ends that the mixer reported. The director calls it once a tick;
    // tests may call it directly.
    static void update(double seconds);
};

} // namespace eng
