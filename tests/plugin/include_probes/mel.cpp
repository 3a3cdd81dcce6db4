// A plug-in source that includes the stand-in's MEL interpreter: it must not build.
#include "mel/MelValue.h"
