// Position, rotation about z and scale of a GameObject, relative to its parent, with ordered children.
#pragma once

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

#include <string_view>
#include <vector>

namespace engine {

class Transform : public Component {
public:
    Transform();

    Transform* parent() const { return parent_; }
    // Reparents; with worldPositionStays the world position, angle and scale are kept.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(index); }
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    // Direct child by name, or a path of names separated by '/'; nullptr when absent.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    Transform& root();

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p);
    Vector3 position() const { return worldDirty_ ? world().position : world_.position; }
    void SetPosition(Vector3 p);
    // Moves by `delta` in world space, through the local position: no need to know its own world pose.
    void Translate(Vector3 delta);

    // Rotation about z in degrees, counter-clockwise.
    float localAngle() const { return localAngle_; }
    void SetLocalAngle(float degrees);
    float angle() const;
    void SetAngle(float degrees);
    void Rotate(float degrees) { SetLocalAngle(localAngle_ + degrees); }
    Vector3 localEulerAngles() const { return {0, 0, localAngle_}; }
    Vector3 eulerAngles() const { return {0, 0, angle()}; }

    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);
    // World scale (exact without rotated non-uniform parents, as in any 2D scene graph).
    Vector3 lossyScale() const;

    // The object's local axes in world space.
    Vector2 right() const;
    Vector2 up() const;

    Vector2 TransformPoint(Vector2 local) const;
    Vector2 InverseTransformPoint(Vector2 world) const;

    // Whether this is a UI rectangle (a RectTransform): asked on every UI walk, cheaper than a cast.
    bool isRect() const { return isRect_; }

protected:
    explicit Transform(bool isRect) : isRect_(isRect) {}

private:
    friend class GameObject;
    friend class World;

    struct World2D {
        Vector3 position;
        float angle = 0;
        Vector3 scale{1, 1, 1};
        // Neither turned nor scaled: a child's pose is its parent's position plus its own, exactly.
        bool plain = true;
    };
    const World2D& world() const;
    void MarkWorldDirty();
    void DetachFromParent();

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_;
    float localAngle_ = 0;
    Vector3 localScale_{1, 1, 1};
    mutable World2D world_;
    mutable bool worldDirty_ = true;
    bool isRect_ = false;
};

}  // namespace engine
