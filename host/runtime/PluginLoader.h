#pragma once
// Plug-in modules loaded with dlopen: initializePlugin on load,
// uninitializePlugin on unload, then dlclose, so a later load of the same
// module builds its module-level objects again.

#include <memory>
#include <string>
#include <utility>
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
    // With keepMapped (Maya quitting) the modules stay mapped until
    // CloseKeptModules, as a process keeps its modules until it exits: a quit
    // that came inside a plug-in's own modal loop returns into its code.
    void UnloadAll(bool keepMapped = false);
    void CloseKeptModules();
    std::vector<std::string> Paths() const;
    // The record of a loaded plug-in, or of the one being initialised.
    PluginRecord* Find(const MObject& object) const;

private:
    bool Unload(const std::string& path, std::string& error, bool keepMapped);
    void Release(const std::string& path, void* module, bool keepMapped);

    std::vector<std::unique_ptr<PluginRecord>> plugins;
    std::vector<std::pair<std::string, void*>> keptModules; // path, handle
};

} // namespace te2host::detail
