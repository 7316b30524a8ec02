#pragma once
// A node of an effect tree (a group or a layer): it remembers its editor position, from which its movement path
// starts, and the group it belongs to (a group belongs to itself).

#include "engine/scene/Node.h"

namespace zq {

class ParticleGroup;

class ParticleNode : public eng::Node {
public:
    void setEditorPosition(const eng::Vec3& p) { editorPosition_ = p; }
    const eng::Vec3& getEditorPosition() const { return editorPosition_; }
    void setOwnerGroup(ParticleGroup* group) { ownerGroup_ = group; }
    ParticleGroup* getOwnerGroup() const { return ownerGroup_; }

protected:
    eng::Vec3 editorPosition_{0, 0, 0};
    // The group is this node or an ancestor of it, so it outlives the node's use of it.
    ParticleGroup* ownerGroup_ = nullptr;
};

} // namespace zq
