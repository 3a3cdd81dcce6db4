// A plug-in source that includes the stand-in's test API: it must not build.
#include "te2host/StandIn.h"
