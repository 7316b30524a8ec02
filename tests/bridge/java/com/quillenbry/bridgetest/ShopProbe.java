package com.quillenbry.bridgetest;

/** The game's payment service beside the JNI library (tests/bridge/jvm/ShopProbe.cpp). */
public final class ShopProbe {
    private ShopProbe() {}

    /** A new player in the folder, with one product: the pay id grants that many coins. */
    public static native boolean start(String dir, int payId, int coins);
    public static native void pay(int payId);
    /** One tick of the main loop. */
    public static native void tick();
    public static native int gold();
    /** The coins on disk, read back as the next run of the game would. */
    public static native int goldAfterRestart();
}
