package com.quillenbry.bridgetest;

/** The game's calls against a bridge class that lacks every method. Arguments as BridgeTest's. */
public final class BareBridgeTest {
    private BareBridgeTest() {}

    public static void main(String[] args) {
        System.load(args[0]);
        System.load(args[1]);
        Check.equal("every missing method gives the neutral answer", Check.lines(
            "getPaymentData=", "getPaymentDatas=", "hasRewardAd ready=false", "hasRewardAd other=false",
            "showNativeBanner=false", "hasTrumbelBannerAd=false", "getRemoteConfigString a=",
            "getRemoteConfigString null=", "getRemoteConfigString throw=", "getRemoteConfigBoolean=false",
            "getRemoteConfigInt=0", "getRemoteConfigDouble=0", "getConfig 9={}", "getConfig 99={}",
            "getExtraData={}", "isLogin=false", "me={}", "friends={}", "isNetworkConnected=false", "hasNotch=false"),
            Probe.callHost());
        Check.finish("bare bridge JVM test");
    }
}
