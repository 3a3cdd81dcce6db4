/*
 * Checks a command's words against its syntax once, in the constructor, and then answers questions
 * about the outcome. parse sorts the words into flagUses, commandValues and objects, converting
 * flag and positional values to their declared types. The getters only read these lists, and go
 * through As when the caller's type may differ from the declared one. A failed parse keeps what it
 * had gathered so far, so the constructor's status must be checked before the getters are relied
 * on.
 */
#include <maya/MArgParser.h>

#include <maya/MGlobal.h>

#include "runtime/ValueText.h"
#include "runtime/api/StandInAccess.h"

namespace {

// Words for the error messages. Types not listed read as "string", in step with convert, which
// reads them as text.
const char* TypeName(MSyntax::MArgType type)
{
    switch (type) {
    case MSyntax::kBoolean:
        return "boolean";
    case MSyntax::kLong:
        return "integer";
    case MSyntax::kUnsigned:
        return "unsigned integer";
    case MSyntax::kDouble:
        return "floating point";
    case MSyntax::kDistance:
        return "linear";
    case MSyntax::kAngle:
        return "angular";
    case MSyntax::kTime:
        return "time";
    default:
        return "string";
    }
}

bool IsMode(const std::string& word, const char* shortName, const char* longName)
{
    return word == shortName || word == longName;
}

// Removes one leading dash so that "-name" and "name" look up the same flag. A null flag becomes
// an empty name.
std::string Bare(const char* flag)
{
    std::string text = flag ? flag : "";
    if (!text.empty() && text[0] == '-')
        text.erase(0, 1);
    return text;
}

} // namespace

// On failure the message that parse left in failureText is shown here, so the caller need not
// report it again.
MArgParser::MArgParser(const MSyntax& syntax, const MArgList& args, MStatus* status)
{
    const MStatus result = parse(syntax, args);
    if (!result)
        MGlobal::displayError(failureText);
    if (status)
        *status = result;
}

MStatus MArgParser::parse(const MSyntax& syntax, const MArgList& args)
{
    using te2host::detail::LooksLikeFlag;
    const unsigned int count = args.length();
    // Both tests matter: the type test keeps a stored number from being taken for a flag however
    // it prints, and LooksLikeFlag lets the text "-1" through as a value.
    auto isFlagWord = [&](unsigned int i) {
        return StandInAccess::IsStringWord(args, i) && LooksLikeFlag(args.asString(i).asChar());
    };
    // Keeps the text in failureText for the constructor to display and builds the returned status
    // from the same text.
    auto fail = [&](const std::string& text) {
        failureText = text.c_str();
        return StandInAccess::Failure(MStatus::kInvalidParameter, failureText);
    };
    // Query mode changes how flags take their arguments, wherever "-q" stands.
    for (unsigned int i = 0; i < count; ++i)
        if (isFlagWord(i)) {
            // A mode word counts only if the syntax allows that mode. Otherwise it is left to the
            // main pass, which looks it up like an ordinary flag.
            const std::string word = args.asString(i).asChar();
            if (syntax.canQuery() && IsMode(word, "-q", "-query"))
                queryMode = true;
            if (syntax.canEdit() && IsMode(word, "-e", "-edit"))
                editMode = true;
        }
    // Reads word i as the given type and fills only the member that goes with it. The type is
    // stored alongside, because As later uses it to pick that member. False if the word does not
    // convert.
    auto convert = [&](unsigned int i, MSyntax::MArgType type, Value& value) {
        MStatus ok;
        value.type = type;
        switch (type) {
        case MSyntax::kBoolean:
            value.boolValue = args.asBool(i, &ok);
            break;
        case MSyntax::kLong:
        case MSyntax::kUnsigned:
            value.intValue = args.asInt(i, &ok);
            break;
        case MSyntax::kDouble:
        case MSyntax::kDistance:
        case MSyntax::kAngle:
        case MSyntax::kTime:
            value.doubleValue = args.asDouble(i, &ok);
            break;
        default:
            value.text = args.asString(i, &ok).asChar();
            break;
        }
        // The sign can still be tested because the value was read with asInt; asUnsigned would
        // already have wrapped it. So -1 is refused for an unsigned argument.
        if (type == MSyntax::kUnsigned && value.intValue < 0)
            return false;
        return static_cast<bool>(ok);
    };
    unsigned int positional = 0;
    for (unsigned int i = 0; i < count; ++i) {
        if (isFlagWord(i)) {
            const std::string word = args.asString(i).asChar();
            // The first pass has already dealt with mode words. They add no FlagUse, so isFlagSet
            // does not see them.
            if ((syntax.canQuery() && IsMode(word, "-q", "-query"))
                || (syntax.canEdit() && IsMode(word, "-e", "-edit")))
                continue;
            const StandInAccess::SyntaxFlag* flag = StandInAccess::FindFlag(syntax, word);
            if (!flag)
                return fail("Invalid flag: " + word);
            FlagUse use;
            // Both names come from the syntax rather than from the typed word, so a use can be
            // found by its short or long name whichever was typed.
            use.shortName = flag->shortName;
            use.longName = flag->longName;
            // A query asks for a value, so its flags take no arguments unless declared
            // queryWithFullArgs. If -w takes one integer, "-w 5" stores 5 with the flag, while "-q
            // -w 5" stores a use without values and leaves 5 to be sorted as a positional argument
            // or object.
            if (!queryMode || flag->queryWithFullArgs) {
                for (MSyntax::MArgType type : flag->argTypes) {
                    Value value;
                    // The next word is taken without asking whether it looks like a flag, so a
                    // string argument may itself be "-x". i moves only after a successful
                    // conversion, and the outer loop then resumes behind the last argument taken.
                    if (i + 1 >= count || !convert(i + 1, type, value))
                        return fail("Flag '" + word + "' must be passed a " + TypeName(type) + " argument.");
                    use.values.push_back(value);
                    ++i;
                }
            }
            // Repeated flags get an entry each, in the order typed; numberOfFlagUses and the use
            // index of getFlagArgumentList rest on this.
            flagUses.push_back(use);
            continue;
        }
        // Declared arguments are filled first and only the surplus becomes objects: with one
        // declared argument, the words a b c give the argument a and the objects b and c. The two
        // kinds may be mixed with flags in between.
        if (positional < StandInAccess::CommandArgs(syntax).size()) {
            const MSyntax::MArgType type = StandInAccess::CommandArgs(syntax)[positional];
            Value value;
            if (!convert(i, type, value))
                return fail("Argument " + std::to_string(positional + 1) + " must be a " + TypeName(type) + " value.");
            commandValues.push_back(value);
            ++positional;
        } else if (StandInAccess::ObjectFormat(syntax) == MSyntax::kStringObjects
                   || StandInAccess::ObjectFormat(syntax) == MSyntax::kSelectionList) {
            objects.push_back(args.asString(i).asChar());
        } else {
            return fail("Unexpected argument: " + std::string(args.asString(i).asChar()));
        }
    }
    // Surplus words were dealt with in the loop, so only a shortage remains to be found. This
    // check and the object limits below apply in query mode as well.
    if (positional < StandInAccess::CommandArgs(syntax).size())
        return fail("Wrong number of arguments.");
    if (StandInAccess::ObjectFormat(syntax) != MSyntax::kNone
        && StandInAccess::ObjectFormat(syntax) != MSyntax::kInvalidObjectFormat) {
        // Both limits are inclusive: a minimum of 1 and a maximum of 2 accept one or two objects.
        if (objects.size() < StandInAccess::MinObjects(syntax))
            return fail("Not enough objects or values.");
        if (objects.size() > StandInAccess::MaxObjects(syntax))
            return fail("Too many objects or values.");
    }
    return MStatus::kSuccess;
}

// Takes the short or long name, with or without a dash. useIndex counts the matching uses from 0:
// in -a 1 -b 2 -a 3, use 1 of a is the last one. The pointer leads into flagUses and is valid only
// as long as this parser; null means there is no such use.
const MArgParser::FlagUse* MArgParser::findUse(const char* flag, unsigned int useIndex) const
{
    const std::string name = Bare(flag);
    unsigned int seen = 0;
    for (const FlagUse& use : flagUses)
        if (use.shortName == name || use.longName == name) {
            if (seen == useIndex)
                return &use;
            ++seen;
        }
    return nullptr;
}

bool MArgParser::isFlagSet(const char* flag, MStatus* status) const
{
    if (status)
        *status = MStatus::kSuccess;
    return findUse(flag) != nullptr;
}

// Asks for use 0, 1, 2 and so on until none is found; n is then the count.
unsigned int MArgParser::numberOfFlagUses(const char* flag) const
{
    unsigned int n = 0;
    while (findUse(flag, n))
        ++n;
    return n;
}

// Looks only at the use that findUse picks when no use index is given; getFlagArgumentList can
// reach the others. An absent flag and an index past its values both give null and
// kInvalidParameter, and the second also happens to a flag that took no arguments in query mode.
const MArgParser::Value* MArgParser::flagValue(const char* flag, unsigned int index, MStatus& status) const
{
    const FlagUse* use = findUse(flag);
    if (!use || index >= use->values.size()) {
        status = MStatus::kInvalidParameter;
        return nullptr;
    }
    status = MStatus::kSuccess;
    return &use->values[index];
}

namespace {

// Reads a parsed value as the type the caller asks for.
template <typename T>
T As(MSyntax::MArgType type, bool b, long long i, double d, const std::string& s);

// Text that is no boolean word leaves v at false and raises no error. The same holds for
// unreadable text in the numeric versions, which give 0, so the getters' status speaks only for
// the lookup and not for this conversion.
template <>
bool As<bool>(MSyntax::MArgType type, bool b, long long i, double d, const std::string& s)
{
    switch (type) {
    case MSyntax::kBoolean:
        return b;
    case MSyntax::kLong:
    case MSyntax::kUnsigned:
        return i != 0;
    case MSyntax::kString: {
        bool v = false;
        te2host::detail::ParseBoolWord(s, v);
        return v;
    }
    // Double, distance, angle and time values were all stored in doubleValue, so one default
    // branch serves them here and in the versions below.
    default:
        return d != 0.0;
    }
}

// Fractions are cut toward zero from both sources, since ParseIntWord also takes them: the double
// 2.9 and the text "2.9" give 2.
template <>
long long As<long long>(MSyntax::MArgType type, bool b, long long i, double d, const std::string& s)
{
    switch (type) {
    case MSyntax::kBoolean:
        return b ? 1 : 0;
    case MSyntax::kLong:
    case MSyntax::kUnsigned:
        return i;
    case MSyntax::kString: {
        long long v = 0;
        te2host::detail::ParseIntWord(s, v);
        return v;
    }
    default:
        return static_cast<long long>(d);
    }
}

// Distances, angles and times come back as the number that was stored, with no change of unit.
template <>
double As<double>(MSyntax::MArgType type, bool b, long long i, double d, const std::string& s)
{
    switch (type) {
    case MSyntax::kBoolean:
        return b ? 1.0 : 0.0;
    case MSyntax::kLong:
    case MSyntax::kUnsigned:
        return static_cast<double>(i);
    case MSyntax::kString: {
        double v = 0;
        te2host::detail::ParseDoubleWord(s, v);
        return v;
    }
    default:
        return d;
    }
}

// Booleans are written as 1 or 0, which ParseBoolWord accepts again if the text is read back.
template <>
std::string As<std::string>(MSyntax::MArgType type, bool b, long long i, double d, const std::string& s)
{
    switch (type) {
    case MSyntax::kBoolean:
        return b ? "1" : "0";
    case MSyntax::kLong:
    case MSyntax::kUnsigned:
        return std::to_string(i);
    case MSyntax::kString:
        return s;
    default:
        return te2host::detail::FormatMelFloat(d);
    }
}

} // namespace

// Spreads a Value over the separate parameters of As. The argument v is evaluated five times, so
// it must be an expression without side effects.
#define TE2_VALUE_AS(T, v) As<T>((v)->type, (v)->boolValue, (v)->intValue, (v)->doubleValue, (v)->text)

// result is written only when the value is found, so whatever the caller put there beforehand
// serves as the default. The overloads below keep to the same rule.
MStatus MArgParser::getFlagArgument(const char* flag, unsigned int index, bool& result) const
{
    MStatus status;
    if (const Value* v = flagValue(flag, index, status))
        result = TE2_VALUE_AS(bool, v);
    return status;
}

MStatus MArgParser::getFlagArgument(const char* flag, unsigned int index, int& result) const
{
    MStatus status;
    // As has no int version, so the value passes through long long and is narrowed here.
    if (const Value* v = flagValue(flag, index, status))
        result = static_cast<int>(TE2_VALUE_AS(long long, v));
    return status;
}

MStatus MArgParser::getFlagArgument(const char* flag, unsigned int index, unsigned int& result) const
{
    MStatus status;
    if (const Value* v = flagValue(flag, index, status))
        result = static_cast<unsigned int>(TE2_VALUE_AS(long long, v));
    return status;
}

MStatus MArgParser::getFlagArgument(const char* flag, unsigned int index, double& result) const
{
    MStatus status;
    if (const Value* v = flagValue(flag, index, status))
        result = TE2_VALUE_AS(double, v);
    return status;
}

MStatus MArgParser::getFlagArgument(const char* flag, unsigned int index, MString& result) const
{
    MStatus status;
    if (const Value* v = flagValue(flag, index, status))
        result = MString(TE2_VALUE_AS(std::string, v).c_str());
    return status;
}

// Gives one use of a repeated flag as a list of text words, whatever the declared types: an
// integer 5 and a true boolean arrive as "5" and "1". An existing result is replaced, not
// extended, and stays untouched if the use does not exist.
MStatus MArgParser::getFlagArgumentList(const char* flag, unsigned int useIndex, MArgList& result) const
{
    const FlagUse* use = findUse(flag, useIndex);
    if (!use)
        return MStatus::kInvalidParameter;
    result = MArgList();
    for (const Value& v : use->values)
        result.addArg(MString(TE2_VALUE_AS(std::string, &v).c_str()));
    return MStatus::kSuccess;
}

// Starts from false because getFlagArgument leaves the variable alone on failure. The functions
// after it do the same with 0 or an empty string, so only status tells a missing flag from a value
// that happens to be the default.
bool MArgParser::flagArgumentBool(const char* flag, unsigned int index, MStatus* status) const
{
    bool value = false;
    const MStatus s = getFlagArgument(flag, index, value);
    if (status)
        *status = s;
    return value;
}

int MArgParser::flagArgumentInt(const char* flag, unsigned int index, MStatus* status) const
{
    int value = 0;
    const MStatus s = getFlagArgument(flag, index, value);
    if (status)
        *status = s;
    return value;
}

double MArgParser::flagArgumentDouble(const char* flag, unsigned int index, MStatus* status) const
{
    double value = 0;
    const MStatus s = getFlagArgument(flag, index, value);
    if (status)
        *status = s;
    return value;
}

MString MArgParser::flagArgumentString(const char* flag, unsigned int index, MStatus* status) const
{
    MString value;
    const MStatus s = getFlagArgument(flag, index, value);
    if (status)
        *status = s;
    return value;
}

// index counts the declared positional arguments from 0, leaving out flags and objects. Past the
// end, result keeps its old value and the status is kInvalidParameter; the overloads below do the
// same.
MStatus MArgParser::getCommandArgument(unsigned int index, bool& result) const
{
    if (index >= commandValues.size())
        return MStatus::kInvalidParameter;
    result = TE2_VALUE_AS(bool, &commandValues[index]);
    return MStatus::kSuccess;
}

MStatus MArgParser::getCommandArgument(unsigned int index, int& result) const
{
    if (index >= commandValues.size())
        return MStatus::kInvalidParameter;
    result = static_cast<int>(TE2_VALUE_AS(long long, &commandValues[index]));
    return MStatus::kSuccess;
}

MStatus MArgParser::getCommandArgument(unsigned int index, double& result) const
{
    if (index >= commandValues.size())
        return MStatus::kInvalidParameter;
    result = TE2_VALUE_AS(double, &commandValues[index]);
    return MStatus::kSuccess;
}

MStatus MArgParser::getCommandArgument(unsigned int index, MString& result) const
{
    if (index >= commandValues.size())
        return MStatus::kInvalidParameter;
    result = MString(TE2_VALUE_AS(std::string, &commandValues[index]).c_str());
    return MStatus::kSuccess;
}

// An absent argument and one given as "" both return an empty string; status tells them apart.
MString MArgParser::commandArgumentString(unsigned int index, MStatus* status) const
{
    MString value;
    const MStatus s = getCommandArgument(index, value);
    if (status)
        *status = s;
    return value;
}

// Zero may mean a missing argument, a real 0, or text that is not a number. Only the first sets a
// failing status.
int MArgParser::commandArgumentInt(unsigned int index, MStatus* status) const
{
    int value = 0;
    const MStatus s = getCommandArgument(index, value);
    if (status)
        *status = s;
    return value;
}

// Hands out the surplus words as text in the order typed, without resolving them to scene objects.
// result is emptied first, and having no objects is still a success, because the limits were
// checked during parsing.
MStatus MArgParser::getObjects(MStringArray& result) const
{
    result.clear();
    for (const std::string& object : objects)
        result.append(MString(object.c_str()));
    return MStatus::kSuccess;
}
