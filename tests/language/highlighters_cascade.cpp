// An opening quote or comment typed in the middle of a long script: the key
// colours its own line and the lines below while its share of time lasts; the
// rest follow in slices between events. Whatever is typed or undone
// meanwhile, the document ends as a full highlighting of its text leaves it.
#include <QCoreApplication>
#include <QTextBlock>
#include <QTextCursor>
#include <gtest/gtest.h>

#include "highlighters_comparison.h"
#include "highlighters_reference.h"
#include "language/MelHighlighter.h"
#include "language/Python3Highlighter.h"
#include "language/PythonHighlighter.h"

namespace {
constexpr int Lines = 6000;

QString Script(const char* line)
{
    QStringList lines;
    for (int n = 0; n < Lines; ++n)
        lines << QString::fromUtf8(line).arg(n);
    return lines.join(QLatin1Char('\n'));
}

template <typename H>
std::unique_ptr<QSyntaxHighlighter> Make(QTextDocument* document)
{
    return std::make_unique<H>(document);
}

// One language: the highlighter under test, the reference its result is compared with, a script,
// and the text that opens a construct running over many lines.
struct Kind {
    const char* name;
    MakeHighlighter product;
    MakeHighlighter reference;
    QString text;
    QString opener;
    int openState; // the state of the lines below an opener
};

const Kind& Kinds(int k)
{
    // Built on the first call and then shared, so the long scripts are joined once. k runs from 0
    // to 2.
    static const Kind kinds[] = {
        {"python 3", &Make<Python3Highlighter>, &Make<ReferencePython3Highlighter>,
         Script("    value_%1 = compute(%1, 'x') + 1.5  # note"), QStringLiteral("\"\"\""), 2},
        {"legacy python", &Make<PythonHighlighter>, &Make<ReferencePythonHighlighter>,
         Script("    value_%1 = compute(%1, 'x') + 1.5  # note"), QStringLiteral("\"\"\""), 1},
        {"mel", &Make<MelHighlighter>, &Make<ReferenceMelHighlighter>,
         Script("    $value%1 = `ls -sl` + \"%1\"; // note"), QStringLiteral("/*"), 1},
    };
    return kinds[k];
}

// The cast is unchecked, so this is for documents made with kind.product, not with the reference.
Highlighter& Of(const HighlightedDocument& doc) { return static_cast<Highlighter&>(*doc.highlighter); }

void Type(QTextDocument& document, int position, const QString& text)
{
    QTextCursor cursor(&document);
    cursor.setPosition(position);
    // One insertion per character, as from a keyboard, so the highlighter also sees the unfinished
    // openers: one quote, then two, and only the third opens the block.
    for (const QChar ch : text)
        cursor.insertText(QString(ch));
}

int LineStart(const QTextDocument& document, int line) { return document.findBlockByNumber(line).position(); }

::testing::AssertionResult AsAFullHighlighting(const HighlightedDocument& doc, const Kind& kind)
{
    // A new document gets the same text in one go through the reference highlighter. Blanks may
    // differ in format as long as they look the same, because the product gives a hidden blank the
    // format beside it.
    const HighlightedDocument fresh(doc.document.toRawText(), kind.reference, false);
    return SameHighlighting(doc.document, fresh.document, true);
}
} // namespace

TEST(HighlighterCascade, TheKeyColoursWhatFollowsItFirstAndTheRestInSlices)
{
    for (int k = 0; k < 3; ++k) {
        const Kind& kind = Kinds(k);
        HighlightedDocument doc(kind.text, kind.product, false);
        // No events are processed between typing and the checks below, so these see just what the
        // key press itself did.
        Type(doc.document, LineStart(doc.document, 100), kind.opener);
        EXPECT_TRUE(Of(doc).HasDeferredLines()) << kind.name;
        EXPECT_EQ(doc.document.findBlockByNumber(150).userState(), kind.openState) << kind.name;
        EXPECT_EQ(doc.document.lastBlock().userState(), -1) << kind.name << ": not yet re-coloured";
        int slices = 0;
        // The bound turns slices that never finish into a failed check instead of a hang.
        while (Of(doc).HasDeferredLines() && slices < 100000) {
            QCoreApplication::processEvents();
            ++slices;
        }
        EXPECT_EQ(doc.document.lastBlock().userState(), kind.openState) << kind.name;
        EXPECT_TRUE(AsAFullHighlighting(doc, kind)) << kind.name;
    }
}

// Edits made before the slices are done, each followed by the slices it
// lets run: the end is always that of a full highlighting.
TEST(HighlighterCascade, EditsWhileTheSlicesRunEndAsAFullHighlighting)
{
    // slicesBetween is how many times events are processed between the opener and the edit; 0
    // makes the edit arrive while all deferred lines are still waiting.
    const struct {
        const char* what;
        std::function<void(QTextDocument&, const QString& opener)> edit;
        int slicesBetween;
    } edits[] = {
        {"the closer typed at once",
         [](QTextDocument& d, const QString& opener) { Type(d, LineStart(d, 100) + opener.size(), opener); }, 0},
        {"undone at once",
         [](QTextDocument& d, const QString& opener) {
             // One undo per typed character is enough even if Qt merged them into fewer steps:
             // setPlainText reset the history, so any further undo finds nothing to take back.
             for (int i = 0; i < opener.size(); ++i)
                 d.undo();
         },
         0},
        {"undone after a few slices",
         [](QTextDocument& d, const QString& opener) {
             for (int i = 0; i < opener.size(); ++i)
                 d.undo();
         },
         3},
        {"the closer typed far below after a few slices",
         [](QTextDocument& d, const QString& opener) {
             // Python closes with the same three quotes, MEL needs its own closer. Lines above
             // 4500 stay inside the construct and those below must return to code.
             Type(d, LineStart(d, 4500), opener == QLatin1String("/*") ? QStringLiteral("*/") : opener);
         },
         3},
        {"text typed above, inside and below the stretch still to colour",
         [](QTextDocument& d, const QString&) {
             // LineStart is asked again for each insertion, since the text typed above moves all
             // later positions.
             Type(d, LineStart(d, 50), QStringLiteral("'x' + \"y\" "));
             Type(d, LineStart(d, 3000), QStringLiteral("\"z"));
             Type(d, LineStart(d, 5500), QStringLiteral("\n\n# '''"));
         },
         2},
        {"a second opener further down",
         [](QTextDocument& d, const QString& opener) { Type(d, LineStart(d, 3500), opener); }, 1},
        {"the opener's line deleted",
         [](QTextDocument& d, const QString&) {
             QTextCursor cursor(d.findBlockByNumber(100));
             cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
             cursor.removeSelectedText();
         },
         1},
    };
    for (int k = 0; k < 3; ++k) {
        const Kind& kind = Kinds(k);
        for (const auto& edit : edits) {
            // A fresh document for each edit, so no deferred lines or undo steps carry over.
            HighlightedDocument doc(kind.text, kind.product, false);
            Type(doc.document, LineStart(doc.document, 100), kind.opener);
            for (int i = 0; i < edit.slicesBetween; ++i)
                QCoreApplication::processEvents();
            edit.edit(doc.document, kind.opener);
            doc.Settle();
            EXPECT_FALSE(Of(doc).HasDeferredLines()) << kind.name << ", " << edit.what;
            EXPECT_TRUE(AsAFullHighlighting(doc, kind)) << kind.name << ", " << edit.what;
        }
    }
}
