package com.quillenbry.bridgetest;

/** The game's side of the test (tests/bridge/jvm/Probe.cpp). */
public final class Probe {
    private Probe() {}

    public static native void installSlots();
    public static native void setInit(boolean on);
    /** Runs what the natives posted, as one tick of the main loop would; one line per slot call. */
    public static native String pump();
    /** Calls every host method once, as the game does; one line per answer. */
    public static native String callHost();
    /** Calls the host from a thread the JVM does not know; answers getConfig(9). */
    public static native String callHostFromNativeThread();
}
