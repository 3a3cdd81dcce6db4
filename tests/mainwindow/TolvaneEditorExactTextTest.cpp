// Every road into and out of a document carries the file's own characters:
// those Qt breaks a line at (U+2029, U+FDD0, U+FDD1), the noncharacters the
// document keeps in their place when the file holds them as well (U+FDD2 to
// U+FDD4), and what Qt's plain text folds (U+2028, U+00A0). Each road is a
// row, fed every case in a real CRLF file open in the window in a fresh
// stand-in Maya, with its real parser, Python helpers and a pylint process.
#include <functional>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidgetItem>
#include <gtest/gtest.h>

#include <maya/MGlobal.h>

#include "ClosingTestSupport.h"
#include "config/ColorScheme.h"
#include "config/Settings.h"
#include "config/SharedState.h"
#include "editor/CodeEditor.h"
#include "language/BaseParser.h"
#include "mainwindow/CodeEditorGroup.h"
#include "mainwindow/widgets/FindReplaceWidget.h"
#include "panels/PanelGroup.h"
#include "panels/SearchResultsTreeWidget.h"
#include "plugin/bridge/HostBridge.h"
#include "te2host/Recorder.h"
#include "te2host/StandIn.h"

namespace {

using te2test::ReadBytes;

// Each character alone, and side by side with one it could be taken for.
const QString Cases[] = {
    QStringLiteral("\u2029"),       QStringLiteral("\uFDD0"),       QStringLiteral("\uFDD1"),
    QStringLiteral("\uFDD2"),       QStringLiteral("\uFDD3"),       QStringLiteral("\uFDD4"),
    QStringLiteral("\uFDD2\u2029"), QStringLiteral("\uFDD0\uFDD3"), QStringLiteral("\uFDD4\uFDD1"),
    QStringLiteral("\u2028\u00A0"),
};

// A Python file holding the case in a string on its first line and every
// character in a string on its second.
QString FileText(const QString& exact)
{
    // The second line repeats every character in a fixed order, so each single character occurs
    // twice: U+2029 alone is found at 5 and 13. Of the pairs only U+2028 U+00A0 stand side by side
    // there, at 5 and 20; the other three pairs occur once.
    return QStringLiteral("s = '") + exact
           + QStringLiteral("'\nt = '\u2029\uFDD0\uFDD1\uFDD2\uFDD3\uFDD4\u2028\u00A0'\n");
}
// The length of "s = '", so the case begins here both in the text and in the editor's document.
constexpr int CaseStart = 5;

// The tests write their texts with a bare newline, while the files on disk use CRLF. Only real
// newlines are converted; U+2029 and U+2028 must stay as they are. The copy is needed because
// replace() works in place.
QByteArray CrlfBytes(const QString& text)
{
    return QString(text).replace(QLatin1Char('\n'), QStringLiteral("\r\n")).toUtf8();
}

// Lists matches from left to right without overlap, as each search starts after the end of the
// last match. The case must not be empty, or the search would never move on.
QList<int> Occurrences(const QString& text, const QString& exact)
{
    QList<int> at;
    for (qsizetype i = text.indexOf(exact); i >= 0; i = text.indexOf(exact, i + exact.size()))
        at.append(int(i));
    return at;
}

// The text with its first occurrence of the case replaced.
QString FirstReplaced(const QString& text, const QString& exact, const QString& by)
{
    // Replaces by position and length, so the second occurrence on the next line stays untouched.
    // The case has to occur in the text.
    return QString(text).replace(text.indexOf(exact), exact.size(), by);
}

// Around the case, so that a replacement keeps it as well.
QString Bracketed(const QString& exact) { return QLatin1Char('<') + exact + QLatin1Char('>'); }

// The anchor goes to start and the cursor to end. With start equal to end this clears the
// selection and just places the cursor.
void Select(CodeEditor* editor, int start, int end)
{
    QTextCursor cursor(editor->document());
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
}
// Sizes count UTF-16 units, and each character used in the cases is one unit: a single character
// is selected from 5 to 6, a pair from 5 to 7.
void SelectCase(CodeEditor* editor, const QString& exact) { Select(editor, CaseStart, CaseStart + int(exact.size())); }
void PutCursor(CodeEditor* editor, int position) { Select(editor, position, position); }

// Declared ahead because Road names the class in its function type, while the class itself takes
// Road as its parameter.
class ExactTextRoadsTest;

// A road: it takes the case through, given the file's text and its open
// editor, and checks what came out.
struct Road {
    const char* name; // the test's name
    std::function<void(ExactTextRoadsTest&, CodeEditor*, const QString& exact, const QString& text)> run;
};

// One test instance runs one road over all the cases. The settings, the environment variable and
// the search globals reach beyond a single case, so SetUp and TearDown frame the whole road and
// not each file.
class ExactTextRoadsTest : public ClosingTest, public testing::WithParamInterface<Road> {
protected:
    void SetUp() override
    {
        ClosingTest::SetUp();
        // The folder must exist before its path is passed on to the pylint process.
        ASSERT_TRUE(pylintLog.isValid());
        // The cases are not made of word characters, and the OccurrenceMarks road still expects
        // them to be marked.
        Settings.codeEditorMatchedSelectionWordsOnly = false;
        Settings.pylintPath = QStringLiteral(TE2_DATA_DIR "/pylint/fake_pylint.py");
        Settings.pylintUseMinimalCheckers = false;
        // Child processes inherit the environment, so this tells the pylint script where to leave
        // the JSON files that PylintTexts() reads.
        qputenv("TE2_FAKE_PYLINT_LOG", pylintLog.path().toUtf8());
        MakeWindow();
    }
    void TearDown() override
    {
        // The search state lives outside the window and would carry over into the next test;
        // FindInFilesReplaceText, for one, is set by a road.
        FindInFilesRegex = QRegularExpression();
        FindInFilesReplaceText = QString();
        FindInFilesIncludePaths.clear();
        FindInFilesIncludeFilters.clear();
        ClosingTest::TearDown();
        qunsetenv("TE2_FAKE_PYLINT_LOG");
    }

public:
    // The roads are lambdas outside the class, so what they use of the fixture has to be public.
    TolvaneEditor& Window() const { return *window; }
    PanelGroup* OutputPanel() const { return Output(); }
    // Replaces the whole list of answers with this one. A road sets it before the call that opens
    // the dialog; the number returned by the function is the dialog's result.
    void AnswerWith(std::function<int(QDialog*)> answer) { prompts.answers = {std::move(answer)}; }
    void AnswerYes() { Answer(QMessageBox::Yes); }
    CodeEditorGroup* Group() const { return Groups().value(0); }
    FindReplaceWidget* FindBar() const { return Group()->findChild<FindReplaceWidget*>(); }

    // The case's file opened in a tab of its own, made current and focused.
    CodeEditor* Open(const QString& name, const QString& exact)
    {
        // The path is kept for the road, which compares the file's bytes and search hits against
        // it. A failed open returns null, and the test body stops on that.
        path = MakeFile(name, CrlfBytes(FileText(exact)));
        CodeEditor* editor = OpenFileTab(path);
        if (!editor)
            return nullptr;
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        editor->setFocus();
        return editor;
    }

    // The find bar filled from the selected case, as the user opens it.
    void FindFromSelection(CodeEditor* editor, const QString& exact)
    {
        // The check on the field matters for the roads that follow: they search for what the bar
        // holds, so a character folded on the way in would make their results meaningless.
        SelectCase(editor, exact);
        Group()->ShowFindReplace(true);
        EXPECT_EQ(FindBar()->findChild<QLineEdit*>(QStringLiteral("findLE"))->text(), exact);
    }

    // Saved as it stands (a reverted or reloaded text is no change of its own).
    void SaveNow(CodeEditor* editor)
    {
        // Without the flag Save could leave the file untouched, and comparing its bytes would say
        // nothing about how the text is written.
        editor->SetModified(true);
        window->Save();
    }

    // The positions the search results list for the case's file.
    QList<int> SearchHits() const
    {
        // The tree has three levels: searches, their files, and the matches in each file. Hits are
        // gathered in tree order and compared directly with Occurrences(), so they must come in
        // ascending order.
        QList<int> hits;
        const auto* tree = window->findChild<SearchResultsTreeWidget*>();
        for (int r = 0; r < tree->topLevelItemCount(); ++r) {
            for (int f = 0; f < tree->topLevelItem(r)->childCount(); ++f) {
                const QTreeWidgetItem* file = tree->topLevelItem(r)->child(f);
                // Each case has a file name of its own, so rows belonging to another case's file
                // are left out here.
                if (file->data(0, SearchResultsTreeWidget::PathRole).toString() != path)
                    continue;
                for (int m = 0; m < file->childCount(); ++m)
                    hits.append(file->child(m)->data(0, SearchResultsTreeWidget::PositionRole).toInt());
            }
        }
        return hits;
    }

    // The texts the pylint processes were given.
    QStringList PylintTexts() const
    {
        // Each JSON file holds one object whose "text" member is the source that was received. A
        // file that cannot be opened is passed over.
        QStringList texts;
        const QDir folder(pylintLog.path());
        for (const QString& name : folder.entryList({QStringLiteral("*.json")}, QDir::Files)) {
            QFile file(folder.filePath(name));
            if (file.open(QIODevice::ReadOnly))
                texts.append(QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("text")).toString());
        }
        return texts;
    }

    // The current case's file; Open() overwrites it for every case.
    QString path;
    // Lasts as long as the fixture, and its folder is deleted with it.
    QTemporaryDir pylintLog;
};

const Road Roads[] = {
    {"Copy",
     [](ExactTextRoadsTest&, CodeEditor* editor, const QString& exact, const QString&) {
         SelectCase(editor, exact);
         // Sent as a key press, so the editor's own key handling is part of the road.
         QTest::keySequence(editor, QKeySequence::Copy);
         EXPECT_EQ(QApplication::clipboard()->text(), exact);
     }},
    {"Paste",
     [](ExactTextRoadsTest&, CodeEditor* editor, const QString& exact, const QString& text) {
         QApplication::clipboard()->setText(exact);
         // Pasting in front of the existing case doubles it, so a paste that altered either copy
         // would show in the comparison.
         PutCursor(editor, CaseStart);
         QTest::keySequence(editor, QKeySequence::Paste);
         EXPECT_EQ(editor->GetText(), QString(text).insert(CaseStart, exact));
     }},
    {"Drag",
     [](ExactTextRoadsTest&, CodeEditor* editor, const QString& exact, const QString& text) {
         QMimeData data;
         data.setText(exact);
         // The first block must reach to the closing quote even when the case is U+2029. For a
         // single character its end is at 7, for a pair at 8.
         QTextCursor end(editor->document()->firstBlock());
         end.movePosition(QTextCursor::EndOfBlock);
         const int lineEnd = end.position();
         // A point to the right of the line's last character maps to the end of that line, so the
         // drop position is known without measuring text.
         const QPoint place = editor->cursorRect(end).center() + QPoint(40, 0);
         // Enter, move and drop follow the order of a real drag. They go to the viewport because a
         // scroll area receives its drag events there, and cursorRect() is given in the same
         // coordinates.
         QDragEnterEvent enter(place, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
         QCoreApplication::sendEvent(editor->viewport(), &enter);
         QDragMoveEvent move(place, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
         QCoreApplication::sendEvent(editor->viewport(), &move);
         QDropEvent drop(place, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
         QCoreApplication::sendEvent(editor->viewport(), &drop);
         EXPECT_EQ(editor->GetText(), QString(text).insert(lineEnd, exact));
     }},
    {"Find",
     [](ExactTextRoadsTest& test, CodeEditor* editor, const QString& exact, const QString& text) {
         test.FindFromSelection(editor, exact);
         const QList<int> at = Occurrences(text, exact);
         // The selection starts on the first match, so step k lands on match k and the last step
         // wraps round. With matches at 5 and 13 the steps give 13, then 5; with a single match
         // the only step comes back to it.
         for (int k = 1; k <= at.size(); ++k) {
             test.Group()->FindNext();
             EXPECT_EQ(editor->textCursor().selectionStart(), at[k % at.size()]);
             EXPECT_EQ(editor->GetSelectedText(), exact);
         }
     }},
    {"Count",
     [](ExactTextRoadsTest& test, CodeEditor* editor, const QString& exact, const QString& text) {
         test.FindFromSelection(editor, exact);
         // Reads "1 of 2" for a single character and "1 of 1" for a pair that the second line does
         // not hold.
         EXPECT_EQ(test.FindBar()->findChild<QLabel*>(QStringLiteral("matchCountLabel"))->text(),
                   QStringLiteral("1 of %1").arg(Occurrences(text, exact).size()));
     }},
    {"Replace",
     [](ExactTextRoadsTest& test, CodeEditor* editor, const QString& exact, const QString& text) {
         test.FindFromSelection(editor, exact);
         // Only the current match may change, although the second line may hold the case as well.
         test.Group()->Replace(Bracketed(exact));
         EXPECT_EQ(editor->GetText(), FirstReplaced(text, exact, Bracketed(exact)));
     }},
    {"ReplaceAll",
     [](ExactTextRoadsTest& test, CodeEditor* editor, const QString& exact, const QString& text) {
         test.FindFromSelection(editor, exact);
         // The replacement contains the case itself, so text already replaced must not be matched
         // again: each original occurrence gets exactly one pair of brackets.
         test.Group()->ReplaceAll(Bracketed(exact));
         EXPECT_EQ(editor->GetText(), QString(text).replace(exact, Bracketed(exact)));
     }},
    {"FindInFiles",
     [](ExactTextRoadsTest& test, CodeEditor* editor, const QString& exact, const QString& text) {
         test.Window().Search(exact, {test.path}, {}, true, false, false);
         const QList<int> at = Occurrences(text, exact);
         EXPECT_EQ(test.SearchHits(), at);
         for (const int position : at) {
             // Taking the cursor away first makes sure that the selection checked below comes from
             // this hit and not from the one before.
             PutCursor(editor, 0);
             test.Window().OnSearchFocusChanged(test.path, position);
             EXPECT_EQ(editor->textCursor().selectionStart(), position);
             EXPECT_EQ(editor->GetSelectedText(), exact);
         }
     }},
    {"FindInFilesReplace",
     [](ExactTextRoadsTest& test, CodeEditor* editor, const QString& exact, const QString& text) {
         test.Window().Search(exact, {test.path}, {}, true, false, false);
         // OnFindAndReplace() is given only a path and a position; the replacement comes from this
         // shared variable, which has to be set before the call.
         FindInFilesReplaceText = Bracketed(exact);
         test.Window().OnFindAndReplace(test.path, int(text.indexOf(exact)));
         const QString replaced = FirstReplaced(text, exact, Bracketed(exact));
         EXPECT_EQ(editor->GetText(), replaced);
         // The new text is left selected, brackets included. The file is compared only after Save,
         // since the replacement is made in the open editor.
         EXPECT_EQ(editor->GetSelectedText(), Bracketed(exact));
         test.Window().Save();
         EXPECT_EQ(ReadBytes(test.path), CrlfBytes(replaced));
     }},
    {"OccurrenceMarks",
     [](ExactTextRoadsTest&, CodeEditor* editor, const QString& exact, const QString& text) {
         SelectCase(editor, exact);
         editor->UpdateExtraSelections();
         // The editor keeps other marks in the same list, so the occurrence marks are told apart
         // by their background colour.
         const QColor background = GetCodeEditorFormat(QStringLiteral("matchingSelection")).background().color();
         // The selected occurrence is expected among the marks too. U+2029 alone and the pair
         // U+2028 U+00A0 count as white space and are trimmed to nothing, so those two cases
         // expect an empty list.
         QList<int> marked;
         for (const QTextEdit::ExtraSelection& mark : editor->GetMarks()) {
             if (mark.cursor.hasSelection() && mark.format.background().color() == background) {
                 EXPECT_EQ(mark.cursor.selectionEnd() - mark.cursor.selectionStart(), exact.size());
                 marked.append(mark.cursor.selectionStart());
             }
         }
         // A selection of white space alone marks nothing.
         EXPECT_EQ(marked, exact.trimmed().isEmpty() ? QList<int>() : Occurrences(text, exact));
     }},
    {"Revert",
     [](ExactTextRoadsTest& test, CodeEditor* editor, const QString&, const QString& text) {
         // Typed just after the case's first character, whose format it takes.
         PutCursor(editor, CaseStart + 1);
         QTest::keyClicks(editor, QStringLiteral("x"));
         ASSERT_TRUE(editor->IsModified());
         // The answer has to be ready first, because reverting a modified file asks for
         // confirmation.
         test.AnswerYes();
         test.Window().RevertFile();
         EXPECT_EQ(editor->GetText(), text);
         test.SaveNow(editor);
         EXPECT_EQ(ReadBytes(test.path), CrlfBytes(text));
     }},
    {"Reload",
     [](ExactTextRoadsTest& test, CodeEditor* editor, const QString&, const QString& text) {
         PutCursor(editor, CaseStart + 1);
         const QString changed = text + QStringLiteral("u = t\n");
         // Set up before the file is written, so the signal cannot be missed. It only tells that
         // the change was noticed; the editor takes the new text after the focus change below.
         QSignalSpy noticed(editor, &CodeEditor::FileChanged);
         ASSERT_TRUE(te2test::WriteBytes(test.path, CrlfBytes(changed)));
         ASSERT_TRUE(noticed.wait(5000));
         // Handled when the user comes back to the window.
         auto* view = test.OutputPanel()->findChild<QPlainTextEdit*>();
         view->setFocus();
         QApplication::processEvents();
         EXPECT_EQ(editor->GetText(), changed);
         test.SaveNow(editor);
         EXPECT_EQ(ReadBytes(test.path), CrlfBytes(changed));
     }},
    {"Save",
     [](ExactTextRoadsTest& test, CodeEditor* editor, const QString&, const QString& text) {
         PutCursor(editor, CaseStart + 1);
         // Typing and deleting a letter leaves the text as it was but sends it through the
         // editor's editing code. The saved file must still match byte for byte, CRLF included.
         QTest::keyClicks(editor, QStringLiteral("x"));
         QTest::keyClick(editor, Qt::Key_Backspace);
         test.Window().Save();
         EXPECT_EQ(ReadBytes(test.path), CrlfBytes(text));
     }},
    {"SaveAs",
     [](ExactTextRoadsTest& test, CodeEditor* editor, const QString&, const QString& text) {
         const QString copy = test.path + QStringLiteral(".copy.py");
         // The path is captured by value. Any dialog other than a file dialog is rejected, which
         // leaves the editor on its old path and fails the assertion below.
         test.AnswerWith([copy](QDialog* dialog) {
             auto* files = qobject_cast<QFileDialog*>(dialog);
             if (!files)
                 return int(QDialog::Rejected);
             files->selectFile(copy);
             return int(QDialog::Accepted);
         });
         test.Window().SaveAs();
         ASSERT_EQ(editor->GetFilePath(), copy);
         EXPECT_EQ(ReadBytes(copy), CrlfBytes(text));
     }},
    {"Execute",
     [](ExactTextRoadsTest& test, CodeEditor*, const QString&, const QString& text) {
         // Opening the file may already have run code in the host, so the record is emptied first.
         te2host::ClearRecordedCalls();
         test.Window().ExecuteByType(ExecuteTypeAll);
         std::vector<std::string> run;
         for (const te2host::RecordedCall& call : te2host::RecordedCalls()) {
             // Only calls that display their result are compared. The whole text must arrive as
             // exactly one of them, not split at a character that looks like a line end.
             if (call.display)
                 run.push_back(call.code);
         }
         EXPECT_EQ(run, std::vector<std::string>{text.toStdString()});
     }},
    {"Shelf",
     [](ExactTextRoadsTest& test, CodeEditor*, const QString&, const QString& text) {
         auto* shelf =
             qobject_cast<QMainWindow*>(te2host::MainWindow())->findChild<QToolBar*>(QStringLiteral("ShelfLayout"));
         ASSERT_NE(shelf, nullptr);
         // The only thing asked for is a name, so the answer assumes an input dialog.
         test.AnswerWith([](QDialog* dialog) {
             qobject_cast<QInputDialog*>(dialog)->setTextValue(QStringLiteral("case"));
             return int(QDialog::Accepted);
         });
         test.Window().SaveScriptToShelf();
         // The shelf work is queued for idle time and has to be run before the buttons are looked
         // up.
         te2host::DrainIdleQueue();
         const QList<QToolButton*> buttons = shelf->findChildren<QToolButton*>();
         ASSERT_FALSE(buttons.isEmpty());
         // Emptied between saving and clicking, so that only code run by the click is recorded.
         te2host::ClearRecordedCalls();
         // Every case adds a button to the same shelf, and the last one belongs to the current
         // case.
         buttons.last()->click();
         const std::vector<std::string> run = te2host::RecordedCode(te2host::Language::Python);
         ASSERT_FALSE(run.empty());
         EXPECT_EQ(run.back(), text.toStdString());
     }},
    {"Pylint",
     [](ExactTextRoadsTest& test, CodeEditor*, const QString&, const QString& text) {
         // Removes what earlier runs logged, since the check below expects exactly one text.
         for (const QString& name : QDir(test.pylintLog.path()).entryList(QDir::Files))
             QFile::remove(QDir(test.pylintLog.path()).filePath(name));
         Settings.pylintEnabled = true;
         test.Group()->ParseCurrentCodeEditor();
         // Switched off again as soon as the parse has been started, so that later parses do not
         // add a second process to the log.
         Settings.pylintEnabled = false;
         // Pylint runs as a separate process, so its log appears some time after the parse call
         // returns.
         ASSERT_TRUE(QTest::qWaitFor([&test] { return !test.PylintTexts().isEmpty(); }, 10000));
         EXPECT_EQ(test.PylintTexts(), QStringList{text});
     }},
    {"Parser",
     [](ExactTextRoadsTest& test, CodeEditor*, const QString&, const QString&) {
         test.Group()->ParseCurrentCodeEditor();
         BaseParser* parser = test.Group()->GetCurrentParser();
         ASSERT_NE(parser, nullptr);
         // Every character sits inside a quoted string. If one reached the parser as a newline,
         // the string would be left unterminated and show up as an error.
         EXPECT_TRUE(parser->GetErrors().isEmpty());
         EXPECT_TRUE(parser->GetWarnings().isEmpty());
     }},
    {"Completion",
     [](ExactTextRoadsTest&, CodeEditor* editor, const QString&, const QString& text) {
         // What the completion hands Maya's Python, kept aside on its way;
         // a text handed over from its unchanged start on follows the start
         // of the one before (the parse ahead's, as the module keeps it,
         // before the first request).
         ASSERT_TRUE(MGlobal::executePythonCommand(
             "__te2_source = None\n"
             "__te2_complete = TolvaneEditorParser.__dict__['complete']\n"
             "def __te2_spy(document, source, *rest):\n"
             "    global __te2_source\n"
             "    origin = rest[8] if len(rest) > 8 else 0\n"
             "    if origin and __te2_source is None:\n"
             "        kept = TolvaneEditorParser._documents[document]\n"
             "        __te2_source = ''.join(group.text for group in kept.groups)\n"
             "    __te2_source = __te2_source[:origin] + source if origin else source\n"
             "    return __te2_complete.__get__(None, TolvaneEditorParser)(document, source, *rest)\n"
             "TolvaneEditorParser.complete = staticmethod(__te2_spy)\n"));
         // The text ends in a newline, so "s." goes on a new third line and the source handed over
         // still begins with the file's own text.
         editor->moveCursor(QTextCursor::End);
         QTest::keyClicks(editor, QStringLiteral("s."));
         editor->ShowCompleter(true);
         QStringList source;
         // If the spy was never called the query gives an empty string, which fails the comparison
         // below instead of passing unnoticed.
         EXPECT_TRUE(QueryPythonStringList(QStringLiteral("[__te2_source or '']"), source));
         // The original was taken from the class's __dict__, which keeps the static method object
         // itself, so assigning it back restores the class as it was. The spy must not remain for
         // the next case, or it would wrap itself.
         ASSERT_TRUE(MGlobal::executePythonCommand("TolvaneEditorParser.complete = __te2_complete"));
         EXPECT_TRUE(source.value(0).startsWith(text)) << source.value(0).toStdString();
     }},
};

TEST_P(ExactTextRoadsTest, CarriesTheFilesOwnCharacters)
{
    int file = 0;
    for (const QString& exact : Cases) {
        // Most of these characters do not print, so a failure names the case by its UTF-8 bytes:
        // U+2029 appears as e280a9.
        SCOPED_TRACE(exact.toUtf8().toHex().toStdString());
        CodeEditor* editor = Open(QStringLiteral("case%1.py").arg(file++), exact);
        ASSERT_NE(editor, nullptr);
        const QString text = FileText(exact);
        // Loading is a road as well and is checked here for every case. If it already alters the
        // text, the road's own result would mean nothing.
        ASSERT_EQ(editor->GetText(), text);
        // A fatal assertion inside a road returns only from its lambda, so the clean-up below
        // still runs and the next case follows.
        GetParam().run(*this, editor, exact, text);
        Group()->CloseFindReplace();
        // The road may have left changes behind; clearing the flag lets the tab close without a
        // question about saving.
        editor->SetModified(false);
        window->CloseFile();
    }
}

// The road's name becomes part of the test name, so it must be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(EveryRoad, ExactTextRoadsTest, testing::ValuesIn(Roads),
                         [](const testing::TestParamInfo<Road>& info) { return std::string(info.param.name); });

} // namespace
