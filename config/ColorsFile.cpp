#include "config/ColorsFile.h"

#include <algorithm>

#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

#include "config/ColorScheme.h"
#include "config/UserDirectories.h"
#include "plugin/bridge/HostBridge.h"

const QString ColorsFileName = QStringLiteral("tolvaneEditor2_colors.ini");

namespace {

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

void LoadFormats(QSettings& ini, const QString& group, const QStringList& keys, ColorItemMap& items)
{
    ini.beginGroup(group);
    for (const QString& key : keys)
        ParseCharFormat(items[key].format, ValueText(ini.value(key)));
    ini.endGroup();
}

void SaveFormats(QSettings& ini, const QString& group, const QStringList& keys, ColorItemMap& items)
{
    ini.beginGroup(group);
    for (const QString& key : keys)
        ini.setValue(key, CharFormatToString(items[key].format));
    ini.endGroup();
}

void LoadRules(QSettings& ini)
{
    ini.beginGroup(RulesGroup);
    QStringList keys = ini.childKeys();
    if (!keys.isEmpty()) {
        OutputHighlightRules.clear();
        std::sort(keys.begin(), keys.end(), CompareNumericKeys);
        for (const QString& key : std::as_const(keys))
            ParseOutputHighlightRule(ValueText(ini.value(key)));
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

QString GetColorsFilePath()
{
    const QString cfg = GetUserConfigDir();
    if (cfg.isEmpty())
        return cfg;
    return QFileInfo(cfg + QLatin1Char('/') + ColorsFileName).absoluteFilePath();
}

QString CharFormatToString(const QTextCharFormat& format)
{
    const int weight = format.hasProperty(QTextFormat::FontWeight) ? format.fontWeight() : NormalWeight;
    return QStringList{BrushColorText(format, QTextFormat::ForegroundBrush),
                       BrushColorText(format, QTextFormat::BackgroundBrush), QString::number(weight),
                       Flag(format.fontItalic()), Flag(format.fontUnderline())}
        .join(QLatin1Char(','));
}

void ParseCharFormat(QTextCharFormat& format, const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (parts.size() != 5)
        return;
    bool ok = false;
    const uint foreground = parts[0].toUInt(&ok);
    if (ok && foreground != 0)
        format.setForeground(QColor::fromRgb(foreground));
    const uint background = parts[1].toUInt(&ok);
    if (ok && background != 0)
        format.setBackground(QColor::fromRgb(background));
    const int weight = parts[2].toInt(&ok);
    if (ok)
        format.setFontWeight(weight);
    const int italic = parts[3].toInt(&ok);
    if (ok)
        format.setFontItalic(italic != 0);
    const int underline = parts[4].toInt(&ok);
    if (ok)
        format.setUnderlineStyle(underline != 0 ? QTextCharFormat::SingleUnderline : QTextCharFormat::NoUnderline);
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

void ParseOutputHighlightRule(const QString& text)
{
    // The free texts (name and match text) may hold anything, ";;;" included;
    // the numeric fields around them fix where they end. The colours and flags
    // never hold ";", and the flags are single digits, so the name ends before
    // the first run of two numbers and two flags, and the match text before
    // the last three flags.
    static const QRegularExpression pattern(
        QStringLiteral("^(.*?);;;(\\d+);;;(\\d+);;;([01]);;;([01]);;;(.*);;;([01]);;;([01]);;;([01])$"),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return;
    const auto color = [&](int field, int flagField) {
        bool ok = false;
        const uint rgb = match.captured(field).toUInt(&ok);
        if (!ok || match.captured(flagField) == QLatin1String("0"))
            return QColor();
        return QColor::fromRgb(rgb);
    };
    const auto flag = [&](int field) { return match.captured(field) == QLatin1String("1"); };
    OutputHighlightRules.append(
        OutputHighlightRule(match.captured(1), color(2, 4), color(3, 5), match.captured(6), flag(7), flag(8), flag(9)));
}

bool CompareNumericKeys(const QString& a, const QString& b) { return a.toInt(nullptr, 10) < b.toInt(nullptr, 10); }

void LoadColors()
{
    ResetToBuiltInColors();
    const QString path = GetColorsFilePath();
    if (path.isEmpty())
        return;
    QSettings ini(path, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
        DisplayWarning(
            QStringLiteral("Failed to read colours file, using built-in colours where needed: %1").arg(path));
    LoadFormats(ini, CodeEditorGroup, CodeEditorColorKeys, CodeEditorColors);
    LoadFormats(ini, OutputGroup, OutputColorKeys, OutputColors);
    LoadRules(ini);
}

void SaveColors()
{
    const QString path = GetColorsFilePath();
    if (path.isEmpty())
        return;
    QSettings ini(path, QSettings::IniFormat);
    ini.beginGroup(MainGroup);
    ini.setValue(QStringLiteral("version"), 1);
    ini.endGroup();
    SaveFormats(ini, CodeEditorGroup, CodeEditorColorKeys, CodeEditorColors);
    SaveFormats(ini, OutputGroup, OutputColorKeys, OutputColors);
    // Rules are renumbered from 0, so the old ones go first.
    ini.remove(RulesGroup);
    ini.beginGroup(RulesGroup);
    for (qsizetype i = 0; i < OutputHighlightRules.size(); ++i)
        ini.setValue(QString::number(i), OutputHighlightRuleToString(OutputHighlightRules[i]));
    ini.endGroup();
    // QSettings writes through a temporary file, so a failed write keeps the old one.
    ini.sync();
    if (ini.status() == QSettings::AccessError)
        DisplayError(QStringLiteral("Failed to write colours file: %1").arg(path));
}
