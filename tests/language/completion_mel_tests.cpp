// MEL completion: one sorted word list shared by every MEL editor, filtered
// by the word before the cursor in exact case.
#include <QEvent>
#include <QListView>
#include <QTest>

#include "completion_support.h"
#include "language/AutoCompleter.h"
#include "language/MelAutoCompleter.h"
#include "plugin/bridge/BridgeGlobals.h"
#include "plugin/bridge/EmbeddedScripts.h"

namespace {

// Checks the MEL completer's word list and the filter that the word before the cursor applies to
// it. Tests build editors through MakeEditor and read back the rows, the popup's visibility or the
// editor's text, usually after a ShowCompleter call. The words come from three global lists that
// SetUp fills and TearDown empties. Because the built list is kept and shared, it has to be
// released after those globals change and before the next editor is made.
class MelCompletionTest : public CompletionTest {
protected:
    void SetUp() override
    {
        CompletionTest::SetUp();
        // The words mix capitals, small letters and "_" so that exact-case sorting and filtering
        // can be told from case-blind ones. polyCube also stands among the runtime commands, which
        // gives the duplicate.
        MelCommands = {QStringLiteral("polyCube"), QStringLiteral("polySphere"), QStringLiteral("ls"),
                       QStringLiteral("setAttr"),  QStringLiteral("Polygon"),    QStringLiteral("poly_split"),
                       QStringLiteral("getAttr")};
        MelRuntimeCommands = {QStringLiteral("polyCube"), QStringLiteral("PolyMenu")};
        MelProcedures = {QStringLiteral("polyUtility"), QStringLiteral("P_tool")};
        // Without this, a list kept from an earlier test would still offer that test's words.
        ReleaseMelCompletionModel();
    }
    void TearDown() override
    {
        MelCommands.clear();
        MelRuntimeCommands.clear();
        MelProcedures.clear();
        CompletionTest::TearDown();
    }
    std::unique_ptr<CodeEditor> MakeEditor(const QString& text)
    {
        return MakeCompletionEditor(keyBindings, LanguageMel, text);
    }
};

// Counts the times a widget is shown.
class ShowCounter : public QObject {
public:
    int shows = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        shows += event->type() == QEvent::Show ? 1 : 0;
        // False lets the event go on to the widget, so counting does not change what the popup
        // does.
        return false;
    }
};

TEST_F(MelCompletionTest, OneSortedListForAllEditorsWithDuplicatesKept)
{
    auto first = MakeEditor(QString());
    auto second = MakeEditor(QString());
    QAbstractItemModel* shared = ListOf(*CompleterOf(*first))->model();
    EXPECT_EQ(ListOf(*CompleterOf(*second))->model(), shared);

    // Every keyword and name, in code-unit order: capitals, then "_", then
    // small letters; a word of two lists stands twice, side by side.
    QStringList expected = GetMelKeywords();
    expected += MelCommands + MelRuntimeCommands + MelProcedures;
    // The case-sensitive compare goes by code unit: "P" is 0x50, "_" is 0x5F and "p" is 0x70. So
    // polyUtility comes before poly_split, because "U" (0x55) is below "_".
    std::sort(expected.begin(), expected.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseSensitive) < 0; });
    EXPECT_EQ(Rows(*CompleterOf(*first)), expected);
    EXPECT_EQ(expected.count(QStringLiteral("polyCube")), 2);

    // Closing one editor leaves the list to the other.
    first.reset();
    EXPECT_EQ(ListOf(*CompleterOf(*second))->model()->rowCount(), expected.size());
}

TEST_F(MelCompletionTest, TheListIsBuiltOnFirstUseFromTheListsOfThatTime)
{
    auto editor = MakeEditor(QStringLiteral("newC"));
    MelCommands.append(QStringLiteral("newCommand"));
    ShowCompleter(*editor, false);
    EXPECT_FALSE(CompleterOf(*editor)->isVisible()); // built before the name existed

    editor.reset();
    // The editor is closed first so that no popup is left on the old list. The next MakeEditor
    // then builds a list that has newCommand.
    ReleaseMelCompletionModel();
    editor = MakeEditor(QStringLiteral("newC"));
    ShowCompleter(*editor, false);
    EXPECT_EQ(Rows(*CompleterOf(*editor)), QStringList{QStringLiteral("newCommand")});
}

TEST_F(MelCompletionTest, TheFilterIsExactCaseAndTheFirstExactMatchIsCurrent)
{
    auto editor = MakeEditor(QStringLiteral("poly"));
    AutoCompleter* completer = CompleterOf(*editor);
    ShowCompleter(*editor, false);
    ASSERT_TRUE(completer->isVisible());
    EXPECT_EQ(Rows(*completer),
              QStringList({QStringLiteral("polyCube"), QStringLiteral("polyCube"), QStringLiteral("polySphere"),
                           QStringLiteral("polyUtility"), QStringLiteral("poly_split")}));
    EXPECT_EQ(CurrentRowText(*completer), QStringLiteral("polyCube"));

    editor = MakeEditor(QStringLiteral("Poly"));
    ShowCompleter(*editor, false);
    EXPECT_EQ(Rows(*CompleterOf(*editor)), QStringList({QStringLiteral("PolyMenu"), QStringLiteral("Polygon")}));

    editor = MakeEditor(QStringLiteral("SetA"));
    // setAttr starts with a small letter, so "SetA" matches no row. The explicit request has
    // nothing to accept and the text stays as typed.
    ShowCompleter(*editor, true);
    EXPECT_FALSE(CompleterOf(*editor)->isVisible());
    EXPECT_EQ(editor->GetText(), QStringLiteral("SetA"));
}

TEST_F(MelCompletionTest, NothingOpensForVariablesFlagsOrWithoutAWord)
{
    const char* const texts[] = {"$poly", "ls -poly", "polyCube ", "", "polyCube;\n", "print(\"a\" + $ls"};
    for (const char* text : texts) {
        // An explicit request can change the text without showing anything, so both modes are
        // tried and the text is compared as well as the visibility.
        for (const bool explicitRequest : {false, true}) {
            SCOPED_TRACE(std::string(text) + (explicitRequest ? " (explicit)" : ""));
            auto editor = MakeEditor(QString::fromLatin1(text));
            ShowCompleter(*editor, explicitRequest);
            EXPECT_FALSE(CompleterOf(*editor)->isVisible());
            EXPECT_EQ(editor->GetText(), QString::fromLatin1(text));
        }
    }
}

TEST_F(MelCompletionTest, AWordBeforePunctuationIsCompleted)
{
    auto editor = MakeEditor(QStringLiteral("getA|;"));
    ShowCompleter(*editor, false);
    EXPECT_EQ(CompleterOf(*editor)->GetPrefix(), QStringLiteral("getA"));
    EXPECT_EQ(Rows(*CompleterOf(*editor)), QStringList{QStringLiteral("getAttr")});
}

TEST_F(MelCompletionTest, AnExplicitRequestWithOneRowAcceptsItUnseen)
{
    auto editor = MakeEditor(QStringLiteral("string $a = `setA|`"));
    AutoCompleter* completer = CompleterOf(*editor);
    ShowCounter counter;
    // isVisible() afterwards could not tell a popup that opened and closed again from one that
    // never opened, so the Show events are counted.
    completer->installEventFilter(&counter);
    ShowCompleter(*editor, true);
    EXPECT_EQ(counter.shows, 0);
    EXPECT_FALSE(completer->isVisible());
    // Only "setA" is replaced; the closing backquote after the cursor stays.
    EXPECT_EQ(editor->GetText(), QStringLiteral("string $a = `setAttr`"));

    // Typing (not an explicit request) shows the one row instead.
    editor = MakeEditor(QStringLiteral("setA"));
    ShowCompleter(*editor, false);
    EXPECT_TRUE(CompleterOf(*editor)->isVisible());
    EXPECT_EQ(editor->GetText(), QStringLiteral("setA"));
}

} // namespace
