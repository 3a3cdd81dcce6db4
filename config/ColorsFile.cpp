#include "config/ColorsFile.h"

#include <algorithm>

#include <QRegularExpression>
#include <QSettings>

#include "config/ColorScheme.h"
#include "config/IniFile.h"
#include "config/UserDirectories.h"
#include "plugin/bridge/HostBridge.h"

const QString ColorsFileName = QStringLiteral("tolvaneEditor2_colors.ini");

namespace {

const IniFileTexts ColorsFileTexts = {"Colours file",
                                      "Failed to read colours file, using built-in colours where needed: %1",
                                      "Failed to write colours file: %1"};

const QString MainGroup = QStringLiteral("main");
const QString CodeEditorGroup = QStringLiteral("codeeditor");
const QString OutputGroup = QStringLiteral("output");
const QString RulesGroup = QStringLiteral("customhighlighting");
const QString RuleSeparator = QStringLiteral(";;;");

constexpr int NormalWeight = 400;

QString BrushColorText(const QTextCharFormat& format, QTextFormat::Property property)
{
    if (!format.hasProperty(property))
        return QStringLiteral("0");
    return QString::number(format.brushProperty(property).color().rgb());
}

// Values written by Qt are quoted strings; an unquoted one holding commas reads
// back as a list and is joined again.
QString ValueText(const QVariant& value)
{
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

void LoadFormats(IniFile& file, const QString& group, const QStringList& keys, ColorItemMap& items)
{
    QSettings& ini = file.Values();
    ini.beginGroup(group);
    for (const QString& key : keys) {
        if (ini.contains(key) && !ParseCharFormat(items[key].format, ValueText(ini.value(key))))
            file.MarkUnreadable(group + QLatin1Char('/') + key);
    }
    ini.endGroup();
}

void SaveFormats(QSettings& ini, const QString& group, const QStringList& keys, ColorItemMap& items)
{
    ini.beginGroup(group);
    for (const QString& key : keys)
        ini.setValue(key, CharFormatToString(items[key].format));
    ini.endGroup();
}

// Far more than anyone keeps; a file with more is refused whole, as reading
// it would cost seconds at every start.
constexpr qsizetype MaxHighlightRules = 10000;

qsizetype RuleCount(IniFile& file)
{
    QSettings& ini = file.Values();
    ini.beginGroup(RulesGroup);
    const qsizetype count = ini.childKeys().size();
    ini.endGroup();
    return count;
}

void LoadRules(IniFile& file)
{
    QSettings& ini = file.Values();
    ini.beginGroup(RulesGroup);
    QStringList keys = ini.childKeys();
    if (!keys.isEmpty()) {
        OutputHighlightRules.clear();
        std::sort(keys.begin(), keys.end(), CompareNumericKeys);
        for (const QString& key : std::as_const(keys)) {
            if (!ParseOutputHighlightRule(ValueText(ini.value(key))))
                file.MarkUnreadable(RulesGroup + QLatin1Char('/') + key);
        }
    }
    ini.endGroup();
}

// The scheme is built once per process; a later load starts again from the
// built-in formats and rules instead of adding the items a second time.
void ResetToBuiltInColors()
{
    static bool built = false;
    if (!built) {
        BuildDefaultColors();
        built = true;
    } else {
        for (auto& entry : CodeEditorColors)
            entry.second.format = entry.second.defaultFormat;
        for (auto& entry : OutputColors)
            entry.second.format = entry.second.defaultFormat;
    }
    OutputHighlightRules = DefaultOutputHighlightRules();
}

} // namespace

QString GetColorsFilePath() { return GetConfigFilePath(ColorsFileName); }

QString CharFormatToString(const QTextCharFormat& format)
{
    const int weight = format.hasProperty(QTextFormat::FontWeight) ? format.fontWeight() : NormalWeight;
    return QStringList{BrushColorText(format, QTextFormat::ForegroundBrush),
                       BrushColorText(format, QTextFormat::BackgroundBrush), QString::number(weight),
                       Flag(format.fontItalic()), Flag(format.fontUnderline())}
        .join(QLatin1Char(','));
}

bool ParseCharFormat(QTextCharFormat& format, const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (parts.size() != 5)
        return false;
    bool whole = true;
    bool ok = false;
    const uint foreground = parts[0].toUInt(&ok);
    whole = whole && ok;
    if (ok && foreground != 0)
        format.setForeground(QColor::fromRgb(foreground));
    const uint background = parts[1].toUInt(&ok);
    whole = whole && ok;
    if (ok && background != 0)
        format.setBackground(QColor::fromRgb(background));
    const int weight = parts[2].toInt(&ok);
    whole = whole && ok;
    if (ok)
        format.setFontWeight(weight);
    const int italic = parts[3].toInt(&ok);
    whole = whole && ok;
    if (ok)
        format.setFontItalic(italic != 0);
    const int underline = parts[4].toInt(&ok);
    whole = whole && ok;
    if (ok)
        format.setUnderlineStyle(underline != 0 ? QTextCharFormat::SingleUnderline : QTextCharFormat::NoUnderline);
    return whole;
}

QString OutputHighlightRuleToString(const OutputHighlightRule& rule)
{
    return QStringList{rule.name,
                       QString::number(rule.foreground.rgb()),
                       QString::number(rule.background.rgb()),
                       Flag(rule.foregroundEnabled),
                       Flag(rule.backgroundEnabled),
                       rule.matchText,
                       Flag(rule.regExp),
                       Flag(rule.highlightLine),
                       Flag(rule.enabled)}
        .join(RuleSeparator);
}

bool ParseOutputHighlightRule(const QString& text)
{
    // The free texts (name and match text) may hold anything, ";;;" included.
    // In what the writer makes, the numeric fields around them fix where they
    // end: the colours are numbers and the flags single digits, so the name
    // ends before the first run of two numbers and two flags, and the match
    // text before the last three flags. Any other text is cut at every ";;;",
    // dropping empty parts, and must give exactly nine fields.
    static const QRegularExpression written(
        QStringLiteral("^(.*?);;;(\\d+);;;(\\d+);;;([01]);;;([01]);;;(.*);;;([01]);;;([01]);;;([01])$"),
        QRegularExpression::DotMatchesEverythingOption);
    QStringList fields;
    const QRegularExpressionMatch match = written.match(text);
    if (match.hasMatch())
        fields = match.capturedTexts().mid(1);
    else
        fields = text.split(RuleSeparator, Qt::SkipEmptyParts);
    if (fields.size() != 9)
        return false;

    // A colour that is no number is invalid, a flag that is none is off.
    bool whole = true;
    const auto number = [&](int field, uint& value) {
        bool ok = false;
        value = fields[field].toUInt(&ok, 10);
        whole = whole && ok;
        return ok;
    };
    const auto flag = [&](int field) {
        uint value = 0;
        return number(field, value) && value != 0;
    };
    const auto color = [&](int field, bool enabled) {
        uint rgb = 0;
        return number(field, rgb) && enabled ? QColor::fromRgb(rgb) : QColor();
    };
    const bool foregroundEnabled = flag(3);
    const bool backgroundEnabled = flag(4);
    const QColor foreground = color(1, foregroundEnabled);
    const QColor background = color(2, backgroundEnabled);
    const bool regExp = flag(6);
    const bool highlightLine = flag(7);
    const bool enabled = flag(8);
    OutputHighlightRules.append(
        OutputHighlightRule(fields[0], foreground, background, fields[5], regExp, highlightLine, enabled));
    return whole;
}

bool CompareNumericKeys(const QString& a, const QString& b) { return a.toInt(nullptr, 10) < b.toInt(nullptr, 10); }

void LoadColors()
{
    ResetToBuiltInColors();
    const QString path = GetColorsFilePath();
    if (path.isEmpty())
        return;
    IniFile file(path, ColorsFileTexts);
    if (RuleCount(file) > MaxHighlightRules) {
        file.Refuse(QStringLiteral("more than 10,000 highlight rules"));
    } else {
        LoadFormats(file, CodeEditorGroup, CodeEditorColorKeys, CodeEditorColors);
        LoadFormats(file, OutputGroup, OutputColorKeys, OutputColors);
        LoadRules(file);
    }
    file.ReportProblems();
}

void SaveColors()
{
    const QString path = GetColorsFilePath();
    if (path.isEmpty())
        return;
    IniFile file(path, ColorsFileTexts);
    QSettings& ini = file.Values();
    ini.beginGroup(MainGroup);
    ini.setValue(QStringLiteral("version"), 1);
    ini.endGroup();
    SaveFormats(ini, CodeEditorGroup, CodeEditorColorKeys, CodeEditorColors);
    SaveFormats(ini, OutputGroup, OutputColorKeys, OutputColors);
    // Rules are renumbered from 0, so the old ones go first; other keys stay.
    ini.remove(RulesGroup);
    ini.beginGroup(RulesGroup);
    for (qsizetype i = 0; i < OutputHighlightRules.size(); ++i)
        ini.setValue(QString::number(i), OutputHighlightRuleToString(OutputHighlightRules[i]));
    ini.endGroup();
    file.Write();
}
