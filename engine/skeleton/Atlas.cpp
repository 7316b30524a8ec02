/*
 * Reads an atlas text line by line into pages and regions, and loads page textures when first
 * asked for. A line with a colon is a property of the open region, or of the page when no region
 * is open; any other line is a name, which starts a page after a blank line and a region
 * otherwise. A region is collected in region_ and reaches the atlas through finishRegion, which
 * checks it and works out its texture coordinates. The first error ends the parse.
 */
#include "engine/skeleton/Atlas.h"

#include "engine/skeleton/SkeletonAssets.h"

#include <charconv>
#include <fmt/format.h>
#include <sstream>

namespace eng::skel {

Texture2D* AtlasPage::texture() const {
    // The flag is set even if loading yields null, so a missing picture is not requested again on
    // each call.
    if (!textureAsked_) {
        textureAsked_ = true;
        texture_ = skeletonAssets::loadTexture(path);
    }
    return texture_.get();
}

const AtlasRegion* Atlas::findRegion(const std::string& name) const {
    // Parsing does not refuse repeated names; the first in file order is returned, as a pointer
    // into regions_.
    for (const auto& r : regions_)
        if (r.name == name)
            return &r;
    return nullptr;
}

namespace {

std::string trim(std::string_view s) {
    // Taking the carriage return off lets files with Windows line ends work, and a line of just
    // blanks comes out empty.
    auto b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos)
        return {};
    auto e = s.find_last_not_of(" \t\r");
    return std::string(s.substr(b, e - b + 1));
}

// "key: a, b, c" split into the key and its comma-separated values.
struct Property {
    std::string key;
    std::vector<std::string> values;
};

Property splitProperty(const std::string& line) {
    Property p;
    auto colon = line.find(':');
    p.key = trim(std::string_view(line).substr(0, colon));
    // The caller must make sure there is a colon. values gets at least one item, possibly empty:
    // "xy: 2, 4" gives 2 and 4, and "rotate:" gives one empty string, so values[0] can be read.
    std::string_view rest = std::string_view(line).substr(colon + 1);
    while (true) {
        auto comma = rest.find(',');
        p.values.push_back(trim(rest.substr(0, comma)));
        if (comma == std::string_view::npos)
            break;
        rest = rest.substr(comma + 1);
    }
    return p;
}

bool toInt(const std::string& s, int& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The end test refuses trailing text: 12 passes, 12px and 12.5 do not. A number too large for
    // int fails through ec.
    return ec == std::errc() && end == s.data() + s.size();
}

class AtlasParser {
public:
    AtlasParser(std::vector<std::unique_ptr<AtlasPage>>& pages, std::vector<AtlasRegion>& regions,
                const std::string& directory)
        : pages_(pages), regions_(regions), directory_(directory) {}

    bool run(const std::string& text, std::string& error) {
        std::istringstream in(text);
        std::string raw;
        // True at the start, so the first name in the file opens a page without a blank line
        // before it.
        bool blank = true;
        while (std::getline(in, raw)) {
            ++line_;
            std::string t = trim(raw);
            if (t.empty()) {
                if (!finishRegion())
                    break;
                blank = true;
                page_ = nullptr;
                continue;
            }
            // The colon alone decides, so a page or region name cannot contain one.
            bool ok = t.find(':') == std::string::npos ? name(t, blank) : property(t);
            blank = false;
            if (!ok)
                break;
        }
        // The last region may have no following line to close it. An earlier error skips this,
        // which keeps the first message.
        if (error_.empty())
            finishRegion();
        if (error_.empty() && pages_.empty())
            error_ = "no pages";
        error = error_;
        return error_.empty();
    }

private:
    bool fail(const std::string& message) {
        // line_ is the line being read, so a problem found by finishRegion is reported at the line
        // that closed the region.
        error_ = fmt::format("line {}: {}", line_, message);
        return false;
    }

    bool name(const std::string& t, bool afterBlank) {
        if (!finishRegion())
            return false;
        if (afterBlank || !page_) {
            auto page = std::make_unique<AtlasPage>();
            page->name = t;
            // No separator is added, so a directory that is not empty must end with one.
            page->path = directory_ + t;
            // Regions keep this pointer; it stays valid while pages_ grows because the vector
            // holds unique_ptrs, not the pages themselves.
            page_ = page.get();
            pages_.push_back(std::move(page));
            return true;
        }
        // Starts from defaults so that nothing carries over from the region before.
        region_ = AtlasRegion{};
        region_.name = t;
        region_.page = page_;
        inRegion_ = true;
        return true;
    }

    bool ints(const Property& p, int* out, std::size_t count) {
        if (p.values.size() != count)
            return fail(fmt::format("'{}' needs {} numbers", p.key, count));
        for (std::size_t i = 0; i < count; ++i)
            if (!toInt(p.values[i], out[i]))
                return fail(fmt::format("'{}' is not a whole number in '{}'", p.values[i], p.key));
        return true;
    }

    bool property(const std::string& t) {
        Property p = splitProperty(t);
        if (!page_)
            return fail("a property before the first page name");
        return inRegion_ ? regionProperty(p) : pageProperty(p);
    }

    bool pageProperty(const Property& p) {
        if (p.key == "size") {
            int wh[2];
            if (!ints(p, wh, 2))
                return false;
            if (wh[0] <= 0 || wh[1] <= 0)
                return fail("page size must be positive");
            page_->width = wh[0];
            page_->height = wh[1];
        } else if (p.key == "filter") {
            // Just the first value counts: "Nearest, Linear" sets the flag, "Linear, Nearest" does
            // not.
            page_->nearestFilter = !p.values.empty() && p.values[0] == "Nearest";
        } else if (p.key == "pma") {
            page_->premultipliedAlpha = !p.values.empty() && p.values[0] == "true";
        }
        // "format" and "repeat" describe how the picture was packed; nothing here depends on them.
        return true;
    }

    bool regionProperty(const Property& p) {
        AtlasRegion& r = region_;
        int v[4];
        if (p.key == "rotate") {
            const std::string& s = p.values[0];
            if (s == "true" || s == "90")
                r.rotated = true;
            else if (s == "false" || s == "0")
                r.rotated = false;
            else
                return fail(fmt::format("unsupported rotation '{}'", s));
        } else if (p.key == "xy") {
            if (!ints(p, v, 2))
                return false;
            r.x = v[0];
            r.y = v[1];
        } else if (p.key == "size") {
            if (!ints(p, v, 2))
                return false;
            r.width = v[0];
            r.height = v[1];
        } else if (p.key == "bounds") {
            if (!ints(p, v, 4))
                return false;
            r.x = v[0];
            r.y = v[1];
            r.width = v[2];
            r.height = v[3];
        } else if (p.key == "orig") {
            if (!ints(p, v, 2))
                return false;
            r.originalWidth = v[0];
            r.originalHeight = v[1];
        } else if (p.key == "offset") {
            if (!ints(p, v, 2))
                return false;
            r.offsetX = v[0];
            r.offsetY = v[1];
        } else if (p.key == "offsets") {
            if (!ints(p, v, 4))
                return false;
            r.offsetX = v[0];
            r.offsetY = v[1];
            r.originalWidth = v[2];
            r.originalHeight = v[3];
        } else if (p.key == "index") {
            if (!ints(p, v, 1))
                return false;
            r.index = v[0];
        }
        // Other keys are accepted and ignored.
        return true;
    }

    bool finishRegion() {
        if (!inRegion_)
            return true;
        inRegion_ = false;
        AtlasRegion& r = region_;
        const AtlasPage& page = *r.page;
        if (page.width <= 0)
            return fail(fmt::format("page '{}' has no size", page.name));
        if (r.width <= 0 || r.height <= 0)
            return fail(fmt::format("region '{}' has no size", r.name));
        // width and height describe the upright region, so a rotated one takes up the swapped size
        // on the page. A 30 by 50 region rotated at (10, 20) on a 100 by 100 page covers 50 by 30,
        // giving u 0.1, v 0.2, u2 0.6 and v2 0.5.
        int footW = r.rotated ? r.height : r.width;
        int footH = r.rotated ? r.width : r.height;
        if (r.x < 0 || r.y < 0 || r.x + footW > page.width || r.y + footH > page.height)
            return fail(fmt::format("region '{}' lies outside its page", r.name));
        // Without orig or offsets the region counts as untrimmed, so its original size is its own
        // size.
        if (r.originalWidth == 0 && r.originalHeight == 0) {
            r.originalWidth = r.width;
            r.originalHeight = r.height;
        }
        if (r.originalWidth < r.width || r.originalHeight < r.height)
            return fail(fmt::format("region '{}' is larger than its untrimmed size", r.name));
        r.u = float(r.x) / page.width;
        r.v = float(r.y) / page.height;
        r.u2 = float(r.x + footW) / page.width;
        r.v2 = float(r.y + footH) / page.height;
        regions_.push_back(r);
        return true;
    }

    std::vector<std::unique_ptr<AtlasPage>>& pages_;
    std::vector<AtlasRegion>& regions_;
    std::string directory_;
    AtlasPage* page_ = nullptr;
    AtlasRegion region_;
    bool inRegion_ = false;
    int line_ = 0;
    std::string error_;
};

} // namespace

std::shared_ptr<Atlas> Atlas::parse(const std::string& text, const std::string& directory, std::string& error) {
    auto atlas = std::make_shared<Atlas>();
    AtlasParser parser(atlas->pages_, atlas->regions_, directory);
    // On failure the half-filled atlas is dropped here, with the pages and regions the parser
    // wrote into it.
    if (!parser.run(text, error))
        return nullptr;
    return atlas;
}

} // namespace eng::skel
