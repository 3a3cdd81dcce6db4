/*
 * Pairs each pointer of the shared record with its colour key in a table, which the fetch walks to
 * fill the pointers.
 */
#include "editor/CodeEditorSharedState.h"

#include <QLatin1String>

#include "config/ColorScheme.h"

bool OverwriteModeEnabled = false;

CodeEditorFormatRefsRecord CodeEditorFormatRefs;

namespace {
struct FormatRef {
    QTextCharFormat* CodeEditorFormatRefsRecord::*member;
    const char* key;
};

// A pointer added to the record needs a row here, or the fetch leaves it null.
constexpr FormatRef FormatRefTable[] = {
    {&CodeEditorFormatRefsRecord::currentLine, "currentLine"},
    {&CodeEditorFormatRefsRecord::matchingSelection, "matchingSelection"},
    {&CodeEditorFormatRefsRecord::matchingBraces, "matchingBraces"},
    {&CodeEditorFormatRefsRecord::lineNumbers, "lineNumbers"},
    {&CodeEditorFormatRefsRecord::gutter, "gutter"},
    {&CodeEditorFormatRefsRecord::indentationGuides, "indentationGuides"},
    {&CodeEditorFormatRefsRecord::expandFold, "expandFold"},
};
} // namespace

void FetchCodeEditorFormatRefs()
{
    for (const FormatRef& ref : FormatRefTable) {
        // A reference to the pointer itself: assigning to a copy would leave the record unchanged.
        QTextCharFormat*& format = CodeEditorFormatRefs.*ref.member;
        // A repeated call looks up only what is still null, so a key that gave null is tried
        // again.
        if (!format)
            format = GetCodeEditorFormatRef(QLatin1String(ref.key), false);
    }
}
