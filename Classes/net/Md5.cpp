/*
 * Hashes a text with OpenSSL's one-shot digest call and spells each byte as two hex digits, high
 * half first: 0x0A becomes "0a".
 */
#include "Classes/net/Md5.h"

#include <openssl/evp.h>

#include <array>

namespace net {

std::string md5Hex(const std::string& text) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    // A failed digest gives an empty text.
    if (!EVP_Digest(text.data(), text.size(), digest.data(), &size, EVP_md5(), nullptr))
        return {};
    static constexpr const char* kHex = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < size; ++i) {
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 0x0F];
    }
    return out;
}

} // namespace net
