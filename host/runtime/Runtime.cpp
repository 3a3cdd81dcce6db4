/*
 * Creates the process-wide runtime on first use and answers whether the caller is on its main
 * thread while it is running.
 */
#include "runtime/Runtime.h"

#include <cstdio>

namespace te2host::detail {

Runtime& Runtime::Get()
{
    // Never destroyed: plug-ins and Qt may still call in while the process ends.
    static Runtime* runtime = new Runtime;
    return *runtime;
}

bool OnMainThread()
{
    const Runtime& runtime = Runtime::Get();
    return runtime.running && std::this_thread::get_id() == runtime.mainThread;
}

// A call made while nothing is running is only printed. One from a wrong thread is also recorded
// for tests.
bool CheckMainThread(const char* api)
{
    Runtime& runtime = Runtime::Get();
    if (!runtime.running) {
        std::fprintf(stderr, "te2host: %s called while the stand-in Maya is not running\n", api);
        return false;
    }
    if (std::this_thread::get_id() == runtime.mainThread)
        return true;
    std::fprintf(stderr, "te2host: %s called off the main thread\n", api);
    runtime.recorder.RecordOffThread(api);
    return false;
}

} // namespace te2host::detail
