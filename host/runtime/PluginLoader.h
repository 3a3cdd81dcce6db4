#pragma once
// Plug-in modules loaded with dlopen: initializePlugin on load,
// uninitializePlugin on unload, then dlclose, so a later load of the same
// module builds its module-level objects again.

#include <memory>
#include <string>
#include <vector>

#include <maya/MObject.h>

// Opens MObject for the runtime: the plug-in record behind it.
struct MObjectAccess {
    static void* Handle(const MObject& object) { return object.handle; }
    static MObject Make(void* handle)
    {
        MObject object;
        object.handle = handle;
        return object;
    }
};

namespace te2host::detail {

struct PluginRecord {
    std::string path;
    std::string name; // file name without suffix
    std::string vendor;
    std::string version;
    std::string apiVersion;
    void* module = nullptr;
};

class PluginLoader {
public:
    bool Load(const std::string& path, std::string& error);
    bool Unload(const std::string& path, std::string& error);
    void UnloadAll();
    std::vector<std::string> Paths() const;
    // The record of a loaded plug-in, or of the one being initialised.
    PluginRecord* Find(const MObject& object) const;

private:
    std::vector<std::unique_ptr<PluginRecord>> plugins;
};

} // namespace te2host::detail
