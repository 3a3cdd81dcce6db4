#pragma once
// Maya's option variables: named ints, floats, strings and arrays of them,
// kept in "optionVars.json" inside the preferences folder.

#include <map>
#include <string>
#include <vector>

#include "mel/MelValue.h"

namespace te2host::detail {

class OptionVars {
public:
    bool Exists(const std::string& name) const { return values.count(name) != 0; }
    const te2::mel::MelValue* Find(const std::string& name) const;
    void Set(const std::string& name, const te2::mel::MelValue& value) { values[name] = value; }
    // Appending to a missing or scalar variable starts an array.
    void Append(const std::string& name, const te2::mel::MelValue& element);
    bool Remove(const std::string& name) { return values.erase(name) != 0; }
    std::vector<std::string> Names() const;
    void Clear() { values.clear(); }

    // Failures are reported as warnings; nothing already stored is lost.
    void Load(const std::string& prefsDir);
    void Save(const std::string& prefsDir) const;

    static constexpr const char* FileName = "optionVars.json";

private:
    std::map<std::string, te2::mel::MelValue> values;
};

} // namespace te2host::detail
