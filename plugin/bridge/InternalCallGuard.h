#pragma once
// Marks the span of one of the plug-in's own Python calls whose output must not
// reach the output panel. The flag belongs to the calling thread: what other
// threads print meanwhile still reaches the panel. The guard restores the value
// it found, so nested calls and early returns never leave it set.

#include <utility>

#include "plugin/bridge/BridgeGlobals.h"

class InternalCallGuard {
public:
    InternalCallGuard() : previous(std::exchange(InternalCallInProgress, true)) {}
    ~InternalCallGuard() { InternalCallInProgress = previous; }

    InternalCallGuard(const InternalCallGuard&) = delete;
    InternalCallGuard& operator=(const InternalCallGuard&) = delete;

private:
    bool previous;
};
