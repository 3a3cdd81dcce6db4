#pragma once
// The output view and panel in a fresh stand-in Maya: the settings as loaded
// fresh, the built-in colours, and what the view's document holds, block by
// block.

#include <memory>
#include <vector>

#include <QList>
#include <QString>
#include <QTextEdit>

#include "config/KeyBindings.h"
#include "config/Settings.h"
#include "panels/OutputTextEdit.h"
#include "te2host/StandInTest.h"

class QPlainTextEdit;

namespace te2test {

// One block as the user sees it.
struct BlockInfo {
    QString text;
    int type; // the block's user state
    bool visible;
    bool operator==(const BlockInfo& other) const
    {
        return text == other.text && type == other.type && visible == other.visible;
    }
};
void PrintTo(const BlockInfo& block, std::ostream* out);

std::vector<BlockInfo> Blocks(const QPlainTextEdit& view);
// The lines a hidden block takes in the layout: none when hidden at once.
int LaidOutLines(const QPlainTextEdit& view);
int VisibleBlockCount(const QPlainTextEdit& view);
// The highlights the view paints (its own member of that name hides Qt's
// accessor).
QList<QTextEdit::ExtraSelection> Highlights(const QPlainTextEdit& view);

class OutputTest : public te2host::StandInTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A view of 600 by 300 pixels, shown and exposed unless asked otherwise.
    std::unique_ptr<OutputTextEdit> MakeView(bool shown = true);
    static void Show(QWidget& widget);

    KeyBindings bindings;
};

} // namespace te2test
