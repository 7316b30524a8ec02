/*
 * Keeps one installed host pointer, not owned, and falls back to a quiet default host while it is
 * null.
 */
#include "Classes/board/BoardHost.h"

namespace {
BoardHost quietHost;
BoardHost* installed = nullptr;
} // namespace

BoardHost& BoardHost::current() {
    return installed ? *installed : quietHost;
}

void BoardHost::install(BoardHost* host) {
    installed = host;
}

std::function<void()>& BoardHost::agentPoll() {
    static std::function<void()> poll;
    return poll;
}
