/*
 * Answers the host's own commands and enters them in the registry. A syntax command gets its flags
 * parsed into an MArgDatabase and answers through MPxCommand::setResult, while a raw command gets
 * its words unparsed and fills a result reference. The handlers work on the one Runtime, so a
 * switch or variable set by one call is what a later call reads. RegisterBuiltinCommands enters
 * the two tables of this unit and then calls the functions collected in BuiltinCommandSets.
 */
#include "runtime/BuiltinCommands.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>

#include <maya/MCommandMessage.h>
#include <maya/MGlobal.h>
#include <maya/MPxCommand.h>

#include "commands/CommandSyntax.h"
#include "runtime/Runtime.h"
#include "runtime/ValueText.h"
#include "runtime/api/StandInAccess.h"
#include "te2host/Commands.h"

namespace te2host::detail {

using commands::Mode;
using commands::Syntax;
using te2::mel::MelValue;

namespace {

Runtime& R() { return Runtime::Get(); }

// Only reports the text. The handler must still return false or kFailure itself;
// CommandRegistry::RunCommand then hands the captured text to the interpreter as the result.
void Error(const std::string& text) { R().output.Report(MCommandMessage::kError, text); }

// A toggle such as "commandEcho -state on" or "scriptEditorInfo -e -ssw 1":
// query gives the value, otherwise the flag sets it.
MStatus Toggle(const MArgDatabase& args, std::initializer_list<std::pair<const char*, bool*>> toggles)
{
    // A query returns at the first set flag in table order, so asking for both -state and
    // -lineNumbers answers -state alone. Outside a query the loop goes on, and one call can set
    // several toggles.
    for (const auto& [flag, value] : toggles) {
        if (!args.isFlagSet(flag))
            continue;
        if (args.isQuery()) {
            MPxCommand::setResult(*value);
            return MStatus::kSuccess;
        }
        // Writes straight through the pointer into the Runtime, so the new value is already in
        // place when the switches are passed on below.
        args.getFlagArgument(flag, 0, *value);
    }
    // The interpreter echoes every command, shows line numbers and MEL stack traces by these.
    R().mel->SetEchoAll(R().echoAll);
    // All three switches are passed on whichever command came here, so a toggle added for the
    // interpreter needs its own call in this group. suppressStackWindow is stored in the Runtime
    // only.
    R().mel->SetLineNumbers(R().echoLineNumbers);
    R().mel->SetStackTrace(R().stackTrace);
    return MStatus::kSuccess;
}

// "help -so name": the synopsis and flag lines of a command's syntax.
std::string HelpText(const std::string& name, const MSyntax& syntax)
{
    // Argument types without a case of their own, plain strings among them, are shown as "String".
    auto typeName = [](MSyntax::MArgType t) -> std::string {
        switch (t) {
        case MSyntax::kBoolean:
            return "on|off";
        case MSyntax::kLong:
            return "Int";
        case MSyntax::kUnsigned:
            return "UnsignedInt";
        case MSyntax::kDouble:
            return "Float";
        case MSyntax::kDistance:
            return "Length";
        case MSyntax::kAngle:
            return "Angle";
        case MSyntax::kTime:
            return "Time";
        default:
            return "String";
        }
    };
    // With right set the spaces go in front, so the text ends at the given width: "-e" at width 5
    // gets three spaces before it. Text already that wide comes back uncut.
    auto pad = [](std::string s, size_t width, bool right) {
        while (s.size() < width)
            s = right ? " " + s : s + " ";
        return s;
    };
    std::string text = "\nSynopsis: " + name + " [flags]";
    for (MSyntax::MArgType a : StandInAccess::CommandArgs(syntax))
        text += " " + typeName(a);
    // The other object formats add nothing to the synopsis line.
    if (StandInAccess::ObjectFormat(syntax) == MSyntax::kStringObjects
        || StandInAccess::ObjectFormat(syntax) == MSyntax::kSelectionList)
        text += " [String...]";
    text += "\nFlags:\n";
    if (syntax.canEdit())
        text += pad("-e", 5, true) + " -edit\n";
    if (syntax.canQuery())
        text += pad("-q", 5, true) + " -query\n";
    std::vector<StandInAccess::SyntaxFlag> flags = StandInAccess::Flags(syntax);
    // Sorts a local list by long name, so the help does not depend on the order in which the
    // syntax added its flags.
    std::sort(flags.begin(), flags.end(), [](const auto& a, const auto& b) { return a.longName < b.longName; });
    for (const StandInAccess::SyntaxFlag& f : flags) {
        // The dashes are added here. Short name "st" and long name "state" give "  -st -state", 12
        // characters, which the padding to 24 extends so that argument types line up in one
        // column. A longer flag pushes its types to the right, with no space put between.
        std::string line = pad("-" + f.shortName, 5, true) + " -" + f.longName;
        if (!f.argTypes.empty()) {
            line = pad(line, 24, false);
            for (size_t i = 0; i < f.argTypes.size(); ++i)
                line += (i ? " " : "") + typeName(f.argTypes[i]);
        }
        text += line + "\n";
    }
    return text;
}

std::string Word(const MelValue& v) { return ResultText(v); }

// optionVar: each flag with its name (and value) may appear several times.
bool OptionVar(const std::vector<MelValue>& args, MelValue& result)
{
    // Arguments are worked through from left to right and each flag takes effect at once, so flags
    // before a faulty one stay applied when the command fails. If several flags give an answer,
    // the last one stands.
    OptionVars& vars = R().optionVars;
    // The order counts: the operations that take a value come first, up to AppendString, because
    // the setter test below compares positions. A new operation with a value must go before
    // Exists.
    enum class Op {
        SetInt,
        SetFloat,
        SetString,
        AppendInt,
        AppendFloat,
        AppendString,
        Exists,
        Query,
        Remove,
        List,
        ArraySize,
        ClearArray
    };
    // Built once, at the first call. Both spellings lead to the same operation, and words are
    // matched whole, so a shortened long name is an invalid flag.
    static const std::map<std::string, Op> flags = {
        {"-iv", Op::SetInt},        {"-intValue", Op::SetInt},
        {"-fv", Op::SetFloat},      {"-floatValue", Op::SetFloat},
        {"-sv", Op::SetString},     {"-stringValue", Op::SetString},
        {"-iva", Op::AppendInt},    {"-intValueAppend", Op::AppendInt},
        {"-fva", Op::AppendFloat},  {"-floatValueAppend", Op::AppendFloat},
        {"-sva", Op::AppendString}, {"-stringValueAppend", Op::AppendString},
        {"-ex", Op::Exists},        {"-exists", Op::Exists},
        {"-q", Op::Query},          {"-query", Op::Query},
        {"-rm", Op::Remove},        {"-remove", Op::Remove},
        {"-l", Op::List},           {"-list", Op::List},
        {"-as", Op::ArraySize},     {"-arraySize", Op::ArraySize},
        {"-ca", Op::ClearArray},    {"-clearArray", Op::ClearArray}};
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string flag = Word(args[i]);
        const auto it = flags.find(flag);
        if (it == flags.end()) {
            Error("Invalid flag: " + flag);
            return false;
        }
        const Op op = it->second;
        // List takes no name, so it must be handled before the check for a following argument;
        // otherwise "optionVar -list" would fail.
        if (op == Op::List) {
            result = MelValue::FromStringArray(vars.Names());
            continue;
        }
        if (i + 1 >= args.size()) {
            Error("Flag '" + flag + "' must be passed a string argument.");
            return false;
        }
        // Moves i onto the name. For an operation with a value, that value is now at i + 1.
        const std::string name = Word(args[++i]);
        const bool setter = op <= Op::AppendString;
        // With "-iv a" there are two arguments and i is 1, so 1 + 1 >= 2 reports the missing
        // value. With "-iv a 3" the test passes, and args[i + 1] may be read below.
        if (setter && i + 1 >= args.size()) {
            Error("Flag '" + flag + "' must be passed a name and a value.");
            return false;
        }
        // Null when the variable does not exist. It points into the store, so read it before a
        // Set, Append or Remove on the same name, as the ClearArray case does with the type.
        const MelValue* current = vars.Find(name);
        double number = 0;
        auto numberArg = [&](const MelValue& v) {
            if (v.type == MelValue::Type::Int || v.type == MelValue::Type::Float) {
                number = v.type == MelValue::Type::Int ? static_cast<double>(v.intValue) : v.floatValue;
                return true;
            }
            // A value that is neither Int nor Float is read from its text, so a number passed as a
            // string can serve too.
            return ParseDoubleWord(v.stringValue, number);
        };
        // Tested before the switch, so a value that is not a number leaves the variable as it was.
        if ((op == Op::SetInt || op == Op::SetFloat || op == Op::AppendInt || op == Op::AppendFloat)
            && !numberArg(args[i + 1])) {
            Error("Flag '" + flag + "' must be passed a numeric value.");
            return false;
        }
        switch (op) {
        case Op::SetInt:
            // The cast cuts towards zero: 2.7 is stored as 2 and -2.7 as -2.
            vars.Set(name, MelValue::FromInt(static_cast<long long>(number)));
            // Steps over the value, so the loop's own increment lands on the next flag. In "-iv a
            // 3 -ex a" i goes from 0 to the name at 1, the value at 2 and then "-ex" at 3.
            ++i;
            break;
        case Op::SetFloat:
            vars.Set(name, MelValue::FromFloat(number));
            ++i;
            break;
        case Op::SetString:
            vars.Set(name, MelValue::FromString(Word(args[++i])));
            break;
        case Op::AppendInt:
            vars.Append(name, MelValue::FromInt(static_cast<long long>(number)));
            ++i;
            break;
        case Op::AppendFloat:
            vars.Append(name, MelValue::FromFloat(number));
            ++i;
            break;
        case Op::AppendString:
            vars.Append(name, MelValue::FromString(Word(args[++i])));
            break;
        case Op::Exists:
            result = MelValue::FromInt(current ? 1 : 0);
            break;
        case Op::Query:
            // A variable that does not exist answers the integer 0 and is no error; -exists tells
            // it apart from a stored 0.
            result = current ? *current : MelValue::FromInt(0);
            break;
        case Op::Remove:
            vars.Remove(name);
            break;
        case Op::ArraySize:
            // A missing variable counts as 0, a single value as 1 and an array as its number of
            // elements.
            result = MelValue::FromInt(!current                                       ? 0
                                       : current->type == MelValue::Type::IntArray    ? current->intArray.size()
                                       : current->type == MelValue::Type::FloatArray  ? current->floatArray.size()
                                       : current->type == MelValue::Type::StringArray ? current->stringArray.size()
                                                                                      : 1);
            break;
        case Op::ClearArray:
            // The array is replaced by an empty one of the same type, not removed. Single values
            // and missing variables are left alone.
            if (current && current->IsArray()) {
                MelValue empty;
                empty.type = current->type;
                vars.Set(name, empty);
            }
            break;
        // List has already gone on to the next argument above; the case is here so that the switch
        // names each operation.
        case Op::List:
            break;
        }
    }
    return true;
}

// One row for RegisterCommand. The syntax is held as a function, which the registry calls whenever
// the command runs or its syntax is asked for.
struct SyntaxCommand {
    const char* name;
    std::function<MSyntax()> syntax;
    CommandHandler run;
};

// One row for RegisterRawCommand. With no syntax to parse against, the handler must check its own
// arguments, and help can show no more than the command's name.
struct RawCommand {
    const char* name;
    RawCommandHandler run;
    CommandKind kind;
};

} // namespace

// The list is a local static, so it is built at the first call and exists even when a
// BuiltinCommandSet in another source file is constructed first.
std::vector<void (*)()>& BuiltinCommandSets()
{
    // Filled by static objects while the library loads, whatever their order.
    static std::vector<void (*)()> sets;
    return sets;
}

// A name that a plug-in command already holds stays with the plug-in, because the registry refuses
// to replace an owned entry.
void RegisterBuiltinCommands()
{
    const SyntaxCommand syntaxCommands[] = {
        {"about",
         Syntax({{"-v", "-version", MSyntax::kNoArg},
                 {"-b", "-batch", MSyntax::kNoArg},
                 {"-api", "-apiVersion", MSyntax::kNoArg}},
                Mode::Create, 0),
         [](const MArgDatabase& args) {
             // The first match in this order answers, so "about -batch -version" gives the
             // version. With no flag, no result is set.
             if (args.isFlagSet("-version"))
                 MPxCommand::setResult(MString(R().options.version.c_str()));
             else if (args.isFlagSet("-batch"))
                 MPxCommand::setResult(R().options.batch);
             else if (args.isFlagSet("-apiVersion"))
                 MPxCommand::setResult(MAYA_API_VERSION);
             return MStatus(MStatus::kSuccess);
         }},
        {"internalVar",
         Syntax({{"-upd", "-userPrefDir", MSyntax::kNoArg}, {"-usd", "-userScriptDir", MSyntax::kNoArg}}, Mode::Create,
                0),
         [](const MArgDatabase& args) {
             if (args.isFlagSet("-userPrefDir"))
                 MPxCommand::setResult(MString(R().prefsDir.c_str()));
             else if (args.isFlagSet("-userScriptDir"))
                 MPxCommand::setResult(MString(R().scriptDir.c_str()));
             return MStatus(MStatus::kSuccess);
         }},
        {"getenv", Syntax({}, Mode::Create, 0, {MSyntax::kString}),
         [](const MArgDatabase& args) {
             // std::getenv gives null for a variable that is not set, which must not reach
             // MString. A missing variable and an empty one both answer "".
             const char* value = std::getenv(args.commandArgumentString(0).asChar());
             MPxCommand::setResult(MString(value ? value : ""));
             return MStatus(MStatus::kSuccess);
         }},
        {"mayaDpiSetting",
         Syntax({{"-m", "-mode", MSyntax::kLong},
                 {"-sv", "-scaleValue", MSyntax::kDouble},
                 {"-rsv", "-realScaleValue", MSyntax::kNoArg}},
                Mode::QueryEdit, 0),
         [](const MArgDatabase& args) {
             // A reference to the live options, so the edit calls below change them in place.
             StandInOptions& o = R().options;
             if (args.isQuery()) {
                 // Both scale flags answer the same stored value, and -mode wins if it is asked
                 // for together with them.
                 if (args.isFlagSet("-mode"))
                     MPxCommand::setResult(o.uiScaleMode);
                 else if (args.isFlagSet("-scaleValue") || args.isFlagSet("-realScaleValue"))
                     MPxCommand::setResult(o.uiScaleValue);
                 return MStatus(MStatus::kSuccess);
             }
             args.getFlagArgument("-mode", 0, o.uiScaleMode);
             args.getFlagArgument("-scaleValue", 0, o.uiScaleValue);
             return MStatus(MStatus::kSuccess);
         }},
        {"commandEcho",
         Syntax({{"-st", "-state", MSyntax::kBoolean}, {"-ln", "-lineNumbers", MSyntax::kBoolean}}, Mode::Query, 0),
         [](const MArgDatabase& args) {
             return Toggle(args, {{"-state", &R().echoAll}, {"-lineNumbers", &R().echoLineNumbers}});
         }},
        {"stackTrace", Syntax({{"-st", "-state", MSyntax::kBoolean}}, Mode::Query, 0),
         [](const MArgDatabase& args) {
             return Toggle(args, {{"-state", &R().stackTrace}});
         }},
        {"scriptEditorInfo", Syntax({{"-ssw", "-suppressStackWindow", MSyntax::kBoolean}}, Mode::QueryEdit, 0),
         [](const MArgDatabase& args) {
             return Toggle(args, {{"-suppressStackWindow", &R().suppressStackWindow}});
         }},
        {"help",
         Syntax({{"-so", "-syntaxOnly", MSyntax::kNoArg}, {"-lng", "-language", MSyntax::kString}}, Mode::Create, 1),
         [](const MArgDatabase& args) {
             MStringArray objects;
             args.getObjects(objects);
             // Without a command name the hint is the result and the call succeeds.
             if (objects.length() == 0) {
                 MPxCommand::setResult(MString("\nType \"help <command>\" for the flags of a command.\n"));
                 return MStatus(MStatus::kSuccess);
             }
             const std::string name = objects[0].asChar();
             if (!R().commands.HasCommand(name)) {
                 Error("No help found for: " + name);
                 return MStatus(MStatus::kFailure);
             }
             // The name is known to exist by now, so an empty optional can only mean a command
             // without a syntax, which gets the bare synopsis.
             const std::optional<MSyntax> syntax = R().commands.SyntaxOf(name);
             MPxCommand::setResult(MString((syntax ? HelpText(name, *syntax) : "\nSynopsis: " + name + "\n").c_str()));
             return MStatus(MStatus::kSuccess);
         }},
    };
    for (const SyntaxCommand& c : syntaxCommands)
        RegisterCommand(c.name, c.syntax, c.run);

    const RawCommand rawCommands[] = {
        {"optionVar", OptionVar, CommandKind::BuiltIn},
        {"showHelp",
         [](const std::vector<MelValue>& args, MelValue&) {
             // Joins the words with single spaces, so "-d" and "page" are recorded as "-d page".
             // The request is only stored; no help page is opened.
             std::string request;
             for (const MelValue& a : args)
                 request += (request.empty() ? "" : " ") + Word(a);
             R().helpRequests.push_back(request);
             return true;
         },
         CommandKind::BuiltIn},
    };
    for (const RawCommand& c : rawCommands)
        RegisterRawCommand(c.name, c.run, c.kind);
    // Comes last, so a set may replace a command from the tables above: the registry lets entries
    // without an owner overwrite each other.
    for (void (*registerSet)() : BuiltinCommandSets())
        registerSet();
}

} // namespace te2host::detail
