package com.quillenbry.bridgetest;

import com.android.client.Plimo;
import com.p2p.chat.core.ChatRoomPlimo;
import com.zorm.pvp.core.PVPPlimo;

import java.util.List;

/**
 * Loads the game's JNI library into this JVM and drives both directions of the bridge: the host's natives called
 * from a thread of the host's own, arriving on the main thread in order, and the game's calls reaching the host's
 * static methods with their arguments intact. Arguments: the JNI library, then the probe library.
 */
public final class BridgeTest {
    private BridgeTest() {}

    static final String EMOJI = "\u00fc\u20ac\uD83D\uDE00";

    public static void main(String[] args) throws Exception {
        System.load(args[0]);
        System.load(args[1]);
        Probe.installSlots();

        Plimo.pr(1, 0);
        Plimo.sns(1, true, 0);
        Check.equal("results before the game is ready are dropped", "", Probe.pump());

        Probe.setInit(true);
        Thread host = new Thread(BridgeTest::hostResults, "host-sdk");
        host.start();
        host.join();
        Check.equal("results arrive on the main thread in order", Check.lines(
            "pr 7 0", "pr 8 3", "listener pay 8 false", "rr false 5", "rr true 5", "networkstatus true",
            "adloaded 2", "trumbeleiconclicked pic/\u00fc.png " + EMOJI, "oag true", "gr 3 true", "sns 1 true 0",
            "sns 1 true 0", "sns 1 false 0", "lb true false a ", "sr 1 true s", "url 2 false u", "aws 1 t",
            "awc 1 t", "awd 1 t", "lar l true", "pe e", "ps p", "nd {}",
            "onInit 5", "onJoinRoom r -1", "onJoinRoom null 3", "onJoinAutoAddRoom r2 -1", "onLeaveRoom r -1",
            "onTalking a b false c 18446744073709551615 -1", "onTalking null null true null 0 9",
            "onGetUserList [] -1", "onGetUserCount r 4 -1", "onGetTalkHistories h -1", "onGetRoomInfoByPrefix p -1",
            "onSetCloudData k v 2 -1", "onGetCloudData null null 4", "onGetSimpleId a b -1"), Probe.pump());
        Check.equal("nothing is left for the next tick", "", Probe.pump());

        Plimo.takeCalls();
        Check.equal("the game reads the host's answers", Check.lines(
            "getPaymentData={\"price\":\"$0.99\"}", "getPaymentDatas={\"7\":{\"price\":\"$0.99\"}}",
            "hasRewardAd ready=true", "hasRewardAd other=false", "showNativeBanner=true", "hasTrumbelBannerAd=true",
            "getRemoteConfigString a=rc:a", "getRemoteConfigString null=", "getRemoteConfigString throw=",
            "getRemoteConfigBoolean=true", "getRemoteConfigInt=42", "getRemoteConfigDouble=2.5",
            "getConfig 9=2.0.0", "getConfig 99=", "getExtraData={\"dicepack\":1}", "isLogin=true",
            "me={\"id\":\"u1\"}", "friends=[]", "isNetworkConnected=true", "hasNotch=true"), Probe.callHost());
        Check.equal("the host sees each call with its arguments", List.of(
            "pay 7", "getPaymentData 7", "getPaymentDatas", "showRewardAd freevideo 3", "hasRewardAd ready",
            "hasRewardAd other", "showFullAd passlevel", "showBanner 1", "closeBanner",
            "showNativeBanner tag 1 2 3 4 cfg", "closeNativeBanner tag", "hasTrumbelBannerAd",
            "showTrumbelBannerAd 5 6 7 8 t", "closeTrumbelBannerAd", "trackEvent emoji " + EMOJI + " main",
            "setUserProperty k v", "logFinishTutorial t1", "logFinishLevel 12", "getRemoteConfigString a",
            "getRemoteConfigString null", "getRemoteConfigString throw", "getRemoteConfigBoolean b",
            "getRemoteConfigInt n", "getRemoteConfigDouble d", "getConfig 9", "getConfig 99", "getExtraData",
            "getApp pkg", "isLogin", "login", "logout", "me", "friends", "share", "isNetworkConnected",
            "pushLocalMessage k T B 60 0 true s e", "cancelLocalMessage k", "rate", "hasNotch",
            "trackEvent after throw main"), Plimo.takeCalls());

        Check.equal("a thread of the game's own reaches the host", "2.0.0", Probe.callHostFromNativeThread());
        Check.equal("with the calls it made", List.of(
            "trackEvent native-thread attached quillenbry-native", "getConfig 9"), Plimo.takeCalls());
        for (Thread t : Thread.getAllStackTraces().keySet()) {
            Check.equal("the game's thread is detached when it ends", false, t.getName().equals("quillenbry-native"));
        }
        Check.finish("bridge JVM test");
    }

    private static void hostResults() {
        Plimo.pr(7, 0);
        Plimo.pr(8, 3);
        Plimo.rr(false, 5);
        Plimo.rr(true, 5);
        Plimo.networkstatus(true);
        Plimo.adloaded(2);
        Plimo.trumbeleiconclicked("pic/\u00fc.png", EMOJI);
        Plimo.oag(true);
        Plimo.gr(3, true);
        Plimo.sns(1, true, 0);
        Plimo.sns(1, true, 0);
        Plimo.sns(1, false, 0);
        Plimo.lb(true, false, "a", null);
        Plimo.sr(1, true, "s");
        Plimo.url(2, false, "u");
        Plimo.aws(1, "t");
        Plimo.awc(1, "t");
        Plimo.awd(1, "t");
        Plimo.lar("l", true);
        Plimo.pe("e");
        Plimo.ps("p");
        Plimo.nd("{}");
        Plimo.hal();
        Plimo.pv();
        ChatRoomPlimo.onInit(5);
        ChatRoomPlimo.onJoinRoom("r", -1);
        ChatRoomPlimo.onJoinRoom(null, -1);
        ChatRoomPlimo.onJoinRoom("r", 3);
        ChatRoomPlimo.onJoinAutoAddRoom("r2", -1);
        ChatRoomPlimo.onLeaveRoom("r", -1);
        ChatRoomPlimo.onTalking("a", "b", false, "c", "18446744073709551615", -1);
        ChatRoomPlimo.onTalking("a", "b", false, "c", "1", 9);
        ChatRoomPlimo.onGetUserList("[]", -1);
        ChatRoomPlimo.onGetUserCount("r", 4, -1);
        ChatRoomPlimo.onGetTalkHistories("h", -1);
        ChatRoomPlimo.onGetRoomInfoByPrefix("p", -1);
        PVPPlimo.onSetCloudData("k", "v", 2, -1);
        PVPPlimo.onGetCloudData("k", null, -1);
        PVPPlimo.onGetCloudData("k", "v", 4);
        PVPPlimo.onGetSimpleId("a", "b", -1);
    }
}
