// Linked into every test program of a ThreadSanitizer build (scripts/test
// --tsan). QProcess starts its child with a vfork-style clone: the child runs
// in the parent's memory until it execs, and ThreadSanitizer's clone
// interceptor, run in that child, corrupts the parent's thread state
// ("CHECK failed: ... thr->slot"). ThreadSanitizer turns vfork into fork for
// the same reason; this does the same for such a clone. The interceptor's
// own definition of clone is weak, so this one takes its place.

#include <sched.h>

#include <cstdarg>
#include <sys/types.h>

extern "C" int __interceptor_clone(int (*fn)(void*), void* stack, int flags, void* arg, pid_t* parentTid, void* tls,
                                   pid_t* childTid);

extern "C" int clone(int (*fn)(void*), void* stack, int flags, void* arg, ...)
{
    va_list rest;
    va_start(rest, arg);
    auto* parentTid = va_arg(rest, pid_t*);
    void* tls = va_arg(rest, void*);
    auto* childTid = va_arg(rest, pid_t*);
    va_end(rest);
    if ((flags & CLONE_VM) && (flags & CLONE_VFORK))
        flags &= ~(CLONE_VM | CLONE_VFORK);
    return __interceptor_clone(fn, stack, flags, arg, parentTid, tls, childTid);
}
