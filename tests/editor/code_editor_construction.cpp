// What construction and SetInfo build: the widget's shape, the highlighter
// and completer of each language, the shared format pointers, the signal
// table and the request slots.
#include <QMetaMethod>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>

#include "code_editor_support.h"
#include "config/ColorScheme.h"
#include "editor/CodeEditorErrorBarOverlay.h"
#include "editor/CodeEditorLineNumbers.h"
#include "editor/CodeEditorSharedState.h"
#include "editor/OverlayWidget.h"
#include "language/AutoCompleter.h"
#include "language/Highlighter.h"

namespace {
// Asks the object's own meta-object, so a derived highlighter or completer reports its own class
// even through a base pointer. Null gives an empty string, which lets the language table write "no
// completer" as "".
QString ClassOf(const QObject* object)
{
    return object ? QString::fromLatin1(object->metaObject()->className()) : QString();
}

// Looks only among the document's direct children and expects exactly one, so a highlighter left
// behind after a swap fails the test that calls this. With an empty list value(0) returns null
// instead of reading out of range.
const Highlighter* HighlighterOf(const CodeEditor& editor)
{
    const QList<Highlighter*> found = editor.document()->findChildren<Highlighter*>(Qt::FindDirectChildrenOnly);
    EXPECT_EQ(found.size(), 1);
    return found.value(0);
}

// Here none is a valid result, because plain text has no completer; two would mean that an old one
// outlived its replacement. Callers that need a completer must check for null.
const AutoCompleter* CompleterOf(const CodeEditor& editor)
{
    const QList<AutoCompleter*> found = editor.findChildren<AutoCompleter*>(Qt::FindDirectChildrenOnly);
    EXPECT_LE(found.size(), 1);
    return found.value(0);
}
} // namespace

TEST_F(CodeEditorTest, ConstructionShapesTheWidget)
{
    const auto editor = MakeEditor(LanguageMel, QStringLiteral("print 1;"), true);
    EXPECT_EQ(editor->frameStyle(), 0);
    EXPECT_TRUE(editor->testAttribute(Qt::WA_MouseTracking));
    EXPECT_EQ(editor->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(editor->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_FALSE(editor->centerOnScroll());
    EXPECT_EQ(editor->contextMenuPolicy(), Qt::CustomContextMenu);

    // A failed ASSERT ends the test at once, which matters here because the pointer is
    // dereferenced in the lines that follow.
    const auto* gutter = editor->findChild<CodeEditorLineNumbers*>();
    ASSERT_TRUE(gutter);
    EXPECT_EQ(gutter->parentWidget(), editor.get());
    EXPECT_EQ(gutter->geometry(), QRect(editor->contentsRect().topLeft(),
                                        QSize(editor->GetLineNumberAreaWidth(), editor->contentsRect().height())));
    // Without a frame the contents start at x 0, so the viewport's left edge equals the gutter's
    // width. A smaller viewport margin would put text beneath the gutter.
    EXPECT_EQ(editor->viewport()->geometry().left(), editor->GetLineNumberAreaWidth());

    const auto* errorBar = editor->findChild<CodeEditorErrorBarOverlay*>();
    ASSERT_TRUE(errorBar);
    const QScrollBar* bar = editor->verticalScrollBar();
    EXPECT_EQ(errorBar->parentWidget(), bar);
    // The left edge is cut to a whole number once and the width is what remains, so both always
    // add up to the bar's width: a bar 16 wide gives left 11 and width 5. Starting at 12 and being
    // 23 shorter leaves 11 pixels free at the bottom.
    EXPECT_EQ(errorBar->geometry(),
              QRect(int(bar->width() * 0.7), 12, bar->width() - int(bar->width() * 0.7), bar->height() - 23));

    // The overlay exists from construction on and stays hidden until it is given an area.
    const auto* overlay = editor->findChild<OverlayWidget*>();
    ASSERT_TRUE(overlay);
    EXPECT_FALSE(overlay->isVisible());

    // Qt::Popup makes the completer a window of its own on screen, yet it remains the editor's
    // child object, which is why the child search still finds it.
    const AutoCompleter* completer = CompleterOf(*editor);
    ASSERT_TRUE(completer);
    EXPECT_TRUE(completer->windowFlags().testFlag(Qt::Popup));
    EXPECT_FALSE(completer->isVisible());
}

// A plain text editor is enough, since the shared formats do not hang on a language. Each field is
// compared with a fresh lookup under the key of the same name, which catches a field filled from
// another key wherever the two lookups differ.
TEST_F(CodeEditorTest, FirstEditorFetchesTheSharedFormats)
{
    const auto editor = MakeEditor(LanguageText);
    EXPECT_EQ(CodeEditorFormatRefs.currentLine, GetCodeEditorFormatRef(QStringLiteral("currentLine")));
    EXPECT_EQ(CodeEditorFormatRefs.matchingSelection, GetCodeEditorFormatRef(QStringLiteral("matchingSelection")));
    EXPECT_EQ(CodeEditorFormatRefs.matchingBraces, GetCodeEditorFormatRef(QStringLiteral("matchingBraces")));
    EXPECT_EQ(CodeEditorFormatRefs.lineNumbers, GetCodeEditorFormatRef(QStringLiteral("lineNumbers")));
    EXPECT_EQ(CodeEditorFormatRefs.gutter, GetCodeEditorFormatRef(QStringLiteral("gutter")));
    EXPECT_EQ(CodeEditorFormatRefs.indentationGuides, GetCodeEditorFormatRef(QStringLiteral("indentationGuides")));
    EXPECT_EQ(CodeEditorFormatRefs.expandFold, GetCodeEditorFormatRef(QStringLiteral("expandFold")));
}

// The two Python rows differ in the highlighter alone: the legacy setting has no say in the
// completer.
TEST_F(CodeEditorTest, LanguageChoosesHighlighterAndCompleter)
{
    struct Case {
        int language;
        bool legacyPython;
        const char* highlighter;
        const char* completer; // empty: none
    };
    const Case cases[] = {
        {LanguageText, false, "Highlighter", ""},
        {LanguageMel, false, "MelHighlighter", "MelAutoCompleter"},
        {LanguagePython, false, "Python3Highlighter", "PythonAutoCompleter"},
        {LanguagePython, true, "PythonHighlighter", "PythonAutoCompleter"},
    };
    for (const Case& c : cases) {
        // Set before the editor is made, because construction already picks the highlighter. Each
        // row assigns it, so no row inherits the value of the one before.
        Settings.pythonLegacySyntaxHighlighter = c.legacyPython;
        const auto editor = MakeEditor(c.language);
        EXPECT_EQ(ClassOf(HighlighterOf(*editor)), QLatin1String(c.highlighter)) << c.language;
        EXPECT_EQ(ClassOf(CompleterOf(*editor)), QLatin1String(c.completer)) << c.language;
    }
}

TEST_F(CodeEditorTest, SetInfoReplacesHighlighterAndCompleterOnlyForANewLanguageOrWhenForced)
{
    const auto editor = MakeEditor(LanguageMel);
    // QPointer turns null when its object is destroyed. That tells a real replacement from a new
    // object that happens to get the old address, which a plain pointer could not.
    QPointer<const Highlighter> highlighter = HighlighterOf(*editor);
    QPointer<const AutoCompleter> completer = CompleterOf(*editor);

    // Starting from the editor's own info keeps the language the same, so only path and name
    // differ and the unforced call has no reason to rebuild anything.
    EditorTabInfo renamed;
    editor->GetInfo(renamed);
    renamed.path = QStringLiteral("/scripts/renamed.mel");
    renamed.name = QStringLiteral("renamed.mel");
    editor->SetInfo(renamed, false);
    EXPECT_EQ(editor->GetFilePath(), renamed.path);
    EXPECT_EQ(editor->GetName(), renamed.name);
    EXPECT_EQ(HighlighterOf(*editor), highlighter.data());
    EXPECT_EQ(CompleterOf(*editor), completer.data());

    // The same info again, now forced. Both pointers must be null as soon as the call returns, so
    // the old objects have to be deleted directly and not left to the event loop.
    editor->SetInfo(renamed, true);
    EXPECT_TRUE(highlighter.isNull());
    EXPECT_TRUE(completer.isNull());
    EXPECT_EQ(ClassOf(HighlighterOf(*editor)), QLatin1String("MelHighlighter"));

    // A changed language is reason enough without force.
    EditorTabInfo python = renamed;
    python.language = LanguagePython;
    editor->SetInfo(python, false);
    EXPECT_EQ(editor->GetLanguage(), int(LanguagePython));
    EXPECT_EQ(ClassOf(HighlighterOf(*editor)), QLatin1String("Python3Highlighter"));
    EXPECT_EQ(ClassOf(CompleterOf(*editor)), QLatin1String("PythonAutoCompleter"));

    // Plain text keeps a highlighter of the base class but must lose the Python completer
    // altogether, not just hide it.
    EditorTabInfo text = python;
    text.language = LanguageText;
    editor->SetInfo(text, false);
    EXPECT_EQ(ClassOf(HighlighterOf(*editor)), QLatin1String("Highlighter"));
    EXPECT_EQ(CompleterOf(*editor), nullptr);
}

TEST_F(CodeEditorTest, LegacyPythonSettingSwapsOnlyPythonHighlighters)
{
    const auto python = MakeEditor(LanguagePython);
    const auto mel = MakeEditor(LanguageMel);
    // The address is kept because the class name alone would not show a MEL highlighter replaced
    // by another of its kind.
    const Highlighter* melHighlighter = HighlighterOf(*mel);

    // The slot is called by hand on both editors: Python must read the setting again, MEL must
    // ignore the call.
    Settings.pythonLegacySyntaxHighlighter = true;
    python->OnPythonSyntaxHighlighterChanged();
    mel->OnPythonSyntaxHighlighterChanged();
    EXPECT_EQ(ClassOf(HighlighterOf(*python)), QLatin1String("PythonHighlighter"));
    EXPECT_EQ(HighlighterOf(*mel), melHighlighter);

    Settings.pythonLegacySyntaxHighlighter = false;
    python->OnPythonSyntaxHighlighterChanged();
    EXPECT_EQ(ClassOf(HighlighterOf(*python)), QLatin1String("Python3Highlighter"));
}

TEST_F(CodeEditorTest, TwentySignalsInDeclaredOrder)
{
    // The lists are compared whole, so an added, removed, renamed or moved signal fails.
    // Signatures are in Qt's normalized form, without spaces and with const references written as
    // plain types.
    const char* const expected[] = {
        "ReceivedFocus()",
        "TextChanged(QString,QString)",
        "ModificationChanged(bool,CodeEditor*)",
        "FileChanged(QString)",
        "ErrorAndWarningTextChanged()",
        "OverwriteModeChanged()",
        "QuickHelpChanged(QString,bool)",
        "EscapeKeyPressed()",
        "IncreaseFontSizeRequested()",
        "DecreaseFontSizeRequested()",
        "ExecuteRequested()",
        "ExecuteAllRequested()",
        "ExecuteLineRequested()",
        "SaveScriptToShelfRequested()",
        "InsertPathRequested()",
        "PythonDirRequested()",
        "PythonHelpRequested()",
        "PythonUpdateModuleStateRequested()",
        "PythonRevertModuleStateRequested()",
        "TogglePythonRevertModuleStateOnExecuteRequested()",
    };
    const QMetaObject& meta = CodeEditor::staticMetaObject;
    QStringList signalsDeclared;
    // Starting at methodOffset leaves out the signals inherited from the base classes. A signal
    // with a default argument would be listed a second time with the shorter signature.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
        if (meta.method(i).methodType() == QMetaMethod::Signal)
            signalsDeclared << QString::fromLatin1(meta.method(i).methodSignature());
    QStringList wanted;
    for (const char* signature : expected)
        wanted << QLatin1String(signature);
    EXPECT_EQ(signalsDeclared, wanted);
}

TEST_F(CodeEditorTest, RequestSlotsEmitTheirSignals)
{
    // Slots are given by bare name, as invokeMethod wants them; signals go through SIGNAL, the
    // string form QSignalSpy accepts.
    const std::pair<const char*, const char*> requests[] = {
        {"Execute", SIGNAL(ExecuteRequested())},
        {"ExecuteAll", SIGNAL(ExecuteAllRequested())},
        {"ExecuteLine", SIGNAL(ExecuteLineRequested())},
        {"SaveScriptToShelf", SIGNAL(SaveScriptToShelfRequested())},
        {"InsertPath", SIGNAL(InsertPathRequested())},
        {"PythonDirSelection", SIGNAL(PythonDirRequested())},
        {"PythonHelpSelection", SIGNAL(PythonHelpRequested())},
        {"PythonUpdateModuleState", SIGNAL(PythonUpdateModuleStateRequested())},
        {"PythonRevertModuleState", SIGNAL(PythonRevertModuleStateRequested())},
        {"TogglePythonRevertModuleStateOnExecute", SIGNAL(TogglePythonRevertModuleStateOnExecuteRequested())},
    };
    const auto editor = MakeEditor(LanguagePython);
    for (const auto& [slot, signal] : requests) {
        // A fresh spy for each slot makes the expected count 1 instead of a running total.
        QSignalSpy spy(editor.get(), signal);
        // invokeMethod returns false when no slot of that name can be called without arguments.
        // Within one thread the call is direct, so the signal has been counted by the next line.
        ASSERT_TRUE(QMetaObject::invokeMethod(editor.get(), slot));
        EXPECT_EQ(spy.count(), 1) << slot;
    }
}
