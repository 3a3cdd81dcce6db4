#pragma once
// One entry of a script's outline: the outline and the go-to popup show the
// name and move the cursor to the position.

#include <QString>

#include "language/OutlineSymbolKind.h"

struct OutlineSymbol {
    QString name;
    OutlineSymbolKind kind = SymbolMelGlobalProc;
    int position = 0; // document position of the name
    int level = 0; // MEL: brace depth; Python: indentation level
};
