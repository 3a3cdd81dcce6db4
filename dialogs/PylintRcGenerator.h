#pragma once
// Makes the default "pylintrc" in the user configuration folder from pylint's
// own "--generate-rcfile" answer, for the preferences' "Default" button. Uses
// the applied "pylintPath" and "pylintPythonHomePath" and PylintPythonPath;
// asks before replacing a file that is there. The file holds exactly what
// pylint printed, and a failed write leaves the old one as it was.
//
// The answer is the path for the configuration field (the new file, or the
// existing one the user chose to keep), or nothing when the field is to stay.
// Nothing reaches the "pylintConfigPath" setting until the preferences are
// applied.

#include <QString>
#include <optional>

class QWidget;

// How long pylint may take; the GUI waits for it.
constexpr int PylintRcTimeoutMs = 5000;

std::optional<QString> GeneratePylintrc(QWidget* parent, int timeoutMs = PylintRcTimeoutMs);
