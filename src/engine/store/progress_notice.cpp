/*
 * Holds at most one notice, plus a running count of raises, in engine-context state shared by the
 * three functions.
 */
#include "engine/store/progress_notice.hpp"

#include <optional>
#include <utility>

#include "engine/core/engine_context.hpp"

namespace greenlight::progress_notice {
namespace {

struct NoticeState {
    std::optional<ProgressNotice> pending;
    std::uint64_t raised = 0;
};

NoticeState& state() { return EngineContext::instance().state<NoticeState>(); }

}  // namespace

void raise(std::string text) {
    NoticeState& s = state();
    // Counting up first makes the first serial 1; dismissing never resets it.
    s.pending = ProgressNotice{std::move(text), ++s.raised};
}

const ProgressNotice* pending() {
    const NoticeState& s = state();
    // Points into the shared state, so use it before the next raise or dismiss.
    return s.pending ? &*s.pending : nullptr;
}

void dismiss(std::uint64_t serial) {
    NoticeState& s = state();
    if (s.pending && s.pending->serial == serial) s.pending.reset();
}

}  // namespace greenlight::progress_notice
