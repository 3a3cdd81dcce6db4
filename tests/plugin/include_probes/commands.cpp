// A plug-in source that includes the stand-in's UI commands: it must not build.
#include "commands/UiCommands.h"
