#pragma once
// A named set of attachments, each filed under a slot and a name. A skeleton looks an attachment up in its current
// skin first and then in the default skin, so a skin only lists what it changes (element colours, outfits).

#include "engine/skeleton/Attachment.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace eng::skel {

class Skin {
public:
    explicit Skin(std::string name) : name_(std::move(name)) {}
    const std::string& getName() const { return name_; }

    void addAttachment(int slotIndex, std::unique_ptr<Attachment> attachment);
    const Attachment* getAttachment(int slotIndex, const std::string& name) const;
    // Every attachment, ordered by slot and then name.
    const std::map<std::pair<int, std::string>, std::unique_ptr<Attachment>>& attachments() const { return entries_; }

private:
    std::string name_;
    std::map<std::pair<int, std::string>, std::unique_ptr<Attachment>> entries_;
};

} // namespace eng::skel
