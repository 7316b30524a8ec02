package com.quillenbry.bridgetest;

/** Counts failed expectations and prints what differed. */
final class Check {
    private Check() {}

    static int failures = 0;

    static void equal(String what, Object expected, Object actual) {
        if (!expected.equals(actual)) {
            failures++;
            System.out.println("FAILED " + what + "\n--- expected\n" + expected + "\n--- actual\n" + actual);
        }
    }

    static void finish(String name) {
        if (failures > 0) {
            System.out.println(name + ": " + failures + " failed");
            System.exit(1);
        }
        System.out.println(name + ": passed");
    }

    static String lines(String... lines) {
        StringBuilder out = new StringBuilder();
        for (String line : lines) {
            out.append(line).append('\n');
        }
        return out.toString();
    }
}
