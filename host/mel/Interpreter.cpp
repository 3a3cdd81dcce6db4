/*
 * Runs MEL text by walking the parsed tree directly. Text entered at the top level, text given to
 * eval and sourced files each become a unit, whose procedures are registered before its statements
 * run in a frame of their own. Exec runs statements and hands break, continue and return back to
 * its caller as a Flow value, while Eval computes values and reaches procedures, built-ins and
 * host commands through CallNamed. The frame stack, the nesting depth, the top-level and global
 * variables and the lastCallVoid flag are shared by all of these. Errors travel as MelError
 * exceptions, gain a line number on the way up, and stop at Execute, SourceFile or a catch call.
 */
#include "mel/Interpreter.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "mel/BuiltinFunctions.h"
#include "mel/MelConvert.h"
#include "mel/MelError.h"
#include "mel/MelOperators.h"
#include "mel/Parser.h"

namespace te2::mel {

namespace {

using Kind = Node::Kind;

// How deep statements and expressions may run inside each other, through
// procedure calls, eval and source too. Each level takes about 1 KB of stack
// (3.5 KB in a sanitized build): this keeps the deepest run within a few MB,
// well inside the 8 MB of a main thread, and leaves room for the deepest text
// the parser accepts.
constexpr int MaxNesting = 1000;
// Deep enough for any sensible recursion; a plain recursive procedure takes
// three or four levels of nesting per call.
constexpr std::size_t MaxCallDepth = 250;

std::string WithNewline(const std::string& text) { return !text.empty() && text.back() == '\n' ? text : text + "\n"; }

// A command as commandEcho shows it: ended by ";" even where the last one was left out.
std::string EchoText(std::string text)
{
    // The cast matters: isspace is undefined for a negative char, which the bytes of non-ASCII
    // text can be.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.pop_back();
    // A text ending in "}" is a finished block and gets no ";". So "print $a  " is echoed as
    // "print $a;", while "if ($a) { f; }" stays as it is.
    if (!text.empty() && text.back() != ';' && text.back() != '}')
        text += ';';
    return text + "\n";
}

// Keeps a frame on the interpreter's stack for the guard's life, also while an error unwinds.
template <typename Stack, typename Item>
struct PushGuard {
    // The guard holds a reference, so the stack must outlive it. Guards on the same stack must end
    // in the reverse order of their making, which block scope gives, since the destructor pops
    // whatever is on top.
    PushGuard(Stack& stack, Item item) : stack(stack) { stack.push_back(std::move(item)); }
    ~PushGuard() { stack.pop_back(); }
    // A copy would pop the stack a second time, so copying is ruled out.
    PushGuard(const PushGuard&) = delete;
    PushGuard& operator=(const PushGuard&) = delete;
    Stack& stack;
};

// One level of Exec or Eval for the guard's life, also while an error unwinds.
class Nesting {
public:
    // The level is counted before the limit is tested, so level 1000 still runs and level 1001 is
    // refused. When the caller then throws, the destructor takes the level back, and the count is
    // right again for a catch further out.
    explicit Nesting(int& depth) : depth(depth) { ++depth; }
    ~Nesting() { --depth; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;
    bool TooDeep() const { return depth > MaxNesting; }

private:
    int& depth;
};

// Tells whether the outermost part of an expression is a call. Only then does lastCallVoid speak
// for the whole expression: in "1 + f()" the flag describes f, but the sum has a value either way.
bool IsCallLike(const Node& node)
{
    return node.kind == Kind::Call || node.kind == Kind::Command || node.kind == Kind::Backtick;
}

} // namespace

Interpreter::Interpreter(MelHost& host) : host(host) {}

Interpreter::~Interpreter() = default;

// ---- Public interface -------------------------------------------------------

bool Interpreter::Execute(const std::string& text, MelValue& result, bool displayEnabled)
{
    // The result is cleared first, so a caller that gets false finds an empty string and not an
    // older value.
    result = MelValue::FromString(std::string());
    // The command is shown before it is parsed, so that a text with a syntax error also appears in
    // the history, ahead of its error.
    if (displayEnabled)
        host.Output(OutputHistory, WithNewline(text));
    Frame frame;
    // Pointing the root at topVariables makes variables declared outside a block outlive this
    // call, so the next Execute can use them.
    frame.root = &topVariables;
    try {
        frame.unit = ParseUnit(text, std::string());
        // The guard ends with the try block, so the frame is off the stack again before an error
        // is reported. The frame itself is declared outside, because its result is read after the
        // run.
        PushGuard<std::vector<Frame*>, Frame*> guard(frames, &frame);
        // Statements are echoed one by one only when the whole text was not shown above; otherwise
        // they would appear twice.
        RunUnit(frame, echoAll && !displayEnabled);
    } catch (const MelError& error) {
        Report(error);
        return false;
    }
    if (frame.hasResult) {
        result = frame.result;
        if (displayEnabled || echoAll)
            host.Output(OutputResult, ResultText(result));
    }
    return true;
}

bool Interpreter::SourceFile(const std::string& path)
{
    try {
        SourceUnit(path);
    } catch (const MelError& error) {
        Report(error);
        return false;
    }
    return true;
}

std::vector<std::string> Interpreter::ProcedureNames() const
{
    std::vector<std::string> names;
    for (const auto& entry : globalProcs)
        names.push_back(entry.first);
    return names;
}

// Follows the same lookup as a call, so while a script runs it also finds the local procedures of
// the running unit.
bool Interpreter::HasProcedure(const std::string& name) const { return FindProcedure(name).node != nullptr; }

std::string Interpreter::WhatIs(const std::string& name) const
{
    // FindVariable needs a current frame, hence the test for an empty stack. Inside a procedure
    // the running frame's variables come first and the top-level ones are the fallback. A global
    // that neither of them has declared is reported as "Unknown".
    if (!name.empty() && name[0] == '$') {
        const Variable variable = frames.empty() ? nullptr : FindVariable(name);
        auto top = topVariables.find(name);
        const MelValue* value = variable ? variable.get() : (top != topVariables.end() ? top->second.get() : nullptr);
        return value ? TypeName(value->type) + " variable" : "Unknown";
    }
    // The kinds are tested in the order in which CallNamed resolves a name: built-in, procedure,
    // then host command. A procedure named like a host command is therefore described as the
    // procedure, which is what a call would run.
    if (BuiltinFunctions::Find(name))
        return "Command";
    const Procedure procedure = FindProcedure(name);
    if (procedure.node) {
        const std::string& file = procedure.unit->file;
        return file.empty() ? "Mel procedure entered interactively." : "Mel procedure found in: " + file;
    }
    if (host.IsRunTimeCommand(name))
        return "Run Time Command";
    if (host.HasCommand(name))
        return "Command";
    return "Unknown";
}

std::vector<std::string> Interpreter::MelInfo() const
{
    std::vector<std::string> names = BuiltinFunctions::Names();
    for (const std::string& command : host.CommandNames())
        names.push_back(command);
    for (const auto& entry : globalProcs)
        names.push_back(entry.first);
    // unique drops only neighbouring duplicates, so the names must be sorted first. A name can
    // come from several sources, for example a global procedure that shares its name with a host
    // command.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

void Interpreter::SetGlobal(const std::string& name, const MelValue& value)
{
    // An existing global is written through its pointer, not replaced. Scopes that declared it
    // hold the same pointer, and a new one would leave them looking at the old value.
    Variable& global = globals[name];
    if (global)
        *global = value;
    else
        global = std::make_shared<MelValue>(value);
}

// For an unknown name it returns false and leaves value untouched.
bool Interpreter::GetGlobal(const std::string& name, MelValue& value) const
{
    auto found = globals.find(name);
    if (found == globals.end())
        return false;
    value = *found->second;
    return true;
}

// ---- Units ------------------------------------------------------------------

std::shared_ptr<Interpreter::Unit> Interpreter::ParseUnit(const std::string& text, const std::string& file)
{
    // Parsing comes before registering, so a text with a syntax error defines no procedures at
    // all. The message names the file if there is one, and otherwise gives line and column. The
    // offending source line goes along as context for Report to print.
    auto unit = std::make_shared<Unit>();
    unit->file = file;
    Parser parser(text);
    if (!parser.Parse(unit->statements)) {
        std::ostringstream message;
        if (file.empty())
            message << "Line " << parser.ErrorLine() << "." << parser.ErrorColumn() << ": ";
        else
            message << "file: " << file << " line " << parser.ErrorLine() << ": ";
        message << parser.ErrorMessage();
        MelError error(message.str(), true);
        error.context = parser.ErrorSourceLine();
        throw error;
    }
    DefineProcedures(unit);
    return unit;
}

// A global procedure is stored together with its unit, because the node pointer is valid only
// while that unit's tree lives. Local ones are kept inside the unit itself as plain pointers,
// since a shared pointer back to the unit would keep it alive for ever. A later definition of a
// name replaces the earlier one in the same table.
void Interpreter::DefineProcedures(const std::shared_ptr<Unit>& unit)
{
    // Procedures are known before the unit's first statement runs, as when MEL
    // compiles a whole script before running it.
    for (const NodePtr& statement : unit->statements) {
        if (statement->kind != Kind::Proc)
            continue;
        if (statement->flag)
            globalProcs[statement->text] = Procedure{statement.get(), unit};
        else
            unit->localProcs[statement->text] = statement.get();
    }
}

void Interpreter::RunUnit(Frame& frame, bool echo)
{
    for (const NodePtr& statement : frame.unit->statements) {
        if (statement->kind == Kind::Proc)
            continue;
        if (echo)
            host.Output(OutputHistory, EchoText(statement->source));
        // Cleared for each statement, so the unit's result is that of its last executed statement
        // and not of an earlier one: an expression followed by a declaration gives no result.
        // Procedure definitions are skipped above this line, so one at the end leaves the
        // preceding result in place.
        frame.hasResult = false;
        // Statements nested in an if or a loop write to the same frame.result, which is why the
        // kind of the outer statement is tested after it has run.
        const Flow flow = Exec(*statement);
        // Only a top-level command or expression gives the unit its result.
        if (statement->kind != Kind::ExprStmt && statement->kind != Kind::Command)
            frame.hasResult = false;
        if (flow == Flow::Return)
            break;
    }
}

// The parse and the run share the caller's error handling: nothing is caught here, so a failing
// eval also ends the statement that called it unless a catch surrounds it. The text gets its own
// unit, so the local procedures of the calling file are not found from inside it.
void Interpreter::RunText(const std::string& text, MelValue& result)
{
    // eval runs at the top level: it sees top-level and global variables only.
    if (frames.size() >= MaxCallDepth)
        throw MelError("Procedure call depth exceeded in eval.");
    Frame frame;
    frame.root = &topVariables;
    frame.unit = ParseUnit(text, std::string());
    PushGuard<std::vector<Frame*>, Frame*> guard(frames, &frame);
    RunUnit(frame, false);
    result = frame.hasResult ? frame.result : MelValue::FromString(std::string());
}

void Interpreter::SourceUnit(const std::string& path)
{
    // An empty path means that nothing was found. The stream is tested as well, because a file can
    // exist and still not open.
    const std::string resolved = ResolveScriptPath(path);
    std::ifstream file(resolved, std::ios::binary);
    if (resolved.empty() || !file)
        throw MelError("Cannot find file \"" + path + "\" for source statement.");
    if (frames.size() >= MaxCallDepth)
        throw MelError("Procedure call depth exceeded in source.");
    std::ostringstream text;
    text << file.rdbuf();
    // Unlike in Execute and RunText, the root is not set to topVariables, so the variables of a
    // sourced file do not end up among the top-level ones. To share a variable, the file has to
    // declare it global.
    Frame frame;
    frame.unit = ParseUnit(text.str(), resolved);
    PushGuard<std::vector<Frame*>, Frame*> guard(frames, &frame);
    RunUnit(frame, false);
}

// The name as given is tried everywhere before the name with ".mel" added. For "tools" the order
// is "tools" in the working directory, "tools" in each folder of MAYA_SCRIPT_PATH, then
// "tools.mel" in the same places. So "tools" in the last folder wins over "tools.mel" in the
// working directory. Returns an empty string when nothing matches.
std::string Interpreter::ResolveScriptPath(const std::string& path) const
{
    namespace fs = std::filesystem;
    std::vector<std::string> names{path};
    if (fs::path(path).extension() != ".mel")
        names.push_back(path + ".mel");
    std::vector<std::string> folders;
    if (const char* scriptPath = std::getenv("MAYA_SCRIPT_PATH")) {
        std::istringstream list(scriptPath);
        for (std::string folder; std::getline(list, folder, ':');) {
            if (!folder.empty())
                folders.push_back(folder);
        }
    }
    // With an error code is_regular_file does not throw, so a missing or unreadable folder just
    // counts as no match and the search goes on.
    std::error_code error;
    for (const std::string& name : names) {
        if (fs::is_regular_file(name, error))
            return name;
        // Joining a folder with an absolute path yields the absolute path again, so the folder
        // search would only repeat the test above.
        if (fs::path(name).is_absolute())
            continue;
        for (const std::string& folder : folders) {
            const fs::path candidate = fs::path(folder) / name;
            if (fs::is_regular_file(candidate, error))
                return candidate.string();
        }
    }
    return std::string();
}

void Interpreter::Report(const MelError& error)
{
    // An error can be marked as reported, or carry no message, when a host command failed without
    // giving a text. It still had to unwind the script, but nothing more is printed for it.
    if (error.reported || error.message.empty())
        return;
    if (!error.context.empty())
        host.Output(OutputError, error.context);
    host.Output(OutputError, error.message);
    if (stackTrace) {
        // The entries were added while the error unwound, so the innermost procedure comes first.
        for (const std::string& frame : error.stack)
            host.Output(OutputStackTrace, frame);
    }
}

// ---- Statements -------------------------------------------------------------

Interpreter::Flow Interpreter::Exec(const Node& node)
{
    const Nesting nesting(depth);
    if (nesting.TooDeep())
        Fail(node, "Nesting too deep.");
    Frame& frame = Current();
    // Records the statement last begun in this frame. CallProcedure reads it for the stack trace
    // when an error passes through.
    frame.line = node.line;
    const Node* at = &node; // where an error without a line happened
    try {
        switch (node.kind) {
        case Kind::Block: {
            PushGuard<std::vector<VariableMap>, VariableMap> scope(frame.blocks, VariableMap());
            return ExecBlock(node.kids, 0, node.kids.size());
        }
        case Kind::ExprStmt:
        case Kind::Command: {
            // An expression without a call leaves the flag as it was, so a void call in an earlier
            // statement could otherwise hide this one's value, for instance when backticks hold a
            // plain expression.
            lastCallVoid = false;
            const Node& expression = node.kind == Kind::Command ? node : *node.kids[0];
            frame.result = node.kind == Kind::Command ? EvalCall(node) : Eval(expression);
            frame.hasResult = !(IsCallLike(expression) && lastCallVoid);
            return Flow::Normal;
        }
        case Kind::Declaration:
            ExecDeclaration(node);
            return Flow::Normal;
        case Kind::If:
            // An "else if" chain runs in this loop, however long it is.
            for (;;) {
                if (ToBool(Eval(*at->kids[0])))
                    return Exec(*at->kids[1]);
                if (at->kids.size() < 3)
                    return Flow::Normal;
                const Node& otherwise = *at->kids[2];
                if (otherwise.kind != Kind::If)
                    return Exec(otherwise);
                // Moving "at" along with the chain makes an error in a later condition carry the
                // line of its own "else if" and not that of the first "if".
                at = &otherwise;
                frame.line = at->line;
            }
        case Kind::While:
            while (ToBool(Eval(*node.kids[0]))) {
                // Continue needs no test of its own: it has already ended the body early, and the
                // loop goes on to the condition.
                const Flow flow = Exec(*node.kids[1]);
                if (flow == Flow::Break)
                    break;
                if (flow == Flow::Return)
                    return flow;
            }
            return Flow::Normal;
        case Kind::DoWhile:
            do {
                const Flow flow = Exec(*node.kids[0]);
                if (flow == Flow::Break)
                    break;
                if (flow == Flow::Return)
                    return flow;
            } while (ToBool(Eval(*node.kids[1])));
            return Flow::Normal;
        case Kind::For: {
            const Node& init = *node.kids[0];
            const Node& condition = *node.kids[1];
            const Node& step = *node.kids[2];
            // No scope is opened for the loop, so variables declared in the initialiser belong to
            // the surrounding scope and remain there after the loop.
            ExecBlock(init.kids, 0, init.kids.size());
            while (condition.kind == Kind::Empty || ToBool(Eval(condition))) {
                const Flow flow = Exec(*node.kids[3]);
                if (flow == Flow::Break)
                    break;
                if (flow == Flow::Return)
                    return flow;
                // Reached after a normal end and after a continue, so continue still runs the
                // step; break and return leave before it.
                ExecBlock(step.kids, 0, step.kids.size());
            }
            return Flow::Normal;
        }
        case Kind::ForIn:
            return ExecForIn(node);
        case Kind::Switch:
            return ExecSwitch(node);
        case Kind::Break:
            return Flow::Break;
        case Kind::Continue:
            return Flow::Continue;
        case Kind::Return:
            if (!node.kids.empty()) {
                MelValue value = Eval(*node.kids[0]);
                // A frame without a procedure is top-level, eval or sourced text, where a return
                // may stop the unit but not carry a value. An intValue of 1 marks a void
                // procedure.
                if (!frame.proc || frame.proc->intValue == 1)
                    Fail(node, "A void procedure cannot return a value.");
                frame.returnValue = ConvertTo(value, frame.proc->valueType);
            }
            return Flow::Return;
        default:
            return Flow::Normal;
        }
    } catch (MelError& error) {
        // Errors thrown by helpers such as ConvertTo know no line. The innermost Exec they pass
        // adds it and marks the error as located, so the outer levels leave the text alone and the
        // line is that of the closest statement.
        if (!error.located) {
            error.message = Location(at->line) + error.message;
            error.located = true;
        }
        throw;
    }
}

// Ends at the first statement that does not finish normally and passes its flow up. count is the
// end index, not a number of statements from first. Case labels are skipped, which lets a switch
// fall through from one case into the next.
Interpreter::Flow Interpreter::ExecBlock(const std::vector<NodePtr>& statements, std::size_t first, std::size_t count)
{
    for (std::size_t i = first; i < count; ++i) {
        if (statements[i]->kind == Kind::Case)
            continue;
        const Flow flow = Exec(*statements[i]);
        if (flow != Flow::Normal)
            return flow;
    }
    return Flow::Normal;
}

Interpreter::Flow Interpreter::ExecSwitch(const Node& node)
{
    // The subject is evaluated once, then the labels are compared in order until one is equal;
    // labels after it are not evaluated. start is the index after the matching label, so it is at
    // least 2 and 0 can stand for "not found". With the kids subject, case 1, A, case 2, B, a
    // subject of 2 gives start 4 and runs B.
    const MelValue subject = Eval(*node.kids[0]);
    std::size_t start = 0;
    for (std::size_t i = 1; i < node.kids.size() && !start; ++i) {
        const Node& label = *node.kids[i];
        if (label.kind == Kind::Case && !label.kids.empty() && ToBool(ApplyBinary("==", subject, Eval(*label.kids[0]))))
            start = i + 1;
    }
    // The default label, a Case without kids, is looked for only after every case has failed, so
    // it may stand anywhere in the switch.
    for (std::size_t i = 1; i < node.kids.size() && !start; ++i) {
        if (node.kids[i]->kind == Kind::Case && node.kids[i]->kids.empty())
            start = i + 1;
    }
    if (!start)
        return Flow::Normal;
    PushGuard<std::vector<VariableMap>, VariableMap> scope(Current().blocks, VariableMap());
    const Flow flow = ExecBlock(node.kids, start, node.kids.size());
    // A break ends here, because it belongs to the switch. Continue and return are meant for an
    // enclosing loop or procedure and are passed on.
    return flow == Flow::Break ? Flow::Normal : flow;
}

Interpreter::Flow Interpreter::ExecForIn(const Node& node)
{
    // The loop runs over its own copy of the array, so changes the body makes to the array
    // variable affect neither the elements visited nor their number.
    const MelValue array = Eval(*node.kids[0]);
    if (!array.IsArray())
        Fail(node, "The value after \"in\" must be an array.");
    // A variable that already exists is reused and keeps its type, and each element is converted
    // to it. Otherwise one of the element type is created in the surrounding scope, even for an
    // empty array, and stays there after the loop.
    Variable variable = FindVariable(node.text);
    if (!variable) {
        variable = std::make_shared<MelValue>(DefaultValue(ElementTypeOf(array.type)));
        CurrentScope()[node.text] = variable;
    }
    if (variable->IsArray())
        Fail(node, "Cannot convert data of type " + TypeName(ElementTypeOf(array.type)) + " to type "
                       + TypeName(variable->type) + ".");
    const std::size_t size = ArraySize(array);
    for (std::size_t i = 0; i < size; ++i) {
        *variable = ConvertTo(ElementAt(array, i), variable->type);
        const Flow flow = Exec(*node.kids[1]);
        if (flow == Flow::Break)
            break;
        if (flow == Flow::Return)
            return flow;
    }
    return Flow::Normal;
}

void Interpreter::ExecDeclaration(const Node& node)
{
    for (const NodePtr& declarator : node.kids) {
        // The declared type applies to all declarators, but each has its own array flag: "int $a,
        // $b[]" makes an int and an int array. They are handled from left to right, so in "int $a
        // = 2, $b = $a + 1" the second reads the first and becomes 3.
        const Type type = declarator->flag ? ArrayTypeOf(node.valueType) : node.valueType;
        const Node& init = *declarator->kids[0];
        const std::string& name = declarator->text;
        auto checkType = [&](const MelValue& existing) {
            if (existing.type != type)
                Fail(*declarator, "Invalid redeclaration of variable \"" + name + "\" as a different type.");
        };
        if (node.flag) {
            // A global is created once; its initialiser runs only then.
            Variable& global = globals[name];
            const bool created = !global;
            if (created)
                global = std::make_shared<MelValue>(DefaultValue(type));
            checkType(*global);
            if (created && init.kind != Kind::Empty)
                *global = ConvertTo(Eval(init), type);
            // The scope gets the same shared value as the globals table, not a copy. This is what
            // makes a global visible by name: lookups search scopes and never the globals table,
            // so each procedure has to declare the globals it uses.
            CurrentScope()[name] = global;
            continue;
        }
        MelValue value = DefaultValue(type);
        if (init.kind != Kind::Empty) {
            value = ConvertTo(Eval(init), type);
        } else if (declarator->kids.size() > 1) {
            // "int $a[3]" starts with three default elements. A size of zero or less adds none and
            // leaves an empty array.
            const long long size = ToInt(Eval(*declarator->kids[1]));
            for (long long i = 0; i < size; ++i)
                AppendElement(value, DefaultValue(node.valueType));
        }
        // The scope is fetched only after the initialiser has run and the name is not entered
        // before that, so in an inner block "int $x = $x + 1" still reads the outer $x.
        VariableMap& scope = CurrentScope();
        auto existing = scope.find(name);
        if (existing == scope.end()) {
            scope[name] = std::make_shared<MelValue>(std::move(value));
            continue;
        }
        // Declaring again in the same scope (the top level across calls) keeps
        // the variable, and its value unless an initialiser is given.
        checkType(*existing->second);
        if (init.kind != Kind::Empty)
            *existing->second = std::move(value);
    }
}

// ---- Expressions ------------------------------------------------------------

MelValue Interpreter::Eval(const Node& node)
{
    const Nesting nesting(depth);
    if (nesting.TooDeep())
        Fail(node, "Nesting too deep.");
    switch (node.kind) {
    case Kind::IntLiteral:
        return MelValue::FromInt(node.intValue);
    case Kind::FloatLiteral:
        return MelValue::FromFloat(node.floatValue);
    case Kind::StringLiteral:
        return MelValue::FromString(node.text);
    case Kind::ArrayLiteral:
        return EvalArrayLiteral(node);
    case Kind::Variable:
        return *Lookup(node);
    case Kind::Index: {
        const Node& base = *node.kids[0];
        MelValue temporary;
        // An array variable is read in place and not copied for a single element. Holding its
        // shared pointer, and not just a reference, keeps the array alive while the index
        // expression runs, which may call procedures.
        Variable variable;
        if (base.kind == Kind::Variable)
            variable = Lookup(base);
        else
            temporary = Eval(base);
        const MelValue& array = variable ? *variable : temporary;
        if (!array.IsArray())
            Fail(node, base.kind == Kind::Variable ? "\"" + base.text + "\" is not an array."
                                                   : "Cannot index a value that is not an array.");
        const long long index = ToInt(Eval(*node.kids[1]));
        if (index < 0)
            Fail(node, "Array index out of bounds: " + std::to_string(index) + ".");
        return ElementAt(array, static_cast<std::size_t>(index));
    }
    case Kind::Unary:
        return ApplyUnary(node.text, Eval(*node.kids[0]));
    case Kind::Increment:
        return EvalIncrement(node);
    case Kind::Binary:
        return EvalBinary(node);
    case Kind::Ternary:
        return ToBool(Eval(*node.kids[0])) ? Eval(*node.kids[1]) : Eval(*node.kids[2]);
    case Kind::Assign:
        return EvalAssign(node);
    case Kind::Call:
        return EvalCall(node);
    case Kind::Backtick: {
        const Node& inner = *node.kids[0];
        // Eval has no case for a Command node, so a command in backticks goes straight to
        // EvalCall. Otherwise the inner node is a statement that wraps the expression to evaluate.
        return inner.kind == Kind::Command ? EvalCall(inner) : Eval(*inner.kids[0]);
    }
    default:
        Fail(node, "Syntax error");
    }
}

MelValue Interpreter::EvalBinary(const Node& node)
{
    // A left-associative chain ("1+1+...") is as deep as it is long: walk down
    // its left operands, then apply the operators on the way back up in a
    // loop, left before right as MEL does.
    std::vector<const Node*> chain;
    // For "8-3-2" the chain holds the outer minus, then the inner one, and leftmost is 8. Going
    // through it backwards gives 8-3=5, then 5-2=3. Only right operands go through a nested Eval,
    // so a long chain uses one level of nesting, not one per operator.
    const Node* leftmost = &node;
    while (leftmost->kind == Kind::Binary) {
        chain.push_back(leftmost);
        leftmost = leftmost->kids[0].get();
    }
    MelValue value = Eval(*leftmost);
    for (auto binary = chain.rbegin(); binary != chain.rend(); ++binary) {
        const std::string& op = (*binary)->text;
        const Node& right = *(*binary)->kids[1];
        // The right operand is evaluated inside the C++ operator, so it is skipped when the left
        // side decides. In "0 && f() || 1" f is not called, the value stays 0, and the second step
        // turns it into 1.
        if (op == "&&")
            value = MelValue::FromInt(ToBool(value) && ToBool(Eval(right)));
        else if (op == "||")
            value = MelValue::FromInt(ToBool(value) || ToBool(Eval(right)));
        else
            value = ApplyBinary(op, value, Eval(right));
    }
    return value;
}

MelValue Interpreter::EvalAssign(const Node& node)
{
    const Node& target = *node.kids[0];
    // The right side is evaluated before the target, and a plain "=" does not read the target at
    // all, so it may name a new variable. A compound operator reads it first and fails if it is
    // undeclared. Its first character is the operator: "-=" applies "-", so with $i at 10, "$i -=
    // 3" stores 7.
    MelValue value = Eval(*node.kids[1]);
    if (node.text != "=")
        value = ApplyBinary(node.text.substr(0, 1), Eval(target), value);
    return Store(target, value);
}

MelValue Interpreter::EvalIncrement(const Node& node)
{
    const Node& target = *node.kids[0];
    const MelValue before = Eval(target);
    // The flag marks the prefix form. With $i at 4 both forms store 5; "++$i" yields 5 and "$i++"
    // yields 4. The prefix value is what Store returns, so it has the variable's own type.
    const MelValue after = Store(target, ApplyBinary(node.text == "++" ? "+" : "-", before, MelValue::FromInt(1)));
    return node.flag ? after : before;
}

MelValue Interpreter::EvalArrayLiteral(const Node& node)
{
    std::vector<MelValue> elements;
    // The element type only widens, from int to float to string: {1, 2.5} becomes a float array
    // and {1, "a", 2.5} a string array. It is known only after the last element, so the values are
    // collected first and the array is built afterwards. An empty literal becomes a string array.
    Type element = Type::Int;
    for (const NodePtr& kid : node.kids) {
        elements.push_back(Eval(*kid));
        const MelValue& value = elements.back();
        if (value.IsArray())
            Fail(*kid, "Cannot convert data of type " + TypeName(value.type) + " to type "
                           + TypeName(ElementTypeOf(value.type)) + ".");
        if (value.type == Type::String)
            element = Type::String;
        else if (value.type == Type::Float && element == Type::Int)
            element = Type::Float;
    }
    MelValue array = DefaultValue(node.kids.empty() ? Type::StringArray : ArrayTypeOf(element));
    for (const MelValue& value : elements)
        AppendElement(array, value);
    return array;
}

// Evaluates the argument inside the try block, which is why catch cannot take the usual path where
// arguments are evaluated before the call. By the time the handler runs, the guards have removed
// the frames and scopes of the failed code, so the script goes on in the state of the caller.
// Returns 1 after an error and 0 otherwise.
MelValue Interpreter::EvalCatch(const Node& node, bool quiet)
{
    if (node.kids.size() != 1)
        Fail(node, "Wrong number of arguments on call to " + node.text + ".");
    lastCallVoid = false;
    try {
        Eval(*node.kids[0]);
    } catch (MelError& error) {
        if (!error.located) {
            error.message = Location(node.line) + error.message;
            error.located = true;
        }
        if (!quiet)
            Report(error);
        lastCallVoid = false;
        return MelValue::FromInt(1);
    }
    // A void call inside the argument may have set the flag, but catch itself has a value.
    lastCallVoid = false;
    return MelValue::FromInt(0);
}

MelValue Interpreter::EvalCall(const Node& node)
{
    if (node.text == "catch" || node.text == "catchQuiet")
        return EvalCatch(node, node.text == "catchQuiet");
    std::vector<CallArg> args(node.kids.size());
    for (std::size_t i = 0; i < node.kids.size(); ++i) {
        const Node& kid = *node.kids[i];
        // A plain variable is passed as the variable itself, so the callee can write to it; its
        // value is then read through CallArg::Value. Other expressions give just a value. An
        // undeclared variable fails here, before the call starts.
        if (kid.kind == Kind::Variable)
            args[i].ref = Lookup(kid);
        else
            args[i].value = Eval(kid);
    }
    return CallNamed(node.text, args, node);
}

MelValue Interpreter::CallNamed(const std::string& name, std::vector<CallArg>& args, const Node& at)
{
    if (const BuiltinFunctions::Entry* builtin = BuiltinFunctions::Find(name)) {
        const int count = static_cast<int>(args.size());
        if (count < builtin->minArgs || (builtin->maxArgs >= 0 && count > builtin->maxArgs))
            Fail(at, "Wrong number of arguments on call to " + name + ".");
        MelValue value = builtin->call(*this, args);
        // Set after the call, because a built-in such as eval may run other calls that change the
        // flag.
        lastCallVoid = !builtin->returnsValue;
        return value;
    }
    // A copy of the procedure keeps its unit alive should the call redefine it.
    const Procedure procedure = FindProcedure(name);
    if (procedure.node)
        return CallProcedure(procedure, args, at);
    // The host comes last, so a script procedure takes precedence over a host command of the same
    // name. Host commands receive plain values and cannot write to the caller's variables.
    if (host.HasCommand(name)) {
        std::vector<MelValue> values;
        values.reserve(args.size());
        for (const CallArg& arg : args)
            values.push_back(arg.Value());
        MelValue result = MelValue::FromString(std::string());
        if (!host.RunCommand(name, values, result)) {
            // A failing command may leave its message in result. Without one, an error already
            // marked as reported is thrown: it unwinds the script and is trapped by catch like
            // others, but Report prints nothing for it.
            if (result.type == Type::String && !result.stringValue.empty())
                Fail(at, result.stringValue);
            MelError reported(std::string(), true);
            reported.reported = true;
            throw reported;
        }
        // An empty string from the host counts as no value, so such a command shows no result at
        // the top level.
        lastCallVoid = result.type == Type::String && result.stringValue.empty();
        return result;
    }
    Fail(at, "Cannot find procedure \"" + name + "\".");
}

MelValue Interpreter::CallProcedure(const Procedure& procedure, std::vector<CallArg>& args, const Node& at)
{
    const Node& definition = *procedure.node;
    // The last kid is the body and those before it are the parameters: three kids mean two
    // parameters.
    const std::size_t paramCount = definition.kids.size() - 1;
    if (args.size() != paramCount)
        Fail(at, "Wrong number of arguments on call to " + definition.text + ".");
    if (frames.size() >= MaxCallDepth)
        Fail(at, "Procedure call depth exceeded in " + definition.text + ".");
    Frame frame;
    // The frame runs in the unit that defined the procedure, not in the caller's. Its local
    // procedures are therefore found wherever the call comes from, and the tree stays alive during
    // the run.
    frame.unit = procedure.unit;
    frame.proc = &definition;
    frame.line = definition.line;
    for (std::size_t i = 0; i < paramCount; ++i) {
        const Node& param = *definition.kids[i];
        // Parameters are filled in before the frame is pushed, so a failing conversion is reported
        // at the caller's line. An array of another type is converted into a new one, and the
        // callee's changes to that do not reach the caller.
        CallArg& arg = args[i];
        // Arrays pass by reference, as in MEL, when the caller gives a variable of the same type.
        if (arg.ref && arg.ref->type == param.valueType && arg.ref->IsArray())
            frame.own[param.text] = arg.ref;
        else
            frame.own[param.text] = std::make_shared<MelValue>(ConvertTo(arg.Value(), param.valueType));
    }
    {
        PushGuard<std::vector<Frame*>, Frame*> guard(frames, &frame);
        try {
            Exec(*definition.kids.back());
        } catch (MelError& error) {
            // Each procedure the error leaves adds one entry, with the line its frame had reached.
            error.stack.push_back(definition.text + " at line " + std::to_string(frame.line));
            throw;
        }
    }
    lastCallVoid = definition.intValue == 1;
    if (lastCallVoid)
        return MelValue::FromString(std::string());
    // A procedure that ends without returning a value may leave returnValue with another type than
    // the declared one. The caller then gets the default of the declared type.
    return frame.returnValue.type == definition.valueType ? frame.returnValue : DefaultValue(definition.valueType);
}

// Local procedures of the running unit hide global ones of the same name. The unit is returned
// with the node so that the caller can keep the tree alive. An unknown name gives an empty
// Procedure, whose node is null.
Interpreter::Procedure Interpreter::FindProcedure(const std::string& name) const
{
    if (!frames.empty()) {
        const std::shared_ptr<Unit>& unit = frames.back()->unit;
        auto found = unit->localProcs.find(name);
        if (found != unit->localProcs.end())
            return Procedure{found->second, unit};
    }
    auto global = globalProcs.find(name);
    return global == globalProcs.end() ? Procedure() : global->second;
}

// ---- Variables --------------------------------------------------------------

Interpreter::Variable Interpreter::FindVariable(const std::string& name) const
{
    const Frame& frame = Current();
    for (auto scope = frame.blocks.rbegin(); scope != frame.blocks.rend(); ++scope) {
        auto found = scope->find(name);
        if (found != scope->end())
            return found->second;
    }
    auto found = frame.root->find(name);
    return found == frame.root->end() ? nullptr : found->second;
}

Interpreter::Variable& Interpreter::Lookup(const Node& variable)
{
    // Same search as FindVariable, but an unknown name is an error. The result refers to the entry
    // inside a scope, so copy the pointer before running code that may close that scope.
    Frame& frame = Current();
    for (auto scope = frame.blocks.rbegin(); scope != frame.blocks.rend(); ++scope) {
        auto found = scope->find(variable.text);
        if (found != scope->end())
            return found->second;
    }
    auto found = frame.root->find(variable.text);
    if (found == frame.root->end())
        Fail(variable, "\"" + variable.text + "\" is an undeclared variable.");
    return found->second;
}

Interpreter::VariableMap& Interpreter::CurrentScope()
{
    Frame& frame = Current();
    // Outside any block the root is the scope; this is how top-level declarations reach
    // topVariables.
    return frame.blocks.empty() ? *frame.root : frame.blocks.back();
}

MelValue Interpreter::Store(const Node& target, const MelValue& value)
{
    if (target.kind == Kind::Variable) {
        Variable variable = FindVariable(target.text);
        if (!variable) {
            // Assignment declares an unknown variable with the value's type.
            variable = std::make_shared<MelValue>(value);
            CurrentScope()[target.text] = variable;
            return value;
        }
        *variable = ConvertTo(value, variable->type);
        return *variable;
    }
    const Node& base = *target.kids[0];
    if (base.kind != Kind::Variable)
        Fail(target, "Syntax error");
    if (value.IsArray())
        Fail(target, "Cannot convert data of type " + TypeName(value.type) + " to type "
                         + TypeName(ElementTypeOf(value.type)) + ".");
    Variable variable = FindVariable(base.text);
    if (!variable) {
        // Assigning to an element of an unknown variable declares it as an array of the value's
        // type: "$a[0] = 1.5" makes a float array.
        variable = std::make_shared<MelValue>(DefaultValue(ArrayTypeOf(value.type)));
        CurrentScope()[base.text] = variable;
    }
    if (!variable->IsArray())
        Fail(target, "\"" + base.text + "\" is not an array.");
    const long long index = ToInt(Eval(*target.kids[1]));
    if (index < 0)
        Fail(target, "Array index out of bounds: " + std::to_string(index) + ".");
    SetElement(*variable, static_cast<std::size_t>(index), value);
    // The element is read back, so the result of the assignment is what the array holds and not
    // the value as it was given.
    return ElementAt(*variable, static_cast<std::size_t>(index));
}

// ---- Errors -----------------------------------------------------------------

std::string Interpreter::Location(int line) const
{
    if (lineNumbers && !frames.empty() && frames.back()->unit && !frames.back()->unit->file.empty())
        return "file: " + frames.back()->unit->file + " line " + std::to_string(line) + ": ";
    return "line " + std::to_string(line) + ": ";
}

// Always throws, so callers rely on it not to return and need no code after it.
void Interpreter::Fail(const Node& at, const std::string& message) const
{
    throw MelError(Location(at.line) + message, true);
}

} // namespace te2::mel
