/*
 * Named MEL values live in one map sorted by name, and a JSON file in the preferences folder
 * carries them from one session to the next. Each entry is stored under its name as an object with
 * a "type" tag and a "value", which the two conversion helpers write and read back. Loading adds
 * to the map, while saving rewrites the file from the map alone, so a load has to come before the
 * first save to keep earlier entries.
 */
#include "runtime/OptionVars.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <maya/MGlobal.h>

namespace te2host::detail {

using te2::mel::MelValue;

namespace {

QString FilePath(const std::string& prefsDir)
{
    return QDir(QString::fromStdString(prefsDir)).filePath(QString::fromLatin1(OptionVars::FileName));
}

// The tag is needed because JSON has a single number type: without it, Int 2 and Float 2.0 would
// read back alike.
QJsonObject ToJson(const MelValue& v)
{
    QJsonObject o;
    QJsonArray a;
    switch (v.type) {
    case MelValue::Type::Int:
        o["type"] = "int";
        o["value"] = static_cast<qint64>(v.intValue);
        break;
    case MelValue::Type::Float:
        o["type"] = "float";
        o["value"] = v.floatValue;
        break;
    case MelValue::Type::IntArray:
        for (long long i : v.intArray)
            a.append(static_cast<qint64>(i));
        o["type"] = "intArray";
        o["value"] = a;
        break;
    case MelValue::Type::FloatArray:
        for (double d : v.floatArray)
            a.append(d);
        o["type"] = "floatArray";
        o["value"] = a;
        break;
    case MelValue::Type::StringArray:
        for (const std::string& s : v.stringArray)
            a.append(QString::fromStdString(s));
        o["type"] = "stringArray";
        o["value"] = a;
        break;
    // A type with no case above is written from its stringValue and comes back as a string.
    default:
        o["type"] = "string";
        o["value"] = QString::fromStdString(v.stringValue);
        break;
    }
    return o;
}

// The tag and the JSON kind must agree: "int" with the text "5" returns false. On false, v is left
// untouched.
bool FromJson(const QJsonObject& o, MelValue& v)
{
    const QString type = o["type"].toString();
    const QJsonValue value = o["value"];
    if (type == "int" && value.isDouble()) {
        // toInteger gives 0 for a number that is not whole, so a hand-edited 2.5 loads as 0.
        v = MelValue::FromInt(value.toInteger());
    } else if (type == "float" && value.isDouble()) {
        v = MelValue::FromFloat(value.toDouble());
    } else if (type == "string" && value.isString()) {
        v = MelValue::FromString(value.toString().toStdString());
    } else if (value.isArray() && (type == "intArray" || type == "floatArray" || type == "stringArray")) {
        v = MelValue();
        v.type = type == "intArray"     ? MelValue::Type::IntArray
                 : type == "floatArray" ? MelValue::Type::FloatArray
                                        : MelValue::Type::StringArray;
        // Elements are not checked one by one. One of the wrong kind becomes 0 or an empty string,
        // so the array keeps its length.
        for (const QJsonValue& e : value.toArray()) {
            if (type == "intArray")
                v.intArray.push_back(e.toInteger());
            else if (type == "floatArray")
                v.floatArray.push_back(e.toDouble());
            else
                v.stringArray.push_back(e.toString().toStdString());
        }
    } else {
        return false;
    }
    return true;
}

} // namespace

// The pointer leads into the map. It survives changes to other names, but not removal of this one
// or a clear.
const MelValue* OptionVars::Find(const std::string& name) const
{
    const auto it = values.find(name);
    return it == values.end() ? nullptr : &it->second;
}

void OptionVars::Append(const std::string& name, const MelValue& element)
{
    MelValue& v = values[name];
    const MelValue::Type arrayType = element.type == MelValue::Type::Int     ? MelValue::Type::IntArray
                                     : element.type == MelValue::Type::Float ? MelValue::Type::FloatArray
                                                                             : MelValue::Type::StringArray;
    // A different type is replaced, not converted: appending Float 1.5 to the IntArray {1, 2}
    // leaves the FloatArray {1.5}, and appending Int 4 to the scalar 3 leaves {4}.
    if (v.type != arrayType) {
        v = MelValue();
        v.type = arrayType;
    }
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

std::vector<std::string> OptionVars::Names() const
{
    std::vector<std::string> names;
    for (const auto& entry : values)
        names.push_back(entry.first);
    return names;
}

void OptionVars::Load(const std::string& prefsDir)
{
    QFile file(FilePath(prefsDir));
    // No file yet is the normal first run, so it gives no warning.
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        MGlobal::displayWarning(MString(("Cannot read option variables: " + file.fileName().toStdString()).c_str()));
        return;
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        // The next save replaces the file: keep what was there beside it.
        const QString kept = file.fileName() + ".broken";
        // QFile::copy refuses to overwrite, so an older kept copy has to go first.
        QFile::remove(kept);
        file.close();
        QFile::copy(file.fileName(), kept);
        MGlobal::displayWarning(MString(("Ignoring broken option variables file (kept as " + kept.toStdString()
                                         + "): " + file.fileName().toStdString())
                                            .c_str()));
        return;
    }
    const QJsonObject root = doc.object();
    // Entries replace variables of the same name and leave the others alone. One that cannot be
    // read is skipped without losing the rest.
    for (auto it = root.begin(); it != root.end(); ++it) {
        MelValue v;
        if (it.value().isObject() && FromJson(it.value().toObject(), v))
            values[it.key().toStdString()] = v;
    }
}

void OptionVars::Save(const std::string& prefsDir) const
{
    if (prefsDir.empty() || !QDir().mkpath(QString::fromStdString(prefsDir)))
        return;
    QJsonObject root;
    for (const auto& entry : values)
        root[QString::fromStdString(entry.first)] = ToJson(entry.second);
    // QSaveFile writes to a temporary file and puts it in place at commit, so a failed open or
    // write leaves the previous file whole.
    QSaveFile file(FilePath(prefsDir));
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(root).toJson()) < 0 || !file.commit())
        MGlobal::displayWarning(MString(("Cannot save option variables: " + file.fileName().toStdString()).c_str()));
}

} // namespace te2host::detail
