#pragma once
// Shared by the framework's tests: a scratch folder for files, and the errors logged meanwhile.

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace qbtest {

using Bytes = std::vector<uint8_t>;

class ScratchTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "qb-framework-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern + "/";
        eng::log::setSink([this](eng::log::Level level, std::string_view text) {
            if (level == eng::log::Level::Error)
                errors_.emplace_back(text);
        });
    }
    void TearDown() override {
        eng::log::setSink(nullptr);
        std::filesystem::remove_all(dir_);
    }
    // Writes the bytes to a file of the scratch folder and answers its full path.
    std::string put(const std::string& name, const Bytes& bytes) {
        std::string path = dir_ + name;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    bool loggedError() const { return !errors_.empty(); }

    std::string dir_;
    std::vector<std::string> errors_;
};

// Bytes of a string given as text, for writing fixtures readably.
inline Bytes text(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

inline Bytes cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The same file with a few bytes changed by a fixed rule, so every run tries the same damage.
inline Bytes scrambled(const Bytes& original, uint32_t seed) {
    Bytes out = original;
    uint32_t state = seed * 2654435761u + 1;
    auto next = [&] {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    int changes = 1 + static_cast<int>(next() % 4);
    for (int i = 0; i < changes && !out.empty(); ++i)
        out[next() % out.size()] = static_cast<uint8_t>(next());
    return out;
}

} // namespace qbtest
