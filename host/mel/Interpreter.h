#pragma once
// The MEL interpreter of the stand-in Maya. It runs MEL text as Maya's
// executeCommand does: top-level variables persist from one call to the next as
// they do in the Script Editor, global variables and global procedures persist
// for the interpreter's life, and everything it cannot do itself it asks of
// its MelHost (commands, Python, output).

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "mel/MelHost.h"
#include "mel/MelValue.h"
#include "mel/Node.h"

namespace te2::mel {

struct CallArg;
struct MelError;

class Interpreter {
public:
    explicit Interpreter(MelHost& host);
    ~Interpreter();
    Interpreter(const Interpreter&) = delete;
    Interpreter& operator=(const Interpreter&) = delete;

    // Runs the text as one command. With display the text is echoed as history
    // and a result is shown; errors are always reported. `result` receives the
    // value of the last statement (an empty string when it has none). Returns
    // false when a syntax or run-time error stopped the text.
    bool Execute(const std::string& text, MelValue& result, bool displayEnabled);
    // Runs a MEL file as MEL's source does; false (reported) when it cannot be
    // found, read or run.
    bool SourceFile(const std::string& path);

    // Global procedures defined so far, sorted.
    std::vector<std::string> ProcedureNames() const;
    bool HasProcedure(const std::string& name) const;
    // whatIs: "Command", "Run Time Command", "Mel procedure found in: <file>",
    // "Mel procedure entered interactively.", "<type> variable" or "Unknown".
    std::string WhatIs(const std::string& name) const;
    // melInfo: every procedure, built-in function and host command, sorted.
    std::vector<std::string> MelInfo() const;

    // Global variables by their "$name", for values the host provides.
    void SetGlobal(const std::string& name, const MelValue& value);
    bool GetGlobal(const std::string& name, MelValue& value) const;

    // Host toggles: commandEcho -state, commandEcho -lineNumbers, stackTrace -state.
    void SetEchoAll(bool on) { echoAll = on; }
    bool EchoAll() const { return echoAll; }
    void SetLineNumbers(bool on) { lineNumbers = on; }
    bool LineNumbers() const { return lineNumbers; }
    void SetStackTrace(bool on) { stackTrace = on; }
    bool StackTrace() const { return stackTrace; }

private:
    friend class BuiltinFunctions;

    using Variable = std::shared_ptr<MelValue>;
    using VariableMap = std::unordered_map<std::string, Variable>;

    // One parsed text: an Execute, an eval or a sourced file, with its local procedures.
    struct Unit {
        std::string file; // empty when entered interactively
        std::vector<NodePtr> statements;
        std::map<std::string, const Node*> localProcs;
    };
    struct Procedure {
        const Node* node = nullptr;
        std::shared_ptr<Unit> unit;
    };
    // The variables and place of the top level or of one procedure call.
    struct Frame {
        VariableMap own;
        VariableMap* root = &own;
        std::vector<VariableMap> blocks;
        std::shared_ptr<Unit> unit;
        const Node* proc = nullptr; // the procedure running in this frame, null at top level
        int line = 0;
        MelValue returnValue;
        bool hasResult = false;
        MelValue result;
    };
    enum class Flow { Normal, Break, Continue, Return };

    // Units
    std::shared_ptr<Unit> ParseUnit(const std::string& text, const std::string& file);
    void DefineProcedures(const std::shared_ptr<Unit>& unit);
    void RunUnit(Frame& frame, bool echo);
    void RunText(const std::string& text, MelValue& result);
    void SourceUnit(const std::string& path);
    std::string ResolveScriptPath(const std::string& path) const;
    void Report(const MelError& error);

    // Statements
    Flow Exec(const Node& node);
    Flow ExecBlock(const std::vector<NodePtr>& statements, std::size_t first, std::size_t count);
    Flow ExecSwitch(const Node& node);
    Flow ExecForIn(const Node& node);
    void ExecDeclaration(const Node& node);

    // Expressions
    MelValue Eval(const Node& node);
    MelValue EvalBinary(const Node& node);
    MelValue EvalAssign(const Node& node);
    MelValue EvalIncrement(const Node& node);
    MelValue EvalArrayLiteral(const Node& node);
    MelValue EvalCatch(const Node& node, bool quiet);
    MelValue EvalCall(const Node& node);
    MelValue CallNamed(const std::string& name, std::vector<CallArg>& args, const Node& at);
    MelValue CallProcedure(const Procedure& procedure, std::vector<CallArg>& args, const Node& at);
    Procedure FindProcedure(const std::string& name) const; // node is null when there is none

    // Variables
    Variable FindVariable(const std::string& name) const;
    Variable& Lookup(const Node& variable);
    VariableMap& CurrentScope();
    MelValue Store(const Node& target, const MelValue& value);

    // Errors carry "line N:" of the node (and the file when line numbers are on).
    std::string Location(int line) const;
    [[noreturn]] void Fail(const Node& at, const std::string& message) const;

    Frame& Current() { return *frames.back(); }
    const Frame& Current() const { return *frames.back(); }

    MelHost& host;
    VariableMap topVariables;
    VariableMap globals;
    std::map<std::string, Procedure> globalProcs;
    std::vector<Frame*> frames;
    int depth = 0; // of Exec and Eval, across procedure calls
    bool lastCallVoid = false;
    bool echoAll = false;
    bool lineNumbers = false;
    bool stackTrace = false;
};

} // namespace te2::mel
