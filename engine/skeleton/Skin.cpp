/*
 * Files attachments in a map under slot index and name; adding one under a key already in use
 * destroys the attachment stored there before.
 */
#include "engine/skeleton/Skin.h"

namespace eng::skel {

void Skin::addAttachment(int slotIndex, std::unique_ptr<Attachment> attachment) {
    std::string name = attachment->getName();
    entries_[{slotIndex, std::move(name)}] = std::move(attachment);
}

const Attachment* Skin::getAttachment(int slotIndex, const std::string& name) const {
    auto it = entries_.find({slotIndex, name});
    return it == entries_.end() ? nullptr : it->second.get();
}

} // namespace eng::skel
