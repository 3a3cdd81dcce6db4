// The editor under the pointer: issue tooltips in the text and beside it,
// the hand over folded-text boxes and real clicks on them, the MEL double
// click that takes in a variable's "$", and the context menu.
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QToolTip>

#include "code_editor_support.h"
#include "editor/CodeEditorLineNumbers.h"
#include "te2host/StandInTest.h"

namespace {

// Numbers count hidden lines too, so a line keeps its number while folds open and close.
QTextBlock Line(const CodeEditor& editor, int number) { return editor.document()->findBlockByNumber(number); }

// A point a quarter into the character at position, in viewport
// coordinates: a click there lands before the character.
QPoint CharacterPoint(const CodeEditor& editor, int position, qreal fraction = 0.25)
{
    // With a character 8 pixels wide the default fraction gives a point 2 pixels in, nearer to its
    // left edge than to its right, which is why a click there resolves to position and not to
    // position + 1.
    QTextCursor cursor(editor.document());
    cursor.setPosition(position);
    const QRect rect = editor.cursorRect(cursor);
    const int advance = editor.fontMetrics().horizontalAdvance(editor.document()->characterAt(position));
    return {rect.left() + int(advance * fraction), rect.center().y()};
}

// Sends a tooltip request to target, as Qt does when the pointer rests
// there; the tooltip's text as the user reads it, or a null string when the
// request went unanswered.
QString TooltipAt(QWidget* target, const QPoint& at)
{
    // A new event starts out accepted, so a handler with nothing to show has to ignore it; that is
    // how an unanswered request is recognised below.
    QHelpEvent event(QEvent::ToolTip, at, target->mapToGlobal(at));
    QCoreApplication::sendEvent(target, &event);
    if (!event.isAccepted())
        return QString();
    // Reading the text back through HTML undoes any escaping, so a message is compared as it
    // appears on screen.
    return QTextDocumentFragment::fromHtml(QToolTip::text()).toPlainText();
}

// Start and end are character offsets in the whole document, not in a line.
CodeEditorIssue Issue(const char* message, int start, int end) { return {QLatin1String(message), start, end, -1, -1}; }

class MouseTest : public CodeEditorTest {
protected:
    void TearDown() override
    {
        // The tooltip belongs to the application and not to an editor, so one left open would
        // still be visible in the next test.
        QToolTip::hideText();
        CodeEditorTest::TearDown();
    }
    void Show(int language, const QString& text)
    {
        // Tests call this in loops: the assignment destroys the previous editor together with its
        // child widgets, so gutter has to be looked up again each time.
        editor = MakeEditor(language, text, true);
        gutter = editor->findChild<CodeEditorLineNumbers*>();
        ASSERT_TRUE(gutter);
    }
    // A point inside the folded-text box after a folded header; repaints
    // first, since the boxes are those of the last paint.
    QPoint FoldBox(int header) const
    {
        editor->viewport()->repaint();
        QTextCursor end(Line(*editor, header));
        // The box is drawn behind the header's text, so the point is measured from the end of the
        // line, ten pixels further right.
        end.movePosition(QTextCursor::EndOfBlock);
        const QRect line = editor->cursorRect(end);
        return {line.right() + 10, line.center().y()};
    }
    QPoint MarkerColumn(int line) const
    {
        // The height is taken from the text's viewport but used in the gutter's coordinates, which
        // works as long as both have the same top edge.
        return {editor->GetMarkerColumnWidth() / 2, editor->cursorRect(QTextCursor(Line(*editor, line))).center().y()};
    }

    std::unique_ptr<CodeEditor> editor;
    // Owned by the editor as its child and valid only until the next Show.
    CodeEditorLineNumbers* gutter = nullptr;
};

const char* const MelBlocks = "proc outer() {\n" // 0
                              "    if (1) {\n" // 1
                              "        print 1;\n" // 2
                              "    }\n" // 3
                              "}\n" // 4
                              "print 2;"; // 5

} // namespace

TEST_F(MouseTest, TooltipsInTheTextShowTheGravestLastIssueThatHoldsThePoint)
{
    // "aaaa bbbb cccc dddd": the four words start at 0, 5, 10 and 15.
    Show(LanguageMel, QStringLiteral("aaaa bbbb cccc dddd\nnothing here"));
    // The three lists are errors, warnings and infos. The issue at -1, -1 has no place in the text
    // and must not turn up at any point.
    editor->SetIssues({Issue("first error", 0, 3), Issue("later error", 1, 3)},
                      {Issue("warning", 0, 8), Issue("unplaced", -1, -1)}, {Issue("info", 5, 13)});
    struct Case {
        int position;
        const char* expected; // null: no tooltip
    };
    // Position 2 lies in both errors and in the warning, and the later error wins; position 0 is
    // outside the later error, so the first one shows. At 6 the warning beats the info, at 11 only
    // the info is left, and 16 and 22 lie in no issue.
    const Case cases[] = {
        {2, "later error"}, {0, "first error"}, {6, "warning"}, {11, "info"}, {16, nullptr}, {22, nullptr},
    };
    for (const Case& c : cases) {
        const QPoint inViewport = CharacterPoint(*editor, c.position);
        const QString shown = TooltipAt(editor->viewport(), inViewport);
        if (c.expected)
            EXPECT_EQ(shown, QLatin1String(c.expected)) << c.position;
        else
            EXPECT_TRUE(shown.isNull()) << c.position << " " << shown.toStdString();
    }
}

TEST_F(MouseTest, TheMarkerColumnShowsTheGravestMessageOfItsLine)
{
    Show(LanguageMel, QStringLiteral("a;\nb;\nc;\nd;"));
    // Each issue covers just the first character of its line, while the pointer is in the gutter,
    // so the message has to be found by line and not by text position.
    const auto at = [&](const char* message, int line) {
        const int position = Line(*editor, line).position();
        return Issue(message, position, position + 1);
    };
    editor->SetIssues({at("error", 0)}, {at("warning 0", 0), at("warning 1", 1)}, {at("info", 1), at("info", 2)});
    EXPECT_EQ(TooltipAt(gutter, MarkerColumn(0)), QStringLiteral("error"));
    EXPECT_EQ(TooltipAt(gutter, MarkerColumn(1)), QStringLiteral("warning 1"));
    EXPECT_EQ(TooltipAt(gutter, MarkerColumn(2)), QStringLiteral("info"));
    EXPECT_TRUE(TooltipAt(gutter, MarkerColumn(3)).isNull());
    // Below the last line there is no line to speak of.
    EXPECT_TRUE(TooltipAt(gutter, {MarkerColumn(0).x(), gutter->height() - 2}).isNull());
}

TEST_F(MouseTest, OnlyEditorsThatDisplayTheirErrorsShowTooltips)
{
    struct Case {
        int language;
        bool melDisplay;
        bool pythonDisplay;
        bool shown;
    };
    // In the first four rows one switch is on and the other off, which shows that each language
    // follows its own switch. Plain text shows nothing even with both on.
    const Case cases[] = {
        {LanguageMel, true, false, true},     {LanguageMel, false, true, false}, {LanguagePython, false, true, true},
        {LanguagePython, true, false, false}, {LanguageText, true, true, false},
    };
    for (const Case& c : cases) {
        Settings.melDisplayErrors = true;
        Settings.pythonDisplayErrors = true;
        Show(c.language, QStringLiteral("word = 1"));
        // Issues are kept only while displayed: set them first.
        editor->SetIssues({Issue("error", 0, 8)}, {}, {});
        // The switches change only after the issues are stored, so a missing tooltip is due to the
        // setting and not to a list that was never filled.
        Settings.melDisplayErrors = c.melDisplay;
        Settings.pythonDisplayErrors = c.pythonDisplay;
        EXPECT_EQ(!TooltipAt(editor->viewport(), CharacterPoint(*editor, 2)).isNull(), c.shown) << c.language;
        EXPECT_EQ(!TooltipAt(gutter, MarkerColumn(0)).isNull(), c.shown) << c.language;
    }
}

TEST_F(MouseTest, AMessageIsShownAsWrittenNeverAsMarkup)
{
    Show(LanguageMel, QStringLiteral("$x = \"<b>x</b>\";"));
    editor->SetIssues({Issue("<b>x</b> & <i>y</i>", 0, 12)}, {}, {});
    // If the message were taken as markup, the tags would vanish and the text would read "x & y".
    EXPECT_EQ(TooltipAt(editor->viewport(), CharacterPoint(*editor, 4)), QStringLiteral("<b>x</b> & <i>y</i>"));
    EXPECT_EQ(TooltipAt(gutter, MarkerColumn(0)), QStringLiteral("<b>x</b> & <i>y</i>"));
}

TEST_F(MouseTest, AnyMoveHidesTheTooltip)
{
    Show(LanguageMel, QStringLiteral("word word\nmore"));
    editor->SetIssues({Issue("error", 0, 4)}, {}, {});
    ASSERT_FALSE(TooltipAt(editor->viewport(), CharacterPoint(*editor, 1)).isNull());
    // Needed for the wait below to mean something: a tooltip that never appeared would count as
    // hidden at once.
    ASSERT_TRUE(QToolTip::isVisible());
    // The pointer stays inside the same word and the same issue, so it is the move itself that
    // hides the tooltip, not leaving the issue.
    QTest::mouseMove(editor->viewport(), CharacterPoint(*editor, 2));
    // The tooltip fades out; its own time would be ten seconds.
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
}

TEST_F(MouseTest, ThePointerIsAHandOverFoldedTextBoxes)
{
    Show(LanguageMel, QLatin1String(MelBlocks));
    editor->ToggleFold(Line(*editor, 1), true);
    // Kept for the whole test, as the same point is used again after the fold is opened and the
    // box is gone.
    const QPoint box = FoldBox(1);
    QTest::mouseMove(editor->viewport(), box);
    EXPECT_EQ(editor->viewport()->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(editor->viewport(), CharacterPoint(*editor, 2));
    EXPECT_EQ(editor->viewport()->cursor().shape(), Qt::IBeamCursor);
    QTest::mouseMove(editor->viewport(), box);
    EXPECT_EQ(editor->viewport()->cursor().shape(), Qt::PointingHandCursor);
    // Unfolded, the box is gone with the next paint.
    editor->ToggleFold(Line(*editor, 1), true);
    editor->viewport()->repaint();
    // One pixel aside, because a move to the point where the pointer already rests may not be
    // delivered as a move.
    QTest::mouseMove(editor->viewport(), box + QPoint(1, 0));
    EXPECT_EQ(editor->viewport()->cursor().shape(), Qt::IBeamCursor);
}

TEST_F(MouseTest, PressesOnAFoldedTextBoxFoldAndLeaveTheCursor)
{
    Show(LanguageMel, QLatin1String(MelBlocks));
    QTextCursor cursor = editor->textCursor();
    cursor.setPosition(Line(*editor, 5).position() + 3);
    editor->setTextCursor(cursor);

    // A plain click unfolds just that fold.
    editor->FoldRecursive(Line(*editor, 0));
    // FoldRecursive folds the header and the fold inside it. The plain click then opens only fold
    // 0, and fold 1 stays closed within the lines that come back.
    ASSERT_EQ(editor->GetFoldedBlocks(), (QList<int>{0, 1}));
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, Qt::NoModifier, FoldBox(0));
    EXPECT_EQ(editor->GetFoldedBlocks(), QList<int>{1});
    EXPECT_EQ(editor->textCursor().position(), Line(*editor, 5).position() + 3);

    // Alt unfolds every fold inside as well.
    editor->ToggleFold(Line(*editor, 0), true);
    ASSERT_EQ(editor->GetFoldedBlocks(), (QList<int>{0, 1}));
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, Qt::AltModifier, FoldBox(0));
    EXPECT_TRUE(editor->GetFoldedBlocks().isEmpty());
    // The list alone would not show that the innermost line is back on screen.
    EXPECT_TRUE(Line(*editor, 2).isVisible());

    // Ctrl+Alt only toggles the fold.
    editor->FoldRecursive(Line(*editor, 0));
    // Ctrl takes away the recursion that Alt brings, so the result is that of a plain click: fold
    // 1 stays closed.
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, Qt::ControlModifier | Qt::AltModifier, FoldBox(0));
    EXPECT_EQ(editor->GetFoldedBlocks(), QList<int>{1});
    EXPECT_EQ(editor->textCursor().position(), Line(*editor, 5).position() + 3);
    EXPECT_FALSE(editor->textCursor().hasSelection());

    // Beside the box a click places the cursor as usual.
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, Qt::NoModifier, CharacterPoint(*editor, 2, 0.25));
    EXPECT_EQ(editor->textCursor().position(), 2);
}

TEST_F(MouseTest, APressBeforeTheNextPaintMeetsTheBoxesOfTheLastOne)
{
    // Unfolded but not yet repainted, the header's box is still there: Alt
    // on it folds the header with every fold inside.
    Show(LanguageMel, QLatin1String(MelBlocks));
    editor->ToggleFold(Line(*editor, 0), true);
    // Taken while the fold is closed. Calling FoldBox again after unfolding would repaint and
    // remove the very box this test presses.
    const QPoint box = FoldBox(0);
    editor->ToggleFold(Line(*editor, 0), true);
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, Qt::AltModifier, box);
    // The fold was open at the press, so Alt closes it together with fold 1, although fold 1 had
    // not been folded before.
    EXPECT_EQ(editor->GetFoldedBlocks(), (QList<int>{0, 1}));
}

TEST_F(MouseTest, ARightPressOnAFoldedTextBoxLeavesTheFold)
{
    Show(LanguageMel, QLatin1String(MelBlocks));
    editor->ToggleFold(Line(*editor, 1), true);
    QTest::mousePress(editor->viewport(), Qt::RightButton, Qt::NoModifier, FoldBox(1));
    QTest::mouseRelease(editor->viewport(), Qt::RightButton, Qt::NoModifier, FoldBox(1));
    // Had the right button acted like the left, the fold would be open and the list empty.
    EXPECT_EQ(editor->GetFoldedBlocks(), QList<int>{1});
}

TEST_F(MouseTest, ADoubleClickTakesInAFreeStandingMelVariable)
{
    struct Case {
        int language;
        bool setting;
        const char* text;
        int clicked; // the character double-clicked
        const char* selected;
    };
    // The "$" may be clicked itself or reached from any letter of the name, also at the very start
    // of the text. It is left out when a word character stands before it, as in "x$count", when a
    // blank separates it from the name, with the setting off, and in Python.
    const Case cases[] = {
        {LanguageMel, true, "print $count;", 6, "$count"},  {LanguageMel, true, "print $count;", 7, "$count"},
        {LanguageMel, true, "print $count;", 10, "$count"}, {LanguageMel, true, "(x+$count)", 6, "$count"},
        {LanguageMel, true, "x$count", 3, "count"},         {LanguageMel, true, "$count = 1;", 0, "$count"},
        {LanguageMel, true, "$count = 1;", 2, "$count"},    {LanguageMel, true, "print $ count;", 8, "count"},
        {LanguageMel, false, "print $count;", 8, "count"},  {LanguagePython, true, "print $count", 8, "count"},
        {LanguageMel, true, "print count;", 8, "count"},
    };
    for (const Case& c : cases) {
        // Written before Show, so each row's editor is made with its own setting already in place.
        Settings.melDoubleClickIncludesDollarSign = c.setting;
        Show(c.language, QLatin1String(c.text));
        QTest::mouseDClick(editor->viewport(), Qt::LeftButton, Qt::NoModifier,
                           CharacterPoint(*editor, c.clicked, 0.25));
        EXPECT_EQ(editor->textCursor().selectedText(), QLatin1String(c.selected)) << c.text << " at " << c.clicked;
    }
}

TEST_F(MouseTest, ADollarDoubleClickedBeforeNoNameStaysAlone)
{
    Show(LanguageMel, QStringLiteral("print $ + 1;"));
    QTest::mouseDClick(editor->viewport(), Qt::LeftButton, Qt::NoModifier, CharacterPoint(*editor, 6, 0.25));
    EXPECT_EQ(editor->textCursor().selectedText(), QStringLiteral("$"));
    // "$" occurs once, at offset 6, so this also rules out a selection that drifted to the blank
    // beside it.
    EXPECT_EQ(editor->textCursor().selectionStart(), 6);
}

namespace {
// The menu's entries in order: texts, "-" for a separator, a submenu as
// its title followed by its entries in brackets.
QStringList Structure(const QMenu& menu)
{
    QStringList entries;
    for (QAction* action : menu.actions()) {
        // Separators are sorted out first because they carry no text to list. A submenu becomes a
        // single entry, such as "Python [dir( )|help( )]", so nesting shows in a flat list.
        if (action->isSeparator()) {
            entries << QStringLiteral("-");
        } else if (action->menu()) {
            entries << action->text() + QLatin1String(" [") + Structure(*action->menu()).join(QLatin1Char('|'))
                           + QLatin1Char(']');
        } else {
            entries << action->text();
        }
    }
    return entries;
}

QList<QAction*> AllActions(const QMenu& menu)
{
    QList<QAction*> actions;
    for (QAction* action : menu.actions()) {
        // Only entries that can be triggered are collected: a submenu is replaced by its contents,
        // and its own title is left out.
        if (action->menu())
            actions << AllActions(*action->menu());
        else if (!action->isSeparator())
            actions << action;
    }
    return actions;
}

QAction* Entry(const QMenu& menu, const QString& text)
{
    // Submenus are searched as well, so "dir( )" is found without naming its parent. The text must
    // match in full, and the result is null if no entry has it.
    for (QAction* action : AllActions(menu)) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}
} // namespace

TEST_F(MouseTest, TheContextMenuHoldsItsEntriesInOrderPerLanguage)
{
    const QStringList common = {
        "Cut",
        "Copy",
        "Paste",
        "-",
        "Select All",
        "-",
        "Execute",
        "Execute Line",
        "Execute All",
        "-",
        "Save Script to Shelf",
        "-",
        "Insert Path...",
        "-",
    };
    const QStringList tail = {"Quick Help", "Command Reference"};
    const QString python = QStringLiteral(
        "Python [dir( )|help( )|-|Update Module State|Revert Module State|-|Revert Module State on Execute]");
    for (int language : {LanguageText, LanguageMel, LanguagePython}) {
        Show(language, QStringLiteral("text"));
        const std::unique_ptr<QMenu> menu = editor->CreateContextMenu();
        // The unique_ptr is the menu's owner; a parent widget would delete it a second time.
        EXPECT_EQ(menu->parent(), nullptr);
        QStringList expected = common;
        if (language == LanguagePython)
            expected << python << QStringLiteral("-");
        expected << tail;
        EXPECT_EQ(Structure(*menu), expected) << language;
        // Nothing is selected here, so Cut and Copy have to be enabled without a selection too.
        for (QAction* action : AllActions(*menu))
            EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();
    }
}

TEST_F(MouseTest, EntriesShowTheUsersFirstShortcut)
{
    // The bindings are changed before the menu is made. One command gets two shortcuts, to see
    // that the first is shown, and another an empty one, to see that its entry shows none.
    for (KeyBinding* binding : keyBindings.GetBindings()) {
        if (binding->id == int(KeyBindingId::insertPath))
            binding->shortcuts = {QKeySequence(QStringLiteral("Ctrl+Alt+I")), QKeySequence(QStringLiteral("F9"))};
        if (binding->id == int(KeyBindingId::executeLine))
            binding->shortcuts = {QKeySequence()};
    }
    Show(LanguagePython, QStringLiteral("text"));
    const std::unique_ptr<QMenu> menu = editor->CreateContextMenu();
    EXPECT_EQ(Entry(*menu, "Copy")->shortcut(), QKeySequence(QKeySequence::Copy));
    EXPECT_EQ(Entry(*menu, "Execute")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Return")));
    EXPECT_EQ(Entry(*menu, "Quick Help")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+Q")));
    EXPECT_EQ(Entry(*menu, "Insert Path...")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Alt+I")));
    EXPECT_TRUE(Entry(*menu, "Execute Line")->shortcut().isEmpty());
    EXPECT_TRUE(Entry(*menu, "dir( )")->shortcut().isEmpty());
    // Qt can hide shortcuts in context menus, so having one set on the action is not enough for
    // the user to see it.
    EXPECT_TRUE(Entry(*menu, "Cut")->isShortcutVisibleInContextMenu());
}

TEST_F(MouseTest, EachEntryAsksForItsCommand)
{
    Show(LanguagePython, QStringLiteral("polyCube"));
    // The order matters: the loop below triggers the entries in this order and expects the signals
    // to have arrived in the same one.
    const std::pair<const char*, void (CodeEditor::*)()> requests[] = {
        {"Execute", &CodeEditor::ExecuteRequested},
        {"Execute Line", &CodeEditor::ExecuteLineRequested},
        {"Execute All", &CodeEditor::ExecuteAllRequested},
        {"Save Script to Shelf", &CodeEditor::SaveScriptToShelfRequested},
        {"Insert Path...", &CodeEditor::InsertPathRequested},
        {"dir( )", &CodeEditor::PythonDirRequested},
        {"help( )", &CodeEditor::PythonHelpRequested},
        {"Update Module State", &CodeEditor::PythonUpdateModuleStateRequested},
        {"Revert Module State", &CodeEditor::PythonRevertModuleStateRequested},
        {"Revert Module State on Execute", &CodeEditor::TogglePythonRevertModuleStateOnExecuteRequested},
    };
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (const auto& request : requests)
        spies.push_back(std::make_unique<QSignalSpy>(editor.get(), request.second));
    const std::unique_ptr<QMenu> menu = editor->CreateContextMenu();
    // All spies are read after each trigger, which also catches an entry that emits a second or a
    // wrong signal: after "Execute All", at index 2, the first three must read 1 and the other
    // seven 0.
    for (size_t i = 0; i < std::size(requests); ++i) {
        QAction* action = Entry(*menu, QLatin1String(requests[i].first));
        ASSERT_TRUE(action) << requests[i].first;
        action->trigger();
        for (size_t k = 0; k < spies.size(); ++k)
            EXPECT_EQ(spies[k]->count(), k <= i ? 1 : 0) << requests[i].first << " then " << requests[k].first;
    }

    // The menu was made while nothing was selected, so what follows also shows that entries act on
    // the editor's state when triggered, not when the menu was built.
    Entry(*menu, "Select All")->trigger();
    EXPECT_EQ(editor->textCursor().selectedText(), QStringLiteral("polyCube"));
    QSignalSpy quickHelp(editor.get(), &CodeEditor::QuickHelpChanged);
    Entry(*menu, "Quick Help")->trigger();
    ASSERT_EQ(quickHelp.count(), 1);
    EXPECT_EQ(quickHelp.first().first().toString(), QStringLiteral("polyCube"));
    {
        // The command reference opens Maya's help page.
        const te2host::ScopedStandIn standIn{te2host::StandInOptions()};
        // Only the difference counts, as the list may already hold earlier requests.
        const size_t helpBefore = te2host::HelpRequests().size();
        Entry(*menu, "Command Reference")->trigger();
        EXPECT_EQ(te2host::HelpRequests().size(), helpBefore + 1);
    }

    // Copy, then Cut and Paste through the whole-line clipboard.
    Entry(*menu, "Copy")->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("polyCube"));
    Entry(*menu, "Cut")->trigger();
    // The clipboard now has the only copy of the word, so the paste below can bring it back from
    // nowhere else.
    EXPECT_TRUE(editor->GetText().isEmpty());
    Entry(*menu, "Paste")->trigger();
    EXPECT_EQ(editor->GetText(), QStringLiteral("polyCube"));
}

TEST_F(MouseTest, RevertModuleStateOnExecuteShowsTheSetting)
{
    Show(LanguagePython, QString());
    for (bool on : {false, true}) {
        // Set before the menu is made, as each new menu has to take its check mark from the
        // setting.
        Settings.pythonRevertModuleStateOnExecute = on;
        const std::unique_ptr<QMenu> menu = editor->CreateContextMenu();
        QAction* action = Entry(*menu, "Revert Module State on Execute");
        EXPECT_TRUE(action->isCheckable());
        EXPECT_EQ(action->isChecked(), on);
        // The window flips the setting when it hears the request.
        action->trigger();
        // Triggering a checkable action flips its own check mark, but the setting must still have
        // the value from before: the entry only sends a request.
        EXPECT_EQ(Settings.pythonRevertModuleStateOnExecute, on);
    }
}

TEST_F(MouseTest, ARightClickOpensTheMenuAndClosingItDeletesIt)
{
    Show(LanguageMel, QStringLiteral("text"));
    // The menu runs modally: an event filter sees it open, reads it and
    // closes it, which ends the run.
    struct MenuWatcher : QObject {
        QPointer<QMenu> seen;
        QStringList entries;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            // Installed on the application, the filter sees the events of all objects; the cast
            // gives null for those that are not menus.
            auto* menu = qobject_cast<QMenu*>(watched);
            // Only the first menu shown is recorded, so a later Show event cannot overwrite the
            // entries.
            if (event->type() == QEvent::Show && menu && !seen) {
                seen = menu;
                entries = Structure(*menu);
                // Queued, so that the close runs from the menu's own event loop. A direct call
                // would come while the menu is still being shown, before that loop has started.
                QMetaObject::invokeMethod(menu, &QMenu::close, Qt::QueuedConnection);
            }
            return false;
        }
    } watcher;
    qApp->installEventFilter(&watcher);
    const QPoint at = CharacterPoint(*editor, 1);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, editor->viewport()->mapToGlobal(at));
    // This returns only once the menu has closed, so without the watcher the test would hang here.
    QCoreApplication::sendEvent(editor->viewport(), &event);
    qApp->removeEventFilter(&watcher);
    // A MEL editor has the 14 common entries, separators included, and the two help entries;
    // Python would add its submenu and one more separator.
    EXPECT_EQ(watcher.entries.size(), 16);
    EXPECT_EQ(watcher.entries.value(0), QStringLiteral("Cut"));
    EXPECT_EQ(watcher.entries.value(15), QStringLiteral("Command Reference"));
    // A QPointer turns null when its object is deleted. The entries checked above show that a menu
    // was really seen, so null here means it was deleted and not that it never opened.
    EXPECT_TRUE(watcher.seen.isNull());
}
