#pragma once
// What an outline entry stands for; the outline gives each kind its own icon.
// The values are fixed: 1 to 3 come from MEL scripts, 4 to 13 from Python.

enum OutlineSymbolKind : int {
    SymbolMelGlobalProc = 1,
    SymbolMelProc = 2,
    SymbolMelGlobalVariable = 3,
    SymbolPythonImport = 4,
    SymbolPythonImportAs = 5,
    SymbolPythonFromImport = 6,
    SymbolPythonMain = 7,
    SymbolPythonFunction = 8,
    SymbolPythonStaticMethod = 9,
    SymbolPythonClassMethod = 10,
    SymbolPythonClass = 11,
    SymbolPythonVariable = 12,
    SymbolPythonClassVariable = 13
};
