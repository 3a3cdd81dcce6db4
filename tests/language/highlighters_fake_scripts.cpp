// Stand-ins for the host bridge's word-list getters while they are not linked
// into te2plugin: once filled, the real getters return the module lists as is.
#include "plugin/EmbeddedScripts.h"
#include "plugin/PluginGlobals.h"

QStringList GetMelCommands()
{
    return MelCommands;
}

QStringList GetMelRuntimeCommands()
{
    return MelRuntimeCommands;
}

QStringList GetMelProcedures()
{
    return MelProcedures;
}

QStringList GetMelKeywords()
{
    return QStringLiteral("break case continue default do else false float for global if in int "
                          "matrix no off on proc return string switch true vector while yes")
        .split(QLatin1Char(' '));
}

QStringList GetPythonKeywords()
{
    return PythonKeywordsCache;
}

QStringList GetPythonBuiltins()
{
    return PythonBuiltinsCache;
}
