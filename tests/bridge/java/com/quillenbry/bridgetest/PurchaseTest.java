package com.quillenbry.bridgetest;

import com.android.client.Plimo;

import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Comparator;
import java.util.List;

/**
 * A purchase all the way through the phone's bridge: the game's payment service asks the Java class to pay, the
 * store confirms on a thread of its own through the native, and the payment service grants the product on the main
 * thread, once, and on disk. Arguments: the JNI library, then the shop probe library.
 */
public final class PurchaseTest {
    private PurchaseTest() {}

    static final int PAY_ID = 3;
    static final int COINS = 100;

    public static void main(String[] args) throws Exception {
        System.load(args[0]);
        System.load(args[1]);
        Path dir = Files.createTempDirectory("qb-jvm-shop");
        Check.equal("the player's data opens", true, ShopProbe.start(dir + "/", PAY_ID, COINS));
        Plimo.takeCalls();
        Plimo.storeConfirms = true;
        int before = ShopProbe.gold();

        ShopProbe.pay(PAY_ID);
        Check.equal("nothing reaches the host before the next tick", List.of(), Plimo.takeCalls());
        ShopProbe.tick();
        Check.equal("the game asks the host to pay", List.of("pay " + PAY_ID), Plimo.takeCalls());
        Plimo.awaitStore();
        Check.equal("nothing is granted on the store's thread", before, ShopProbe.gold());
        ShopProbe.tick();
        Check.equal("the confirmed purchase is granted on the main thread", before + COINS, ShopProbe.gold());

        // A store that repeats its answer is not paid twice.
        Plimo.pr(PAY_ID, 0);
        ShopProbe.tick();
        Check.equal("a repeated result grants nothing", before + COINS, ShopProbe.gold());

        Check.equal("the grant is on disk", before + COINS, ShopProbe.goldAfterRestart());
        try (var files = Files.walk(dir)) {
            files.sorted(Comparator.reverseOrder()).forEach(p -> p.toFile().delete());
        }
        Check.finish("bridge JVM purchase test");
    }
}
