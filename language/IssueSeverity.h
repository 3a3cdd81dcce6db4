#pragma once
// How serious an issue is, in order of precedence. It is not stored in the
// issue: an editor keeps one issue list per severity.

enum IssueSeverity { SeverityError, SeverityWarning, SeverityInfo };
