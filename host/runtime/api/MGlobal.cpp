/*
 * Runs MEL and Python commands, prints messages, and reads or writes option variables through the
 * shared Runtime. Typed MEL calls go through MelAs, which runs the command and then lets a reader
 * check the type of the value. Typed Python calls go through PythonAs, which states the wanted
 * type before running and then copies the value out. A command that fails gives kFailure, while a
 * MEL result that is missing or of another type gives kInvalidParameter. Option variables are kept
 * as MelValue and are touched only after the main-thread check passes.
 */
#include <maya/MGlobal.h>

#include <maya/MCommandMessage.h>

#include "runtime/Runtime.h"
#include "runtime/ScriptRunner.h"
#include "runtime/ValueText.h"
#include "runtime/api/StandInAccess.h"

using te2::mel::MelValue;
using te2host::detail::PythonWant;
using te2host::detail::Runtime;

namespace {

// Labels handed to the script runner; the overloads share them, so the label doesn't show which
// overload was called.
const char* const ExecuteCommand = "MGlobal::executeCommand";
const char* const ExecutePython = "MGlobal::executePythonCommand";

// Common path for the immediate MEL calls. The return value says whether the command ran; has says
// separately whether it produced a value, since a command can succeed with no result.
bool Mel(const MString& command, MelValue& value, bool& has, bool display, bool undo)
{
    return te2host::detail::RunMel(command.asChar(), display, undo, &value, &has, ExecuteCommand);
}

// A MEL result read as one type: fails, leaving the output alone, on any other.
template <typename T, typename Read>
MStatus MelAs(const MString& command, T& result, bool display, bool undo, Read read)
{
    MelValue value;
    bool has = false;
    if (!Mel(command, value, has, display, undo))
        return MStatus::kFailure;
    // The command has already run by now, so kInvalidParameter here doesn't mean that its effects
    // were held back. has is tested first because value means nothing without it.
    if (!has || !read(value, result))
        return MStatus::kInvalidParameter;
    return MStatus::kSuccess;
}

// Python counterpart of MelAs. The type is requested up front through want, so there is no
// separate test for a missing value.
template <typename T, typename Fill>
MStatus PythonAs(const MString& command, PythonWant want, T& result, bool display, bool undo, Fill fill)
{
    MelValue value;
    if (!te2host::detail::RunPython(command.asChar(), display, undo, want, &value, ExecutePython))
        return MStatus::kFailure;
    // Whatever fill returns is dropped, including the bool from the Read functions. want and fill
    // therefore have to name the same type; when adding an overload, change them as a pair.
    fill(value, result);
    return MStatus::kSuccess;
}

bool ReadIntArray(const MelValue& v, MIntArray& out)
{
    // Tested before out is cleared, so a mismatch keeps the caller's array intact. The other two
    // array readers keep to this order.
    if (v.type != MelValue::Type::IntArray)
        return false;
    out.clear();
    // Elements are narrowed from long long to int one by one.
    for (long long i : v.intArray)
        out.append(static_cast<int>(i));
    return true;
}

bool ReadDoubleArray(const MelValue& v, MDoubleArray& out)
{
    // Both types keep their numbers in floatArray, so a vector array is read as one flat run of
    // doubles in stored order.
    if (v.type != MelValue::Type::FloatArray && v.type != MelValue::Type::VectorArray)
        return false;
    out.clear();
    for (double d : v.floatArray)
        out.append(d);
    return true;
}

bool ReadStringArray(const MelValue& v, MStringArray& out)
{
    if (v.type != MelValue::Type::StringArray)
        return false;
    out.clear();
    for (const std::string& s : v.stringArray)
        out.append(MString(s.c_str()));
    return true;
}

void Display(int type, const MString& text)
{
    // If the thread check fails the text is dropped, and the caller isn't told, as the display
    // methods return nothing.
    if (te2host::detail::CheckMainThread("MGlobal::display"))
        Runtime::Get().output.Report(type, text.asChar());
}

} // namespace

MGlobal::MMayaState MGlobal::mayaState(MStatus* status)
{
    if (status)
        *status = MStatus::kSuccess;
    return Runtime::Get().options.batch ? kBatch : kInteractive;
}

MString MGlobal::mayaVersion() { return MString(Runtime::Get().options.version.c_str()); }

int MGlobal::apiVersion() { return MAYA_API_VERSION; }

MStatus MGlobal::executeCommand(const MString& command, bool displayEnabled, bool undoEnabled)
{
    MelValue value;
    bool has = false;
    // The value is fetched and thrown away; success depends just on whether the command ran.
    return Mel(command, value, has, displayEnabled, undoEnabled) ? MStatus::kSuccess : MStatus::kFailure;
}

MStatus MGlobal::executeCommand(const MString& command, MCommandResult& result, bool displayEnabled, bool undoEnabled)
{
    MelValue value;
    bool has = false;
    if (!Mel(command, value, has, displayEnabled, undoEnabled)) {
        // Clears what an earlier call may have left, so a reused result object doesn't show an old
        // value after a failure.
        StandInAccess::SetInvalid(result);
        return MStatus::kFailure;
    }
    // has is passed on, so a command without a value still returns kSuccess and the conversion
    // deals with the missing result.
    te2host::detail::ToCommandResult(value, has, result);
    return MStatus::kSuccess;
}

MStatus MGlobal::executeCommand(const MString& command, int& result, bool displayEnabled, bool undoEnabled)
{
    return MelAs(command, result, displayEnabled, undoEnabled, [](const MelValue& v, int& out) {
        // Exact match: a Float result is refused rather than truncated, and result keeps its old
        // value.
        if (v.type != MelValue::Type::Int)
            return false;
        out = static_cast<int>(v.intValue);
        return true;
    });
}

MStatus MGlobal::executeCommand(const MString& command, MIntArray& result, bool displayEnabled, bool undoEnabled)
{
    return MelAs(command, result, displayEnabled, undoEnabled, ReadIntArray);
}

MStatus MGlobal::executeCommand(const MString& command, double& result, bool displayEnabled, bool undoEnabled)
{
    return MelAs(command, result, displayEnabled, undoEnabled, [](const MelValue& v, double& out) {
        // An Int result is refused here, so a MEL command returning 3 gives kInvalidParameter. The
        // Python overload for double does accept an integer.
        if (v.type != MelValue::Type::Float)
            return false;
        out = v.floatValue;
        return true;
    });
}

MStatus MGlobal::executeCommand(const MString& command, MDoubleArray& result, bool displayEnabled, bool undoEnabled)
{
    return MelAs(command, result, displayEnabled, undoEnabled, ReadDoubleArray);
}

MStatus MGlobal::executeCommand(const MString& command, MString& result, bool displayEnabled, bool undoEnabled)
{
    return MelAs(command, result, displayEnabled, undoEnabled, [](const MelValue& v, MString& out) {
        if (v.type != MelValue::Type::String)
            return false;
        out = MString(v.stringValue.c_str());
        return true;
    });
}

MStatus MGlobal::executeCommand(const MString& command, MStringArray& result, bool displayEnabled, bool undoEnabled)
{
    return MelAs(command, result, displayEnabled, undoEnabled, ReadStringArray);
}

MString MGlobal::executeCommandStringResult(const MString& command, bool displayEnabled, bool undoEnabled,
                                            MStatus* status)
{
    MelValue value;
    bool has = false;
    const bool ok = Mel(command, value, has, displayEnabled, undoEnabled);
    if (status)
        *status = ok ? MStatus::kSuccess : MStatus::kFailure;
    // Unlike the MString overload, this takes a result of any type and turns it into text. Success
    // with no value gives an empty string, so status is needed to tell that from a failure.
    return ok && has ? MString(te2host::detail::ResultText(value).c_str()) : MString();
}

MStatus MGlobal::executeCommandOnIdle(const MString& command, bool displayEnabled)
{
    // The status covers the request made here; it can't carry the command's own result, which
    // isn't handed back.
    return te2host::detail::RunMelOnIdle(command.asChar(), displayEnabled, "MGlobal::executeCommandOnIdle")
               ? MStatus::kSuccess
               : MStatus::kFailure;
}

MStatus MGlobal::executePythonCommand(const MString& command, bool displayEnabled, bool undoEnabled)
{
    // Statements with a null value pointer: the code is run for its effects and no result is asked
    // for.
    return te2host::detail::RunPython(command.asChar(), displayEnabled, undoEnabled, PythonWant::Statements, nullptr,
                                      ExecutePython)
               ? MStatus::kSuccess
               : MStatus::kFailure;
}

MStatus MGlobal::executePythonCommand(const MString& command, int& result, bool displayEnabled, bool undoEnabled)
{
    return PythonAs(command, PythonWant::Int, result, displayEnabled, undoEnabled,
                    [](const MelValue& v, int& out) { out = static_cast<int>(v.intValue); });
}

MStatus MGlobal::executePythonCommand(const MString& command, MIntArray& result, bool displayEnabled, bool undoEnabled)
{
    return PythonAs(command, PythonWant::IntArray, result, displayEnabled, undoEnabled, ReadIntArray);
}

MStatus MGlobal::executePythonCommand(const MString& command, double& result, bool displayEnabled, bool undoEnabled)
{
    return PythonAs(command, PythonWant::Double, result, displayEnabled, undoEnabled,
                    [](const MelValue& v, double& out) {
                        // Python may yield an integer where a double is wanted, so 3 becomes 3.0;
                        // without this branch floatValue would be read from a value that holds an
                        // integer.
                        out = v.type == MelValue::Type::Int ? static_cast<double>(v.intValue) : v.floatValue;
                    });
}

MStatus MGlobal::executePythonCommand(const MString& command, MDoubleArray& result, bool displayEnabled,
                                      bool undoEnabled)
{
    return PythonAs(command, PythonWant::DoubleArray, result, displayEnabled, undoEnabled, ReadDoubleArray);
}

MStatus MGlobal::executePythonCommand(const MString& command, MString& result, bool displayEnabled, bool undoEnabled)
{
    return PythonAs(command, PythonWant::String, result, displayEnabled, undoEnabled,
                    [](const MelValue& v, MString& out) { out = MString(v.stringValue.c_str()); });
}

MStatus MGlobal::executePythonCommand(const MString& command, MStringArray& result, bool displayEnabled,
                                      bool undoEnabled)
{
    return PythonAs(command, PythonWant::StringArray, result, displayEnabled, undoEnabled, ReadStringArray);
}

MString MGlobal::executePythonCommandStringResult(const MString& command, bool displayEnabled, bool undoEnabled,
                                                  MStatus* status)
{
    MelValue value;
    // Asks for MelResult rather than one fixed type, and ResultText then turns whatever came back
    // into text. A failed run skips that step and returns an empty string.
    const bool ok = te2host::detail::RunPython(command.asChar(), displayEnabled, undoEnabled, PythonWant::MelResult,
                                               &value, ExecutePython);
    if (status)
        *status = ok ? MStatus::kSuccess : MStatus::kFailure;
    return ok ? MString(te2host::detail::ResultText(value).c_str()) : MString();
}

MStatus MGlobal::executePythonCommandOnIdle(const MString& command, bool displayEnabled)
{
    return te2host::detail::RunPythonOnIdle(command.asChar(), displayEnabled, "MGlobal::executePythonCommandOnIdle")
               ? MStatus::kSuccess
               : MStatus::kFailure;
}

MStatus MGlobal::sourceFile(const MString& fileName)
{
    return te2host::detail::SourceMelFile(fileName.asChar()) ? MStatus::kSuccess : MStatus::kFailure;
}

void MGlobal::displayInfo(const MString& text) { Display(MCommandMessage::kInfo, text); }

void MGlobal::displayWarning(const MString& text) { Display(MCommandMessage::kWarning, text); }

void MGlobal::displayError(const MString& text) { Display(MCommandMessage::kError, text); }

bool MGlobal::optionVarExists(const MString& name)
{
    // A failed thread check short-circuits the lookup and reads as "does not exist".
    return te2host::detail::CheckMainThread("MGlobal::optionVarExists")
           && Runtime::Get().optionVars.Exists(name.asChar());
}

int MGlobal::optionVarIntValue(const MString& name, bool* exists)
{
    // Null stands for both a missing variable and a failed thread check, so exists is false in
    // either case and the return value is 0.
    const MelValue* v = te2host::detail::CheckMainThread("MGlobal::optionVarIntValue")
                            ? Runtime::Get().optionVars.Find(name.asChar())
                            : nullptr;
    if (exists)
        *exists = v != nullptr;
    if (!v)
        return 0;
    // Numbers convert towards int with the fraction cut off: 2.9 gives 2 and -2.9 gives -2. Other
    // types, such as a string, give 0 although exists is true, so 0 alone doesn't prove that the
    // variable holds a number.
    return v->type == MelValue::Type::Int     ? static_cast<int>(v->intValue)
           : v->type == MelValue::Type::Float ? static_cast<int>(v->floatValue)
                                              : 0;
}

double MGlobal::optionVarDoubleValue(const MString& name, bool* exists)
{
    const MelValue* v = te2host::detail::CheckMainThread("MGlobal::optionVarDoubleValue")
                            ? Runtime::Get().optionVars.Find(name.asChar())
                            : nullptr;
    if (exists)
        *exists = v != nullptr;
    if (!v)
        return 0.0;
    // Mirrors the int getter: a stored 3 reads as 3.0, and a non-numeric variable gives 0.0 with
    // exists set to true.
    return v->type == MelValue::Type::Float ? v->floatValue
           : v->type == MelValue::Type::Int ? static_cast<double>(v->intValue)
                                            : 0.0;
}

MString MGlobal::optionVarStringValue(const MString& name, bool* exists)
{
    const MelValue* v = te2host::detail::CheckMainThread("MGlobal::optionVarStringValue")
                            ? Runtime::Get().optionVars.Find(name.asChar())
                            : nullptr;
    if (exists)
        *exists = v != nullptr;
    // Numbers are not turned into text: a variable holding 5 gives an empty string while exists is
    // true.
    return v && v->type == MelValue::Type::String ? MString(v->stringValue.c_str()) : MString();
}

bool MGlobal::setOptionVarValue(const MString& name, int value)
{
    if (!te2host::detail::CheckMainThread("MGlobal::setOptionVarValue"))
        return false;
    // The overload picks the stored type, which the getters later go by: setting 5 stores an Int
    // and setting 5.0 a Float.
    Runtime::Get().optionVars.Set(name.asChar(), MelValue::FromInt(value));
    return true;
}

bool MGlobal::setOptionVarValue(const MString& name, double value)
{
    if (!te2host::detail::CheckMainThread("MGlobal::setOptionVarValue"))
        return false;
    Runtime::Get().optionVars.Set(name.asChar(), MelValue::FromFloat(value));
    return true;
}

bool MGlobal::setOptionVarValue(const MString& name, MString value)
{
    if (!te2host::detail::CheckMainThread("MGlobal::setOptionVarValue"))
        return false;
    // Stored as a String even when the text looks like a number, so "5" read through the int
    // getter gives 0.
    Runtime::Get().optionVars.Set(name.asChar(), MelValue::FromString(value.asChar()));
    return true;
}

void MGlobal::removeOptionVar(const MString& name)
{
    // Returns nothing, so a call that fails the thread check leaves the variable in place without
    // telling the caller.
    if (te2host::detail::CheckMainThread("MGlobal::removeOptionVar"))
        Runtime::Get().optionVars.Remove(name.asChar());
}
