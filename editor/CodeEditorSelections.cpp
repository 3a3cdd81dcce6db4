// The extra selections: Qt's coloured spans under and over the text, rebuilt
// as one list and handed to the base class.
#include "editor/CodeEditor.h"

void CodeEditor::UpdateExtraSelections()
{
    extraSelections.clear();
    setExtraSelections(extraSelections);
}
