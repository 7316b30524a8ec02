package com.android.client;

/** A host whose bridge class offers none of the methods the game calls: every answer must be the neutral one. */
public final class Plimo {
    private Plimo() {}
}
