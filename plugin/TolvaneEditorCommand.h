#pragma once
// The MEL command "tolvaneEditor2". Without flags it opens the editor in its
// workspace control; with a flag it reports the version, clears the output,
// queries or sets an output suppression filter, opens a file or reverts the
// Python module state. It is also the control's restore script, the menu
// item's command and, when taken over, the Script Editor button's.

#include <maya/MArgList.h>
#include <maya/MPxCommand.h>
#include <maya/MStatus.h>
#include <maya/MString.h>
#include <maya/MSyntax.h>

class TolvaneEditorCommand : public MPxCommand {
public:
    MStatus doIt(const MArgList& args) override;

    static void* Creator();
    static MSyntax NewSyntax();

    // The action of -clearHistory (and -clearOutput).
    static MStatus ClearHistory();
    // The action of -openFile.
    static MStatus OpenFile(const MString& path);

    static const MString CommandName; // "tolvaneEditor2"

private:
    static MStatus OpenEditor();
};
