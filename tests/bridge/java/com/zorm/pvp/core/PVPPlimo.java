package com.zorm.pvp.core;

/** The natives of the host's cloud-data module. */
public final class PVPPlimo {
    private PVPPlimo() {}

    public static native void onSetCloudData(String key, String value, int number, int code);
    public static native void onGetCloudData(String key, String value, int code);
    public static native void onGetSimpleId(String a, String b, int code);
}
