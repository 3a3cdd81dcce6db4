#pragma once
// MEL's built-in functions that the interpreter answers itself: print, size,
// the string functions, environment, eval, source, python, error and warning,
// whatIs and melInfo. catch and catchQuiet are listed here too, but the
// interpreter evaluates their argument itself so that it can trap its errors.

#include <memory>
#include <string>
#include <vector>

#include "mel/MelValue.h"

namespace te2::mel {

class Interpreter;

// One argument of a call: its value, and the variable itself when the caller
// passed a variable (array parameters and tokenize write through it).
struct CallArg {
    MelValue value;
    std::shared_ptr<MelValue> ref;

    const MelValue& Value() const { return ref ? *ref : value; }
};

class BuiltinFunctions {
public:
    using Function = MelValue (*)(Interpreter&, std::vector<CallArg>&);
    struct Entry {
        const char* name;
        int minArgs;
        int maxArgs; // -1: any number
        bool returnsValue;
        Function call; // null for catch and catchQuiet
    };

    static const Entry* Find(const std::string& name);
    static std::vector<std::string> Names();

private:
    static const Entry Table[];

    static MelValue Print(Interpreter& interpreter, std::vector<CallArg>& args);
    static MelValue Size(Interpreter& interpreter, std::vector<CallArg>& args);
    static MelValue SubstringOf(Interpreter& interpreter, std::vector<CallArg>& args);
    static MelValue StartsWith(Interpreter& interpreter, std::vector<CallArg>& args);
    static MelValue EndsWith(Interpreter& interpreter, std::vector<CallArg>& args);
    static MelValue Gmatch(Interpreter& interpreter, std::vector<CallArg>& args);
    static MelValue Match(Interpreter& interpreter, std::vector<CallArg>& args);
    static MelValue Substitute(Interpreter& interpreter, std::vector<CallArg>& args);
    static MelValue TokenizeInto(Interpreter& interpreter, std::vector<CallArg>& args);
    static MelValue StripOf(Interpreter& interpreter, std::vector<CallArg>& args);
    static MelValue UpperCase(Interpreter& interpreter, std::vector<CallArg>& args);
    static MelValue LowerCase(Interpreter& interpreter, std::vector<CallArg>& args);
    static MelValue GetEnv(Interpreter& interpreter, std::vector<CallArg>& args);
    static MelValue PutEnv(Interpreter& interpreter, std::vector<CallArg>& args);
    static MelValue Exists(Interpreter& interpreter, std::vector<CallArg>& args);
    static MelValue Eval(Interpreter& interpreter, std::vector<CallArg>& args);
    static MelValue Error(Interpreter& interpreter, std::vector<CallArg>& args);
    static MelValue Warning(Interpreter& interpreter, std::vector<CallArg>& args);
    static MelValue Source(Interpreter& interpreter, std::vector<CallArg>& args);
    static MelValue Python(Interpreter& interpreter, std::vector<CallArg>& args);
    static MelValue WhatIs(Interpreter& interpreter, std::vector<CallArg>& args);
    static MelValue MelInfo(Interpreter& interpreter, std::vector<CallArg>& args);

    static std::string Message(Interpreter& interpreter, const std::vector<CallArg>& args);
};

} // namespace te2::mel
