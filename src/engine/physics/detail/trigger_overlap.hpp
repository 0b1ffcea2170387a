#pragma once

// Inside the physics folder only: triggers only ask whether two shapes overlap, so
// their convex pairs skip Bullet's contact generation (the penetration solver above
// all, which deep overlaps such as a walker inside a crossing's volume run every step).

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace greenlight::physics::detail {

// One shape pair of a step that overlaps, a trigger on at least one side. The index is
// the child of a compound, as in a contact point.
struct TriggerOverlap {
    const btCollisionObject* a = nullptr;
    int childA = -1;
    const btCollisionObject* b = nullptr;
    int childB = -1;
};

// Whether the shapes, margins included, share any point.
bool convexShapesOverlap(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b,
                         const btTransform& poseB);

// Whether a pair of shapes is one the overlap test answers: a trigger on either side,
// both convex and each the whole shape of its object or a child of its compound (a
// triangle of a mesh is left to Bullet, whose contacts name the mesh as they should).
bool answersTriggerPair(const btCollisionObjectWrapper& a, const btCollisionObjectWrapper& b);

// Tests the pair and lists it when it overlaps. It keeps the manifold Bullet's own
// algorithm would have made, empty: the dispatcher's list of manifolds, and with it the
// order the solver meets solid contacts in, stays what it was.
class TriggerOverlapAlgorithm : public btCollisionAlgorithm {
public:
    TriggerOverlapAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                            std::vector<TriggerOverlap>& sink);
    ~TriggerOverlapAlgorithm() override;
    TriggerOverlapAlgorithm(const TriggerOverlapAlgorithm&) = delete;
    TriggerOverlapAlgorithm& operator=(const TriggerOverlapAlgorithm&) = delete;

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override;

private:
    std::vector<TriggerOverlap>& sink_;
    btPersistentManifold* manifold_ = nullptr;
    bool ownsManifold_ = false;
};

}  // namespace greenlight::physics::detail
