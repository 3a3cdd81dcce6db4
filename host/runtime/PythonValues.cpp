/*
 * Converts values between Python and MEL in both directions. Results from Python are either
 * matched against a wanted type or, for MEL's python(), given the nearest MEL type. Command
 * arguments are flattened into a list of words, and MEL results become Python numbers, strings and
 * lists. The code calls the Python API throughout, so the caller must hold the GIL.
 */
#include "runtime/PythonValues.h"

namespace te2host::detail {

using te2::mel::MelValue;

namespace {

std::string TypeName(PyObject* object) { return Py_TYPE(object)->tp_name; }

// Any object is accepted. If str() or the UTF-8 conversion fails, the text is empty and no
// exception is left pending.
std::string Str(PyObject* object)
{
    PyObject* text = PyObject_Str(object);
    if (!text) {
        PyErr_Clear();
        return std::string();
    }
    const char* utf8 = PyUnicode_AsUTF8(text);
    std::string out = utf8 ? utf8 : "";
    if (!utf8)
        PyErr_Clear();
    Py_DECREF(text);
    return out;
}

// Lists and tuples only. The PySequence_Fast macros used below read the object's memory directly
// and need one of these two, so this test has to come first.
bool IsSequence(PyObject* object) { return PyList_Check(object) || PyTuple_Check(object); }

// Every item of a list or tuple passes the test.
template <typename Test>
bool AllItems(PyObject* sequence, Test test)
{
    // An empty sequence passes any test. The typed wants therefore accept [] as an empty array,
    // while Generic checks the size separately.
    const Py_ssize_t n = PySequence_Fast_GET_SIZE(sequence);
    PyObject** items = PySequence_Fast_ITEMS(sequence);
    for (Py_ssize_t i = 0; i < n; ++i)
        if (!test(items[i]))
            return false;
    return true;
}

bool IsNumber(PyObject* o) { return PyLong_Check(o) || PyFloat_Check(o); }

// The caller has already checked the items for the two numeric types. The string case takes items
// of any kind through str().
MelValue ArrayOf(PyObject* sequence, MelValue::Type type)
{
    MelValue value;
    value.type = type;
    const Py_ssize_t n = PySequence_Fast_GET_SIZE(sequence);
    PyObject** items = PySequence_Fast_ITEMS(sequence);
    for (Py_ssize_t i = 0; i < n; ++i) {
        switch (type) {
        case MelValue::Type::IntArray:
            value.intArray.push_back(PyLong_AsLongLong(items[i]));
            break;
        case MelValue::Type::FloatArray:
            value.floatArray.push_back(PyFloat_AsDouble(items[i]));
            break;
        default:
            value.stringArray.push_back(Str(items[i]));
            break;
        }
    }
    return value;
}

// The order of the tests decides the type: [1, 2] gives an int array, [1, 2.5] a float array with
// 1.0 and 2.5, and [1, "a"] the strings "1" and "a". An empty list becomes an empty string array,
// and None an empty string. Python's bool is a kind of int, so True gives 1. Objects of other
// types, such as a dict, end as their str() text.
bool Generic(PyObject* object, MelValue& value)
{
    if (object == Py_None)
        value = MelValue::FromString(std::string());
    else if (PyLong_Check(object))
        value = MelValue::FromInt(PyLong_AsLongLong(object));
    else if (PyFloat_Check(object))
        value = MelValue::FromFloat(PyFloat_AsDouble(object));
    else if (PyUnicode_Check(object))
        value = MelValue::FromString(Str(object));
    else if (IsSequence(object) && PySequence_Fast_GET_SIZE(object) > 0
             && AllItems(object, [](PyObject* o) { return PyLong_Check(o); }))
        value = ArrayOf(object, MelValue::Type::IntArray);
    else if (IsSequence(object) && PySequence_Fast_GET_SIZE(object) > 0 && AllItems(object, IsNumber))
        value = ArrayOf(object, MelValue::Type::FloatArray);
    else if (IsSequence(object))
        value = ArrayOf(object, MelValue::Type::StringArray);
    else
        value = MelValue::FromString(Str(object));
    return true;
}

} // namespace

bool ToMelValue(PyObject* object, PythonWant want, MelValue& value, std::string& error)
{
    const char* wanted = "";
    switch (want) {
    case PythonWant::Statements:
    case PythonWant::MelResult:
        return Generic(object, value);
    case PythonWant::Int:
        // True and False pass this check too and become 1 and 0. A float is refused even when it
        // is whole, such as 3.0.
        if (PyLong_Check(object)) {
            value = MelValue::FromInt(PyLong_AsLongLong(object));
            return true;
        }
        wanted = "an int";
        break;
    case PythonWant::Double:
        // An int is widened here, so 3 gives 3.0. The reverse does not hold for the Int want.
        if (IsNumber(object)) {
            value = MelValue::FromFloat(PyFloat_AsDouble(object));
            return true;
        }
        wanted = "a float";
        break;
    case PythonWant::String:
        if (PyUnicode_Check(object)) {
            value = MelValue::FromString(Str(object));
            return true;
        }
        wanted = "a string";
        break;
    case PythonWant::StringArray:
        if (IsSequence(object) && AllItems(object, [](PyObject* o) { return PyUnicode_Check(o) != 0; })) {
            value = ArrayOf(object, MelValue::Type::StringArray);
            return true;
        }
        wanted = "a list of strings";
        break;
    case PythonWant::IntArray:
        if (IsSequence(object) && AllItems(object, [](PyObject* o) { return PyLong_Check(o) != 0; })) {
            value = ArrayOf(object, MelValue::Type::IntArray);
            return true;
        }
        wanted = "a list of ints";
        break;
    case PythonWant::DoubleArray:
        if (IsSequence(object) && AllItems(object, IsNumber)) {
            value = ArrayOf(object, MelValue::Type::FloatArray);
            return true;
        }
        wanted = "a list of floats";
        break;
    }
    // Reached only through the typed cases that found no match, with value left as it was. Wanting
    // an int and getting "a" gives "The Python result of type 'str' is not an int."
    error = "The Python result of type '" + TypeName(object) + "' is not " + wanted + ".";
    return false;
}

// Nested sequences are flattened by recursion, so (1, [2, "a"]) adds the three words 1, 2 and "a".
// None adds no word at all, and objects of other types are passed as their str() text.
void AppendWords(PyObject* object, std::vector<MelValue>& words)
{
    if (PyBool_Check(object))
        words.push_back(MelValue::FromInt(object == Py_True ? 1 : 0));
    else if (PyLong_Check(object))
        words.push_back(MelValue::FromInt(PyLong_AsLongLong(object)));
    else if (PyFloat_Check(object))
        words.push_back(MelValue::FromFloat(PyFloat_AsDouble(object)));
    else if (IsSequence(object)) {
        const Py_ssize_t n = PySequence_Fast_GET_SIZE(object);
        for (Py_ssize_t i = 0; i < n; ++i)
            AppendWords(PySequence_Fast_GET_ITEM(object, i), words);
    } else if (object != Py_None)
        words.push_back(MelValue::FromString(Str(object)));
}

PyObject* FromMelValue(const MelValue& value)
{
    // PyList_New leaves the slots empty and PyList_SET_ITEM takes over the reference it is given.
    // The new items are therefore not released here, and each slot has to be filled before the
    // list is returned.
    auto list = [](size_t n, auto item) {
        PyObject* out = PyList_New(static_cast<Py_ssize_t>(n));
        for (size_t i = 0; i < n; ++i)
            PyList_SET_ITEM(out, static_cast<Py_ssize_t>(i), item(i));
        return out;
    };
    switch (value.type) {
    case MelValue::Type::Int:
        return PyLong_FromLongLong(value.intValue);
    case MelValue::Type::Float:
        return PyFloat_FromDouble(value.floatValue);
    case MelValue::Type::String:
        return PyUnicode_FromString(value.stringValue.c_str());
    case MelValue::Type::Vector:
        // MEL's vector has no Python counterpart here and becomes a list of three floats.
        return list(3, [&](size_t i) { return PyFloat_FromDouble(value.vectorValue[i]); });
    case MelValue::Type::IntArray:
        return list(value.intArray.size(), [&](size_t i) { return PyLong_FromLongLong(value.intArray[i]); });
    case MelValue::Type::FloatArray:
    // A vector array is read from the same floatArray field and comes out as one flat list of
    // floats, not as a list of triples.
    case MelValue::Type::VectorArray:
        return list(value.floatArray.size(), [&](size_t i) { return PyFloat_FromDouble(value.floatArray[i]); });
    case MelValue::Type::StringArray:
        return list(value.stringArray.size(),
                    [&](size_t i) { return PyUnicode_FromString(value.stringArray[i].c_str()); });
    }
    // A type value outside the cases above gives None.
    Py_RETURN_NONE;
}

} // namespace te2host::detail
