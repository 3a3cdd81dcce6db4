#pragma once
// Basic types and export macros of the stand-in Maya API.

#include <cstdint>

#define MAYA_API_VERSION 20260300

#if defined(_WIN32)
#define PLUGIN_EXPORT __declspec(dllexport)
#define TE2_MAYA_API __declspec(dllimport)
#else
#define PLUGIN_EXPORT __attribute__((visibility("default")))
#define TE2_MAYA_API __attribute__((visibility("default")))
#endif

using MCallbackId = std::uintptr_t;
using MUintPtrSz = std::uintptr_t;

class MSyntax;
using MCreatorFunction = void* (*)();
using MCreateSyntaxFunction = MSyntax (*)();

// The data Maya's plug-in loader reads from a plug-in. MFnPlugin.h defines
// them in the one translation unit that includes it without MNoVersionString.
extern "C" {
PLUGIN_EXPORT extern const char MApiVersion[];
PLUGIN_EXPORT extern const char ADSK_PLUGIN_SIGNATURE[];
}
