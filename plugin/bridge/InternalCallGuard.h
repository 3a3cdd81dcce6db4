#pragma once
// Marks the span of one of the plug-in's own Python calls whose output must not
// reach the output panel. The command-output callback reads the flag on any
// thread; the guard restores the value it found, so nested calls and early
// returns never leave it set.

#include "plugin/bridge/BridgeGlobals.h"

class InternalCallGuard {
public:
    InternalCallGuard() : previous(InternalCallInProgress.exchange(true)) {}
    ~InternalCallGuard() { InternalCallInProgress.store(previous); }

    InternalCallGuard(const InternalCallGuard&) = delete;
    InternalCallGuard& operator=(const InternalCallGuard&) = delete;

private:
    bool previous;
};
