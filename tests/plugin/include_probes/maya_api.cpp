// Every class and member of Maya's API that the plug-in uses, each with the
// signature of Maya 2026's reference, and the members the stand-in once
// declared that Maya lacks. This source builds only when the stand-in's
// headers declare the former exactly so and none of the latter, so that what
// builds here also builds against Maya's development kit.
#include <type_traits>
#include <utility>

#include <QString>

#include <maya/MArgDatabase.h>
#include <maya/MArgList.h>
#include <maya/MCallbackIdArray.h>
#include <maya/MCommandMessage.h>
#include <maya/MCommandResult.h>
#include <maya/MEventMessage.h>
#include <maya/MFnPlugin.h>
#include <maya/MGlobal.h>
#include <maya/MMessage.h>
#include <maya/MObject.h>
#include <maya/MPxCommand.h>
#include <maya/MQtUtil.h>
#include <maya/MStatus.h>
#include <maya/MString.h>
#include <maya/MStringArray.h>
#include <maya/MSyntax.h>

// Checks the API while compiling: nothing here runs, and a mismatch stops the build at the line
// that names the member. TE2_DECLARED demands a function with an exact type, plain static_asserts
// cover type aliases, enumerator values, base classes and constructors, and TE2_ABSENT demands
// that an expression does not compile for a class. The present members come first, grouped by
// header, and the absent ones last. QWidget is only declared, since the signatures use just
// pointers to it.
class QWidget;

// A static_cast to a pointer type picks the overload of exactly that type and
// fails for any other.
#define TE2_DECLARED(type, member) static_assert(sizeof(static_cast<type>(&member)) > 0, #member)

// MGlobal
TE2_DECLARED(MStatus (*)(const MString&, bool, bool), MGlobal::executeCommand);
// Default arguments are not part of a function's type, so both bools are written out, and whether
// they have defaults is not checked. The return type is part of it and has to match too.
TE2_DECLARED(MStatus (*)(const MString&, MCommandResult&, bool, bool), MGlobal::executeCommand);
TE2_DECLARED(MStatus (*)(const MString&, bool), MGlobal::executeCommandOnIdle);
TE2_DECLARED(MStatus (*)(const MString&, bool, bool), MGlobal::executePythonCommand);
// The result parameter tells the overloads apart: none, a string or a string array. Each needs its
// own line, as a cast finds only one of them.
TE2_DECLARED(MStatus (*)(const MString&, MString&, bool, bool), MGlobal::executePythonCommand);
TE2_DECLARED(MStatus (*)(const MString&, MStringArray&, bool, bool), MGlobal::executePythonCommand);
TE2_DECLARED(MStatus (*)(const MString&, bool), MGlobal::executePythonCommandOnIdle);
TE2_DECLARED(MStatus (*)(const MString&), MGlobal::sourceFile);
TE2_DECLARED(void (*)(const MString&), MGlobal::displayInfo);
TE2_DECLARED(void (*)(const MString&), MGlobal::displayWarning);
TE2_DECLARED(void (*)(const MString&), MGlobal::displayError);
TE2_DECLARED(int (*)(const MString&, bool*), MGlobal::optionVarIntValue);
TE2_DECLARED(bool (*)(const MString&, int), MGlobal::setOptionVarValue);

// MQtUtil
TE2_DECLARED(QWidget* (*)(), MQtUtil::mainWindow);
TE2_DECLARED(QWidget* (*)(), MQtUtil::getCurrentParent);
// The const before QWidget counts: a declaration that takes a plain QWidget* would not match this
// type.
TE2_DECLARED(QWidget* (*)(const MString&, const QWidget*), MQtUtil::findControl);
TE2_DECLARED(MString (*)(QWidget*, QWidget*, const MString&), MQtUtil::addWidgetToMayaLayout);
TE2_DECLARED(QString (*)(const MString&), MQtUtil::toQString);
TE2_DECLARED(MString (*)(const QString&), MQtUtil::toMString);

// Messages and callbacks
static_assert(std::is_same_v<MMessage::MBasicFunction, void (*)(void*)>);
// An alias has no address to cast, so it is compared as a type.
static_assert(
    std::is_same_v<MCommandMessage::MMessageFunction, void (*)(const MString&, MCommandMessage::MessageType, void*)>);
// The values themselves are fixed, not just the names, so code that handles the type as a plain
// number, such as 2 for an info, agrees with the enumeration.
static_assert(MCommandMessage::kHistory == 0 && MCommandMessage::kDisplay == 1 && MCommandMessage::kInfo == 2
              && MCommandMessage::kWarning == 3 && MCommandMessage::kError == 4 && MCommandMessage::kResult == 5
              && MCommandMessage::kStackTrace == 6);
TE2_DECLARED(MCallbackId (*)(MCommandMessage::MMessageFunction, void*, MStatus*),
             MCommandMessage::addCommandOutputCallback);
TE2_DECLARED(MCallbackId (*)(const MString&, MMessage::MBasicFunction, void*, MStatus*),
             MEventMessage::addEventCallback);
TE2_DECLARED(MStatus (*)(MStringArray&), MEventMessage::getEventNames);
// A plain function pointer matches only a static member, so this also proves that callbacks can be
// removed without an MMessage object.
TE2_DECLARED(MStatus (*)(MCallbackId), MMessage::removeCallback);
TE2_DECLARED(MStatus (*)(MCallbackIdArray&), MMessage::removeCallbacks);
// For a non-static member the type includes the class and the const at its end: losing that const
// would fail here.
TE2_DECLARED(unsigned int (MCallbackIdArray::*)() const, MCallbackIdArray::length);
TE2_DECLARED(MStatus (MCallbackIdArray::*)(MCallbackId), MCallbackIdArray::append);
TE2_DECLARED(MStatus (MCallbackIdArray::*)(), MCallbackIdArray::clear);
TE2_DECLARED(MCallbackId (MCallbackIdArray::*)(unsigned int) const, MCallbackIdArray::operator[]);

// The plug-in record and the command
static_assert(std::is_same_v<MCreatorFunction, void* (*)()> && std::is_same_v<MCreateSyntaxFunction, MSyntax (*)()>);
// A constructor has no address either, so the question is whether these arguments construct the
// class. This is looser than a cast, as it also accepts parameters that the arguments merely
// convert to.
static_assert(std::is_constructible_v<MFnPlugin, MObject&, const char*, const char*, const char*, MStatus*>);
// The commas lie inside parentheses, so the macro still receives the whole type as one argument.
TE2_DECLARED(MStatus (MFnPlugin::*)(const MString&, MCreatorFunction, MCreateSyntaxFunction),
             MFnPlugin::registerCommand);
TE2_DECLARED(MStatus (MFnPlugin::*)(const MString&), MFnPlugin::deregisterCommand);
TE2_DECLARED(MStatus (MPxCommand::*)(const MArgList&), MPxCommand::doIt);
TE2_DECLARED(MSyntax (MPxCommand::*)() const, MPxCommand::syntax);
TE2_DECLARED(bool (MPxCommand::*)() const, MPxCommand::isHistoryOn);
// Both overloads are static and must exist for exactly these types. A version for int alone would
// accept a bool in a call but fails here.
TE2_DECLARED(void (*)(bool), MPxCommand::setResult);
TE2_DECLARED(void (*)(const MString&), MPxCommand::setResult);
// All six argument types are spelled out even though a caller may give fewer, for the same reason
// as with executeCommand: defaults do not shorten the type.
TE2_DECLARED(MStatus (MSyntax::*)(const char*, const char*, MSyntax::MArgType, MSyntax::MArgType, MSyntax::MArgType,
                                  MSyntax::MArgType, MSyntax::MArgType, MSyntax::MArgType),
             MSyntax::addFlag);
TE2_DECLARED(void (MSyntax::*)(bool), MSyntax::enableQuery);
TE2_DECLARED(void (MSyntax::*)(bool), MSyntax::enableEdit);
// The flag readers below are checked on MArgParser, and this base is what makes them members of
// MArgDatabase as well.
static_assert(std::is_base_of_v<MArgParser, MArgDatabase>);
static_assert(std::is_constructible_v<MArgDatabase, const MSyntax&, const MArgList&, MStatus*>);
TE2_DECLARED(bool (MArgParser::*)(const char*, MStatus*) const, MArgParser::isFlagSet);
TE2_DECLARED(bool (MArgParser::*)(MStatus*) const, MArgParser::isQuery);
TE2_DECLARED(bool (MArgParser::*)(MStatus*) const, MArgParser::isEdit);
// The last parameter selects the overload: a bool or a string is written through the reference,
// and the MStatus tells whether it worked.
TE2_DECLARED(MStatus (MArgParser::*)(const char*, unsigned int, bool&) const, MArgParser::getFlagArgument);
TE2_DECLARED(MStatus (MArgParser::*)(const char*, unsigned int, MString&) const, MArgParser::getFlagArgument);

// Values
TE2_DECLARED(MCommandResult::Type (MCommandResult::*)(MStatus*) const, MCommandResult::resultType);
TE2_DECLARED(MStatus (MCommandResult::*)(int&) const, MCommandResult::getResult);
TE2_DECLARED(MStatus (MCommandResult::*)(double&) const, MCommandResult::getResult);
TE2_DECLARED(MStatus (MCommandResult::*)(MString&) const, MCommandResult::getResult);
TE2_DECLARED(MString (MStatus::*)() const, MStatus::errorString);
static_assert(std::is_constructible_v<MStatus, MStatus::MStatusCode>);
static_assert(std::is_constructible_v<MString, const char*>);
TE2_DECLARED(const char* (MString::*)() const, MString::asUTF8);
// The form with int& exists beside the one without arguments, and naming the address alone would
// be ambiguous. The cast settles which is meant.
TE2_DECLARED(const char* (MString::*)(int&) const, MString::asUTF8);
TE2_DECLARED(unsigned int (MString::*)() const, MString::length);
TE2_DECLARED(unsigned int (MString::*)() const, MString::numChars);
TE2_DECLARED(unsigned int (MStringArray::*)() const, MStringArray::length);
TE2_DECLARED(MStatus (MStringArray::*)(const MString&), MStringArray::append);
TE2_DECLARED(const MString& (MStringArray::*)(unsigned int) const, MStringArray::operator[]);

// What Maya's API does not have. Each trait is true when the expression
// compiles for the class.
#define TE2_ABSENT(name, Class, expression)                                                                            \
    template <typename T, typename = void>                                                                             \
    struct name : std::false_type {};                                                                                  \
    template <typename T>                                                                                              \
    struct name<T, std::void_t<decltype(expression)>> : std::true_type {};                                             \
    static_assert(!name<Class>::value, #expression " is not Maya's")

// If the expression compiles with T as the class, the specialization is chosen, the value is true
// and the assertion fails. If it does not, the error only removes the specialization and the value
// stays false. This works because the expression depends on T; otherwise the error would stop the
// build. A private member counts as absent too.
TE2_ABSENT(HasTypeOf, MArgList, std::declval<const T&>().typeOf(0u));
// Asks for a nested type, not a function, hence the typename.
TE2_ABSENT(HasWordType, MArgList, std::declval<typename T::WordType>());
TE2_ABSENT(HasParseError, MArgParser, std::declval<const T&>().parseError());
TE2_ABSENT(HasFlags, MSyntax, std::declval<const T&>().flags());
TE2_ABSENT(HasFindFlag, MSyntax, std::declval<const T&>().findFlag(""));
TE2_ABSENT(HasCommandArgs, MSyntax, std::declval<const T&>().commandArgs());
// Setters are tried on a non-const T&. On a const one, a non-const member would look absent even
// if it were declared.
TE2_ABSENT(HasSetSyntax, MPxCommand, std::declval<T&>().setSyntax(MSyntax()));
// syntax() without arguments does exist, as checked above. The typed null pointer asks only for a
// form that takes an MStatus*.
TE2_ABSENT(HasSyntaxStatus, MPxCommand, std::declval<const T&>().syntax(static_cast<MStatus*>(nullptr)));
TE2_ABSENT(HasHistoryStatus, MPxCommand, std::declval<const T&>().isHistoryOn(static_cast<MStatus*>(nullptr)));
TE2_ABSENT(HasSetInt, MCommandResult, std::declval<T&>().setInt(0));
TE2_ABSENT(HasSetString, MCommandResult, std::declval<T&>().setString(""));
TE2_ABSENT(HasSetInvalid, MCommandResult, std::declval<T&>().setInvalid());
TE2_ABSENT(HasIntResult, MCommandResult, std::declval<const T&>().intResult());
TE2_ABSENT(HasDoubleResult, MCommandResult, std::declval<const T&>().doubleResult());
TE2_ABSENT(HasStringArrayResult, MCommandResult, std::declval<const T&>().stringArrayResult());
// Tries a constructor with two arguments. kFailure and MString() do not depend on T, so they have
// to exist, or the build stops for a different reason.
TE2_ABSENT(HasStatusMessage, MStatus, T(MStatus::kFailure, MString()));
