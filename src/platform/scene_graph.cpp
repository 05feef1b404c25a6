/*
 * Grows, prunes and walks the object tree. Each parent owns its children through unique pointers,
 * so a reference from AddChild survives later additions and ends only when the object or one above
 * it is freed.
 */
#include "platform/scene_graph.h"

#include <algorithm>
#include <cassert>

SceneObject& SceneObject::AddChild(SceneObjectKind kind)
{
    children_.push_back(std::make_unique<SceneObject>(kind, this));
    return *children_.back();
}

void SceneObject::Free()
{
    assert(parent_);
    auto& siblings = parent_->children_;
    const auto found = std::find_if(siblings.begin(), siblings.end(),
                                    [this](const std::unique_ptr<SceneObject>& child) { return child.get() == this; });
    assert(found != siblings.end());
    siblings.erase(found);  // destroys this object and its subtree
}

std::vector<const SceneObject*> SceneObject::Descendants() const
{
    std::vector<const SceneObject*> all;
    for (const auto& child : children_) {
        // Parent before its subtree: A holding B, then C, gives A, B, C.
        all.push_back(child.get());
        const std::vector<const SceneObject*> below = child->Descendants();
        all.insert(all.end(), below.begin(), below.end());
    }
    return all;
}
