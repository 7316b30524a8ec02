#pragma once
// Reads the size of a PNG or JPEG from its first bytes, telling the two apart by content, not by name.

#include <string>

namespace eng {

enum class ImageKind { Unknown, Png, Jpeg };

struct ImageInfo {
    ImageKind kind = ImageKind::Unknown;
    int width = 0;
    int height = 0;
};

// Unknown kind when the file cannot be opened or is neither picture kind.
ImageInfo readImageInfo(const std::string& path);

} // namespace eng
