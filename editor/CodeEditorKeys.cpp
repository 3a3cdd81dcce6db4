// Typing: the key dispatch, the new line with auto-indent and smart indent,
// bracket and quote pairing, Backspace to the previous tab stop, the
// indentation operations the line commands share, and opening completion.
// Pairing, quotes and Backspace read the two characters around the cursor
// from the document, never the whole text.
#include <QApplication>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolTip>

#include "config/Settings.h"
#include "editor/CodeEditor.h"
#include "editor/CodeEditorBlockData.h"
#include "editor/CodeEditorDocumentLayout.h"
#include "editor/CodeEditorSharedState.h"
#include "language/AutoCompleter.h"
#include "language/Blank.h"

namespace {

bool IsBlankText(const QString& text)
{
    for (QChar ch : text)
        if (!IsBlank(ch))
            return false;
    return true;
}

// The blanks a line starts with, read from the document: a line of
// megabytes is not copied for them.
QString LeadingBlanks(const QTextBlock& line)
{
    const QTextDocument* document = line.document();
    const int start = line.position();
    const int length = line.length() - 1;
    QString blanks;
    for (int i = 0; i < length && IsBlank(document->characterAt(start + i)); ++i)
        blanks += document->characterAt(start + i);
    return blanks;
}

// The per-language options the keys read at each press.
struct TypingOptions {
    bool autoIndent = false;
    bool smartIndent = false;
    bool indentToBrackets = false;
    bool closeBrackets = false;
    bool closeQuotes = false;
    bool completeOnUser = false;
    bool completeOnLetters = false;
    bool completeOnDot = false;
};

TypingOptions OptionsFor(int language)
{
    TypingOptions o;
    switch (language) {
    case LanguageMel:
        o = {Settings.tabsUseDefaultsMel ? Settings.tabsAutoIndentDefault : Settings.tabsAutoIndentMel,
             Settings.melSmartIndent,
             Settings.melIndentToParentheses,
             Settings.melInsertClosingParentheses,
             Settings.melInsertClosingQuotes,
             Settings.melCompleteOnUser,
             Settings.melCompleteOnLetters,
             false};
        break;
    case LanguagePython:
        o = {Settings.tabsUseDefaultsPython ? Settings.tabsAutoIndentDefault : Settings.tabsAutoIndentPython,
             Settings.pythonSmartIndent,
             Settings.pythonIndentToParentheses,
             Settings.pythonInsertClosingParentheses,
             Settings.pythonInsertClosingQuotes,
             Settings.pythonCompleteOnUser,
             Settings.pythonCompleteOnLetters,
             Settings.pythonCompleteOnDot};
        break;
    default:
        o.autoIndent = Settings.tabsAutoIndentDefault;
        break;
    }
    return o;
}

bool IsQuoteOf(int language, QChar ch)
{
    return ch == QLatin1Char('"') || (language == LanguagePython && ch == QLatin1Char('\''))
           || (language == LanguageMel && ch == QLatin1Char('`'));
}

bool IsAnyQuote(QChar ch) { return ch == QLatin1Char('"') || ch == QLatin1Char('\'') || ch == QLatin1Char('`'); }

bool IsBracket(QChar ch) { return !CodeEditor::GetMatchingBracket(ch).isNull(); }

// The width of the leading blanks of text in columns.
int LeadingWidth(const QString& text, int tabSize)
{
    int width = 0;
    for (QChar ch : text) {
        if (ch == QLatin1Char(' '))
            ++width;
        else if (ch == QLatin1Char('\t'))
            width += tabSize - width % tabSize;
        else
            break;
    }
    return width;
}

int LeadingCount(const QString& text)
{
    int count = 0;
    while (count < text.size() && IsBlank(text.at(count)))
        ++count;
    return count;
}

// Deletes the first count characters of the cursor's line; the cursor
// follows the text.
void DeleteLineStart(QTextCursor& cursor, int count)
{
    QTextCursor deletion(cursor.block());
    deletion.setPosition(cursor.block().position() + count, QTextCursor::KeepAnchor);
    deletion.removeSelectedText();
}

// Deletes up to count spaces at the start of the cursor's line.
void DeleteLeadingSpaces(QTextCursor& cursor, int count)
{
    const QString text = cursor.block().text();
    int n = 0;
    while (n < count && n < text.size() && text.at(n) == QLatin1Char(' '))
        ++n;
    if (n > 0)
        DeleteLineStart(cursor, n);
}

// Replaces the first count characters of the cursor's line by text; the
// cursor ends behind text.
void ReplaceLineStart(QTextCursor& cursor, int count, const QString& text)
{
    const int start = cursor.block().position();
    cursor.setPosition(start);
    cursor.setPosition(start + count, QTextCursor::KeepAnchor);
    if (cursor.selectedText() != text)
        cursor.insertText(text);
    else
        cursor.setPosition(start + count);
}
} // namespace

// --- Indentation operations --------------------------------------------------

QString CodeEditor::IndentationAsTabs(const QString& text) const
{
    const int width = LeadingWidth(text, tabSize);
    return QString(width / tabSize, QLatin1Char('\t')) + QString(width % tabSize, QLatin1Char(' '));
}

void CodeEditor::ConvertLeadingWhitespaceToTabs(QTextCursor& cursor, bool keepRemainder)
{
    const QString text = cursor.block().text();
    const int width = LeadingWidth(text, tabSize);
    QString indentation(width / tabSize, QLatin1Char('\t'));
    if (keepRemainder)
        indentation += QString(width % tabSize, QLatin1Char(' '));
    ReplaceLineStart(cursor, LeadingCount(text), indentation);
}

void CodeEditor::ConvertLeadingWhitespaceToSpaces(QTextCursor& cursor)
{
    const QString text = cursor.block().text();
    ReplaceLineStart(cursor, LeadingCount(text), IndentationAsSpaces(text));
}

bool CodeEditor::IsInLeadingWhitespace(const QTextCursor& cursor, bool useSelectionStart) const
{
    const int position = useSelectionStart ? cursor.selectionStart() : cursor.position();
    const QTextBlock block = document()->findBlock(position);
    const int column = position - block.position();
    const int firstNonBlank = LeadingCount(block.text());
    return firstNonBlank == block.text().size() || firstNonBlank >= column;
}

void CodeEditor::InsertIndentSpaces(QTextCursor& cursor)
{
    if (IsInLeadingWhitespace(cursor, true)) {
        cursor.removeSelectedText();
        const QString text = cursor.block().text();
        if (!text.isEmpty() && IsBlankText(text)) {
            const int width = LeadingWidth(text.left(cursor.positionInBlock()), tabSize);
            ReplaceLineStart(cursor, text.size(), QString(width - width % tabSize, QLatin1Char(' ')));
        } else {
            ConvertLeadingWhitespaceToSpaces(cursor);
        }
    }
    const int column = cursor.selectionStart() - cursor.block().position();
    cursor.insertText(QString(tabSize - column % tabSize, QLatin1Char(' ')));
}

void CodeEditor::InsertIndentTab(QTextCursor& cursor)
{
    if (IsInLeadingWhitespace(cursor, true)) {
        cursor.removeSelectedText();
        const QString text = cursor.block().text();
        if (!text.isEmpty() && IsBlankText(text)) {
            const int width = LeadingWidth(text.left(cursor.positionInBlock()), tabSize);
            ReplaceLineStart(cursor, text.size(), QString(width / tabSize, QLatin1Char('\t')));
        } else {
            ConvertLeadingWhitespaceToTabs(cursor, false);
        }
    }
    cursor.insertText(QStringLiteral("\t"));
}

void CodeEditor::RemoveIndentSpaces(QTextCursor& cursor, bool fullLevel)
{
    ConvertLeadingWhitespaceToSpaces(cursor);
    const int width = LeadingCount(cursor.block().text());
    if (width == 0)
        return;
    int count = tabSize;
    if (!fullLevel && width % tabSize != 0)
        count = width % tabSize;
    DeleteLeadingSpaces(cursor, count);
}

void CodeEditor::RemoveIndentTab(QTextCursor& cursor)
{
    ConvertLeadingWhitespaceToTabs(cursor, true);
    const QTextBlock block = cursor.block();
    if (block.text().startsWith(QLatin1Char('\t')))
        DeleteLineStart(cursor, 1);
    else
        DeleteLeadingSpaces(cursor, tabSize);
}

void CodeEditor::InsertIndentLevel(QTextCursor& cursor)
{
    if (insertSpaces)
        InsertIndentSpaces(cursor);
    else
        InsertIndentTab(cursor);
}

void CodeEditor::RemoveIndentLevel(QTextCursor& cursor)
{
    if (insertSpaces)
        RemoveIndentSpaces(cursor, false);
    else
        RemoveIndentTab(cursor);
}

// --- Key dispatch --------------------------------------------------------------

void CodeEditor::RefreshCompleter()
{
    if (completer && completer->isVisible())
        ShowCompleter(false);
}

void CodeEditor::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool isReturn = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (QToolTip::isVisible())
        QToolTip::hideText();

    // Keypad Enter runs the window's Ctrl+Enter binding (Execute); a sent
    // key press goes through the shortcuts first.
    if (key == Qt::Key_Enter && modifiers == Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier, QString(), false, 1);
        QApplication::sendEvent(this, &press);
        return;
    }
    if (isReturn && shift && !(modifiers & (Qt::ControlModifier | Qt::MetaModifier))) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, event->text(), false, 1);
        QApplication::sendEvent(this, &press);
        return;
    }
    if (key == Qt::Key_Escape) {
        emit EscapeKeyPressed();
        return;
    }
    if (isReturn && (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        event->ignore();
        return;
    }
    if (isReturn && modifiers == Qt::NoModifier && !textCursor().hasSelection()) {
        InsertNewLine();
        return;
    }

    const bool handled = [&] {
        switch (key) {
        case Qt::Key_Tab:
            IncreaseIndent(false);
            return true;
        case Qt::Key_Backtab:
            DecreaseIndent();
            return true;
        case Qt::Key_Insert:
            if (ctrl || shift)
                return false;
            OverwriteModeEnabled = !OverwriteModeEnabled;
            emit OverwriteModeChanged();
            return true;
        case Qt::Key_Home:
            SmartHome(shift ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor, ctrl);
            return true;
        case Qt::Key_ParenLeft:
        case Qt::Key_BracketLeft:
        case Qt::Key_BraceLeft:
            InsertOpeningBracket(QChar(key));
            return true;
        case Qt::Key_ParenRight:
        case Qt::Key_BracketRight:
        case Qt::Key_BraceRight:
            InsertClosingBracket(QChar(key));
            return true;
        case Qt::Key_QuoteDbl:
            InsertQuote(QChar(key));
            return true;
        case Qt::Key_Apostrophe:
        case Qt::Key_QuoteLeft:
            if (!IsQuoteOf(info.language, QChar(key)))
                return false;
            InsertQuote(QChar(key));
            return true;
        default:
            return false;
        }
    }();
    if (handled) {
        RefreshCompleter();
        return;
    }

    const TypingOptions options = OptionsFor(info.language);
    if (key == Qt::Key_Space && ctrl) {
        if (options.completeOnUser)
            ShowCompleter(true);
        return;
    }
    if (event->matches(QKeySequence::Cut) || event->matches(QKeySequence::Copy)
        || event->matches(QKeySequence::Paste)) {
        if (event->matches(QKeySequence::Cut))
            CustomCut();
        else if (event->matches(QKeySequence::Copy))
            CustomCopy();
        else
            CustomPaste();
        RefreshCompleter();
        return;
    }
    if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) {
        undoRedoInProgress = true;
        if (event->matches(QKeySequence::Undo))
            undo();
        else
            redo();
        undoRedoInProgress = false;
        return;
    }

    const bool popupVisible = completer && completer->isVisible();
    const int position = textCursor().position();
    if (popupVisible && position > 0) {
        const QChar before = document()->characterAt(position - 1);
        if (key == Qt::Key_Backspace
            && (before == QLatin1Char('.') || IsBlank(before) || before == QChar::ParagraphSeparator))
            completer->hide();
        if (key == Qt::Key_Left || key == Qt::Key_Right)
            completer->hide();
    }
    if (key == Qt::Key_Backspace && modifiers == Qt::NoModifier && HandleBackspace())
        return;

    QPlainTextEdit::keyPressEvent(event);

    // A modifier pressed on its own (Shift of Shift+Tab in the popup) leaves
    // the popup's current row alone.
    if (key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta)
        return;
    if (completer && completer->isVisible()) {
        ShowCompleter(false);
        return;
    }
    if (key == Qt::Key_Period) {
        if (options.completeOnDot)
            ShowCompleter(false);
        return;
    }
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return;
    const bool wordKey = (key >= Qt::Key_A && key <= Qt::Key_Z) || key == Qt::Key_Underscore;
    if (wordKey && options.completeOnLetters)
        ShowCompleter(false);
}

// --- New line and auto-indent ---------------------------------------------------

void CodeEditor::InsertNewLine()
{
    QTextCursor cursor = textCursor();
    QTextBlock line = cursor.block();
    if (Settings.codeEditorCodeFolding && IsFolded(line)) {
        ToggleFold(line, true);
        cursor = textCursor();
        line = cursor.block();
    }
    CodeEditorBlockData* data = CodeEditorDocumentLayout::LineData(line);
    const QString text = line.text();
    const int column = cursor.positionInBlock();
    QChar previous;
    for (int i = column - 1; i >= 0 && previous.isNull(); --i)
        if (!IsBlank(text.at(i)))
            previous = text.at(i);
    QChar next;
    for (int i = column; i < text.size() && next.isNull(); ++i)
        if (!IsBlank(text.at(i)))
            next = text.at(i);

    cursor.beginEditBlock();
    cursor.insertText(QStringLiteral("\n"));
    AutoIndent(cursor, line, data, column, previous, next);
    cursor.endEditBlock();
    setTextCursor(cursor);
    ensureCursorVisible();
}

void CodeEditor::AutoIndent(QTextCursor& cursor, const QTextBlock& previousLine, CodeEditorBlockData* data, int column,
                            QChar previousCharacter, QChar nextCharacter)
{
    const int language = info.language;
    const TypingOptions options = OptionsFor(language);
    if (!options.autoIndent)
        return;
    const bool mel = language == LanguageMel;
    const bool python = language == LanguagePython;

    if (data && (mel || python) && options.indentToBrackets) {
        QChar bracket;
        int found = -1;
        if (data->FindUnmatchedOpeningBefore(column - 1, bracket, found) && (bracket == QLatin1Char('(') || python)) {
            cursor.insertText(IndentationAsTabs(QString(found + 1, QLatin1Char(' '))));
            return;
        }
        QString indentation;
        if (data->FindUnmatchedClosingBefore(column - 1, bracket, found) && (bracket == QLatin1Char(')') || python)
            && FindOpeningLineIndentation(bracket, found, indentation, previousLine)) {
            cursor.insertText(indentation);
            if ((mel && previousCharacter == QLatin1Char('{')) || (python && previousCharacter == QLatin1Char(':'))) {
                InsertIndentLevel(cursor);
                if (mel && nextCharacter == QLatin1Char('}')) {
                    const int position = cursor.position();
                    cursor.insertText(QLatin1Char('\n') + indentation);
                    cursor.setPosition(position);
                }
            }
            return;
        }
    }

    // A line without block data (no highlighter: a large file) is indented
    // from its own text.
    QString base = data ? data->GetIndentation() : LeadingBlanks(previousLine);
    if (column < base.size())
        base.truncate(column);
    const QString converted = insertSpaces ? IndentationAsSpaces(base) : IndentationAsTabs(base);
    cursor.insertText(converted);

    if (!options.smartIndent || !(mel || python))
        return;
    int levels = 0;
    if (mel) {
        if (previousCharacter == QLatin1Char('(') || previousCharacter == QLatin1Char('[')) {
            levels = 1;
        } else if (!data) {
            // Without the line's brace list only the brace before the cursor
            // is known to open a level.
            if (previousCharacter != QLatin1Char('{'))
                return;
            levels = 1;
        } else {
            int depth = 0;
            for (const CodeEditorBlockData::Marker& brace : data->GetBrackets(QLatin1Char('{')))
                if (brace.first < column)
                    depth += brace.second;
            if (depth > -2 && depth <= 0)
                return;
            if (depth <= -2) {
                for (int i = 0; i < -depth - 1; ++i)
                    RemoveIndentLevel(cursor);
                return;
            }
            levels = depth;
        }
    } else if (QStringLiteral(":([{").contains(previousCharacter) && !previousCharacter.isNull()) {
        levels = 1;
    } else {
        return;
    }
    for (int i = 0; i < levels; ++i)
        InsertIndentLevel(cursor);
    if (!previousCharacter.isNull() && IsBracket(previousCharacter)
        && nextCharacter == GetMatchingBracket(previousCharacter)
        && QStringLiteral("([{").contains(previousCharacter)) {
        const int position = cursor.position();
        cursor.insertText(QLatin1Char('\n') + converted);
        cursor.setPosition(position);
    }
}

// --- Brackets -----------------------------------------------------------------

QChar CodeEditor::GetMatchingBracket(QChar bracket)
{
    static const QString pairs = QStringLiteral("()[]{}");
    const int index = pairs.indexOf(bracket);
    if (index < 0 || bracket.isNull())
        return QChar();
    return pairs.at(index ^ 1);
}

bool CodeEditor::IsCursorInStringOrComment(const QTextCursor& cursor) const
{
    const CodeEditorBlockData* data = CodeEditorDocumentLayout::LineData(cursor.block());
    return !data || data->IsInStringOrComment(cursor.positionInBlock());
}

void CodeEditor::WrapSelection(QTextCursor& cursor, QChar open, QChar close)
{
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    cursor.setPosition(start);
    cursor.insertText(QString(open));
    cursor.setPosition(end + 1);
    cursor.insertText(QString(close));
    cursor.setPosition(start + 1);
    cursor.setPosition(end + 1, QTextCursor::KeepAnchor);
}

void CodeEditor::IndentBraceLine(QTextCursor& cursor)
{
    const TypingOptions options = OptionsFor(info.language);
    if (info.language != LanguageMel || !options.autoIndent || !options.smartIndent
        || IsCursorInStringOrComment(cursor))
        return;
    const QTextBlock line = cursor.block();
    const int column = cursor.positionInBlock();
    if (!IsBlankText(line.text().left(column)))
        return;
    int depth = 0;
    for (QTextBlock block = document()->firstBlock(); block.isValid() && block != line; block = block.next())
        if (const CodeEditorBlockData* data = CodeEditorDocumentLayout::LineData(block))
            for (const CodeEditorBlockData::Marker& brace : data->GetBrackets(QLatin1Char('{')))
                depth += brace.second;
    depth = qMax(0, depth);
    const QString indentation =
        insertSpaces ? QString(depth * tabSize, QLatin1Char(' ')) : QString(depth, QLatin1Char('\t'));
    ReplaceLineStart(cursor, column, indentation);
}

void CodeEditor::InsertOpeningBracket(QChar bracket)
{
    const TypingOptions options = OptionsFor(info.language);
    const bool pairing = info.language != LanguageText && options.closeBrackets;
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    if (pairing && cursor.hasSelection()) {
        WrapSelection(cursor, bracket, GetMatchingBracket(bracket));
    } else if (pairing) {
        const int position = cursor.position();
        const QChar next = position < document()->characterCount() - 1 ? document()->characterAt(position) : QChar();
        if (next.isNull() || next.isSpace() || IsBracket(next) || next == QLatin1Char('"')
            || (next != QLatin1Char('"') && IsQuoteOf(info.language, next))) {
            cursor.insertText(QString(GetMatchingBracket(bracket)));
            cursor.setPosition(position);
        }
        cursor.insertText(QString(bracket));
    } else {
        cursor.removeSelectedText();
        if (bracket == QLatin1Char('{'))
            IndentBraceLine(cursor);
        cursor.insertText(QString(bracket));
    }
    cursor.endEditBlock();
    setTextCursor(cursor);
}

bool CodeEditor::FindOpeningLineIndentation(QChar closing, int position, QString& indentation, QTextBlock line) const
{
    int depth = -1;
    bool first = true;
    for (; line.isValid(); line = line.previous(), first = false) {
        const CodeEditorBlockData* data = CodeEditorDocumentLayout::LineData(line);
        if (!data)
            break;
        const QList<CodeEditorBlockData::Marker> brackets = data->GetBrackets(closing);
        for (auto it = brackets.crbegin(); it != brackets.crend(); ++it) {
            if (first && it->first >= position)
                continue;
            depth += it->second;
            if (depth == 0) {
                indentation = data->GetIndentation();
                return true;
            }
        }
    }
    indentation.clear();
    return false;
}

void CodeEditor::InsertClosingBracket(QChar bracket)
{
    const TypingOptions options = OptionsFor(info.language);
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    const int position = cursor.position();
    if (cursor.hasSelection()) {
        cursor.insertText(QString(bracket));
    } else if (info.language != LanguageText && options.closeBrackets && document()->characterAt(position) == bracket) {
        cursor.movePosition(QTextCursor::NextCharacter);
    } else {
        const QTextBlock line = cursor.block();
        QString indentation;
        if (info.language != LanguageText && options.smartIndent && !options.indentToBrackets
            && IsBlankText(line.text())
            && FindOpeningLineIndentation(bracket, cursor.positionInBlock(), indentation, line))
            ReplaceLineStart(cursor, cursor.positionInBlock(), indentation);
        cursor.insertText(QString(bracket));
    }
    cursor.endEditBlock();
    setTextCursor(cursor);
}

// --- Quotes -------------------------------------------------------------------

void CodeEditor::InsertQuote(QChar quote)
{
    const int language = info.language;
    const TypingOptions options = OptionsFor(language);
    QTextCursor cursor = textCursor();
    const int position = cursor.position();
    const QChar previous = position > 0 ? document()->characterAt(position - 1) : QChar();
    const QChar next = position < document()->characterCount() - 1 ? document()->characterAt(position) : QChar();
    cursor.beginEditBlock();
    const auto pairOrSingle = [&](bool pair) {
        cursor.insertText(pair ? QString(2, quote) : QString(quote));
        if (pair)
            cursor.movePosition(QTextCursor::PreviousCharacter);
    };
    if (language == LanguageText || !options.closeQuotes) {
        cursor.removeSelectedText();
        pairOrSingle(false);
    } else if (cursor.hasSelection()) {
        WrapSelection(cursor, quote, quote);
    } else if (next == quote) {
        cursor.movePosition(QTextCursor::NextCharacter);
    } else if (IsCursorInStringOrComment(cursor) || IsAnyQuote(previous) || IsAnyQuote(next)) {
        pairOrSingle(false);
    } else if (next.isNull() || next.isSpace() || next == QLatin1Char(')') || next == QLatin1Char(']')
               || next == QLatin1Char('}')) {
        const bool prefix =
            language == LanguagePython && QStringLiteral("FfRrUuBb").contains(previous) && !previous.isNull();
        pairOrSingle(previous.isNull() || prefix || !previous.isLetterOrNumber());
    } else {
        pairOrSingle(false);
    }
    cursor.endEditBlock();
    setTextCursor(cursor);
}

// --- Backspace ----------------------------------------------------------------

bool CodeEditor::HandleBackspace()
{
    QTextCursor cursor = textCursor();
    if (cursor.hasSelection())
        return false;
    const int language = info.language;
    const TypingOptions options = OptionsFor(language);
    if (language != LanguageText && Settings.codeEditorBackspaceToTabStop) {
        const QString before = cursor.block().text().left(cursor.positionInBlock());
        if (!before.isEmpty() && IsBlankText(before)) {
            DecreaseIndent();
            return true;
        }
    }
    const int position = cursor.position();
    if (position == 0 || language == LanguageText)
        return false;
    const QChar previous = document()->characterAt(position - 1);
    const QChar next = position < document()->characterCount() - 1 ? document()->characterAt(position) : QChar();
    const bool pairedBracket = options.closeBrackets && QStringLiteral("([{").contains(previous);
    if (pairedBracket && next != GetMatchingBracket(previous))
        return false;
    const bool pairedQuote = !pairedBracket && options.closeQuotes && IsQuoteOf(language, previous) && next == previous;
    if (!pairedBracket && !pairedQuote)
        return false;
    cursor.beginEditBlock();
    cursor.setPosition(position - 1);
    cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    cursor.endEditBlock();
    setTextCursor(cursor);
    return true;
}

// --- Completion ---------------------------------------------------------------

void CodeEditor::ShowCompleter(bool explicitRequest)
{
    // A key that took the text past the large-file limit leaves it without
    // services once the key is through: nothing is asked of the parser now.
    if (!completer || document()->characterCount() - 1 > LargeTextLimit)
        return;
    const QTextCursor cursor = textCursor();
    const CodeEditorBlockData* data = CodeEditorDocumentLayout::LineData(cursor.block());
    const int column = cursor.positionInBlock();
    const bool inString = data && data->IsInStringOrComment(column) && !data->IsInFStringExpression(column);
    if (isReadOnly() || inString) {
        if (completer->isVisible())
            completer->hide();
        return;
    }
    QRect rect;
    if (completer->isVisible()) {
        rect = cursorRect();
    } else {
        QTextCursor wordStart = cursor;
        wordStart.movePosition(QTextCursor::StartOfWord);
        const QRect local = cursorRect(wordStart);
        const QPoint global = mapToGlobal(local.topLeft());
        rect = QRect(global.x() + GetLineNumberAreaWidth(), global.y() + local.height() + 2, local.width(),
                     local.height());
        completer->SetListFont(font());
    }
    completer->UpdateCompletion(cursor, rect, explicitRequest);
}
