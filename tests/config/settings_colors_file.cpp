// The colours file: format strings, rule strings, rule order and the built-in
// rules when the file has none.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include "config/ColorScheme.h"
#include "config/ColorsFile.h"
#include "settings_host.h"

namespace {

// The tests open the file by this path on their own, so they see what is really on disk and not
// what the store holds in memory.
QString ColorsFile(const QString& configDir) { return configDir + QStringLiteral("/tolvaneEditor2_colors.ini"); }

// Turns rules into their written form, so two lists can be compared in order and over each field
// the file keeps with one string list comparison.
QStringList RuleStrings(const QList<OutputHighlightRule>& rules)
{
    QStringList strings;
    for (const OutputHighlightRule& rule : rules)
        strings.append(OutputHighlightRuleToString(rule));
    return strings;
}

// Decimal form of 0xAARRGGBB. QColor(1, 2, 3).rgb() has alpha 255, so it becomes 0xFF010203,
// written as 4278256131.
QString Rgb(QRgb value) { return QString::number(value); }

} // namespace

// Fixture for the colours file. The scheme and the rules are process-wide, so each test begins by
// loading them without a file, which undoes what an earlier test changed.
class ColorsFileTest : public ConfigTest {
protected:
    void SetUp() override
    {
        // The base class goes first, as LoadColors depends on the preferences folder that the test
        // runs in.
        ConfigTest::SetUp();
        LoadColors(); // no file yet: the built-in scheme and rules
    }

    // Replaces the rule group with the given key and text pairs. The QSettings object writes its
    // changes when it is destroyed at the end of this method, so a LoadColors after the call finds
    // them on disk.
    void WriteRules(const QList<QPair<QString, QString>>& entries)
    {
        QSettings ini(ColorsFile(ConfigDir()), QSettings::IniFormat);
        // Without this, keys from an earlier save would stay beside the new ones and be read as
        // further rules.
        ini.remove(QStringLiteral("customhighlighting"));
        for (const auto& entry : entries)
            ini.setValue(QStringLiteral("customhighlighting/") + entry.first, entry.second);
    }
};

TEST_F(ColorsFileTest, NoFileGivesTheBuiltInSchemeAndRules)
{
    for (const QString& key : CodeEditorColorKeys)
        EXPECT_EQ(GetCodeEditorFormat(key), GetCodeEditorFormat(key, true)) << key.toStdString();
    for (const QString& key : OutputColorKeys)
        EXPECT_EQ(GetOutputFormat(key), GetOutputFormat(key, true)) << key.toStdString();
    EXPECT_EQ(OutputHighlightRules.size(), 6);
    EXPECT_EQ(RuleStrings(OutputHighlightRules), RuleStrings(DefaultOutputHighlightRules()));
    // Loading must not create the file; only a save may.
    EXPECT_FALSE(QFile::exists(ColorsFile(ConfigDir())));
}

TEST_F(ColorsFileTest, FormatStrings)
{
    // ParseCharFormat changes a format that already holds values, so this one has a distinct value
    // in each place and shows which parts the text replaced and which it left alone.
    QTextCharFormat builtIn;
    builtIn.setForeground(QColor(10, 20, 30));
    builtIn.setBackground(QColor(40, 50, 60));
    builtIn.setFontWeight(400);
    builtIn.setFontItalic(false);
    builtIn.setUnderlineStyle(QTextCharFormat::NoUnderline);

    struct Case {
        const char* text;
        QColor foreground, background;
        int weight;
        bool italic, underline;
    };
    const QColor fg(10, 20, 30), bg(40, 50, 60);
    // A format has five parts: foreground, background, weight, italic, underline. 16711680 is
    // 0x00FF0000 and gives red although its alpha is 0, while a plain 0 means "keep the colour".
    // The text with extra commas still has five parts once the empty ones are skipped. With three
    // or six parts nothing is changed, but among five parts each unreadable one is skipped alone:
    // "red,0x10,bold,yes,1" sets just the underline.
    const Case cases[] = {
        {"0,0,700,1,0", fg, bg, 700, true, false}, // 0 keeps the colours
        {"4278190080,4294967295,400,0,1", Qt::black, Qt::white, 400, false, true},
        {"16711680,255,400,0,0", QColor(255, 0, 0), QColor(0, 0, 255), 400, false, false}, // alpha ignored
        {",,,0,0,700,1,0", fg, bg, 700, true, false}, // empty parts are skipped
        {"0,0,700", fg, bg, 400, false, false}, // too few parts
        {"1,2,3,4,5,6", fg, bg, 400, false, false}, // too many parts
        {"red,0x10,bold,yes,1", fg, bg, 400, false, true}, // each part on its own
        {"-5,4278190080,400,0,0", fg, Qt::black, 400, false, false},
        {"", fg, bg, 400, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh copy for each row, since parsing writes into the format and would carry values
        // over to the next row.
        QTextCharFormat format = builtIn;
        ParseCharFormat(format, QString::fromLatin1(c.text));
        EXPECT_EQ(format.foreground().color(), c.foreground);
        EXPECT_EQ(format.background().color(), c.background);
        EXPECT_EQ(format.fontWeight(), c.weight);
        EXPECT_EQ(format.fontItalic(), c.italic);
        EXPECT_EQ(format.fontUnderline(), c.underline);
    }

    // Written: colours as 0xAARRGGBB in decimal, 0 without a brush, 400 without a weight.
    EXPECT_EQ(CharFormatToString(GetCodeEditorFormat(QStringLiteral("plainText"))),
              Rgb(0xFFD4D4D4) + "," + Rgb(0xFF1E1E1E) + ",400,0,0");
    EXPECT_EQ(CharFormatToString(QTextCharFormat()), QStringLiteral("0,0,400,0,0"));
    // Black is the case that needs the alpha byte: with it black is written as 4278190080, without
    // it as 0, which stands for no brush.
    QTextCharFormat black;
    black.setForeground(Qt::black);
    EXPECT_EQ(CharFormatToString(black), Rgb(0xFF000000) + ",0,400,0,0");
}

TEST_F(ColorsFileTest, RuleStringsRoundTrip)
{
    const QColor red(200, 10, 10), blue(0, 0, 250);
    // Names and match texts that could confuse the reader or the writer: separators inside or at
    // the edge of a text, and "%1", which chained QString::arg calls would replace. The "digits"
    // rule splits into 14 fields at ";;;" instead of nine, and its match text looks like flags.
    const OutputHighlightRule cases[] = {
        {"Errors;", red, QColor(), "^Error;", true, true, true},
        {"semi;;;colons", red, blue, "a;;;b;;;", false, false, true},
        {"%1 and %2", QColor(), blue, "%1%9", false, true, false},
        {QString(), red, QColor(), "x", true, false, true},
        {"empty match", red, blue, QString(), false, false, false},
        {"digits;;;1;;;2", red, blue, ";;;1;;;1;;;1", true, true, true},
        {";", red, blue, ";", true, false, true},
        {"multi\nline", red, blue, "tab\there", false, true, true},
    };
    for (const OutputHighlightRule& rule : cases) {
        SCOPED_TRACE(OutputHighlightRuleToString(rule).toStdString());
        // ParseOutputHighlightRule appends to the global list, so it is emptied first and the
        // result is its single entry.
        OutputHighlightRules.clear();
        ParseOutputHighlightRule(OutputHighlightRuleToString(rule));
        ASSERT_EQ(OutputHighlightRules.size(), 1);
        const OutputHighlightRule& read = OutputHighlightRules.first();
        EXPECT_EQ(read.name, rule.name);
        EXPECT_EQ(read.matchText, rule.matchText);
        // A rule without a colour is written with a number and a flag of 0. The flag has to turn
        // it back into an invalid colour on reading, not into black.
        EXPECT_EQ(read.foreground, rule.foreground);
        EXPECT_EQ(read.background, rule.background);
        EXPECT_EQ(read.foregroundEnabled, rule.foregroundEnabled);
        EXPECT_EQ(read.backgroundEnabled, rule.backgroundEnabled);
        EXPECT_EQ(read.regExp, rule.regExp);
        EXPECT_EQ(read.highlightLine, rule.highlightLine);
        EXPECT_EQ(read.enabled, rule.enabled);
        // The format has no field of its own in the text, so it must be rebuilt from the colours
        // and flags that were read.
        EXPECT_EQ(read.format, rule.format);
    }

    // The writer's layout is fixed: files stay readable by every version.
    const OutputHighlightRule rule("n", red, QColor(), "m", true, false, true);
    EXPECT_EQ(OutputHighlightRuleToString(rule),
              "n;;;" + Rgb(red.rgb()) + ";;;" + Rgb(0xFF000000) + ";;;1;;;0;;;m;;;1;;;0;;;1");
}

TEST_F(ColorsFileTest, DisabledColourIsNotKept)
{
    // The constructor receives a valid colour and the flag is cleared afterwards, so the rule
    // holds a colour that is switched off. The text carries both, but reading drops a colour whose
    // flag is 0.
    OutputHighlightRule rule("r", QColor(1, 2, 3), QColor(), "m", false, false, true);
    rule.foregroundEnabled = false; // the preferences keep the colour with the flag off
    OutputHighlightRules = {rule};
    SaveColors();
    LoadColors();
    ASSERT_EQ(OutputHighlightRules.size(), 1);
    EXPECT_FALSE(OutputHighlightRules.first().foreground.isValid());
    EXPECT_FALSE(OutputHighlightRules.first().format.hasProperty(QTextFormat::ForegroundBrush));
}

TEST_F(ColorsFileTest, RuleFieldsThatDoNotParse)
{
    const QColor rgb(1, 2, 3);
    const QString fg = Rgb(rgb.rgb());
    // Fewer or more than nine fields: the rule is dropped.
    const QStringList dropped = {
        "", "only;;;three;;;parts",
        "n;;;" + fg + ";;;" + fg + ";;;1;;;1;;;m;;;1;;;1", // eight fields
        "n;;;red;;;" + fg + ";;;1;;;1;;;m;;;1;;;1;;;1;;;x", // ten fields, not as written
    };
    for (const QString& text : dropped) {
        SCOPED_TRACE(text.toStdString());
        OutputHighlightRules.clear();
        // A dropped rule gives false and must also leave the list untouched; a half-filled rule
        // would otherwise take part in highlighting.
        EXPECT_FALSE(ParseOutputHighlightRule(text));
        EXPECT_TRUE(OutputHighlightRules.isEmpty());
    }

    // Nine fields: a colour that is no number is invalid, a flag is on when it
    // is a number other than 0; only numbers count as read.
    struct Case {
        QString text;
        bool whole;
        QColor foreground, background;
        bool regExp, highlightLine, enabled;
    };
    // In the row with 2, 0, 7, 0 and 10 all flags are numbers, so the text counts as whole:
    // foreground on, background off, regular expression on, line off, rule on. "-1" and "yes" are
    // no flags and count as off. 99999999999 does not fit 32 bits, so that colour is invalid.
    const Case kept[] = {
        {"n;;;red;;;" + fg + ";;;1;;;1;;;m;;;1;;;1;;;1", false, QColor(), rgb, true, true, true},
        {"n;;;" + fg + ";;;" + fg + ";;;yes;;;1;;;m;;;1;;;1;;;1", false, QColor(), rgb, true, true, true},
        {"n;;;" + fg + ";;;" + fg + ";;;2;;;0;;;m;;;7;;;0;;;10", true, rgb, QColor(), true, false, true},
        {"n;;;" + fg + ";;;" + fg + ";;;1;;;1;;;m;;;-1;;;1;;;1", false, rgb, rgb, false, true, true},
        {"n;;;99999999999;;;" + fg + ";;;1;;;1;;;m;;;0;;;1;;;1", false, QColor(), rgb, false, true, true},
    };
    for (const Case& c : kept) {
        SCOPED_TRACE(c.text.toStdString());
        OutputHighlightRules.clear();
        EXPECT_EQ(ParseOutputHighlightRule(c.text), c.whole);
        ASSERT_EQ(OutputHighlightRules.size(), 1);
        const OutputHighlightRule& rule = OutputHighlightRules.first();
        EXPECT_EQ(rule.name, QStringLiteral("n"));
        EXPECT_EQ(rule.matchText, QStringLiteral("m"));
        EXPECT_EQ(rule.foreground, c.foreground);
        EXPECT_EQ(rule.background, c.background);
        // The flag follows the colour that was read: in the first row the text says 1, but "red"
        // gives no colour, so the foreground is off.
        EXPECT_EQ(rule.foregroundEnabled, c.foreground.isValid());
        EXPECT_EQ(rule.regExp, c.regExp);
        EXPECT_EQ(rule.highlightLine, c.highlightLine);
        EXPECT_EQ(rule.enabled, c.enabled);
    }

    // A group whose entries all fail leaves no rule at all.
    WriteRules({{"0", dropped[1]}, {"1", dropped[2]}});
    LoadColors();
    EXPECT_TRUE(OutputHighlightRules.isEmpty());
}

TEST_F(ColorsFileTest, RulesAreReadInNumericKeyOrder)
{
    const auto entry = [](const char* name) {
        return OutputHighlightRuleToString(OutputHighlightRule(name, Qt::red, QColor(), name, false, true, true));
    };
    // Sorted as text the keys would come as 0, 10, 2. Rule order matters to the user, so "ten" has
    // to come after "two".
    WriteRules({{"10", entry("ten")}, {"2", entry("two")}, {"0", entry("zero")}});
    LoadColors();
    QStringList names;
    for (const OutputHighlightRule& rule : OutputHighlightRules)
        names.append(rule.name);
    EXPECT_EQ(names, (QStringList{"zero", "two", "ten"}));
    EXPECT_TRUE(CompareNumericKeys("2", "10"));
    EXPECT_FALSE(CompareNumericKeys("10", "2"));
    // Both sides count as 0 here and neither may be less than the other, as a sort requires of its
    // comparison.
    EXPECT_FALSE(CompareNumericKeys("abc", "0")); // no number counts as 0
    EXPECT_TRUE(CompareNumericKeys("abc", "1"));
}

TEST_F(ColorsFileTest, DeletingEveryRuleBringsBackTheBuiltInsAtNextStart)
{
    OutputHighlightRules = {OutputHighlightRule("mine", Qt::red, QColor(), "x", false, true, true)};
    SaveColors();
    LoadColors();
    ASSERT_EQ(OutputHighlightRules.size(), 1);

    OutputHighlightRules.clear();
    SaveColors();
    QSettings ini(ColorsFile(ConfigDir()), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("customhighlighting"));
    // An emptied group looks the same as one that was never written, and so the next load falls
    // back to the built-in rules.
    EXPECT_TRUE(ini.childKeys().isEmpty());
    ini.endGroup();
    LoadColors();
    EXPECT_EQ(RuleStrings(OutputHighlightRules), RuleStrings(DefaultOutputHighlightRules()));
}

TEST_F(ColorsFileTest, UserColoursAndRulesSurviveSaveAndLoad)
{
    // A local copy: the edits take effect only through the setter below.
    QTextCharFormat keywords = GetCodeEditorFormat(QStringLiteral("melKeywords"));
    keywords.setForeground(QColor(1, 2, 3));
    keywords.setFontWeight(700);
    keywords.setFontUnderline(true);
    SetCodeEditorFormat(QStringLiteral("melKeywords"), keywords);
    QTextCharFormat output = GetOutputFormat(QStringLiteral("plainText"));
    output.setBackground(QColor(9, 9, 9));
    SetOutputFormat(QStringLiteral("plainText"), output);
    OutputHighlightRules.append(OutputHighlightRule("extra;", QColor(), QColor(5, 5, 5), "%1;;;", false, false, true));
    const QStringList rules = RuleStrings(OutputHighlightRules);
    // Taken before the save and load, to show at the end that loading assigns into the existing
    // items and keeps such pointers usable.
    const QTextCharFormat* kept = GetCodeEditorFormatRef(QStringLiteral("melKeywords"));

    SaveColors();
    LoadColors(); // starts again from the built-in values, then reads the file

    // Compared as text, since the five written values are what the file can bring back.
    EXPECT_EQ(CharFormatToString(GetCodeEditorFormat(QStringLiteral("melKeywords"))), CharFormatToString(keywords));
    EXPECT_EQ(GetOutputFormat(QStringLiteral("plainText")).background().color(), QColor(9, 9, 9));
    // The user's weight is 700 while the built-in one stays 400: loading must not write into the
    // default formats.
    EXPECT_EQ(GetCodeEditorFormat(QStringLiteral("melKeywords"), true).fontWeight(), 400);
    EXPECT_EQ(RuleStrings(OutputHighlightRules), rules);
    EXPECT_EQ(kept->foreground().color(), QColor(1, 2, 3));

    QSettings ini(ColorsFile(ConfigDir()), QSettings::IniFormat);
    EXPECT_EQ(ini.value(QStringLiteral("main/version")).toInt(), 1);
    ini.beginGroup(QStringLiteral("codeeditor"));
    // A save writes each listed key, changed or not, so the count equals the length of the key
    // list.
    EXPECT_EQ(ini.childKeys().size(), CodeEditorColorKeys.size());
    ini.endGroup();
}

TEST_F(ColorsFileTest, DamagedValuesKeepTheBuiltInsAndUnknownKeysStay)
{
    {
        // The inner block ends the life of this QSettings object, which writes the values to disk
        // before LoadColors reads them.
        QSettings ini(ColorsFile(ConfigDir()), QSettings::IniFormat);
        ini.setValue(QStringLiteral("codeeditor/plainText"), QStringLiteral("garbage"));
        // QSettings writes a string list without quotes around the whole, as a hand-edited line
        // would look, and hands it back as a list. The loader has to accept that form as well as a
        // single string.
        ini.setValue(QStringLiteral("codeeditor/melStrings"), QStringList{"0", "0", "700", "0", "0"}); // unquoted list
        ini.setValue(QStringLiteral("codeeditor/retiredKey"), QStringLiteral("1,2,3,4,5"));
        ini.setValue(QStringLiteral("output/plainText"), 42);
    }
    LoadColors();
    EXPECT_EQ(GetCodeEditorFormat(QStringLiteral("plainText")), GetCodeEditorFormat(QStringLiteral("plainText"), true));
    EXPECT_EQ(GetCodeEditorFormat(QStringLiteral("melStrings")).fontWeight(), 700);
    EXPECT_EQ(GetOutputFormat(QStringLiteral("plainText")), GetOutputFormat(QStringLiteral("plainText"), true));
    // The loader may ask only for keys it knows. Looking up the file's keys in the map would
    // insert this one.
    EXPECT_EQ(CodeEditorColors.count(QStringLiteral("retiredKey")), 0u);
    SaveColors();
    QSettings ini(ColorsFile(ConfigDir()), QSettings::IniFormat);
    EXPECT_EQ(ini.value(QStringLiteral("codeeditor/retiredKey")).toString(), QStringLiteral("1,2,3,4,5"));
    // toString() on a list of several entries gives an empty string, so equality shows that the
    // save wrote the value as one string.
    EXPECT_EQ(ini.value(QStringLiteral("codeeditor/melStrings")).toString(),
              CharFormatToString(GetCodeEditorFormat(QStringLiteral("melStrings"))));
}

TEST_F(ColorsFileTest, UnknownPrefsFolderTouchesNoFile)
{
    // With an empty preferences folder there is no path for the file. The save must do nothing,
    // and the load then resets the changed gutter format to its built-in value.
    SettingsHost::SetUserPrefDir(QString());
    SetCodeEditorFormat(QStringLiteral("gutter"), QTextCharFormat());
    SaveColors();
    LoadColors();
    EXPECT_EQ(GetCodeEditorFormat(QStringLiteral("gutter")), GetCodeEditorFormat(QStringLiteral("gutter"), true));
    EXPECT_EQ(OutputHighlightRules.size(), 6);
    EXPECT_FALSE(QFile::exists(ColorsFile(ConfigDir())));
}

TEST_F(ColorsFileTest, UnwritableFileIsReported)
{
    // A folder with the file's name makes the write fail whatever the user's rights are, root
    // included.
    ASSERT_TRUE(QDir().mkpath(ColorsFile(ConfigDir())));
    SaveColors();
    bool shown = false;
    // The wording is searched for in each message, because other messages may be pending too.
    for (const QString& message : SettingsHost::TakeMessages())
        shown = shown || message.contains(QStringLiteral("Failed to write colours file"));
    EXPECT_TRUE(shown);
    EXPECT_TRUE(QFileInfo(ColorsFile(ConfigDir())).isDir());
}
