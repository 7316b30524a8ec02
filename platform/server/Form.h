#pragma once
// The fields of a request: the URL's query and a form-encoded body, read the same way. Many of the game's bodies
// begin with "&" and some carry raw JSON, so empty pieces are skipped and a value is everything after the first "=".
// Accessors for required fields throw BadRequest, which the router turns into an error reply before anything is
// written.

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace qbserver {

struct BadRequest : std::runtime_error {
    explicit BadRequest(const std::string& why, int httpStatus = 400) : std::runtime_error(why), status(httpStatus) {}
    int status;
};

class Form {
public:
    Form() = default;
    // The query (without "?") and the body; a field given in both keeps the query's value.
    Form(std::string_view query, std::string_view body);

    bool has(const std::string& name) const { return fields_.count(name) != 0; }
    std::optional<std::string> get(const std::string& name) const;

    // A required, non-empty text of at most maxBytes without control characters.
    std::string text(const std::string& name, size_t maxBytes) const;
    // A required decimal integer within [min, max].
    int64_t integer(const std::string& name, int64_t min, int64_t max) const;
    // A required text that parses as a JSON object; answers it re-written compactly.
    std::string jsonObject(const std::string& name, size_t maxBytes) const;

    static std::string decode(std::string_view encoded);

private:
    void add(std::string_view encoded);
    std::map<std::string, std::string> fields_;
};

// The longest ids, tags, nicknames and embedded records the server accepts.
inline constexpr size_t kMaxIdBytes = 128;
inline constexpr size_t kMaxTagBytes = 64;
inline constexpr size_t kMaxNickBytes = 256;
inline constexpr size_t kMaxInfoBytes = 4096;
inline constexpr size_t kMaxSaveBytes = 256 * 1024;

} // namespace qbserver
