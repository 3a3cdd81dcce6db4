/*
 * Plug-ins are shared libraries, opened here and driven through their two entry points, with one
 * record each in load order. The address of the record is the handle a plug-in receives, and it
 * also marks the commands the plug-in owns. Unloading runs in a fixed order: the plug-in's own
 * clean-up, then its leftover commands, then the record, and the module last. At the end a module
 * may stay mapped instead, until it is loaded again or the kept modules are closed.
 */
#include "runtime/PluginLoader.h"

#include <dlfcn.h>

#include <algorithm>

#include <QFileInfo>

#include <maya/MCommandMessage.h>
#include <maya/MStatus.h>

#include "runtime/Runtime.h"

namespace te2host::detail {

namespace {

using EntryPoint = MStatus (*)(MObject);

// Links are resolved so that two routes to one file count as the same plug-in. canonicalFilePath
// is empty for a missing file, hence the absolute path as a fallback.
std::string Canonical(const std::string& path)
{
    const QFileInfo info(QString::fromStdString(path));
    const QString canonical = info.canonicalFilePath();
    return (canonical.isEmpty() ? info.absoluteFilePath() : canonical).toStdString();
}

// Must run before the module is closed and the record destroyed, as leftover commands belong to
// both.
void Forget(PluginRecord& record)
{
    for (const std::string& name : Runtime::Get().commands.RemoveOwnedBy(&record))
        Runtime::Get().output.Report(MCommandMessage::kWarning,
                                     "Plug-in " + record.name + " left command '" + name + "' registered; removed.");
}

} // namespace

bool PluginLoader::Load(const std::string& path, std::string& error)
{
    const std::string canonical = Canonical(path);
    for (const auto& p : plugins)
        if (p->path == canonical) {
            error = "Plug-in is already loaded: " + canonical;
            return false;
        }
    // A module kept mapped since a quit leaves first, so that loading it
    // again builds its module-level objects again.
    for (auto it = keptModules.begin(); it != keptModules.end();) {
        if (it->first == canonical) {
            dlclose(it->second);
            it = keptModules.erase(it);
        } else {
            ++it;
        }
    }
    if (!QFileInfo::exists(QString::fromStdString(path))) {
        error = "Plug-in file not found: " + path;
        return false;
    }
    // RTLD_NOW makes an unresolved symbol fail here, with a reason, and not in the middle of a
    // later call. RTLD_LOCAL keeps apart the entry points, which have the same names in each
    // plug-in.
    void* module = dlopen(canonical.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* reason = dlerror();
        error = "Unable to load plug-in " + canonical + ": " + (reason ? reason : "unknown error");
        return false;
    }
    const auto initialize = reinterpret_cast<EntryPoint>(dlsym(module, "initializePlugin"));
    // Both are required now, so Unload can call uninitializePlugin without a null test.
    if (!initialize || !dlsym(module, "uninitializePlugin")) {
        dlclose(module);
        error = "Not a plug-in (no initializePlugin or uninitializePlugin): " + canonical;
        return false;
    }
    auto record = std::make_unique<PluginRecord>();
    record->path = canonical;
    // Only the last suffix is dropped: "tool.v2.so" gives "tool.v2".
    record->name = QFileInfo(QString::fromStdString(canonical)).completeBaseName().toStdString();
    record->module = module;
    PluginRecord* raw = record.get();
    // The record is listed before the entry point runs, so Find already knows the plug-in during
    // its initialization. The raw pointer stays valid when the vector grows.
    plugins.push_back(std::move(record));
    const MStatus status = initialize(MObjectAccess::Make(raw));
    if (!status) {
        Forget(*raw);
        plugins.erase(std::find_if(plugins.begin(), plugins.end(), [raw](const auto& p) { return p.get() == raw; }));
        dlclose(module);
        error = "initializePlugin function failed (" + canonical + "): " + status.errorString().asChar();
        return false;
    }
    return true;
}

bool PluginLoader::Unload(const std::string& path, std::string& error) { return Unload(path, error, false); }

void PluginLoader::Release(const std::string& path, void* module, bool keepMapped)
{
    if (keepMapped)
        keptModules.emplace_back(path, module);
    else
        dlclose(module);
}

// Accepts a file path or the bare record name.
bool PluginLoader::Unload(const std::string& path, std::string& error, bool keepMapped)
{
    const std::string canonical = Canonical(path);
    const auto it = std::find_if(plugins.begin(), plugins.end(),
                                 [&](const auto& p) { return p->path == canonical || p->name == path; });
    if (it == plugins.end()) {
        error = "Plug-in is not loaded: " + path;
        return false;
    }
    PluginRecord* record = it->get();
    const auto uninitialize = reinterpret_cast<EntryPoint>(dlsym(record->module, "uninitializePlugin"));
    const MStatus status = uninitialize(MObjectAccess::Make(record));
    // On failure the plug-in stays listed and mapped, so unloading can be tried again.
    if (!status) {
        error = "uninitializePlugin function failed (" + record->path + "): " + status.errorString().asChar();
        return false;
    }
    Forget(*record);
    // Copied out because the erase destroys the record.
    void* module = record->module;
    const std::string modulePath = record->path;
    // Searched again by address, since plug-in code has run and the list may have changed, leaving
    // the earlier iterator invalid.
    plugins.erase(std::find_if(plugins.begin(), plugins.end(), [record](const auto& p) { return p.get() == record; }));
    Release(modulePath, module, keepMapped);
    return true;
}

void PluginLoader::UnloadAll(bool keepMapped)
{
    // Last loaded, first unloaded.
    while (!plugins.empty()) {
        std::string error;
        const std::string path = plugins.back()->path;
        // A plug-in that refuses to unload is reported and dropped anyway; otherwise the loop
        // would meet it again for ever.
        if (!Unload(path, error, keepMapped)) {
            Runtime::Get().output.Report(MCommandMessage::kError, error);
            Forget(*plugins.back());
            void* module = plugins.back()->module;
            plugins.pop_back();
            Release(path, module, keepMapped);
        }
    }
}

// Nothing may still use code or objects from these modules when this is called.
void PluginLoader::CloseKeptModules()
{
    for (const auto& [path, module] : keptModules)
        dlclose(module);
    keptModules.clear();
}

std::vector<std::string> PluginLoader::Paths() const
{
    std::vector<std::string> paths;
    for (const auto& p : plugins)
        paths.push_back(p->path);
    return paths;
}

// The handle is compared and not followed, so an object that matches no loaded record gives null.
PluginRecord* PluginLoader::Find(const MObject& object) const
{
    void* handle = MObjectAccess::Handle(object);
    for (const auto& p : plugins)
        if (p.get() == handle)
            return p.get();
    return nullptr;
}

} // namespace te2host::detail
