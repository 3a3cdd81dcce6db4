// Whole scripts under tests/data/parsers: each one's parse is compared with the
// reference listing beside it, and the same script with other line breaks must give the
// same document positions.
#include <gtest/gtest.h>

#include <memory>

#include <QDir>
#include <QFile>
#include <QTextDocument>

#include "language/MelParser.h"
#include "language/PythonParser.h"
#include "parsers_listing.h"
#include "support/ReferenceListing.h"

namespace {

QString FixtureDir() { return TestDataPath(QStringLiteral("parsers")); }

QString ReadFixture(const QString& name)
{
    QFile file(FixtureDir() + u'/' + name);
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
    // return a string. If the file does not open, the test is marked as failed and goes on with
    // empty text. Opening without QIODevice::Text keeps the line breaks as they are stored.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return QString::fromUtf8(file.readAll());
}

QStringList Scripts()
{
    return QDir(FixtureDir()).entryList({QStringLiteral("*.mel"), QStringLiteral("*.py")}, QDir::Files, QDir::Name);
}

// A name that does not end in ".mel" gets the Python parser, so another kind of script needs a
// branch here as well as a filter in Scripts.
std::unique_ptr<BaseParser> ParserFor(const QString& name)
{
    if (name.endsWith(u".mel"))
        return std::make_unique<MelParser>();
    return std::make_unique<PythonParser>();
}

// Everything a parse found, positions included, without the listing's
// line:column, which is worked out from "\n" line breaks.
QStringList Findings(const BaseParser& parser)
{
    QStringList findings;
    // The name goes in last, so a "%1" inside it is not taken for a place to fill.
    for (const OutlineSymbol& s : parser.GetSymbols())
        findings << QStringLiteral("%1 %2 %3 %4").arg(int(s.kind)).arg(s.level).arg(s.position).arg(s.name);
    for (const auto& list : {parser.GetErrors(), parser.GetWarnings(), parser.GetTodos()}) {
        for (const CodeEditorIssue& i : list)
            findings << QStringLiteral("%1-%2 %3").arg(i.start).arg(i.end).arg(i.message);
        // The separator closes each list, so an issue that moves from errors to warnings changes
        // the result even with the same range and message.
        findings << QStringLiteral("--");
    }
    return findings;
}

} // namespace

TEST(ParserFixtureTest, ListingsMatch)
{
    const QStringList scripts = Scripts();
    // Without a minimum, a wrong or empty data folder would let the loop run zero times and the
    // test pass.
    ASSERT_GE(scripts.size(), 4);
    for (const QString& name : scripts) {
        const QString text = ReadFixture(name);
        const std::unique_ptr<BaseParser> parser = ParserFor(name);
        parser->Parse(text, name);
        // The listing keeps the script's full name, so a.mel and a.py would be compared with
        // a.mel.listing and a.py.listing.
        EXPECT_TRUE(MatchesReferenceListing(ParseListing(*parser, text),
                                            FixtureDir() + u'/' + name + QStringLiteral(".listing")));
    }
}

TEST(ParserFixtureTest, LineBreaksGiveDocumentPositions)
{
    for (const QString& name : Scripts()) {
        const QString text = ReadFixture(name);
        const std::unique_ptr<BaseParser> parser = ParserFor(name);
        parser->Parse(text, name);
        const QStringList expected = Findings(*parser);

        for (const QString& lineBreak : {QStringLiteral("\r\n"), QStringLiteral("\r")}) {
            QString other = text;
            // With "\r\n" the text grows by one character per line, but a break still counts as
            // one position. In "x\r\ny" the y has index 3 and is expected at 2, as in "x\ny".
            other.replace(u'\n', lineBreak);
            parser->Parse(other, name);
            // The break is printed in hex, since the characters would not show in a message:
            // "\r\n" reads 0d0a.
            EXPECT_EQ(Findings(*parser), expected)
                << name.toStdString() << " " << lineBreak.toUtf8().toHex().toStdString();

            // The positions point into the document that holds that text.
            QTextDocument document;
            // QTextDocument turns each kind of break into a block end, and toPlainText gives that
            // back as a single "\n", so mid() below works on the positions an editor would use.
            document.setPlainText(other);
            const QString documentText = document.toPlainText();
            for (const OutlineSymbol& symbol : parser->GetSymbols()) {
                if (symbol.kind == SymbolPythonImportAs || symbol.kind == SymbolPythonFromImport)
                    continue; // composed names
                EXPECT_EQ(documentText.mid(symbol.position, symbol.name.size()), symbol.name) << name.toStdString();
            }
        }
    }
}
