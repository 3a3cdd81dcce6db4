// A plug-in source that includes a header of Maya's API: it builds.
#include <maya/MGlobal.h>

MStatus IncludeProbe() { return MGlobal::executeCommand("about -v"); }
