// Python.h comes first, as its documentation asks; Qt's "slots" macro would
// break one of its structures. A Debug build with MSVC defines _DEBUG, which
// would make Python's headers ask for the debug interpreter (python311_d.lib
// and its object layout); Maya runs the release one.
#pragma push_macro("slots")
#undef slots
#if defined(_MSC_VER) && defined(_DEBUG)
#undef _DEBUG
#include <Python.h>
#define _DEBUG
#else
#include <Python.h>
#endif
#pragma pop_macro("slots")

#include "plugin/bridge/PythonObjectCall.h"

#include <QByteArray>
#include <QStringEncoder>

namespace {

// Owns one reference; null stands for a failed step.
class Reference {
public:
    explicit Reference(PyObject* object) : object(object) {}
    ~Reference() { Py_XDECREF(object); }
    Reference(const Reference&) = delete;
    Reference& operator=(const Reference&) = delete;
    PyObject* get() const { return object; }

private:
    PyObject* object;
};

class InterpreterLock {
public:
    InterpreterLock() : state(PyGILState_Ensure()) {}
    ~InterpreterLock() { PyGILState_Release(state); }
    InterpreterLock(const InterpreterLock&) = delete;
    InterpreterLock& operator=(const InterpreterLock&) = delete;

private:
    PyGILState_STATE state;
};

// A text this long (a completion request's whole script) is turned into
// UTF-8 in one buffer kept from call to call: a new buffer as long each time
// comes fresh from the system, and its page faults cost more than the
// conversion itself.
constexpr qsizetype KeptBufferCharacters = qsizetype(1) << 20;

PyObject* TextToPython(QStringView text)
{
    if (text.size() >= KeptBufferCharacters) {
        static QByteArray buffer; // main thread only, as every call
        // Stateless: a lone surrogate at the end counts as one too.
        QStringEncoder encoder(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
        const qsizetype room = encoder.requiredSpace(text.size());
        if (buffer.size() < room)
            buffer = QByteArray(room, Qt::Uninitialized);
        const char* end = encoder.appendToBuffer(buffer.data(), text);
        // The encoder writes U+FFFD for a lone surrogate where toUtf8, which
        // a short text takes, writes "?": such a text takes toUtf8 too.
        if (!encoder.hasError())
            return PyUnicode_DecodeUTF8(buffer.constData(), end - buffer.constData(), "replace");
    }
    const QByteArray utf8 = text.toUtf8();
    return PyUnicode_DecodeUTF8(utf8.constData(), utf8.size(), "replace");
}

PyObject* ToPython(const QVariant& value)
{
    if (value.isNull())
        Py_RETURN_NONE;
    switch (value.typeId()) {
    case QMetaType::QString:
        return TextToPython(*static_cast<const QString*>(value.constData()));
    case QMetaType::QByteArray: { // text in UTF-8
        const QByteArray& utf8 = *static_cast<const QByteArray*>(value.constData());
        return PyUnicode_DecodeUTF8(utf8.constData(), utf8.size(), "replace");
    }
    case QMetaType::Bool:
        return PyBool_FromLong(value.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return PyLong_FromLongLong(value.toLongLong());
    default:
        PyErr_SetString(PyExc_TypeError, "unsupported argument");
        return nullptr;
    }
}

// The callable of the dotted path, looked up from the main namespace; a new
// reference, or null with the exception set.
PyObject* FindCallable(const char* path)
{
    PyObject* main = PyImport_AddModule("__main__"); // borrowed
    if (!main)
        return nullptr;
    const QList<QByteArray> names = QByteArray(path).split('.');
    PyObject* first = PyDict_GetItemString(PyModule_GetDict(main), names.first().constData()); // borrowed
    if (!first) {
        PyErr_SetString(PyExc_NameError, path);
        return nullptr;
    }
    PyObject* current = Py_NewRef(first);
    for (qsizetype i = 1; i < names.size(); ++i) {
        PyObject* next = PyObject_GetAttrString(current, names[i].constData());
        Py_DECREF(current);
        if (!next)
            return nullptr;
        current = next;
    }
    return current;
}

bool ReadStringList(PyObject* value, QStringList& result)
{
    if (!PyList_Check(value) && !PyTuple_Check(value))
        return false;
    Reference items(PySequence_Fast(value, "not a sequence"));
    if (!items.get())
        return false;
    const Py_ssize_t count = PySequence_Fast_GET_SIZE(items.get());
    result.reserve(int(count));
    for (Py_ssize_t i = 0; i < count; ++i) {
        PyObject* item = PySequence_Fast_GET_ITEM(items.get(), i); // borrowed
        Py_ssize_t size = 0;
        const char* utf8 = PyUnicode_Check(item) ? PyUnicode_AsUTF8AndSize(item, &size) : nullptr;
        if (!utf8) {
            result.clear();
            return false;
        }
        result.append(QString::fromUtf8(utf8, size));
    }
    return true;
}

QString TextOf(PyObject* object)
{
    Reference text(object ? PyObject_Str(object) : nullptr);
    const char* utf8 = text.get() ? PyUnicode_AsUTF8(text.get()) : nullptr;
    if (!utf8)
        PyErr_Clear();
    return utf8 ? QString::fromUtf8(utf8) : QString();
}

// The pending exception as "Type: message", cleared.
QString TakeException()
{
    PyObject* type = nullptr;
    PyObject* value = nullptr;
    PyObject* traceback = nullptr;
    PyErr_Fetch(&type, &value, &traceback);
    PyErr_NormalizeException(&type, &value, &traceback);
    Reference typeReference(type), valueReference(value), tracebackReference(traceback);
    const QString name = type && PyType_Check(type) ? QString::fromUtf8(reinterpret_cast<PyTypeObject*>(type)->tp_name)
                                                    : QStringLiteral("exception");
    const QString message = TextOf(value);
    return message.isEmpty() ? name : name + QStringLiteral(": ") + message;
}

} // namespace

bool CallPythonForStringList(const char* callable, const QVariantList& arguments, QStringList& result, QString& failure,
                             bool noneAnswers)
{
    result.clear();
    failure.clear();
    if (!Py_IsInitialized()) {
        failure = QStringLiteral("Python is not running");
        return false;
    }
    InterpreterLock lock;
    bool answered = false;
    Reference function(FindCallable(callable));
    Reference tuple(function.get() ? PyTuple_New(arguments.size()) : nullptr);
    bool built = tuple.get() != nullptr;
    for (qsizetype i = 0; built && i < arguments.size(); ++i) {
        PyObject* argument = ToPython(arguments[i]);
        built = argument != nullptr;
        if (built)
            PyTuple_SET_ITEM(tuple.get(), i, argument); // steals the reference
    }
    if (built) {
        Reference value(PyObject_CallObject(function.get(), tuple.get()));
        answered = value.get() && ReadStringList(value.get(), result);
        if (value.get() && !answered && !PyErr_Occurred() && !(noneAnswers && value.get() == Py_None))
            failure = QStringLiteral("returned %1 where a list of str was expected")
                          .arg(QString::fromUtf8(Py_TYPE(value.get())->tp_name));
    }
    if (PyErr_Occurred())
        failure = TakeException();
    return answered;
}
