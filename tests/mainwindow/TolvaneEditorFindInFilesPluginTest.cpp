// Find in files in the window the real module makes in the stand-in Maya,
// driven by keys and the mouse: the hits over the workspace folders are listed
// folder by folder, and a click on a hit opens its file with the match
// selected while the keyboard focus stays in the results, also when F4 goes
// on to the next one.
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "../plugin/PluginTestSupport.h"
#include "support/TestFiles.h"

using namespace te2test;

namespace {

using Lines = std::vector<std::string>;

// The tree one line per item, indented by level.
void List(const QTreeWidgetItem* item, int level, Lines& lines)
{
    lines.push_back(std::string(size_t(level) * 2, ' ') + item->text(0).toStdString());
    for (int i = 0; i < item->childCount(); ++i)
        List(item->child(i), level + 1, lines);
}

class FindInFilesPluginTest : public OpenedWindowTest, protected TestFolder {
protected:
    void PrepareFirstStart() override
    {
        ASSERT_TRUE(folder.isValid());
        top = QDir::cleanPath(folder.path());
        MakeFile(QStringLiteral("alpha/one.py"), "needle = 1\nother = 2\n");
        MakeFile(QStringLiteral("alpha/sub/two.mel"), "// no\nprint \"needle\"; // needle\n");
        MakeFile(QStringLiteral("alpha/none.py"), "nothing here\n");
        MakeFile(QStringLiteral("beta/three.py"), "x = 'a needle'\n");
        // The workspace the window finds at its first start.
        ASSERT_TRUE(WriteBytes(QString::fromStdString(PrefsDir())
                                   + QStringLiteral("tolvaneEditor2/workspaces/default.te2-workspace"),
                               QStringLiteral("{\"folders\": [\"%1/alpha\", \"%1/beta\"]}").arg(top).toUtf8()));
    }

    void SetUp() override
    {
        OpenedWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        for (QTreeWidget* candidate : window->findChildren<QTreeWidget*>()) {
            if (qstrcmp(candidate->metaObject()->className(), "SearchResultsTreeWidget") == 0)
                results = candidate;
        }
        ASSERT_NE(results, nullptr);
    }

    // Ctrl+Shift+F from the output, the text typed into the search field and
    // Return, as a user searches.
    void SearchFor(const QString& text)
    {
        FindOutputView()->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
        auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(field, nullptr);
        ASSERT_EQ(field->objectName(), QStringLiteral("searchLE"));
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }

    Lines Listing() const
    {
        Lines lines;
        for (int i = 0; i < results->topLevelItemCount(); ++i)
            List(results->topLevelItem(i), 0, lines);
        return lines;
    }

    QTreeWidgetItem* Item(const QString& text) const
    {
        const QList<QTreeWidgetItem*> items = results->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return items.isEmpty() ? nullptr : items.first();
    }

    QString top;
    QTreeWidget* results = nullptr;
};

TEST_F(FindInFilesPluginTest, HitsAreListedPerWorkspaceFolderAndAClickSelectsItsMatchInTheOpenedFile)
{
    SearchFor(QStringLiteral("needle"));
    const std::string parent = top.toStdString();
    EXPECT_EQ(Listing(), (Lines{"alpha (" + parent + ")", "  one.py", "    needle = 1", "  two.mel (sub)",
                                "    print \"needle\"; // needle", "    print \"needle\"; // needle",
                                "beta (" + parent + ")", "  three.py", "    x = 'a needle'"}));

    // The second hit of the line: the file opens, that hit is selected, and
    // the keys stay with the results (Down goes on to the next hit).
    QTreeWidgetItem* file = Item(QStringLiteral("two.mel (sub)"));
    ASSERT_NE(file, nullptr);
    QTreeWidgetItem* hit = file->child(1);
    QTest::mouseClick(results->viewport(), Qt::LeftButton, Qt::NoModifier, results->visualItemRect(hit).center());
    QApplication::processEvents();

    QPlainTextEdit* editor =
        FindShownCodeEditor([](const QString& text) { return text.startsWith(QLatin1String("// no")); });
    ASSERT_NE(editor, nullptr) << "two.mel opened as the current tab";
    const QString text = editor->toPlainText();
    const int second = int(text.lastIndexOf(QLatin1String("needle")));
    EXPECT_EQ(editor->textCursor().selectionStart(), second);
    EXPECT_EQ(editor->textCursor().selectionEnd(), second + 6);
    EXPECT_EQ(QApplication::focusWidget(), results);

    // F4 goes on to the next hit, in the next folder's file, keeping the keys
    // with the results all the same.
    QTest::keyClick(results, Qt::Key_F4);
    QApplication::processEvents();
    EXPECT_EQ(results->currentItem(), Item(QStringLiteral("x = 'a needle'")));
    QPlainTextEdit* next =
        FindShownCodeEditor([](const QString& text) { return text.startsWith(QLatin1String("x = ")); });
    ASSERT_NE(next, nullptr) << "three.py opened as the current tab";
    EXPECT_EQ(next->textCursor().selectedText(), QStringLiteral("needle"));
    EXPECT_EQ(QApplication::focusWidget(), results);
}

} // namespace
