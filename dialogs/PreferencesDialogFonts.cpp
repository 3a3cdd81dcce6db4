// The Fonts and Colors page: the font and the colour items of the code editors
// (group 0) or of the output window (group 1), edited on the dialog's copies.
// A format's brushes are never added or removed, only recoloured; bold, italic
// and underline change only for syntax items that have a foreground.
#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QLabel>
#include <QListWidget>
#include <QStackedWidget>

#include "config/ColorScheme.h"
#include "config/Settings.h"
#include "dialogs/ColorLabel.h"
#include "dialogs/DialogPrompts.h"
#include "dialogs/PreferencesDialog.h"
#include "dialogs/PreferencesDialogForm.h"

namespace {

// These numbers are row indexes of showSettingsForCombo, whose two items
// PreferencesDialogForm::Setup adds in this order.
constexpr int CodeEditorGroup = 0;
constexpr int OutputGroup = 1;
// Row and size convert by this offset: 10 points is row 4 and back. Setup fills the box from its
// own constant of the same value, so the two must change together.
constexpr int FirstFontSize = 6; // fontSizeCombo's item 0
// The two weights lie on either side of the limit of 500 in OnHighlightItemChanged, so what
// SetStyle writes reads back as the same box state.
constexpr int BoldWeight = 900;
constexpr int NormalWeight = 400;
// UpdateSample puts this unescaped between HTML tags, so it must stay free of angle brackets and
// ampersands.
const QString SampleText = QStringLiteral("ij = I:oO(0xB81l);");

// The code-editor keys only one of the two Python highlighters paints.
const QStringList Python3OnlyKeys = {QStringLiteral("pythonStringPrefix"), QStringLiteral("pythonFStringBraces"),
                                     QStringLiteral("pythonFStringExpr"), QStringLiteral("pythonOperators"),
                                     QStringLiteral("pythonDefs")};
const QString LegacyOnlyKey = QStringLiteral("pythonMelCommands");

// The key under Qt::UserRole is what CurrentItemFormat later looks the format up by; the list owns
// the item from its construction.
void AddItem(QListWidget* list, const QString& label, const QString& key)
{
    auto* item = new QListWidgetItem(label, list);
    item->setData(Qt::UserRole, key);
}

// Gives -1 when the box's present, possibly filtered, list lacks the family.
int FindFamily(const QFontComboBox* combo, const QString& family)
{
    return combo->findText(family, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

// Pads each channel to two hex digits and drops alpha: red 255, green 128, blue 0 gives #ff8000.
// Without padding, the 0 would shorten the text.
QString ColorText(const QColor& color)
{
    return QStringLiteral("#%1%2%3")
        .arg(color.red(), 2, 16, QLatin1Char('0'))
        .arg(color.green(), 2, 16, QLatin1Char('0'))
        .arg(color.blue(), 2, 16, QLatin1Char('0'));
}

// An off state is written out too, so the format then holds all three properties explicitly.
void SetStyle(QTextCharFormat& format, bool bold, bool italic, bool underline)
{
    format.setProperty(QTextFormat::FontWeight, bold ? BoldWeight : NormalWeight);
    format.setProperty(QTextFormat::FontItalic, italic);
    format.setProperty(QTextFormat::TextUnderlineStyle,
                       underline ? QTextCharFormat::SingleUnderline : QTextCharFormat::NoUnderline);
}

} // namespace

void PreferencesDialog::OnCurrentPageChanged(int /*index*/)
{
    if (form->preferencesStackedWdg->currentWidget() == form->fontAndColorPage)
        RefreshFontsAndColorsPage(form->showSettingsForCombo->currentIndex());
}

// What the font and size boxes report while they are set here is not the
// user's choice: a family the system lacks leaves the font box without a
// selection, and a size outside the size box leaves it at -1. Both keep what
// is stored.
void PreferencesDialog::RefreshFontsAndColorsPage(int index)
{
    PreferencesDialogForm& f = *form;
    const QFont* font = nullptr;
    if (index == CodeEditorGroup) {
        // A pointer to the dialog's copy lets the code below serve both groups. Another index,
        // such as -1 for no selection, leaves the page as it is.
        font = &codeEditorFont;
        FillCodeEditorHighlightItems();
    } else if (index == OutputGroup) {
        font = &outputFont;
        f.highlightItemList->clear();
        for (const QString& key : OutputColorKeys)
            AddItem(f.highlightItemList, GetOutputColorItem(key).label, key);
        f.highlightItemList->setCurrentRow(0);
    } else {
        return;
    }

    // The old value is put back instead of false, so a nested call such as SetFixedWidthFonts
    // cannot end an outer guard early.
    const bool wasUpdating = updatingFonts;
    updatingFonts = true;
    // A family that is not installed shows as the one the editors fall back
    // to; the copy keeps the stored family until the user picks another.
    const QString family = InstalledFont(*font).family();
    if (FindFamily(f.fontCombo, family) < 0)
        f.fixedWidthChk->setChecked(false);
    // Looked up afresh, because unchecking the box may bring a different list and so different row
    // numbers.
    f.fontCombo->setCurrentIndex(FindFamily(f.fontCombo, family));
    // 12 points selects row 6. A font sized in pixels reports -1 points, which gives -7 and no
    // selection.
    f.fontSizeCombo->setCurrentIndex(font->pointSize() - FirstFontSize);
    updatingFonts = wasUpdating;

    OnHighlightItemChanged();
}

void PreferencesDialog::FillCodeEditorHighlightItems()
{
    QListWidget* list = form->highlightItemList;
    list->clear();
    const bool legacy = Settings.pythonLegacySyntaxHighlighter;
    for (const QString& key : CodeEditorColorKeys) {
        // With the legacy highlighter the Python3OnlyKeys are left out, otherwise LegacyOnlyKey
        // is. Only the list shrinks; the formats of skipped keys stay in codeEditorFormats.
        if (legacy ? Python3OnlyKeys.contains(key) : key == LegacyOnlyKey)
            continue;
        AddItem(list, GetCodeEditorColorItem(key).label, key);
    }
    list->setCurrentRow(0);
}

void PreferencesDialog::SetFixedWidthFonts(bool fixedWidth)
{
    QFontComboBox* combo = form->fontCombo;
    // A new list moves the selection by itself; only the user's pick of a
    // family changes the stored one.
    const bool wasUpdating = updatingFonts;
    updatingFonts = true;
    combo->setFontFilters(fixedWidth ? QFontComboBox::MonospacedFonts : QFontComboBox::AllFonts);
    // Adding and at once removing an item makes the box measure its new list.
    combo->addItem(QStringLiteral("Unknown"));
    combo->removeItem(combo->count() - 1);
    // The row shown may now differ from the stored family, which stays as it was.
    updatingFonts = wasUpdating;
}

// Returns a pointer into the group's map, so writing through it edits the dialog's copy directly.
// It is null without a selected item or known group. The [] lookup would insert an empty format
// for an absent key, so the maps need an entry for each listed key.
QTextCharFormat* PreferencesDialog::CurrentItemFormat()
{
    const QListWidgetItem* item = form->highlightItemList->currentItem();
    if (!item)
        return nullptr;
    const QString key = item->data(Qt::UserRole).toString();
    switch (form->showSettingsForCombo->currentIndex()) {
    case CodeEditorGroup:
        return &codeEditorFormats[key];
    case OutputGroup:
        return &outputFormats[key];
    default:
        return nullptr;
    }
}

void PreferencesDialog::OnHighlightItemChanged()
{
    QTextCharFormat* format = CurrentItemFormat();
    if (!format)
        return;
    PreferencesDialogForm& f = *form;
    // The current item exists here, since CurrentItemFormat returns null without one.
    const QString key = f.highlightItemList->currentItem()->data(Qt::UserRole).toString();
    const QStringList& styleKeys =
        f.showSettingsForCombo->currentIndex() == CodeEditorGroup ? codeEditorStyleKeys : outputStyleKeys;

    const bool hasForeground = format->hasProperty(QTextFormat::ForegroundBrush);
    f.foregroundLabel->setEnabled(hasForeground);
    f.foregroundColor->setEnabled(hasForeground);
    // Gray only fills the disabled swatch; UpdateSample ignores the colour of a swatch that is not
    // enabled.
    f.foregroundColor->SetColor(hasForeground ? format->foreground().color() : QColor(Qt::gray));
    const bool styles = hasForeground && styleKeys.contains(key);
    for (QCheckBox* box : {f.boldChk, f.italicChk, f.underlineChk})
        box->setEnabled(styles);

    const bool hasBackground = format->hasProperty(QTextFormat::BackgroundBrush);
    f.backgroundLabel->setEnabled(hasBackground);
    f.backgroundColor->setEnabled(hasBackground);
    f.backgroundColor->SetColor(hasBackground ? format->background().color() : QColor(Qt::gray));

    // This copy is taken before any box changes, so even a slot that rewrites the format on a
    // box's signal cannot alter what the later boxes show.
    const QFont font = format->font();
    // 400 and 500 count as plain, 600 and above as bold.
    f.boldChk->setChecked(font.weight() > 500);
    // Oblique counts as italic and is written back below as italic.
    f.italicChk->setChecked(font.style() != QFont::StyleNormal);
    f.underlineChk->setChecked(font.underline());

    // Brings the format in line with the boxes: a stored weight of 700, for example, becomes 900.
    SetStyle(*format, f.boldChk->isChecked(), f.italicChk->isChecked(), f.underlineChk->isChecked());
    UpdateSample();
}

void PreferencesDialog::OnHighlightModifierChanged()
{
    QTextCharFormat* format = CurrentItemFormat();
    if (!format)
        return;
    SetStyle(*format, form->boldChk->isChecked(), form->italicChk->isChecked(), form->underlineChk->isChecked());
    UpdateSample();
}

void PreferencesDialog::SelectForegroundColor()
{
    QTextCharFormat* format = CurrentItemFormat();
    if (!format)
        return;
    const QColor color = CurrentPrompts().ChooseColor(this, format->foreground().color(), tr("Select Color"));
    if (!color.isValid())
        return;
    // The swatch must be set before UpdateSample, which takes the colour from the swatch and not
    // from the format.
    form->foregroundColor->SetColor(color);
    format->setForeground(QBrush(color, Qt::SolidPattern));
    UpdateSample();
}

void PreferencesDialog::SelectBackgroundColor()
{
    QTextCharFormat* format = CurrentItemFormat();
    if (!format)
        return;
    const QColor color = CurrentPrompts().ChooseColor(this, format->background().color(), tr("Select Color"));
    if (!color.isValid())
        return;
    form->backgroundColor->SetColor(color);
    format->setBackground(QBrush(color, Qt::SolidPattern));
    UpdateSample();
}

void PreferencesDialog::OnFontChanged(const QFont& font)
{
    // Only the family is taken from the signal's font below, so the stored size survives a change
    // of family.
    if (updatingFonts || font.family().isEmpty())
        return;
    const int group = form->showSettingsForCombo->currentIndex();
    if (group == CodeEditorGroup)
        codeEditorFont.setFamily(font.family());
    else if (group == OutputGroup)
        outputFont.setFamily(font.family());
    UpdateSample();
}

void PreferencesDialog::OnFontSizeChanged(int index)
{
    // Index -1 means that no size is selected; converted, it would store 5 points.
    if (updatingFonts || index < 0)
        return;
    const int group = form->showSettingsForCombo->currentIndex();
    if (group == CodeEditorGroup)
        codeEditorFont.setPointSize(index + FirstFontSize);
    else if (group == OutputGroup)
        outputFont.setPointSize(index + FirstFontSize);
    UpdateSample();
}

void PreferencesDialog::DefaultFontsAndColors()
{
    const int group = form->showSettingsForCombo->currentIndex();
    if (group == CodeEditorGroup) {
        codeEditorFont = DefaultFont();
        // Walks the keys of the map and not the list, so items hidden for the other highlighter
        // are reset as well. The other group keeps its edits.
        for (auto it = codeEditorFormats.begin(); it != codeEditorFormats.end(); ++it)
            it.value() = GetCodeEditorFormat(it.key(), true);
    } else if (group == OutputGroup) {
        outputFont = DefaultFont();
        for (auto it = outputFormats.begin(); it != outputFormats.end(); ++it)
            it.value() = GetOutputFormat(it.key(), true);
    } else {
        return;
    }
    RefreshFontsAndColorsPage(group);
}

// The sample shows the group's font as the editors will show it, so that a
// size missing from the size box still shows as what it is.
void PreferencesDialog::UpdateSample()
{
    PreferencesDialogForm& f = *form;
    const int group = f.showSettingsForCombo->currentIndex();
    const bool known = group == CodeEditorGroup || group == OutputGroup;
    QFont font;
    // Supplies the colours for an item that has no foreground or background of its own.
    QTextCharFormat plainText;
    if (group == CodeEditorGroup) {
        font = InstalledFont(codeEditorFont);
        plainText = GetCodeEditorFormat(QStringLiteral("plainText"), false);
    } else if (group == OutputGroup) {
        font = InstalledFont(outputFont);
        plainText = GetOutputFormat(QStringLiteral("plainText"), false);
    } else {
        font = f.fontCombo->currentFont();
        font.setPointSize(f.fontSizeCombo->currentIndex() + FirstFontSize);
    }

    QColor textColor;
    // The enabled state stands for "the item has a foreground", so OnHighlightItemChanged must
    // have set it for the current item. Without one, the font keeps its stored weight and style.
    if (f.foregroundColor->isEnabled()) {
        textColor = f.foregroundColor->GetColor();
        font.setWeight(static_cast<QFont::Weight>(f.boldChk->isChecked() ? BoldWeight : NormalWeight));
        font.setStyle(f.italicChk->isChecked() ? QFont::StyleItalic : QFont::StyleNormal);
        font.setUnderline(f.underlineChk->isChecked());
    } else {
        textColor = known ? plainText.foreground().color() : palette().color(QPalette::Text);
    }
    f.sampleDisplayLabel->setText(QStringLiteral("<font color=") + ColorText(textColor) + QStringLiteral(">")
                                  + SampleText + QStringLiteral("</font>"));
    f.sampleDisplayLabel->setFont(font);

    const QColor backgroundColor = f.backgroundColor->isEnabled() ? f.backgroundColor->GetColor()
                                   : known                        ? plainText.background().color()
                                                                  : palette().color(QPalette::Window);
    // The label's palette is copied, changed and set back. The colour shows because Setup turns on
    // autoFillBackground for this label.
    QPalette labelPalette = f.sampleDisplayLabel->palette();
    labelPalette.setBrush(f.sampleDisplayLabel->backgroundRole(), QBrush(backgroundColor, Qt::SolidPattern));
    f.sampleDisplayLabel->setPalette(labelPalette);
}
