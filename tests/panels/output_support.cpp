/*
 * Prepares the process and each test for the output view's tests, and reads back what a view
 * holds. The built-in colours are made once before the first test, while Settings is reset before
 * and after each one, so no test sees another's changes. Views made here use the fixture's
 * bindings and must not outlive it.
 */
#include "output_support.h"

#include <ostream>

#include <QAbstractTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>

#include "config/ColorScheme.h"

namespace te2test {

namespace {
class ColorsEnvironment : public ::testing::Environment {
public:
    void SetUp() override { BuildDefaultColors(); }
};
// Initialising this constant registers the environment before main runs; GoogleTest takes
// ownership of the object and deletes it.
const auto* const Environment = ::testing::AddGlobalTestEnvironment(new ColorsEnvironment);
} // namespace

void PrintTo(const BlockInfo& block, std::ostream* out)
{
    *out << '"' << block.text.toStdString() << "\":" << block.type << (block.visible ? "" : ":hidden");
}

std::vector<BlockInfo> Blocks(const QPlainTextEdit& view)
{
    std::vector<BlockInfo> blocks;
    for (QTextBlock block = view.document()->begin(); block.isValid(); block = block.next())
        blocks.push_back({block.text(), block.userState(), block.isVisible()});
    return blocks;
}

int LaidOutLines(const QPlainTextEdit& view)
{
    // For a plain text layout the height of documentSize() is a number of lines, not pixels.
    return static_cast<int>(view.document()->documentLayout()->documentSize().height());
}

int VisibleBlockCount(const QPlainTextEdit& view)
{
    int count = 0;
    for (QTextBlock block = view.document()->begin(); block.isValid(); block = block.next())
        count += block.isVisible() ? 1 : 0;
    return count;
}

QList<QTextEdit::ExtraSelection> Highlights(const QPlainTextEdit& view) { return view.extraSelections(); }

void OutputTest::SetUp()
{
    StandInTest::SetUp();
    Settings = SettingsRecord();
}

void OutputTest::TearDown()
{
    Settings = SettingsRecord();
    StandInTest::TearDown();
}

std::unique_ptr<OutputTextEdit> OutputTest::MakeView(bool shown)
{
    auto view = std::make_unique<OutputTextEdit>(&bindings, nullptr);
    view->resize(600, 300);
    if (shown)
        Show(*view);
    return view;
}

void OutputTest::Show(QWidget& widget)
{
    widget.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&widget));
}

} // namespace te2test
