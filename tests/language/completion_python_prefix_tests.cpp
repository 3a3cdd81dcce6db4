// What the Python completer takes from the line before the cursor: the
// prefix, the object whose members are completed, and the import to add.
#include <QCoreApplication>
#include <QTextBlock>
#include <QTextLayout>

#include "completion_support.h"
#include "language/PythonAutoCompleter.h"

namespace {

// Checks how the Python completer reads the line up to the cursor, without showing a popup or
// looking at any rows. Each table row gives a line and the state expected after one ExtractPrefix
// call: its return value, the prefix, the object, the import statement and the import flag. The
// parameterised test runs once for each row, and a separate test repeats the reading on a line
// that word wrap has broken up.
struct PrefixCase {
    const char* name;
    const char* text; // "|" marks the cursor
    // What ExtractPrefix returns. False does not always mean an empty state: "import o" gives
    // false but still leaves the prefix "o" and the import flag set.
    bool result;
    const char* prefix;
    // The dotted name before the last dot, or the module of a "from ... import" line. It is empty
    // for a bare name and for members of an expression such as "foo().x".
    const char* objectName;
    const char* importStatement;
    bool importContext;
};

const PrefixCase PrefixCases[] = {
    {"MemberOfModule", "os.pa|", true, "pa", "os", "", false},
    {"EmptyMemberAfterDot", "os.|", true, "", "os", "", false},
    {"MemberOfDottedModule", "os.path.jo|", true, "jo", "os.path", "", false},
    {"MemberOfAttributeChainInAssignment", "x = self.data.app|", true, "app", "self.data", "", false},
    {"MemberInsideCallArguments", "print(os.pa|)", true, "pa", "os", "", false},
    {"IndentedBareNameHasNoObject", "    value|", true, "value", "", "", false},
    {"MemberOfParenthesisedExpressionHasNoObject", "(a + b).rea|", true, "rea", "", "", false},
    {"MemberOfCallResultHasNoObject", "foo().x|", true, "x", "", "", false},
    {"NothingAfterAssignment", "x = |", false, "", "", "", false},
    {"NothingOnEmptyLine", "|", false, "", "", "", false},
    // While the first module name is typed nothing opens.
    {"FirstModuleAfterImportOpensNothing", "import o|", false, "o", "", "", true},
    {"FirstModuleAfterFromOpensNothing", "from o|", false, "o", "", "", true},
    {"SubmoduleAfterImportAddsImport", "import os.pa|", true, "pa", "os", "import os", true},
    {"EmptySubmoduleAfterImportAddsImport", "import os.path.|", true, "", "os.path", "import os.path", true},
    {"EmptySubmoduleAfterFromAddsImport", "from os.|", true, "", "os", "import os", true},
    {"SubmoduleAfterFromAddsImport", "from os.pa|", true, "pa", "os", "import os", true},
    {"NothingBeforeImportKeyword", "from os |", false, "", "", "", false},
    {"NameAfterFromImportAddsImport", "from os import pa|", true, "pa", "os", "import os", true},
    {"EmptyNameAfterFromDottedImportAddsImport", "from os.path import |", true, "", "os.path", "import os.path", true},
    {"NothingAfterCommaInFromImport", "from os import pa, |", false, "", "", "", false},
    {"SecondNameInFromImportAddsNoImport", "from os import pa, jo|", true, "jo", "", "", false},
    // A statement after an import on one line is no import.
    {"SecondModuleOfImportIsPlainMember", "import os, sys.pa|", true, "pa", "sys", "", false},
    {"MemberAfterIfColonAddsNoImport", "if x: os.pa|", true, "pa", "os", "", false},
};

class PythonPrefixTest : public CompletionTest, public ::testing::WithParamInterface<PrefixCase> {};

TEST_P(PythonPrefixTest, TakesPrefixObjectAndImport)
{
    const PrefixCase& c = GetParam();
    auto editor = MakeCompletionEditor(keyBindings, LanguagePython, QString::fromLatin1(c.text));
    auto* completer = qobject_cast<PythonAutoCompleter*>(CompleterOf(*editor));
    ASSERT_NE(completer, nullptr);
    // This call has to come first, because the getters below report what it stored.
    EXPECT_EQ(completer->ExtractPrefix(editor->textCursor()), c.result);
    EXPECT_EQ(completer->GetPrefix(), QString::fromLatin1(c.prefix));
    EXPECT_EQ(completer->GetObjectName(), QString::fromLatin1(c.objectName));
    EXPECT_EQ(completer->GetImportStatement(), QString::fromLatin1(c.importStatement));
    EXPECT_EQ(completer->IsImportContext(), c.importContext);
}

// The name field becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Lines, PythonPrefixTest, ::testing::ValuesIn(PrefixCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CompletionTest, PythonPrefixComesFromTheTextLineEvenWhenWrapped)
{
    // A long import line wrapped by the editor is still one import statement.
    const QString text = QStringLiteral("from os.path import ") + QString(30, QLatin1Char(' ')) + QStringLiteral("jo");
    auto editor = MakeCompletionEditor(keyBindings, LanguagePython, text);
    Settings.wordWrapEnabled = true;
    editor->UpdateTextOptions();
    editor->resize(160, 300);
    // The resize takes effect on the layout once events are processed; the assertion after it
    // makes sure that the line really wrapped.
    QCoreApplication::processEvents();
    ASSERT_GT(editor->document()->firstBlock().layout()->lineCount(), 1);
    // The cursor now stands on a later visual line than "from". Reading only that visual line
    // would lose the module name, so the whole text block must be used.
    editor->SetCursorPosition(int(text.length()), false, false);
    auto* completer = qobject_cast<PythonAutoCompleter*>(CompleterOf(*editor));
    EXPECT_TRUE(completer->ExtractPrefix(editor->textCursor()));
    EXPECT_EQ(completer->GetObjectName(), QStringLiteral("os.path"));
    EXPECT_EQ(completer->GetImportStatement(), QStringLiteral("import os.path"));
}

} // namespace
