#include "engine/physics/detail/trigger_overlap.hpp"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <array>
#include <limits>

namespace greenlight::physics::detail {
namespace {

// A sphere, capsule or box as a core (a point, a segment or a sharp box) rounded off by
// a radius, which is how Bullet sees it: a box's margin rounds its edges.
struct RoundedCore {
    bool box = false;
    btVector3 from, to;     // the segment, in world space (a point when equal)
    btTransform pose;       // the box's
    btVector3 halfExtents;  // the box's core
    btScalar radius = 0;
};

bool roundedCore(const btConvexShape& shape, const btTransform& pose, RoundedCore& out) {
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE:
            out.from = out.to = pose.getOrigin();
            out.radius = static_cast<const btSphereShape&>(shape).getRadius();
            return true;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            btVector3 half(0, 0, 0);
            half[capsule.getUpAxis()] = capsule.getHalfHeight();
            out.from = pose * -half;
            out.to = pose * half;
            out.radius = capsule.getRadius();
            return true;
        }
        case BOX_SHAPE_PROXYTYPE:
            out.box = true;
            out.pose = pose;
            out.halfExtents = static_cast<const btBoxShape&>(shape).getHalfExtentsWithoutMargin();
            out.radius = shape.getMargin();
            return true;
        default:
            return false;
    }
}

btScalar pointBoxDistance2(const btVector3& p, const btVector3& half) {
    btScalar d2 = 0;
    for (int i = 0; i < 3; ++i) {
        const btScalar out = std::max(std::abs(p[i]) - half[i], btScalar(0));
        d2 += out * out;
    }
    return d2;
}

// The squared distance from the segment from + t·(to − from), t in [0, 1], to a box at
// the origin. Between the moments the segment crosses a face's plane the distance squared
// is one quadratic, whose least value on that piece is exact.
btScalar segmentBoxDistance2(const btVector3& from, const btVector3& to, const btVector3& half) {
    const btVector3 d = to - from;
    std::array<btScalar, 8> cuts{0, 1};
    int n = 2;
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0) continue;
        for (const btScalar face : {-half[i], half[i]}) {
            const btScalar t = (face - from[i]) / d[i];
            if (t > 0 && t < 1) cuts[n++] = t;
        }
    }
    for (int i = 1; i < n; ++i)  // at most eight
        for (int j = i; j > 0 && cuts[j] < cuts[j - 1]; --j) std::swap(cuts[j], cuts[j - 1]);
    btScalar best = std::numeric_limits<btScalar>::max();
    for (int k = 0; k + 1 < n; ++k) {
        const btScalar t0 = cuts[k], t1 = cuts[k + 1];
        const btVector3 mid = from + d * ((t0 + t1) / 2);
        // On this piece each axis is inside its slab or past one face the whole time.
        btScalar a = 0, b = 0;
        for (int i = 0; i < 3; ++i) {
            if (std::abs(mid[i]) <= half[i]) continue;
            const btScalar face = mid[i] > 0 ? half[i] : -half[i];
            a += d[i] * d[i];
            b += d[i] * (from[i] - face);
        }
        const btScalar t = a > 0 ? std::clamp(-b / a, t0, t1) : t0;
        best = std::min(best, pointBoxDistance2(from + d * t, half));
    }
    return best;
}

// The squared distance between two segments.
btScalar segmentsDistance2(const btVector3& p0, const btVector3& p1, const btVector3& q0,
                           const btVector3& q1) {
    const btVector3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
    const btScalar a = d1.length2(), e = d2.length2(), f = d2.dot(r);
    constexpr btScalar kPoint = 1e-12f;
    btScalar s = 0, t = 0;
    if (a <= kPoint && e <= kPoint) return r.length2();
    if (a <= kPoint) {
        t = std::clamp(f / e, btScalar(0), btScalar(1));
    } else {
        const btScalar c = d1.dot(r);
        if (e <= kPoint) {
            s = std::clamp(-c / a, btScalar(0), btScalar(1));
        } else {
            const btScalar b = d1.dot(d2), denominator = a * e - b * b;
            s = denominator > 0 ? std::clamp((b * f - c * e) / denominator, btScalar(0), btScalar(1)) : 0;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, btScalar(0), btScalar(1));
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, btScalar(0), btScalar(1));
            }
        }
    }
    return ((p0 + d1 * s) - (q0 + d2 * t)).length2();
}

// Whether the sharp boxes (half extents, poses) are apart along one of the fifteen axes
// that can part two boxes: the faces of each and the crossings of their edges.
bool boxesApart(const btVector3& a, const btTransform& poseA, const btVector3& b, const btTransform& poseB) {
    constexpr btScalar kParallel = 1e-6f;  // keeps crossings of parallel edges from parting anything
    const btMatrix3x3& axesA = poseA.getBasis();
    const btMatrix3x3& axesB = poseB.getBasis();
    btScalar r[3][3], absR[3][3], t[3];
    const btVector3 d = poseB.getOrigin() - poseA.getOrigin();
    for (int i = 0; i < 3; ++i) {
        t[i] = axesA.getColumn(i).dot(d);
        for (int j = 0; j < 3; ++j) {
            r[i][j] = axesA.getColumn(i).dot(axesB.getColumn(j));
            absR[i][j] = std::abs(r[i][j]) + kParallel;
        }
    }
    for (int i = 0; i < 3; ++i) {
        const btScalar reachB = b[0] * absR[i][0] + b[1] * absR[i][1] + b[2] * absR[i][2];
        if (std::abs(t[i]) > a[i] + reachB) return true;
    }
    for (int j = 0; j < 3; ++j) {
        const btScalar reachA = a[0] * absR[0][j] + a[1] * absR[1][j] + a[2] * absR[2][j];
        if (std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > reachA + b[j]) return true;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const btScalar reachA = a[i1] * absR[i2][j] + a[i2] * absR[i1][j];
            const btScalar reachB = b[j1] * absR[i][j2] + b[j2] * absR[i][j1];
            if (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > reachA + reachB) return true;
        }
    }
    return false;
}

bool gjkOverlap(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b,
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

}  // namespace

bool convexShapesOverlap(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b,
                         const btTransform& poseB) {
    RoundedCore ca, cb;
    if (!roundedCore(a, poseA, ca) || !roundedCore(b, poseB, cb)) return gjkOverlap(a, poseA, b, poseB);
    if (ca.box && cb.box) {
        // The rounded boxes lie between their cores and the sharp boxes round those; only
        // a pair that is neither clearly apart nor clearly crossed needs GJK.
        const btVector3 roundA(ca.radius, ca.radius, ca.radius), roundB(cb.radius, cb.radius, cb.radius);
        if (boxesApart(ca.halfExtents + roundA, poseA, cb.halfExtents + roundB, poseB)) return false;
        if (!boxesApart(ca.halfExtents, poseA, cb.halfExtents, poseB)) return true;
        return gjkOverlap(a, poseA, b, poseB);
    }
    const btScalar reach = ca.radius + cb.radius;
    if (!ca.box && !cb.box) return segmentsDistance2(ca.from, ca.to, cb.from, cb.to) <= reach * reach;
    const RoundedCore& box = ca.box ? ca : cb;
    const RoundedCore& segment = ca.box ? cb : ca;
    const btTransform toBox = box.pose.inverse();
    return segmentBoxDistance2(toBox * segment.from, toBox * segment.to, box.halfExtents) <= reach * reach;
}

bool answersTriggerPair(const btCollisionObjectWrapper& a, const btCollisionObjectWrapper& b) {
    const auto wholeOrCompoundChild = [](const btCollisionObjectWrapper& w) {
        const btCollisionShape* own = w.getCollisionObject()->getCollisionShape();
        return w.getCollisionShape()->isConvex() && (own == w.getCollisionShape() || own->isCompound());
    };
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
