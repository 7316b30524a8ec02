/*
 * Loads text bitmap fonts and answers glyph, kerning and page queries from the tables it fills. A
 * lookup by path goes through a process-wide list; on a miss the file is read and cut into lines,
 * and each line becomes a tag with key=value pairs that parse() stores by tag. Pictures are left
 * to the texture cache, which is asked when a page's texture is wanted or when the file gave no
 * page size. The list keeps a loaded font alive until a purge finds that nobody else holds it.
 */
#include "engine/render/FontBitmap.h"

#include "engine/core/Log.h"
#include "engine/core/Missing.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Texture2D.h"

#include <charconv>
#include <cmath>

namespace eng {
namespace {

constexpr char32_t kQuestionMark = U'?';

struct Entry {
    std::string path;
    Ptr<FontBitmap> font;
};

// Built on first use. get() and purgeUnused() share it without a lock, so they belong on one
// thread.
std::vector<Entry>& cache() {
    static std::vector<Entry> list;
    return list;
}

// The key=value pairs of one line, after its tag.
class Fields {
public:
    // Splits the line without copying: tag and pairs are views into the caller's text, so a Fields
    // must not outlive it. For page id=0 file="a b.png" the tag is page, id maps to 0 and file to
    // a b.png; the quotes let a value hold spaces.
    explicit Fields(std::string_view line) {
        std::size_t i = 0;
        auto skipSpace = [&] {
            while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
                ++i;
        };
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        tag_ = line.substr(0, i);
        for (;;) {
            skipSpace();
            if (i >= line.size())
                break;
            std::size_t keyStart = i;
            while (i < line.size() && line[i] != '=' && line[i] != ' ' && line[i] != '\t')
                ++i;
            std::string_view key = line.substr(keyStart, i - keyStart);
            std::string_view value;
            if (i < line.size() && line[i] == '=') {
                ++i;
                if (i < line.size() && line[i] == '"') {
                    std::size_t end = line.find('"', i + 1);
                    if (end == std::string_view::npos)
                        end = line.size();
                    value = line.substr(i + 1, end - i - 1);
                    // After an unclosed quote this lands one past the end of the line, which is
                    // why the loop tests for at least the size, not for equality.
                    i = end + 1;
                } else {
                    std::size_t start = i;
                    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                        ++i;
                    value = line.substr(start, i - start);
                }
            }
            // A key without an equals sign is kept with an empty value.
            pairs_.emplace_back(key, value);
        }
    }

    std::string_view tag() const { return tag_; }
    // The first of several equal keys wins, and an absent key looks the same as an empty value.
    std::string_view text(std::string_view key) const {
        for (const auto& [k, v] : pairs_)
            if (k == key)
                return v;
        return {};
    }
    // Takes the leading whole number: 12.5 gives 12 and -3 gives -3. An absent key, or a value
    // that does not begin with a number, gives the fallback.
    float number(std::string_view key, float fallback = 0) const {
        std::string_view v = text(key);
        long value = 0;
        auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
        return ec == std::errc() ? static_cast<float>(value) : fallback;
    }

private:
    std::string_view tag_;
    std::vector<std::pair<std::string_view, std::string_view>> pairs_;
};

std::string folderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

FontBitmap* FontBitmap::get(const std::string& path) {
    for (auto& e : cache())
        if (e.path == path)
            return e.font.get();
    std::string text = files::getStringFromFile(path);
    FontBitmap* font = text.empty() ? nullptr : createFromText(text, folderOf(path));
    if (!font) {
        if (missing::note(path))
            log::warn("bitmap font {}: {}", path, text.empty() ? "not found" : "no characters");
        return nullptr;
    }
    // A missing page is only reported; the font is still returned, since its metrics work without
    // the picture.
    for (const auto& page : font->pages_)
        if (!files::isFileExist(page) && missing::note(page))
            log::warn("bitmap font {}: page {} not found", path, page);
    // The list's reference keeps the font alive after its autorelease. Failures returned earlier
    // and are not stored, so asking again reads the file again.
    cache().push_back({path, font});
    return font;
}

FontBitmap* FontBitmap::createFromText(std::string_view text, const std::string& folder) {
    auto* font = new FontBitmap;
    if (!font->parse(text, folder)) {
        delete font;
        return nullptr;
    }
    font->autorelease();
    return font;
}

void FontBitmap::purgeUnused() {
    auto& list = cache();
    // A count of 1 means the list is the last holder, so dropping the entry frees the font.
    std::erase_if(list, [](const Entry& e) { return e.font->refCount() == 1; });
}

// A later line for the same glyph, pair or page replaces the earlier one. The common line has to
// come before the char lines, because a glyph's offset is computed from base_ as it stands at that
// moment.
bool FontBitmap::parse(std::string_view text, const std::string& folder) {
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        Fields f(line);
        if (f.tag() == "info") {
            size_ = std::fabs(f.number("size")); // some tools write a negative size
        } else if (f.tag() == "common") {
            lineHeight_ = f.number("lineHeight");
            base_ = f.number("base");
            pageSize_ = {f.number("scaleW"), f.number("scaleH")};
        } else if (f.tag() == "page") {
            // Pages may come in any order: id 2 first grows the list to three, with 0 and 1 empty
            // until their own lines arrive. The page getters treat an empty name as no picture.
            const auto id = static_cast<std::size_t>(std::max(0.f, f.number("id")));
            if (pages_.size() <= id)
                pages_.resize(id + 1);
            pages_[id] = folder + std::string(f.text("file"));
        } else if (f.tag() == "char") {
            // With base 26 and yoffset 6, the glyph's top lies 20 above the baseline.
            FontGlyph g;
            const float x = f.number("x"), y = f.number("y");
            g.size = {f.number("width"), f.number("height")};
            g.uv = {x, y, g.size.width, g.size.height};
            // The file measures from the line top down; glyphs measure from the baseline up.
            g.offset = {f.number("xoffset"), base_ - f.number("yoffset")};
            g.advance = f.number("xadvance");
            g.page = static_cast<int>(f.number("page"));
            glyphs_[static_cast<char32_t>(f.number("id", -1))] = g;
        } else if (f.tag() == "kerning") {
            auto first = static_cast<char32_t>(f.number("first")), second = static_cast<char32_t>(f.number("second"));
            kerning_[{first, second}] = f.number("amount");
        }
    }
    if (glyphs_.empty())
        return false;
    // Without a usable size the line height stands in; this waits until the whole text is read.
    if (size_ <= 0)
        size_ = lineHeight_;
    if (auto it = glyphs_.find(kQuestionMark); it != glyphs_.end())
        missing_ = it->second;
    missing_.replaced = true;
    return true;
}

const FontGlyph* FontBitmap::getGlyph(char32_t codePoint) {
    auto it = glyphs_.find(codePoint);
    return it != glyphs_.end() ? &it->second : &missing_;
}

float FontBitmap::getKerning(char32_t left, char32_t right) {
    auto it = kerning_.find({left, right});
    return it != kerning_.end() ? it->second : 0;
}

Size FontBitmap::getPageSize(int page) const {
    if (!pageSize_.empty())
        return pageSize_;
    // Files without scaleW and scaleH: the picture's header tells.
    if (page >= 0 && page < getPageCount() && !pages_[page].empty())
        if (Texture2D* texture = TextureCache::getInstance().addImage(pages_[page]))
            return texture->getContentSize();
    // Not zero, so texture coordinates can still be divided by it.
    return {1, 1};
}

Texture2D* FontBitmap::getPageTexture(int page) {
    if (page < 0 || page >= getPageCount() || pages_[page].empty())
        return nullptr;
    return TextureCache::getInstance().addImage(pages_[page]);
}

} // namespace eng
