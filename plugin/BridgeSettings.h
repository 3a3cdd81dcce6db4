#pragma once
// The settings the host bridge reads, kept in one place until the settings
// store is in the tree; then these become its fields.

#include <QString>

namespace BridgeSettings {
inline bool executeScriptOnIdle = false;
inline QString pylintAdditionalImportPaths;
inline bool suppressStackWindow = true;
inline bool pythonIncludeKeywords = true;
inline bool pythonIncludeBuiltins = true;
inline bool pythonNativeMayaAutoCompleteFallback = false;
} // namespace BridgeSettings
