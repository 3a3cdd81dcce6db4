#pragma once
// Running MEL in the stand-in Maya as a script would (no display, no undo),
// with the result as the test wants it.

#include <QString>
#include <string>
#include <vector>

namespace te2test {

struct MelAnswer {
    bool ok = false;
    std::string text; // a string result, or an int one in digits
    int number = 0; // an int (or boolean) result
    std::vector<std::string> items; // a string array result
};

MelAnswer RunMel(const std::string& command);
inline MelAnswer RunMel(const char* command) { return RunMel(std::string(command)); }
inline MelAnswer RunMel(const QString& command) { return RunMel(command.toStdString()); }

// The same, failing the test (with the last error) when the command fails.
std::string MelText(const std::string& command);
int MelInt(const std::string& command); // -1 when it failed or gave no number
std::vector<std::string> MelItems(const std::string& command);

} // namespace te2test
