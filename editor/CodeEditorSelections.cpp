// The extra selections: coloured spans under and over the text. Each kind
// (find range, current line, matching words, find and find-in-files
// matches, the brace pair, issue underlines) fills a list of its own; the
// lists are merged in that fixed order, so later kinds draw over earlier
// ones. The first kinds, while their marks only fill a background, are
// painted by the editor under the text (CodeEditorPaint.cpp); the rest go
// to the base class as one list.
//
// The rebuild runs on every cursor move, selection change and scroll step.
// What can be many (matching words, find matches and the underlines) is
// marked only for the visible lines and a margin around them; the rebuild
// at the next scroll step marks the lines that come into view, so the
// picture is the one a whole-text rebuild would give. The brace search reads
// a bounded number of lines instead, whatever the view. A paint
// that would show lines the window leaves out (a page step, which moves the
// view without a value change of the scroll bar, a resize, an unfold)
// rebuilds first.
#include <QPalette>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QtMath>

#include "config/ColorScheme.h"
#include "config/Settings.h"
#include "config/SharedState.h"
#include "editor/CodeEditor.h"
#include "editor/CodeEditorBlockData.h"
#include "editor/CodeEditorDocumentLayout.h"
#include "editor/CodeEditorSharedState.h"
#include "editor/ExactText.h"

namespace {
// Lines marked above and below the visible ones, so that a small resize or
// a line scrolled in seldom needs a rebuild in the paint. More cost more:
// Qt lays out and compares every mark of a rebuild.
constexpr int WindowMarginLines = 10;
// The brace search reads this many lines past the bracket's own at most, in
// or out of view; a rebuild that reads them all costs about a cursor move of
// a plain editor (bench/README.md, Extra selections).
constexpr int BraceSearchLines = 2000;
// Issues are underlined this many characters around the visible text.
constexpr int IssueWindowCharacters = 500;

bool DisplaysIssues(int language)
{
    return (language == LanguageMel && Settings.melDisplayErrors)
           || (language == LanguagePython && Settings.pythonDisplayErrors);
}

int EndOfLine(const QTextBlock& block) { return block.position() + block.length() - 1; }
} // namespace

void CodeEditor::GetVisibleBlocks(int& first, int& last) const
{
    QTextBlock block = firstVisibleBlock();
    first = qMax(0, block.blockNumber());
    last = first;
    qreal top = blockBoundingGeometry(block).translated(contentOffset()).top();
    const int bottom = viewport()->height();
    // Numbered by counting: a block finds its own number in the document's
    // tree each time it is asked.
    for (int number = first; block.isValid() && top <= bottom; block = block.next(), ++number) {
        // Hidden lines take no room; their layout is never needed.
        if (!block.isVisible())
            continue;
        last = number;
        top += blockBoundingRect(block).height();
    }
}

bool CodeEditor::SelectionsCoverView() const
{
    int first = 0;
    int last = 0;
    GetVisibleBlocks(first, last);
    const int from = document()->findBlockByNumber(first).position();
    const int to = EndOfLine(document()->findBlockByNumber(last));
    const SelectionsWindow& window = selectionsWindow;
    return from >= qMax(window.from, window.issueLow) && to <= qMin(window.to, window.issueHigh);
}

void CodeEditor::AddSelection(SelectionKind kind, int start, int end, const QTextCharFormat& format)
{
    SelectionList& list = selectionsOfKind[kind];
    QTextEdit::ExtraSelection selection;
    // A mark the last rebuild made already keeps its cursor: placing a new
    // one lays out its line again, and Qt repaints only marks that changed.
    // Marks come in document order, so one pass over the old ones finds them.
    while (list.reuse < list.previous.size() && list.previous[list.reuse].cursor.anchor() < start)
        ++list.reuse;
    if (list.reuse < list.previous.size() && list.previous[list.reuse].cursor.anchor() == start
        && list.previous[list.reuse].cursor.position() == end) {
        selection.cursor = list.previous[list.reuse].cursor;
    } else {
        selection.cursor = QTextCursor(document());
        selection.cursor.setPosition(start);
        selection.cursor.setPosition(end, QTextCursor::KeepAnchor);
    }
    selection.format = format;
    list.marks.append(selection);
}

void CodeEditor::UpdateExtraSelections() { RebuildExtraSelections(QRect()); }

void CodeEditor::RebuildExtraSelections(const QRect& painting)
{
    for (SelectionList& list : selectionsOfKind) {
        list.previous.swap(list.marks);
        list.marks.clear();
        list.reuse = 0;
    }

    int firstVisible = 0;
    int lastVisible = 0;
    GetVisibleBlocks(firstVisible, lastVisible);
    const QTextDocument* text = document();
    const QTextBlock first = text->findBlockByNumber(qMax(0, firstVisible - WindowMarginLines));
    const QTextBlock last = text->findBlockByNumber(qMin(text->blockCount() - 1, lastVisible + WindowMarginLines));
    selectionsWindow.firstLine = first.blockNumber();
    selectionsWindow.lastLine = last.blockNumber();
    selectionsWindow.from = first.position();
    // Up to the next line's start, which the match walks leave out.
    selectionsWindow.to = last.next().isValid() ? last.next().position() : text->characterCount() - 1;
    selectionsWindow.issueLow = text->findBlockByNumber(firstVisible).position() - IssueWindowCharacters;
    selectionsWindow.issueHigh = EndOfLine(text->findBlockByNumber(lastVisible)) + IssueWindowCharacters;

    if (findInSelection) {
        int from = 0;
        int to = 0;
        GetFindBounds(true, from, to);
        if (from != to)
            AddSelection(FindRangeSelection, from, to, GetCodeEditorFormat(QStringLiteral("findReplaceSelection")));
    }
    // The cursor's own line, also while text is selected. While setPlainText
    // replaces the document the cursor has no position yet (-1).
    const int position = textCursor().position();
    if (CodeEditorFormatRefs.currentLine && position >= 0)
        AddSelection(CurrentLineSelection, position, position, *CodeEditorFormatRefs.currentLine);
    // The find marks first: matching words they cover need no mark of their own.
    bool found = AddFindSelections(false);
    if (Settings.sideBarVisible && SearchViewActive)
        found = AddFindSelections(true);
    ApplySelectionColors(found);
    AddMatchingSelections();
    AddMatchingBraces();
    AddIssueSelections();

    const int painted = CountPaintedKinds();
    // Marks that move between the editor's painting and Qt's show again.
    if (painted != paintedKinds && !painting.contains(viewport()->rect()))
        viewport()->update();
    paintedKinds = painted;
    extraSelections.clear();
    QList<QTextEdit::ExtraSelection> drawnByQt;
    for (int kind = 0; kind < SelectionKindCount; ++kind) {
        SelectionList& list = selectionsOfKind[kind];
        extraSelections += list.marks;
        if (kind < paintedKinds)
            RepaintChangedMarks(list.previous, list.marks, painting);
        else
            drawnByQt += list.marks;
        list.previous.clear();
    }
    setExtraSelections(drawnByQt);
}

const QList<QTextEdit::ExtraSelection>& CodeEditor::GetMarks() const { return extraSelections; }

int CodeEditor::CountPaintedKinds() const
{
    // What an extra selection draws besides its background: its own text
    // colour, an outline or a line; the font of a selection's run is the
    // text's own.
    const auto backgroundOnly = [](const QTextCharFormat& format) {
        return !format.hasProperty(QTextFormat::ForegroundBrush) && !format.hasProperty(QTextFormat::OutlinePen)
               && !format.hasProperty(QTextFormat::TextOutline)
               && format.underlineStyle() == QTextCharFormat::NoUnderline && !format.fontStrikeOut()
               && !format.fontOverline();
    };
    // Braces and underlines stay with Qt: they are few, and the braces'
    // colour is drawn over the text.
    int kinds = 0;
    for (; kinds < MatchingBraceSelection; ++kinds) {
        for (const QTextEdit::ExtraSelection& mark : selectionsOfKind[kinds].marks) {
            if (!backgroundOnly(mark.format))
                return kinds;
        }
    }
    return kinds;
}

void CodeEditor::RepaintChangedMarks(const QList<QTextEdit::ExtraSelection>& before,
                                     const QList<QTextEdit::ExtraSelection>& after, const QRect& painting)
{
    int first = 0;
    int last = 0;
    GetVisibleBlocks(first, last);
    const int viewStart = document()->findBlockByNumber(first).position();
    const int viewEnd = EndOfLine(document()->findBlockByNumber(last));
    // Both lists are in document order; the old cursors have followed the
    // edits since, so a mark the edit left alone compares equal. Marks in
    // the margin around the view are not on screen.
    const auto starts = [](const QTextEdit::ExtraSelection& mark) { return mark.cursor.selectionStart(); };
    const auto same = [](const QTextEdit::ExtraSelection& a, const QTextEdit::ExtraSelection& b) {
        return a.cursor.anchor() == b.cursor.anchor() && a.cursor.position() == b.cursor.position()
               && a.format == b.format;
    };
    QList<const QTextEdit::ExtraSelection*> changed;
    const auto change = [&](const QTextEdit::ExtraSelection& mark) {
        if (mark.cursor.selectionEnd() >= viewStart && mark.cursor.selectionStart() <= viewEnd)
            changed.append(&mark);
    };
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < before.size() || j < after.size()) {
        if (i < before.size() && j < after.size() && same(before[i], after[j])) {
            ++i;
            ++j;
        } else if (j == after.size() || (i < before.size() && starts(before[i]) <= starts(after[j]))) {
            change(before[i++]);
        } else {
            change(after[j++]);
        }
    }
    // Many changes (a new expression, a new range) repaint the view at once.
    constexpr int MostMarksRepainted = 16;
    if (changed.size() > MostMarksRepainted) {
        if (!painting.contains(viewport()->rect()))
            viewport()->update();
        return;
    }
    const QPointF offset = contentOffset();
    for (const QTextEdit::ExtraSelection* mark : std::as_const(changed)) {
        const int end = mark->cursor.selectionEnd();
        const int from = qMax(first, document()->findBlock(mark->cursor.selectionStart()).blockNumber());
        // Each line whole: full-width marks run to the view's right edge.
        for (QTextBlock block = document()->findBlockByNumber(from);
             block.isValid() && block.position() <= end && block.blockNumber() <= last; block = block.next()) {
            if (!block.isVisible())
                continue;
            const QRectF line = blockBoundingGeometry(block).translated(offset);
            const QRect row =
                QRect(0, qFloor(line.top()), viewport()->width(), qCeil(line.height()) + 1) & viewport()->rect();
            if (!painting.contains(row))
                viewport()->update(row);
        }
    }
}

void CodeEditor::AddMatchingSelections()
{
    if (!CodeEditorFormatRefs.matchingSelection)
        return;
    const QString selected = GetSelectedText();
    if (selected.trimmed().isEmpty())
        return;
    const QTextCursor cursor = textCursor();
    // A selected find match in a find range is marked as that.
    if (findInSelection && IsMatchAt(findExpression, cursor.selectionStart(), cursor.selectionEnd()))
        return;

    static const QRegularExpression NonWordCharacter(QStringLiteral("[^a-zA-Z0-9_-]"));
    QRegularExpression pattern;
    int step = 1;
    if (Settings.codeEditorMatchedSelectionWordsOnly) {
        if (info.language == LanguageMel && Settings.melDoubleClickIncludesDollarSign
            && selected.startsWith(QLatin1Char('$'))) {
            // A MEL variable: the "$" taken literally, a word boundary at the end.
            const QString name = selected.mid(1);
            if (name.isEmpty() || name.contains(NonWordCharacter))
                return;
            pattern.setPattern(QLatin1Char('\\') + selected + QStringLiteral("\\b"));
        } else {
            if (selected.contains(NonWordCharacter))
                return;
            pattern.setPattern(QStringLiteral("\\b") + selected + QStringLiteral("\\b"));
        }
    } else if (selected.contains(QLatin1Char('\n'))) {
        return;
    } else {
        step = int(selected.length());
    }

    // A find mark of the same span, drawn over it, hides the word's mark
    // whole when it has a solid background and the word's mark no colour of
    // its own for the text.
    const QTextCharFormat& format = *CodeEditorFormatRefs.matchingSelection;
    const QBrush findBackground = GetCodeEditorFormat(QStringLiteral("findReplaceMatching")).background();
    const bool findMarksHide = findBackground.style() == Qt::SolidPattern && findBackground.color().alpha() == 255
                               && !format.hasProperty(QTextFormat::ForegroundBrush);
    int covering[2] = {0, 0}; // a pass over each list of find marks
    const auto hidden = [&](int start, int end) {
        if (!findMarksHide)
            return false;
        bool covered = false;
        for (int k = 0; k < 2; ++k) {
            const QList<QTextEdit::ExtraSelection>& marks =
                selectionsOfKind[k == 0 ? FindMatchSelection : FindInFilesMatchSelection].marks;
            int& i = covering[k];
            while (i < marks.size() && marks[i].cursor.anchor() < start)
                ++i;
            covered =
                covered || (i < marks.size() && marks[i].cursor.anchor() == start && marks[i].cursor.position() == end);
        }
        return covered;
    };
    const auto add = [&](int start) {
        const int end = start + int(selected.length());
        if (!hidden(start, end))
            AddSelection(MatchingWordSelection, start, end, format);
    };

    // The selection holds no line break, so the lines are searched one by
    // one as the whole text would be.
    QTextBlock block = document()->findBlockByNumber(selectionsWindow.firstLine);
    for (; block.isValid() && block.blockNumber() <= selectionsWindow.lastLine; block = block.next()) {
        const QString line = ExactBlockText(block);
        const int position = block.position();
        if (pattern.pattern().isEmpty()) {
            for (qsizetype i = line.indexOf(selected); i >= 0; i = line.indexOf(selected, i + step))
                add(position + int(i));
            continue;
        }
        for (QRegularExpressionMatch match = pattern.match(line); match.hasMatch();
             match = pattern.match(line, match.capturedStart() + step))
            add(position + int(match.capturedStart()));
    }
}

bool CodeEditor::AddFindSelections(bool findInFiles)
{
    const QRegularExpression& expression = findInFiles ? FindInFilesRegex : findExpression;
    bool found = false;
    if (!expression.pattern().isEmpty()) {
        int from = 0;
        int to = 0;
        GetFindBounds(findInSelection, from, to);
        const SelectionKind kind = findInFiles ? FindInFilesMatchSelection : FindMatchSelection;
        const QTextCharFormat format = GetCodeEditorFormat(QStringLiteral("findReplaceMatching"));
        // The window's lines read afresh: a rebuild may run inside an edit.
        const int windowFrom = qMax(from, selectionsWindow.from);
        const int windowTo = qMin(to, selectionsWindow.to);
        VisitMatches(expression, FindLinesOf(windowFrom, windowTo), windowFrom, windowTo,
                     [&](const QRegularExpressionMatch& match, int offset) {
                         AddSelection(kind, offset + int(match.capturedStart()), offset + int(match.capturedEnd()),
                                      format);
                         return true;
                     });
        // Whether the selection is one of the marks, wherever the view is.
        const QTextCursor cursor = textCursor();
        found = IsMatchAt(expression, cursor.selectionStart(), cursor.selectionEnd()) && cursor.selectionStart() >= from
                && cursor.selectionEnd() <= to;
    }
    return found;
}

void CodeEditor::ApplySelectionColors(bool found)
{
    QColor foreground;
    QColor background;
    if (found) {
        foreground = Qt::white;
        background = GetCodeEditorFormat(QStringLiteral("findReplaceSelectedFound")).background().color();
    } else {
        const QTextCharFormat selectedText = GetCodeEditorFormat(QStringLiteral("selectedText"));
        foreground = selectedText.foreground().color();
        background = selectedText.background().color();
    }
    QPalette colors = palette();
    bool unchanged = true;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        unchanged = unchanged && colors.color(group, QPalette::HighlightedText) == foreground
                    && colors.color(group, QPalette::Highlight) == background;
    }
    // Setting a palette repaints and re-polishes the whole editor.
    if (unchanged)
        return;
    colors.setColor(QPalette::HighlightedText, foreground);
    colors.setColor(QPalette::Highlight, background);
    setPalette(colors);
}

void CodeEditor::AddMatchingBraces()
{
    const QTextCursor cursor = textCursor();
    if (cursor.hasSelection())
        return;
    const QTextBlock block = cursor.block();
    const CodeEditorBlockData* data = CodeEditorDocumentLayout::LineData(block);
    if (!data)
        return;

    // The bracket at the cursor, else the one before it.
    QChar ch = document()->characterAt(cursor.position());
    QList<CodeEditorBlockData::Marker> brackets = data->GetBrackets(ch);
    int offset = 0;
    if (brackets.isEmpty()) {
        ch = document()->characterAt(cursor.position() - 1);
        brackets = data->GetBrackets(ch);
        offset = 1;
    }
    int index = -1;
    for (int i = 0; i < brackets.size() && index < 0; ++i) {
        if (brackets[i].first + offset == cursor.positionInBlock())
            index = i;
    }
    if (index < 0)
        return;
    const int bracket = block.position() + brackets[index].first;
    int sum = brackets[index].second;
    const bool forward = sum > 0;

    // Along the line, then line by line; brackets in strings and comments
    // are not in the block data. The search reads a bounded number of lines,
    // whatever the view: a partner beyond them is not marked, and neither is
    // the bracket, which is never marked as matched without its partner.
    int partner = -1;
    const auto add = [&](const QTextBlock& line, const CodeEditorBlockData::Marker& marker) {
        sum += marker.second;
        if (sum == 0)
            partner = line.position() + marker.first;
        return sum == 0;
    };
    if (forward) {
        for (int i = index + 1; i < brackets.size() && !add(block, brackets[i]); ++i) {}
    } else {
        for (int i = index - 1; i >= 0 && !add(block, brackets[i]); --i) {}
    }
    int lines = 0;
    for (QTextBlock line = forward ? block.next() : block.previous();
         partner < 0 && line.isValid() && ++lines <= BraceSearchLines; line = forward ? line.next() : line.previous()) {
        const CodeEditorBlockData* lineData = CodeEditorDocumentLayout::LineData(line);
        if (!lineData)
            continue;
        const QList<CodeEditorBlockData::Marker> markers = lineData->GetBrackets(ch);
        if (forward) {
            for (int i = 0; i < markers.size() && !add(line, markers[i]); ++i) {}
        } else {
            for (int i = int(markers.size()) - 1; i >= 0 && !add(line, markers[i]); --i) {}
        }
    }
    AddBracePairSelections(bracket, partner);
}

void CodeEditor::AddBracePairSelections(int first, int second)
{
    if (first < 0 || second < 0 || !CodeEditorFormatRefs.matchingBraces)
        return;
    AddSelection(MatchingBraceSelection, first, first + 1, *CodeEditorFormatRefs.matchingBraces);
    AddSelection(MatchingBraceSelection, second, second + 1, *CodeEditorFormatRefs.matchingBraces);
}

void CodeEditor::AddIssueSelections()
{
    if (!DisplaysIssues(info.language))
        return;
    const int low = selectionsWindow.issueLow;
    const int high = selectionsWindow.issueHigh;
    const int textEnd = document()->characterCount() - 1;

    if (info.language == LanguagePython && Settings.pylintEnabled) {
        // Pylint gives a line and a column: the word starting there, or the
        // one character, is underlined, and the issue keeps that place for
        // its tooltip.
        const std::pair<QList<CodeEditorIssue>*, const QTextCharFormat*> lists[] = {
            {&infos, &InfoUnderlineFormat}, {&warnings, &WarningUnderlineFormat}, {&errors, &ErrorUnderlineFormat}};
        // Only the lines that meet the window are looked up: finding a line's
        // block for each of thousands of issues cost more than the key.
        const QTextBlock lowBlock = document()->findBlock(qMax(0, low));
        const QTextBlock highBlock = document()->findBlock(qMin(high, textEnd));
        const int firstLine = lowBlock.isValid() ? lowBlock.blockNumber() : 0;
        const int lastLine = highBlock.isValid() ? highBlock.blockNumber() : document()->blockCount() - 1;
        for (const auto& [issues, format] : lists) {
            for (CodeEditorIssue& issue : *issues) {
                if (issue.line < firstLine || issue.line > lastLine)
                    continue;
                // A folded-away line shows no underline; the fold that opens
                // rebuilds the marks.
                const QTextBlock block = document()->findBlockByNumber(issue.line);
                if (!block.isValid() || !block.isVisible())
                    continue;
                // A column past the line's end stays on the line.
                const int p = block.position() + qBound(0, issue.column, block.length() - 1);
                if (p < low || p > high)
                    continue;
                QTextCursor span(document());
                span.setPosition(p);
                if (document()->characterAt(p).isLetterOrNumber())
                    span.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
                else
                    span.setPosition(qMin(p + 1, textEnd), QTextCursor::KeepAnchor);
                issue.start = p;
                issue.end = span.position();
                AddSelection(IssueSelection, p, span.position(), *format);
            }
        }
        return;
    }

    // The parsers give positions; to-do notes (infos) are not underlined.
    const std::pair<const QList<CodeEditorIssue>*, const QTextCharFormat*> lists[] = {
        {&warnings, &WarningUnderlineFormat}, {&errors, &ErrorUnderlineFormat}};
    for (const auto& [issues, format] : lists) {
        for (const CodeEditorIssue& issue : *issues) {
            // An issue without a place has nothing to underline.
            if (issue.start < 0 || issue.end < 0 || issue.end < low || issue.start > high)
                continue;
            const int start = qMin(issue.start, textEnd);
            const int end = qMin(issue.start == issue.end ? issue.start + 1 : issue.end, textEnd);
            if (!document()->findBlock(start).isVisible() && !document()->findBlock(end).isVisible())
                continue;
            AddSelection(IssueSelection, start, end, *format);
        }
    }
}
