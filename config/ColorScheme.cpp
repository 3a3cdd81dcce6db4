/*
 * Fills and serves two global tables of text formats, one for the code editor and one for the
 * output, along with the underline formats and panel colours. BuildDefaultColors turns rows of
 * constants into items through the two Add functions, which store each item in a map and its key
 * in a list. The getters and setters then work on the maps by key, so the defaults have to be
 * built before the first lookup. A lookup of an unknown key adds a "Not Set" item to the map but
 * not to the key list.
 */
#include "config/ColorScheme.h"

#include <QPalette>
#include <QPlainTextEdit>

ColorItemMap CodeEditorColors;
// Holds the keys in the order they were added, whatever order the map itself keeps.
QStringList CodeEditorColorKeys;
ColorItemMap OutputColors;
QStringList OutputColorKeys;

// These three stay empty formats, and the panel colours below invalid, until BuildDefaultColors
// runs.
QTextCharFormat ErrorUnderlineFormat;
QTextCharFormat WarningUnderlineFormat;
QTextCharFormat InfoUnderlineFormat;

QColor PanelBaseColor;
QColor PanelHighlightColor;

namespace {
struct ColorRow {
    const char* key;
    const char* label;
    // Either colour may be invalid, which leaves that brush out of the item's format.
    QColor foreground;
    QColor background;
    int fontWeight;
    bool italic;
    bool isSyntaxItem;
    // Not a parameter of ColorItem's constructor, so it is applied to the stored item after the
    // row is added.
    bool fullWidth;
};

constexpr int Normal = 400;
constexpr int Bold = 700;

// Expects a key not added before: a repeated one replaces the item in the map but is appended to
// the list a second time.
void AddItem(ColorItemMap& map, QStringList& keys, const QString& key, ColorItem item)
{
    map.insert_or_assign(key, std::move(item));
    keys.append(key);
}

// Sets nothing but the underline's colour and style, so merging the result into another format
// keeps that format's brushes and weight.
QTextCharFormat WaveUnderline(const QColor& color)
{
    QTextCharFormat format;
    format.setUnderlineColor(color);
    format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    return format;
}
} // namespace

void AddCodeEditorColorItem(const QString& key, const QString& label, const QColor& foreground,
                            const QColor& background, bool isSyntaxItem, int fontWeight, bool italic, bool underline)
{
    AddItem(CodeEditorColors, CodeEditorColorKeys, key,
            ColorItem(label, foreground, background, isSyntaxItem, fontWeight, italic, underline));
}

void AddOutputColorItem(const QString& key, const QString& label, const QColor& foreground, const QColor& background,
                        bool isSyntaxItem, int fontWeight, bool italic, bool underline)
{
    AddItem(OutputColors, OutputColorKeys, key,
            ColorItem(label, foreground, background, isSyntaxItem, fontWeight, italic, underline));
}

void BuildDefaultColors()
{
    // The selected-text colours follow what the application gives a new editor now.
    const QPlainTextEdit probe;
    // Needs a running QApplication, since the probe is a widget. The palette is a copy, so later
    // changes of the application's palette do not reach the colours built here.
    const QPalette palette = probe.palette();
    const QColor selectedFg = palette.color(QPalette::Current, QPalette::HighlightedText);
    const QColor selectedBg = palette.color(QPalette::Current, QPalette::Highlight);
    // A default-constructed QColor is invalid, which is how a row says that it has no colour of
    // that kind.
    const QColor none;

    // The flags at a row's end are italic, isSyntaxItem and fullWidth, in that order.
    // "melComments" with true, true, false thus becomes an italic syntax item of weight 400 with a
    // dark grey foreground, no background brush and no full-width property.
    const ColorRow codeEditorRows[] = {
        {"plainText", "Plain Text", QColor(212, 212, 212), QColor(30, 30, 30), Normal, false, false, false},
        {"selectedText", "Selected Text", selectedFg, selectedBg, Normal, false, false, false},
        {"matchingSelection", "Matching Selection", none, QColor(50, 72, 96), Normal, false, false, false},
        {"findReplaceSelectedFound", "Find/Replace Selected", none, QColor(100, 67, 52), Normal, false, false, false},
        {"findReplaceMatching", "Find/Replace Matching", none, QColor(97, 50, 20), Normal, false, false, false},
        {"findReplaceSelection", "Find/Replace Selection", none, QColor(35, 35, 35), Normal, false, false, true},
        {"currentLine", "Current Line", none, QColor(39, 39, 39), Normal, false, false, true},
        {"matchingBraces", "Matching Braces", QColor(Qt::white), QColor(103, 109, 116), Normal, false, false, false},
        {"whitespaces", "Whitespaces", QColor(64, 64, 64), none, Normal, false, false, false},
        {"indentationGuides", "Indentation Guides", QColor(64, 64, 64), none, Normal, false, false, false},
        {"lineNumbers", "Line Numbers", QColor(100, 100, 100), QColor(30, 30, 30), Normal, false, false, false},
        {"gutter", "Gutter", none, QColor(30, 30, 30), Normal, false, false, false},
        {"expandFold", "Expand Fold", QColor(100, 100, 100), none, Normal, false, false, false},
        {"melKeywords", "MEL Keywords", QColor(197, 134, 192), none, Normal, false, true, false},
        {"melCommands", "MEL Commands", QColor(156, 220, 254), none, Normal, false, true, false},
        {"melStrings", "MEL Strings", QColor(206, 145, 120), none, Normal, false, true, false},
        {"melNumbers", "MEL Numbers", QColor(181, 206, 168), none, Normal, false, true, false},
        {"melVariables", "MEL Variables", QColor(96, 139, 78), none, Normal, false, true, false},
        {"melProcs", "MEL Procs", QColor(86, 156, 214), none, Normal, false, true, false},
        {"melComments", "MEL Comments", QColor(Qt::darkGray), none, Normal, true, true, false},
        {"pythonKeywords", "Python Keywords", QColor(197, 134, 192), none, Normal, false, true, false},
        {"pythonBuiltins", "Python Builtins", QColor(220, 220, 170), none, Normal, false, true, false},
        {"pythonStrings", "Python Strings", QColor(206, 145, 120), none, Normal, false, true, false},
        {"pythonDocStrings", "Python Doc Strings", QColor(Qt::darkGray), none, Normal, true, true, false},
        {"pythonNumbers", "Python Numbers", QColor(181, 206, 168), none, Normal, false, true, false},
        {"pythonStringPrefix", "Python String Prefix", QColor(197, 134, 192), none, Bold, false, true, false},
        {"pythonFStringBraces", "Python F-String Braces", QColor(255, 215, 0), none, Bold, false, true, false},
        {"pythonFStringExpr", "Python F-String Expressions", QColor(156, 220, 254), none, Normal, false, true, false},
        {"pythonOperators", "Python Operators", QColor(212, 212, 212), none, Normal, false, true, false},
        {"pythonDefs", "Python Defs", QColor(86, 156, 214), none, Normal, false, true, false},
        {"pythonClasses", "Python Classes", QColor(102, 201, 135), none, Normal, false, true, false},
        {"pythonMethods", "Python Functions/Methods", QColor(86, 156, 214), none, Normal, false, true, false},
        {"pythonComments", "Python Comments", QColor(96, 139, 78), none, Normal, false, true, false},
        {"pythonDecorators", "Python Decorators", QColor(102, 201, 135), none, Normal, true, true, false},
        {"pythonSelfCls", "Python self/cls", QColor(156, 220, 254), none, Normal, false, true, false},
        {"pythonMelCommands", "Python MEL Commands", QColor(86, 156, 214), none, Normal, false, true, false},
    };
    for (const ColorRow& row : codeEditorRows) {
        const QString key = QString::fromLatin1(row.key);
        AddCodeEditorColorItem(key, QString::fromLatin1(row.label), row.foreground, row.background, row.isSyntaxItem,
                               row.fontWeight, row.italic, false);
        // The constructor has already copied the default format into the current one, so the
        // property must be set on both or they would differ from the start. "currentLine" gets it
        // this way, "matchingBraces" does not.
        if (row.fullWidth) {
            ColorItem& item = CodeEditorColors[key];
            item.defaultFormat.setProperty(QTextFormat::FullWidthSelection, true);
            item.format.setProperty(QTextFormat::FullWidthSelection, true);
        }
    }

    // Keys such as "plainText" appear in both tables without a clash, because each table has its
    // own map and list.
    const ColorRow outputRows[] = {
        {"plainText", "Plain Text", QColor(212, 212, 212), QColor(30, 30, 30), Normal, false, false, false},
        {"selectedText", "Selected Text", selectedFg, selectedBg, Normal, false, false, false},
        {"matchingSelection", "Matching Selection", none, QColor(50, 72, 96), Normal, false, false, false},
        {"findReplaceSelectedFound", "Find Selected", none, QColor(100, 67, 52), Normal, false, false, false},
        {"findReplaceMatching", "Find Matching", none, QColor(97, 50, 20), Normal, false, false, false},
    };
    // The fullWidth flag is not read here, so setting it in an output row would have no effect.
    for (const ColorRow& row : outputRows)
        AddOutputColorItem(QString::fromLatin1(row.key), QString::fromLatin1(row.label), row.foreground, row.background,
                           row.isSyntaxItem, row.fontWeight, row.italic, false);

    ErrorUnderlineFormat = WaveUnderline(QColor(244, 70, 70));
    WarningUnderlineFormat = WaveUnderline(QColor(Qt::yellow));
    InfoUnderlineFormat = WaveUnderline(QColor(86, 156, 214));

    PanelBaseColor = QColor(38, 38, 38);
    PanelHighlightColor = QColor(54, 54, 54);
}

// Returns a copy, so changing the result leaves the scheme as it is.
QTextCharFormat GetCodeEditorFormat(const QString& key, bool useDefault)
{
    return *GetCodeEditorFormatRef(key, useDefault);
}

// The pointer leads into the map's own item: writing through it changes the scheme at once, and
// with useDefault it changes the built-in format itself.
QTextCharFormat* GetCodeEditorFormatRef(const QString& key, bool useDefault)
{
    ColorItem& item = CodeEditorColors[key];
    return useDefault ? &item.defaultFormat : &item.format;
}

ColorItem GetCodeEditorColorItem(const QString& key) { return CodeEditorColors[key]; }

// Replaces the current format alone, leaving the default readable through useDefault. An unknown
// key gets a new item labelled "Not Set" that carries this format.
void SetCodeEditorFormat(const QString& key, const QTextCharFormat& format) { CodeEditorColors[key].format = format; }

QTextCharFormat GetOutputFormat(const QString& key, bool useDefault)
{
    // The reference is const, but the lookup can still insert an item, as the map itself is not
    // const.
    const ColorItem& item = OutputColors[key];
    return useDefault ? item.defaultFormat : item.format;
}

ColorItem GetOutputColorItem(const QString& key) { return OutputColors[key]; }

void SetOutputFormat(const QString& key, const QTextCharFormat& format) { OutputColors[key].format = format; }
