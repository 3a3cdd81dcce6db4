#pragma once
// The plug-in record given to initializePlugin and uninitializePlugin. The one
// translation unit of a plug-in that includes this header without defining
// MNoVersionString also defines the data Maya's loader reads.

#include <maya/MObject.h>
#include <maya/MStatus.h>
#include <maya/MString.h>
#include <maya/MSyntax.h>
#include <maya/MTypes.h>

class TE2_MAYA_API MFnPlugin {
public:
    MFnPlugin();
    MFnPlugin(MObject& object, const char* vendor = "Unknown", const char* version = "Unknown",
              const char* requiredApiVersion = "Any", MStatus* status = nullptr);
    virtual ~MFnPlugin();

    MString vendor(MStatus* status = nullptr) const;
    MString version(MStatus* status = nullptr) const;
    MString apiVersion(MStatus* status = nullptr) const;
    MString name(MStatus* status = nullptr) const;
    MString loadPath(MStatus* status = nullptr) const;

    MStatus registerCommand(const MString& commandName, MCreatorFunction creatorFunction,
                            MCreateSyntaxFunction createSyntaxFunction = nullptr);
    MStatus deregisterCommand(const MString& commandName);

private:
    void* pluginRecord = nullptr;
};

// Maya finds the entry points by their C names, and they return an MStatus:
// clang's warning about that is Maya's convention, not a fault of the plug-in.
#ifdef __clang__
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wreturn-type-c-linkage"
#endif
extern "C" {
PLUGIN_EXPORT MStatus initializePlugin(MObject object);
PLUGIN_EXPORT MStatus uninitializePlugin(MObject object);
}
#ifdef __clang__
#pragma clang diagnostic pop
#endif

#ifndef MNoVersionString
extern "C" {
const char MApiVersion[] = "20260300";
const char ADSK_PLUGIN_SIGNATURE[] = "te2-standin-unsigned";
}
#endif
