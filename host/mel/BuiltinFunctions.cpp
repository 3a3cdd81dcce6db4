/*
 * Implements the built-in MEL functions and the table that maps their names to handlers. A handler
 * gets the interpreter and its argument list, converts arguments through Text and Integer, and
 * returns a MelValue; those run for their effect return an empty string. Text work goes to shared
 * string helpers, while output, Python and command lookup go to the interpreter's host. Failures
 * found here leave as a MelError. Handlers index their arguments without checking the count, so
 * the limits in the table must hold before a call.
 */
#include "mel/BuiltinFunctions.h"

#include <cstdlib>

#include "mel/Interpreter.h"
#include "mel/MelConvert.h"
#include "mel/MelError.h"
#include "mel/StringFunctions.h"

namespace te2::mel {

namespace {

// Converting first guarantees that stringValue is the field to read, whatever type the argument
// had. The index must be within args.
std::string Text(const std::vector<CallArg>& args, std::size_t index)
{
    return ConvertTo(args[index].Value(), Type::String).stringValue;
}

long long Integer(const std::vector<CallArg>& args, std::size_t index)
{
    return ConvertTo(args[index].Value(), Type::Int).intValue;
}

// Truth values are returned as the int 1 or 0.
MelValue Flag(bool on) { return MelValue::FromInt(on ? 1 : 0); }

} // namespace

// The two numbers are the least and most arguments, and must match what the handler indexes; -1
// stands with handlers that loop over however many they get. catch and catchQuiet have no handler,
// so the pointer must be tested before a call through an entry.
const BuiltinFunctions::Entry BuiltinFunctions::Table[] = {
    {"catch", 1, 1, true, nullptr},
    {"catchQuiet", 1, 1, true, nullptr},
    {"endsWith", 2, 2, true, &BuiltinFunctions::EndsWith},
    {"error", 1, -1, false, &BuiltinFunctions::Error},
    {"eval", 1, -1, true, &BuiltinFunctions::Eval},
    {"exists", 1, 1, true, &BuiltinFunctions::Exists},
    {"getenv", 1, 1, true, &BuiltinFunctions::GetEnv},
    {"gmatch", 2, 2, true, &BuiltinFunctions::Gmatch},
    {"match", 2, 2, true, &BuiltinFunctions::Match},
    {"melInfo", 0, 0, true, &BuiltinFunctions::MelInfo},
    {"print", 1, 1, false, &BuiltinFunctions::Print},
    {"putenv", 2, 2, false, &BuiltinFunctions::PutEnv},
    {"python", 1, 1, true, &BuiltinFunctions::Python},
    {"size", 1, 1, true, &BuiltinFunctions::Size},
    {"source", 1, 1, false, &BuiltinFunctions::Source},
    {"startsWith", 2, 2, true, &BuiltinFunctions::StartsWith},
    {"strip", 1, 1, true, &BuiltinFunctions::StripOf},
    {"substitute", 3, 3, true, &BuiltinFunctions::Substitute},
    {"substring", 3, 3, true, &BuiltinFunctions::SubstringOf},
    {"tokenize", 2, 3, true, &BuiltinFunctions::TokenizeInto},
    {"tolower", 1, 1, true, &BuiltinFunctions::LowerCase},
    {"toupper", 1, 1, true, &BuiltinFunctions::UpperCase},
    {"warning", 1, -1, false, &BuiltinFunctions::Warning},
    {"whatIs", 1, 1, true, &BuiltinFunctions::WhatIs},
};

const BuiltinFunctions::Entry* BuiltinFunctions::Find(const std::string& name)
{
    // The match is exact and case-sensitive. The returned pointer refers to the static table, so
    // it stays valid.
    for (const Entry& entry : Table) {
        if (name == entry.name)
            return &entry;
    }
    return nullptr;
}

std::vector<std::string> BuiltinFunctions::Names()
{
    std::vector<std::string> names;
    for (const Entry& entry : Table)
        names.emplace_back(entry.name);
    return names;
}

MelValue BuiltinFunctions::Print(Interpreter& interpreter, std::vector<CallArg>& args)
{
    const MelValue& value = args[0].Value();
    std::string text;
    // An array prints one element per line, each ending in a newline: {"a", "b"} gives "a\nb\n". A
    // single value gets no newline added.
    if (value.IsArray()) {
        const std::size_t size = ArraySize(value);
        for (std::size_t i = 0; i < size; ++i)
            text += ToString(ElementAt(value, i)) + "\n";
    } else {
        text = ToString(value);
    }
    // An empty string or empty array sends nothing to the host.
    if (!text.empty())
        interpreter.host.Output(OutputDisplay, text);
    return MelValue::FromString(std::string());
}

MelValue BuiltinFunctions::Size(Interpreter&, std::vector<CallArg>& args)
{
    const MelValue& value = args[0].Value();
    // Arrays count elements; other values count the bytes of their text, so "abc" gives 3 and a
    // non-ASCII character counts more than once.
    const std::size_t size = value.IsArray() ? ArraySize(value) : ToString(value).size();
    return MelValue::FromInt(static_cast<long long>(size));
}

MelValue BuiltinFunctions::SubstringOf(Interpreter&, std::vector<CallArg>& args)
{
    return MelValue::FromString(Substring(Text(args, 0), Integer(args, 1), Integer(args, 2)));
}

MelValue BuiltinFunctions::StartsWith(Interpreter&, std::vector<CallArg>& args)
{
    const std::string text = Text(args, 0);
    const std::string prefix = Text(args, 1);
    // compare cuts the range to the length of text, so a prefix longer than text is simply
    // unequal: "ab" does not start with "abc".
    return Flag(text.compare(0, prefix.size(), prefix) == 0);
}

MelValue BuiltinFunctions::EndsWith(Interpreter&, std::vector<CallArg>& args)
{
    const std::string text = Text(args, 0);
    const std::string suffix = Text(args, 1);
    // The size test must come first, because the subtraction would wrap around for a longer suffix
    // and compare would throw. For "scene.ma" and ".ma" the comparison starts at 8 - 3 = 5.
    return Flag(text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0);
}

MelValue BuiltinFunctions::Gmatch(Interpreter&, std::vector<CallArg>& args)
{
    return Flag(GlobMatch(Text(args, 0), Text(args, 1)));
}

MelValue BuiltinFunctions::Match(Interpreter&, std::vector<CallArg>& args)
{
    return MelValue::FromString(RegexMatch(Text(args, 0), Text(args, 1)));
}

MelValue BuiltinFunctions::Substitute(Interpreter&, std::vector<CallArg>& args)
{
    return MelValue::FromString(RegexSubstitute(Text(args, 0), Text(args, 1), Text(args, 2)));
}

MelValue BuiltinFunctions::TokenizeInto(Interpreter&, std::vector<CallArg>& args)
{
    // The target is the last argument in both the two- and three-argument forms. It must refer to
    // a variable, since the pieces are written back through ref.
    CallArg& target = args.back();
    if (!target.ref || !target.ref->IsArray())
        throw MelError("tokenize: the last argument must be an array variable.");
    // With two arguments the text is split at spaces, tabs and line ends.
    const std::string delimiters = args.size() == 3 ? Text(args, 1) : std::string(" \t\n\r");
    // The text is split before the target is overwritten, and the pieces are then converted to the
    // target's own type, so the variable keeps it. The return value is the number of pieces.
    const std::vector<std::string> pieces = Tokenize(Text(args, 0), delimiters);
    *target.ref = ConvertTo(MelValue::FromStringArray(pieces), target.ref->type);
    return MelValue::FromInt(static_cast<long long>(pieces.size()));
}

MelValue BuiltinFunctions::StripOf(Interpreter&, std::vector<CallArg>& args)
{
    return MelValue::FromString(Strip(Text(args, 0)));
}

MelValue BuiltinFunctions::UpperCase(Interpreter&, std::vector<CallArg>& args)
{
    return MelValue::FromString(ToUpper(Text(args, 0)));
}

MelValue BuiltinFunctions::LowerCase(Interpreter&, std::vector<CallArg>& args)
{
    return MelValue::FromString(ToLower(Text(args, 0)));
}

MelValue BuiltinFunctions::GetEnv(Interpreter&, std::vector<CallArg>& args)
{
    // getenv gives null for an unset variable, which becomes an empty string, so a script cannot
    // tell unset from empty.
    const char* value = std::getenv(Text(args, 0).c_str());
    return MelValue::FromString(value ? value : "");
}

MelValue BuiltinFunctions::PutEnv(Interpreter&, std::vector<CallArg>& args)
{
#ifdef _WIN32
    // On Windows an empty value removes the variable.
    _putenv_s(Text(args, 0).c_str(), Text(args, 1).c_str());
#else
    // The final 1 overwrites an existing value. An empty value leaves the variable set but empty,
    // unlike on Windows.
    setenv(Text(args, 0).c_str(), Text(args, 1).c_str(), 1);
#endif
    return MelValue::FromString(std::string());
}

MelValue BuiltinFunctions::Exists(Interpreter& interpreter, std::vector<CallArg>& args)
{
    const std::string name = Text(args, 0);
    // Built-ins are tried first, then procedures, then host commands; the first hit ends the
    // search.
    return Flag(Find(name) || interpreter.HasProcedure(name) || interpreter.host.HasCommand(name));
}

MelValue BuiltinFunctions::Eval(Interpreter& interpreter, std::vector<CallArg>& args)
{
    // Command syntax passes the words separately: "eval print 1" runs "print 1".
    std::string code;
    for (std::size_t i = 0; i < args.size(); ++i)
        code += (i ? " " : "") + Text(args, i);
    MelValue result;
    interpreter.RunText(code, result);
    return result;
}

// Builds the text for both error and warning. Flags are recognised at any position and the other
// words are joined by single spaces: -sl true "bad" "node" gives the location followed by "bad
// node".
std::string BuiltinFunctions::Message(Interpreter& interpreter, const std::vector<CallArg>& args)
{
    // error and warning take -showLineNumber (-sl) with a boolean and -noContext (-n).
    bool showLine = interpreter.lineNumbers;
    std::string message;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const MelValue& value = args[i].Value();
        // Counts as a flag only when a value follows; as the last word it becomes part of the
        // message.
        if (value.type == Type::String && (value.stringValue == "-sl" || value.stringValue == "-showLineNumber")
            && i + 1 < args.size()) {
            // The ++i consumes the value, keeping it out of the message. Any word other than these
            // four turns the line number off.
            const std::string flag = ToLower(ToString(args[++i].Value()));
            showLine = flag == "1" || flag == "true" || flag == "on" || flag == "yes";
            continue;
        }
        // Dropped from the message without any effect on showLine.
        if (value.type == Type::String && (value.stringValue == "-n" || value.stringValue == "-noContext"))
            continue;
        message += (message.empty() ? "" : " ") + Text(args, i);
    }
    return showLine ? interpreter.Location(interpreter.Current().line) + message : message;
}

MelValue BuiltinFunctions::Error(Interpreter& interpreter, std::vector<CallArg>& args)
{
    // Throws instead of printing, so the running script is unwound unless something catches the
    // error.
    throw MelError(Message(interpreter, args), true);
}

MelValue BuiltinFunctions::Warning(Interpreter& interpreter, std::vector<CallArg>& args)
{
    // Unlike Error this only reports, and the script goes on.
    interpreter.host.Output(OutputWarning, Message(interpreter, args));
    return MelValue::FromString(std::string());
}

MelValue BuiltinFunctions::Source(Interpreter& interpreter, std::vector<CallArg>& args)
{
    interpreter.SourceUnit(Text(args, 0));
    return MelValue::FromString(std::string());
}

MelValue BuiltinFunctions::Python(Interpreter& interpreter, std::vector<CallArg>& args)
{
    // result serves two ends: the value on success, and the error text when RunPython returns
    // false.
    MelValue result = MelValue::FromString(std::string());
    if (interpreter.host.RunPython(Text(args, 0), result))
        return result;
    if (result.type == Type::String && !result.stringValue.empty())
        throw MelError(result.stringValue);
    // With no text to pass on, the error is marked as already reported. It still unwinds the
    // script but carries no message of its own.
    MelError reported(std::string(), true);
    reported.reported = true;
    throw reported;
}

MelValue BuiltinFunctions::WhatIs(Interpreter& interpreter, std::vector<CallArg>& args)
{
    return MelValue::FromString(interpreter.WhatIs(Text(args, 0)));
}

MelValue BuiltinFunctions::MelInfo(Interpreter& interpreter, std::vector<CallArg>&)
{
    return MelValue::FromStringArray(interpreter.MelInfo());
}

} // namespace te2::mel
