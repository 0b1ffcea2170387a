#include "engine/render/detail/batching.hpp"

#include <algorithm>
#include <limits>
#include <tuple>

#include "engine/render/detail/matrices.hpp"

namespace greenlight::render_detail {

namespace {

std::uint64_t textureId(const TextureProperty& p) { return p.texture ? p.texture->id() : 0; }

// Orders candidates so that those sameBatchState() would merge end up side by side.
auto batchKey(const FrameBatches::Candidate& c) {
    const Material& m = *c.material;
    const TextureProperty& main = m.mainTexture();
    const TextureProperty& glow = m.emissionMap();
    // Program variant first (see LitVariant), so that programs change as rarely as possible.
    return std::make_tuple(m.specular > 0, m.emissionEnabled(), textureId(main), textureId(glow),
                           c.mesh->id(), c.submesh, main.offset.x, main.offset.y, main.scale.x, main.scale.y,
                           glow.offset.x, glow.offset.y, glow.scale.x, glow.scale.y, m.specular, m.shininess);
}

glm::vec4 toVec4(Color c) { return {c.r, c.g, c.b, c.a}; }

// World-space bounding sphere of a draw.
std::pair<glm::vec3, float> boundingSphere(const MeshDraw& d, const glm::mat4& model) {
    const Bounds& b = d.mesh->bounds();
    const glm::vec3 centre = glm::vec3(model * glm::vec4(toGlm(b.center), 1));
    const Vec3 s = d.transform.scale;
    const float largestScale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    return {centre, b.size().length() * 0.5f * largestScale};
}

void addInstance(FrameBatches& out, const MeshDraw& d, const Material& m) {
    const Color e = m.emissionEnabled() ? m.emissionColor() : Color{0, 0, 0, 0};
    out.instances.push_back({modelMatrix(d.transform), toVec4(m.color()), toVec4(e)});
}

FrameBatches::State stateOf(const Material& m) {
    return {textureId(m.mainTexture()), textureId(m.emissionMap()), m.specular > 0,
            m.emissionEnabled(),        m.waterEnabled(),           m.transparent};
}

const Material& materialOf(const MeshDraw& d, std::uint32_t submesh, const Material& defaultMaterial) {
    return d.materials.empty() ? defaultMaterial
                               : d.materials[std::min<std::size_t>(submesh, d.materials.size() - 1)];
}

// Queues a draw of no size for each state of `d` not drawn before.
void warmUnseenStates(const MeshDraw& d, const Material& defaultMaterial, FrameBatches& out) {
    for (std::uint32_t s = 0; s < d.mesh->submeshCount(); ++s) {
        if (d.mesh->data().submeshes[s].indexCount == 0) continue;
        const Material& m = materialOf(d, s, defaultMaterial);
        if (!out.drawnStates.insert(stateOf(m)).second) continue;
        const auto index = static_cast<std::uint32_t>(out.instances.size());
        out.instances.push_back({glm::mat4(glm::vec4(0), glm::vec4(0), glm::vec4(0), glm::vec4(0, 0, 0, 1)),
                                 glm::vec4(0), glm::vec4(0)});
        (m.transparent ? out.warmTransparent : out.warmOpaque).push_back({d.mesh, s, &m, index, 1});
        // Water's state includes the depth it reads, which is copied only for water.
        out.water = out.water || (m.transparent && m.waterEnabled());
    }
}

// What a draw the camera is inside of covers: the whole screen, so its full mesh.
constexpr float kNear = std::numeric_limits<float>::infinity();

bool tooFarOrSmall(const DistanceCulling& culling, float distance, float radius) {
    const float nearest = distance - radius;
    if (nearest <= 0) return false;
    return nearest > culling.drawDistance ||
           radius * culling.pixelsPerMetre < culling.smallestPixels * nearest;
}

}  // namespace

bool sameBatchState(const Material& a, const Material& b) {
    return a.mainTexture() == b.mainTexture() && a.emissionMap() == b.emissionMap() &&
           a.specular == b.specular && a.shininess == b.shininess &&
           a.emissionEnabled() == b.emissionEnabled() && a.waterEnabled() == b.waterEnabled() &&
           (!a.waterEnabled() || a.water == b.water);
}

void buildBatches(const DrawList& list, const Frustum& view, const Frustum* shadowVolume, Vec3 cameraPosition,
                  const DistanceCulling& culling, const Material& defaultMaterial, FrameBatches& out) {
    out.instances.clear();
    out.opaque.clear();
    out.transparent.clear();
    out.shadow.clear();
    out.warmOpaque.clear();
    out.warmTransparent.clear();
    out.candidates.clear();
    out.casters.clear();
    out.leftOut.clear();
    out.culled = out.drawn = out.shadowCasters = 0;
    out.water = false;

    for (const MeshDraw& d : list.meshes()) {
        if (!d.mesh || d.mesh->data().indices.empty()) continue;
        const glm::mat4 model = modelMatrix(d.transform);
        const auto [centre, radius] = boundingSphere(d, model);
        const float dist = glm::length(centre - toGlm(cameraPosition));
        // Neither drawn nor casting: what is out of reach is out of the shadows' reach too.
        if (tooFarOrSmall(culling, dist, radius)) {
            ++out.culled;
            out.leftOut.push_back(&d);
            continue;
        }
        const Mesh& mesh = d.mesh->atPixels(dist > radius ? radius * culling.pixelsPerMetre / dist : kNear);
        const Material& first = d.materials.empty() ? defaultMaterial : d.materials.front();
        if (shadowVolume && d.castShadows && !first.transparent &&
            shadowVolume->intersectsSphere(centre, radius)) {
            out.casters.push_back({&d, &mesh});
        }
        if (!view.intersectsSphere(centre, radius)) {
            ++out.culled;
            out.leftOut.push_back(&d);
            continue;
        }
        ++out.drawn;
        for (std::uint32_t s = 0; s < d.mesh->submeshCount(); ++s) {
            if (d.mesh->data().submeshes[s].indexCount == 0) continue;
            out.candidates.push_back({&d, &mesh, s, &materialOf(d, s, defaultMaterial), dist});
        }
    }

    // Opaque first, grouped; then transparent, far to near.
    auto opaqueEnd =
        std::partition(out.candidates.begin(), out.candidates.end(),
                       [](const FrameBatches::Candidate& c) { return !c.material->transparent; });
    std::sort(out.candidates.begin(), opaqueEnd,
              [](const auto& a, const auto& b) { return batchKey(a) < batchKey(b); });
    std::sort(opaqueEnd, out.candidates.end(),
              [](const auto& a, const auto& b) { return a.distance > b.distance; });

    for (auto it = out.candidates.begin(); it != out.candidates.end(); ++it) {
        const bool transparent = it >= opaqueEnd;
        std::vector<MeshBatch>& batches = transparent ? out.transparent : out.opaque;
        const auto index = static_cast<std::uint32_t>(out.instances.size());
        addInstance(out, *it->draw, *it->material);
        if (!transparent && !batches.empty()) {
            MeshBatch& last = batches.back();
            if (last.mesh == it->mesh && last.submesh == it->submesh &&
                sameBatchState(*last.material, *it->material)) {
                ++last.instanceCount;
                last.nearest = std::min(last.nearest, it->distance);
                continue;
            }
        }
        batches.push_back({it->mesh, it->submesh, it->material, index, 1, it->distance});
        out.water = out.water || (transparent && it->material->waterEnabled());
    }

    // What is near hides what is far: drawn first, it makes the hidden fail the depth
    // test before they are shaded (about a tenth more frames a second in the city on
    // two software cores). Whole groups are ordered, not single draws: the instancing
    // that would lose costs more than it saves. Ties keep the grouped order (a stable
    // sort would allocate every frame).
    std::sort(out.opaque.begin(), out.opaque.end(), [](const MeshBatch& a, const MeshBatch& b) {
        return std::tie(a.nearest, a.firstInstance) < std::tie(b.nearest, b.firstInstance);
    });

    for (const FrameBatches::Candidate& c : out.candidates) out.drawnStates.insert(stateOf(*c.material));
    for (const MeshDraw* d : out.leftOut) warmUnseenStates(*d, defaultMaterial, out);

    std::sort(out.casters.begin(), out.casters.end(),
              [](const FrameBatches::Caster& a, const FrameBatches::Caster& b) {
                  return a.mesh->id() < b.mesh->id();
              });
    for (const FrameBatches::Caster& c : out.casters) {
        const auto index = static_cast<std::uint32_t>(out.instances.size());
        out.instances.push_back({modelMatrix(c.draw->transform), glm::vec4(1), glm::vec4(0)});
        ++out.shadowCasters;
        if (!out.shadow.empty() && out.shadow.back().mesh == c.mesh) {
            ++out.shadow.back().instanceCount;
        } else {
            out.shadow.push_back({c.mesh, kWholeMesh, nullptr, index, 1});
        }
    }
}

}  // namespace greenlight::render_detail
