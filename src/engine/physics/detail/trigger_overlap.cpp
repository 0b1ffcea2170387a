#include "engine/physics/detail/trigger_overlap.hpp"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

namespace greenlight::physics::detail {

bool convexShapesOverlap(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b,
                         const btTransform& poseB) {
    // The distance between the shapes' cores, which their margins then round off.
    btGjkEpaSolver2::sResults result;
    const btVector3 guess = poseB.getOrigin() - poseA.getOrigin();
    if (btGjkEpaSolver2::Distance(&a, poseA, &b, poseB, guess, result))
        return result.distance <= a.getMargin() + b.getMargin();
    if (result.status == btGjkEpaSolver2::sResults::Penetrating) return true;
    // A degenerate simplex: the full solver decides.
    return btGjkEpaSolver2::Penetration(&a, poseA, &b, poseB, guess, result);
}

namespace {

bool wholeOrCompoundChild(const btCollisionObjectWrapper& w) {
    const btCollisionShape* own = w.getCollisionObject()->getCollisionShape();
    return w.getCollisionShape()->isConvex() && (own == w.getCollisionShape() || own->isCompound());
}

}  // namespace

bool answersTriggerPair(const btCollisionObjectWrapper& a, const btCollisionObjectWrapper& b) {
    const bool trigger =
        !a.getCollisionObject()->hasContactResponse() || !b.getCollisionObject()->hasContactResponse();
    return trigger && wholeOrCompoundChild(a) && wholeOrCompoundChild(b);
}

TriggerOverlapAlgorithm::TriggerOverlapAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                                                 std::vector<TriggerOverlap>& sink)
    : btCollisionAlgorithm(info), sink_(sink), manifold_(info.m_manifold) {}

TriggerOverlapAlgorithm::~TriggerOverlapAlgorithm() {
    if (ownsManifold_) m_dispatcher->releaseManifold(manifold_);
}

void TriggerOverlapAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                               const btCollisionObjectWrapper* body1, const btDispatcherInfo&,
                                               btManifoldResult*) {
    if (!manifold_) {
        manifold_ = m_dispatcher->getNewManifold(body0->getCollisionObject(), body1->getCollisionObject());
        ownsManifold_ = true;
    }
    const auto& shape0 = *static_cast<const btConvexShape*>(body0->getCollisionShape());
    const auto& shape1 = *static_cast<const btConvexShape*>(body1->getCollisionShape());
    if (convexShapesOverlap(shape0, body0->getWorldTransform(), shape1, body1->getWorldTransform()))
        sink_.push_back(
            {body0->getCollisionObject(), body0->m_index, body1->getCollisionObject(), body1->m_index});
}

void TriggerOverlapAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
    if (manifold_ && ownsManifold_) manifolds.push_back(manifold_);
}

}  // namespace greenlight::physics::detail
