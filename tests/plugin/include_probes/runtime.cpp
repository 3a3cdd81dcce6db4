// A plug-in source that includes the stand-in's runtime: it must not build.
#include "runtime/Runtime.h"
