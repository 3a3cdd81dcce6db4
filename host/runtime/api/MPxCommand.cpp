/*
 * Gives a command its default answers and stores what it returns. Results are not kept in the
 * command object: the setters build a MelValue and hand it to Set or Append, which write to the
 * last slot on the runtime's results list, and the two result queries read that same slot. When
 * the list is empty, writes are dropped and the queries report no result.
 */
#include <maya/MPxCommand.h>

#include <maya/MGlobal.h>

#include "runtime/Runtime.h"

using te2::mel::MelValue;
using te2host::detail::ResultSlot;
using te2host::detail::Runtime;

namespace {

// Null when the list is empty, where back() would be undefined; callers must test for it.
ResultSlot* Slot()
{
    auto& results = Runtime::Get().results;
    return results.empty() ? nullptr : results.back();
}

// Replaces the whole value, so an earlier result of whatever type is gone.
void Set(const MelValue& value)
{
    if (ResultSlot* slot = Slot()) {
        slot->set = true;
        slot->value = value;
    }
}

// Appending turns a scalar result (or none) into an array of the element's kind.
void Append(const MelValue& element)
{
    ResultSlot* slot = Slot();
    if (!slot)
        return;
    MelValue& v = slot->value;
    // Kinds other than Int and Float are collected as strings.
    const MelValue::Type arrayType = element.type == MelValue::Type::Int     ? MelValue::Type::IntArray
                                     : element.type == MelValue::Type::Float ? MelValue::Type::FloatArray
                                                                             : MelValue::Type::StringArray;
    if (!slot->set || v.type != arrayType) {
        MelValue array;
        array.type = arrayType;
        // A scalar of the same kind becomes the first element: 3 followed by appending 4 gives {3,
        // 4}. A result of another kind is dropped: "a" followed by 4 gives {4}. All three arrays
        // are filled, but only the one for arrayType is used below.
        if (slot->set && v.type == element.type) {
            array.intArray = {v.intValue};
            array.floatArray = {v.floatValue};
            array.stringArray = {v.stringValue};
        }
        // Assigned only after the old scalar has been copied, since v refers to the slot's own
        // value.
        v = array;
    }
    slot->set = true;
    switch (arrayType) {
    case MelValue::Type::IntArray:
        v.intArray.push_back(element.intValue);
        break;
    case MelValue::Type::FloatArray:
        v.floatArray.push_back(element.floatValue);
        break;
    default:
        v.stringArray.push_back(element.stringValue);
        break;
    }
}

} // namespace

MPxCommand::MPxCommand() = default;
MPxCommand::~MPxCommand() = default;

MStatus MPxCommand::doIt(const MArgList&) { return MStatus::kSuccess; }

MStatus MPxCommand::undoIt() { return MStatus::kSuccess; }

MStatus MPxCommand::redoIt() { return MStatus::kSuccess; }

bool MPxCommand::isUndoable() const { return false; }

bool MPxCommand::hasSyntax() const { return true; }

// Returns what StandInAccess::SetSyntax stored in the command.
MSyntax MPxCommand::syntax() const { return commandSyntax; }

bool MPxCommand::isHistoryOn() const { return false; }

MString MPxCommand::commandString(MStatus* status) const
{
    if (status)
        *status = MStatus::kSuccess;
    return commandText;
}

MStatus MPxCommand::setCommandString(const MString& text)
{
    commandText = text;
    return MStatus::kSuccess;
}

void MPxCommand::displayInfo(const MString& text) { MGlobal::displayInfo(text); }

void MPxCommand::displayWarning(const MString& text) { MGlobal::displayWarning(text); }

void MPxCommand::displayError(const MString& text) { MGlobal::displayError(text); }

// Puts a default slot in place of the old one without taking it off the list, so later setters
// still have a target.
void MPxCommand::clearResult()
{
    if (ResultSlot* slot = Slot())
        *slot = ResultSlot();
}

void MPxCommand::setResult(unsigned int value) { Set(MelValue::FromInt(value)); }

void MPxCommand::setResult(int value) { Set(MelValue::FromInt(value)); }

void MPxCommand::setResult(double value) { Set(MelValue::FromFloat(value)); }

// Stored as the integer 1 or 0, so currentResultType answers kInt for it.
void MPxCommand::setResult(bool value) { Set(MelValue::FromInt(value ? 1 : 0)); }

// Without this overload a string literal would convert to bool instead of MString. Null is stored
// as an empty string.
void MPxCommand::setResult(const char* value) { Set(MelValue::FromString(value ? value : "")); }

void MPxCommand::setResult(const MString& value) { Set(MelValue::FromString(value.asChar())); }

// An empty array still counts as a set result of type IntArray.
void MPxCommand::setResult(const MIntArray& value)
{
    MelValue v;
    v.type = MelValue::Type::IntArray;
    for (unsigned int i = 0; i < value.length(); ++i)
        v.intArray.push_back(value[i]);
    Set(v);
}

void MPxCommand::setResult(const MDoubleArray& value)
{
    MelValue v;
    v.type = MelValue::Type::FloatArray;
    for (unsigned int i = 0; i < value.length(); ++i)
        v.floatArray.push_back(value[i]);
    Set(v);
}

void MPxCommand::setResult(const MStringArray& value)
{
    MelValue v;
    v.type = MelValue::Type::StringArray;
    for (unsigned int i = 0; i < value.length(); ++i)
        v.stringArray.push_back(value[i].asChar());
    Set(v);
}

void MPxCommand::appendToResult(int value) { Append(MelValue::FromInt(value)); }

void MPxCommand::appendToResult(double value) { Append(MelValue::FromFloat(value)); }

void MPxCommand::appendToResult(bool value) { Append(MelValue::FromInt(value ? 1 : 0)); }

void MPxCommand::appendToResult(const char* value) { Append(MelValue::FromString(value ? value : "")); }

void MPxCommand::appendToResult(const MString& value) { Append(MelValue::FromString(value.asChar())); }

// Adds the strings one by one; an empty array leaves the result as it was, even unset.
void MPxCommand::appendToResult(const MStringArray& value)
{
    for (unsigned int i = 0; i < value.length(); ++i)
        Append(MelValue::FromString(value[i].asChar()));
}

bool MPxCommand::isCurrentResultArray()
{
    const ResultSlot* slot = Slot();
    return slot && slot->set && slot->value.IsArray();
}

MCommandResult::Type MPxCommand::currentResultType()
{
    const ResultSlot* slot = Slot();
    // An unset slot still holds a default value, so set must be tested before the type means
    // anything.
    if (!slot || !slot->set)
        return MCommandResult::kInvalid;
    switch (slot->value.type) {
    case MelValue::Type::Int:
        return MCommandResult::kInt;
    case MelValue::Type::Float:
        return MCommandResult::kDouble;
    case MelValue::Type::String:
        return MCommandResult::kString;
    case MelValue::Type::Vector:
        return MCommandResult::kVector;
    case MelValue::Type::IntArray:
        return MCommandResult::kIntArray;
    case MelValue::Type::FloatArray:
        return MCommandResult::kDoubleArray;
    case MelValue::Type::StringArray:
        return MCommandResult::kStringArray;
    case MelValue::Type::VectorArray:
        return MCommandResult::kVectorArray;
    }
    return MCommandResult::kInvalid;
}
