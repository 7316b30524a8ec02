#pragma once
// The game's own text helpers: the text forms in which the saved data keeps integer maps and lists, number texts for
// display, and the few random helpers that draw from the process-wide lrand48 source.
//
// The saved forms must read back exactly what older saves hold:
//   map int -> int     "1_5,3_7,"         map string -> int  "gold_3,star_0,"     map int -> string "2_abc,"
//   list of int        "4,5,6,"           list of float      "0.500000,1.250000,"
// Maps are written in ascending key order. Readers add to the collection they are given (an existing key takes the
// new value); empty pieces and pieces without "_" are skipped. A string containing "_" or "," does not survive.

#include "engine/core/Types.h"

#include <map>
#include <string>
#include <vector>

class Tools {
public:
    // The tokens between any of the delimiter characters, empty tokens dropped: ",a,,b," gives a and b.
    static std::vector<std::string> split(const std::string& text, const std::string& delimiters);

    // Append the pieces cut at "|" (Comma), "," (Douhao), ":" (Maohao) or ";" (Fenhao), read as lines ending in that
    // character: empty pieces between two separators are kept, a final separator adds no empty piece, "" adds
    // nothing. The names are the saved data's own; "Comma" does cut at "|".
    static void parseStringWithComma(const std::string& text, std::vector<std::string>& out);
    // The same reading at any separator, as a new list.
    static std::vector<std::string> splitLines(const std::string& text, char separator);
    static void parseStringWithDouhao(const std::string& text, std::vector<std::string>& out);
    static void parseStringWithMaohao(const std::string& text, std::vector<std::string>& out);
    static void parseStringWithFenhao(const std::string& text, std::vector<std::string>& out);

    // The pieces between occurrences of the whole separator, empty pieces dropped.
    static std::vector<std::string> componentsSeparatedByString(const std::string& text, const std::string& separator);

    static std::string toString(const std::map<int, int>& values);
    static std::string toString(const std::map<std::string, int>& values);
    static std::string toString(const std::map<int, std::string>& values);
    static std::string toString(const std::vector<int>& values);
    static std::string toString(const std::vector<float>& values);
    static void praseString(const std::string& text, std::map<int, int>& values);
    static void praseString(const std::string& text, std::map<std::string, int>& values);
    static void praseString(const std::string& text, std::map<int, std::string>& values);
    static void praseString(const std::string& text, std::vector<int>& values);
    static void praseString(const std::string& text, std::vector<float>& values);

    // 999, 1000, 2K, 1.5K, 1.0K (1001), 12.3K: tenths truncated, not rounded; negatives get "-".
    static std::string toKString(int n);
    // "MM:SS" below an hour, "H:MM:SS" from an hour on.
    static std::string converterTime(int seconds);
    static std::string converterString(int a, int b, int c);
    // Inserts ":" between groups of three digits from the right, in place; the result fits 100 bytes.
    static void changeNum(char* digits);
    static constexpr int kChangeNumCapacity = 100;

    // Engine rotation in degrees (clockwise) that turns a node facing +x towards `to`.
    static float getAngle(const eng::Vec2& from, const eng::Vec2& to);

    // lrand48 draws. RandNum: low .. high - 1 (high above low). nextValue: 0 .. n - 1, 0 for n = 0.
    static int RandNum(int low, int high);
    static int nextValue(int n);
    // True when chance reaches outOf, else with probability chance / outOf.
    static bool canHappen(int chance, int outOf);
    // Reseeds lrand48 from the game clock, then shuffles.
    static void randomVec(std::vector<int>& values);
    // Shuffles with its own minimal-standard generator (48271, 2^31 - 1), seeded from the game clock's milliseconds;
    // the process-wide lrand48 source is left as it was.
    static void shuffle(std::vector<int>::iterator first, std::vector<int>::iterator last);
};
