// Code folding: which lines are fold headers, where a fold ends, folding and
// unfolding one fold or many, opening folds for the cursor, a selection or an
// edit, and the saved form of an editor's folds.
//
// The document holds the state: a folded header's block data is marked
// folded and the lines of its fold are invisible blocks. Beside it the editor
// records how many lines each folded header hides, so that unfolding shows
// exactly what folding hid, even when the text below has changed since.
#include <algorithm>
#include <limits>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "config/Settings.h"
#include "editor/CodeEditor.h"
#include "editor/CodeEditorBlockData.h"
#include "editor/CodeEditorDocumentLayout.h"
#include "editor/CodeEditorLineNumbers.h"

namespace {
constexpr int PythonTabWidth = 8;

void SetFoldedFlag(QTextBlock block, bool folded)
{
    CodeEditorBlockData* data = CodeEditorDocumentLayout::LineData(block);
    if (!data) {
        if (!folded)
            return;
        // The highlighter keeps a record it finds and refills the rest.
        data = new CodeEditorBlockData;
        block.setUserData(data);
    }
    data->SetFolded(folded);
}

bool IsQuote(QChar ch) { return ch == QLatin1Char('"') || ch == QLatin1Char('\''); }

// The Python code of a line: without its comment and surrounding blanks.
QString PythonCode(const QString& text) { return CodeEditor::StripPythonComment(text).trimmed(); }

// The block number holding position; past the end, the last block.
int BlockNumberAt(const QTextDocument* document, int position)
{
    const QTextBlock block = document->findBlock(position);
    return block.isValid() ? block.blockNumber() : document->blockCount() - 1;
}
} // namespace

int CodeEditor::GetMelBraceBalance(const QString& text)
{
    int balance = 0;
    QChar quote;
    const int length = text.length();
    for (int i = 0; i < length; ++i) {
        const QChar ch = text[i];
        if (!quote.isNull()) {
            if (ch == QLatin1Char('\\'))
                ++i;
            else if (ch == quote)
                quote = QChar();
        } else if (IsQuote(ch)) {
            quote = ch;
        } else if (ch == QLatin1Char('/') && i + 1 < length && text[i + 1] == QLatin1Char('/')) {
            break;
        } else if (ch == QLatin1Char('{')) {
            ++balance;
        } else if (ch == QLatin1Char('}')) {
            --balance;
        }
    }
    return balance;
}

QString CodeEditor::StripPythonComment(const QString& text)
{
    QChar quote;
    const int length = text.length();
    for (int i = 0; i < length; ++i) {
        const QChar ch = text[i];
        if (!quote.isNull()) {
            if (ch == QLatin1Char('\\'))
                ++i;
            else if (ch == quote)
                quote = QChar();
        } else if (IsQuote(ch)) {
            quote = ch;
        } else if (ch == QLatin1Char('#')) {
            return text.left(i);
        }
    }
    return text;
}

int CodeEditor::GetIndentWidth(const QString& text)
{
    int width = 0;
    for (QChar ch : text) {
        if (ch == QLatin1Char(' '))
            ++width;
        else if (ch == QLatin1Char('\t'))
            width = (width / PythonTabWidth + 1) * PythonTabWidth;
        else
            break;
    }
    return width;
}

bool CodeEditor::IsPythonFoldHeader(const QTextBlock& block)
{
    if (!block.isValid())
        return false;
    const QString text = block.text();
    const QString code = PythonCode(text);
    if (!code.endsWith(QLatin1Char(':')))
        return false;
    for (QTextBlock next = block.next(); next.isValid(); next = next.next()) {
        const QString nextText = next.text();
        if (!PythonCode(nextText).isEmpty())
            return GetIndentWidth(nextText) > GetIndentWidth(text);
    }
    return false;
}

bool CodeEditor::IsFoldable(const QTextBlock& block) const
{
    if (!block.isValid())
        return false;
    if (info.language == LanguageMel)
        return GetMelBraceBalance(block.text()) > 0;
    if (info.language == LanguagePython)
        return IsPythonFoldHeader(block);
    return false;
}

QTextBlock CodeEditor::ComputeFoldEnd(const QTextBlock& header) const
{
    if (!IsFoldable(header))
        return QTextBlock();
    if (info.language == LanguageMel) {
        int sum = GetMelBraceBalance(header.text());
        for (QTextBlock block = header.next(); block.isValid(); block = block.next()) {
            sum += GetMelBraceBalance(block.text());
            if (sum <= 0)
                return block;
        }
        return QTextBlock();
    }
    // Python: the last line with deeper code before the first line with code
    // at the header's indent or less; blank and comment lines after the body
    // stay outside.
    const int width = GetIndentWidth(header.text());
    QTextBlock end;
    for (QTextBlock block = header.next(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        if (PythonCode(text).isEmpty())
            continue;
        if (GetIndentWidth(text) <= width)
            break;
        end = block;
    }
    return end;
}

QTextBlock CodeEditor::GetFoldEnd(const QTextBlock& header) const
{
    if (!header.isValid())
        return QTextBlock();
    if (const FoldRecord* fold = FindFold(header.blockNumber()))
        return document()->findBlockByNumber(fold->header + fold->lines);
    return ComputeFoldEnd(header);
}

bool CodeEditor::IsFolded(const QTextBlock& block) const { return block.isValid() && FindFold(block.blockNumber()); }

const CodeEditor::FoldRecord* CodeEditor::FindFold(int header) const
{
    const auto fold = std::lower_bound(folds.cbegin(), folds.cend(), header,
                                       [](const FoldRecord& f, int number) { return f.header < number; });
    return fold != folds.cend() && fold->header == header ? &*fold : nullptr;
}

std::vector<CodeEditor::FoldRecord>::const_iterator CodeEditor::FoldAfter(int number) const
{
    return std::upper_bound(folds.cbegin(), folds.cend(), number,
                            [](int value, const FoldRecord& f) { return value < f.header; });
}

int CodeEditor::EnclosingFoldLast(int number) const
{
    // Folds nest: walking back from the line, the first fold that reaches
    // it is the innermost one around it.
    for (auto it = FoldAfter(number - 1); it != folds.cbegin();) {
        --it;
        if (it->header + it->lines >= number)
            return it->header + it->lines;
    }
    return std::numeric_limits<int>::max();
}

void CodeEditor::FoldInternal(const QTextBlock& header, const QTextBlock& end, int enclosingLast)
{
    const int headerNumber = header.blockNumber();
    // A header hidden by an outer fold folds no further than that fold.
    int last = qMin(end.blockNumber(), enclosingLast);
    // Inner folds already folded lie inside; should one reach further, the
    // outer fold takes it in whole, so that no hidden line loses its header.
    for (auto inner = FoldAfter(headerNumber); inner != folds.cend() && inner->header <= last; ++inner)
        last = qMax(last, inner->header + inner->lines);
    if (last <= headerNumber)
        return;

    QTextBlock block = header.next();
    for (int number = headerNumber + 1; block.isValid() && number <= last; ++number, block = block.next())
        block.setVisible(false);
    SetFoldedFlag(header, true);
    folds.insert(FoldAfter(headerNumber), {headerNumber, last - headerNumber, header.text()});

    const int cursorLine = textCursor().blockNumber();
    if (cursorLine > headerNumber && cursorLine <= last) {
        QTextCursor cursor = textCursor();
        cursor.setPosition(header.position());
        setTextCursor(cursor);
    }
}

void CodeEditor::UnfoldInternal(const QTextBlock& header)
{
    const int headerNumber = header.blockNumber();
    const FoldRecord* fold = FindFold(headerNumber);
    if (!fold)
        return;
    const int last = headerNumber + fold->lines;
    folds.erase(folds.cbegin() + (fold - folds.data()));
    SetFoldedFlag(header, false);
    // A header hidden by an outer fold leaves its lines to that fold.
    if (!header.isVisible())
        return;
    ShowLines(headerNumber + 1, last);
}

void CodeEditor::ShowLines(int first, int last)
{
    QTextBlock block = document()->findBlockByNumber(first);
    for (int number = first; block.isValid() && number <= last; ++number, block = block.next()) {
        block.setVisible(true);
        if (const FoldRecord* inner = FindFold(number)) {
            // An inner fold keeps its lines hidden.
            number += inner->lines;
            block = document()->findBlockByNumber(number);
        } else {
            SetFoldedFlag(block, false);
        }
    }
}

void CodeEditor::RefreshFolds(int first, int last, bool update)
{
    const QTextBlock from = document()->findBlockByNumber(qMax(0, first));
    QTextBlock to = document()->findBlockByNumber(last);
    if (!to.isValid())
        to = document()->lastBlock();
    if (from.isValid() && to.blockNumber() >= from.blockNumber())
        document()->markContentsDirty(from.position(), to.position() + to.length() - from.position());
    viewport()->update();
    lineNumbers->update();
    UpdateLineNumberWidth();
    // Folded-away lines have no underlines: the next paint marks again.
    selectionsWindow.issueHigh = -1;
    if (update) {
        UpdateVScrollBarRange();
        UpdateIssueMaps();
    }
}

void CodeEditor::ToggleFold(const QTextBlock& header, bool update)
{
    if (!header.isValid())
        return;
    const int headerNumber = header.blockNumber();
    int last = headerNumber;
    if (IsFolded(header)) {
        last = GetFoldEnd(header).blockNumber();
        UnfoldInternal(header);
    } else {
        const QTextBlock end = ComputeFoldEnd(header);
        if (!end.isValid())
            return;
        FoldInternal(header, end, EnclosingFoldLast(headerNumber));
        if (!IsFolded(header))
            return;
        last = headerNumber + FindFold(headerNumber)->lines;
    }
    RefreshFolds(headerNumber, last, update);
}

void CodeEditor::FoldAll()
{
    // Nested headers fold as well, so opening an outer fold later shows its
    // inner headers still folded. The folds around a line are kept as a
    // stack of their last lines.
    QList<int> enclosing;
    for (QTextBlock block = document()->firstBlock(); block.isValid(); block = block.next()) {
        const int number = block.blockNumber();
        while (!enclosing.isEmpty() && enclosing.last() < number)
            enclosing.removeLast();
        if (!IsFolded(block)) {
            const QTextBlock end = ComputeFoldEnd(block);
            if (end.isValid())
                FoldInternal(block, end, enclosing.isEmpty() ? std::numeric_limits<int>::max() : enclosing.last());
        }
        if (const FoldRecord* fold = FindFold(number))
            enclosing.append(number + fold->lines);
    }
    RefreshFolds(0, document()->blockCount() - 1, true);
}

void CodeEditor::UnfoldAll()
{
    for (const FoldRecord& fold : folds) {
        const QTextBlock header = document()->findBlockByNumber(fold.header);
        SetFoldedFlag(header, false);
        QTextBlock line = header.next();
        for (int number = fold.header + 1; line.isValid() && number <= fold.header + fold.lines;
             ++number, line = line.next())
            line.setVisible(true);
    }
    folds.clear();
    RefreshFolds(0, document()->blockCount() - 1, true);
}

void CodeEditor::FoldRecursive(QTextBlock block)
{
    const QTextBlock end = GetFoldEnd(block);
    if (!IsFoldable(block) || !end.isValid())
        return;
    const int headerNumber = block.blockNumber();
    const int last = end.blockNumber();
    for (QTextBlock inner = block.next(); inner.isValid() && inner.blockNumber() <= last; inner = inner.next()) {
        if (IsFolded(inner))
            continue;
        const QTextBlock innerEnd = ComputeFoldEnd(inner);
        if (innerEnd.isValid())
            FoldInternal(inner, innerEnd, EnclosingFoldLast(inner.blockNumber()));
    }
    if (!IsFolded(block))
        FoldInternal(block, end, EnclosingFoldLast(headerNumber));
    const FoldRecord* fold = FindFold(headerNumber);
    RefreshFolds(headerNumber, qMax(last, fold ? headerNumber + fold->lines : last), true);
}

void CodeEditor::UnfoldRecursive(QTextBlock block)
{
    const QTextBlock end = GetFoldEnd(block);
    if (!block.isValid() || !end.isValid())
        return;
    const int last = qMax(end.blockNumber(), ComputeFoldEnd(block).blockNumber());
    UnfoldInternal(block);
    // In document order, so that each inner fold is visible when it opens.
    for (QTextBlock inner = block.next(); inner.isValid() && inner.blockNumber() <= last; inner = inner.next())
        UnfoldInternal(inner);
    RefreshFolds(block.blockNumber(), last, true);
}

void CodeEditor::expandFoldsInSelection()
{
    const QTextCursor cursor = textCursor();
    if (cursor.hasSelection()) {
        UnfoldRange(cursor.selectionStart(), cursor.selectionEnd());
        return;
    }
    const QTextBlock line = cursor.block();
    UnfoldRange(line.position(), line.position() + line.length() - 1);
}

void CodeEditor::expandParentFolds()
{
    const int line = textCursor().blockNumber();
    QList<int> parents;
    for (auto it = folds.cbegin(); it != folds.cend() && it->header < line; ++it) {
        if (it->header + it->lines >= line)
            parents.append(it->header);
    }
    if (parents.isEmpty())
        return;
    // Outermost first: each inner header is visible by the time it opens.
    for (int header : parents)
        UnfoldInternal(document()->findBlockByNumber(header));
    RefreshFolds(parents.first(), line, true);
}

QList<int> CodeEditor::GetFoldedBlocks() const
{
    QList<int> numbers;
    numbers.reserve(int(folds.size()));
    for (const FoldRecord& fold : folds)
        numbers.append(fold.header);
    return numbers;
}

void CodeEditor::SetFoldedBlocks(const QList<int>& numbers)
{
    UnfoldAll();
    // A restore into an editor that shows no fold column would hide lines
    // without a chevron to bring them back.
    if (!Settings.codeEditorCodeFolding)
        return;
    QList<int> sorted = numbers;
    std::sort(sorted.begin(), sorted.end());
    // Outer headers first, inner ones later: nested folds come back nested.
    bool folded = false;
    for (int number : sorted) {
        const QTextBlock block = document()->findBlockByNumber(number);
        if (!block.isValid() || IsFolded(block))
            continue;
        const QTextBlock end = ComputeFoldEnd(block);
        if (!end.isValid())
            continue;
        FoldInternal(block, end, EnclosingFoldLast(number));
        folded = true;
    }
    if (folded)
        RefreshFolds(0, document()->blockCount() - 1, true);
}

void CodeEditor::ExtendRangeOverFolds(int& start, int& end) const
{
    for (QTextBlock block = document()->findBlock(start); block.isValid() && block.position() <= end;
         block = block.next()) {
        if (!IsFolded(block))
            continue;
        const bool wholeLine = block.position() >= start && block.position() + block.length() - 1 <= end;
        const QTextBlock last = GetFoldEnd(block);
        if (wholeLine && last.isValid())
            end = qMax(end, last.position() + last.length() - 1);
    }
}

void CodeEditor::UnfoldRange(int start, int end)
{
    const int first = BlockNumberAt(document(), start);
    const int last = qMax(first, BlockNumberAt(document(), end));
    // A fold is touched when its header or one of its hidden lines lies in
    // the range. Folds nest and are found from the outside in, so each
    // header is visible by the time it opens; what opens may reach past the
    // range, and the layout is renewed for all of it.
    QList<int> touched;
    int shownFirst = first;
    int shownLast = last;
    for (auto it = folds.cbegin(); it != folds.cend() && it->header <= last; ++it) {
        if (it->header + it->lines < first)
            continue;
        touched.append(it->header);
        shownFirst = qMin(shownFirst, it->header);
        shownLast = qMax(shownLast, it->header + it->lines);
    }
    if (touched.isEmpty())
        return;
    for (int header : touched)
        UnfoldInternal(document()->findBlockByNumber(header));
    RefreshFolds(shownFirst, shownLast, true);
}

void CodeEditor::OnCodeFoldingModified()
{
    if (!Settings.codeEditorCodeFolding)
        UnfoldAll();
    UpdateLineNumberWidth();
    viewport()->update();
    lineNumbers->update();
}

bool CodeEditor::FollowFoldsThroughChange(int position, int charsAdded)
{
    const int blockCount = document()->blockCount();
    const int delta = blockCount - foldBlockCount;
    foldBlockCount = blockCount;
    if (folds.empty())
        return false;

    // The change replaced the old lines first..oldLast by first..newLast.
    // Folds wholly before it stay, folds wholly after it move with the line
    // count. A change that ends in a folded header and leaves its text as it
    // was (lines removed or added above it) keeps the fold on that line.
    // Any other fold it touched (header or hidden line) opens: its lines are
    // shown where they lie now; folds inside that the change left alone keep
    // theirs.
    const int first = BlockNumberAt(document(), position);
    const int newLast = BlockNumberAt(document(), position + charsAdded);
    const int oldLast = newLast - delta;
    const auto touches = [&](const FoldRecord& fold) {
        return fold.header <= oldLast && fold.header + fold.lines >= first;
    };

    bool touched = false;
    for (auto it = folds.cbegin(); it != folds.cend() && it->header <= oldLast && !touched; ++it)
        touched = touches(*it);
    if (!touched && delta == 0)
        return false; // typing that keeps to unfolded lines

    // The order of the headers stays: those before the change keep their
    // numbers, one kept on the change's last line takes newLast, and the
    // rest lie after it.
    QList<QPair<int, int>> opened; // line ranges to show, in today's numbers
    size_t kept = 0;
    for (size_t i = 0; i < folds.size(); ++i) {
        FoldRecord& fold = folds[i];
        const int last = fold.header + fold.lines;
        if (!touches(fold)) {
            if (fold.header > oldLast)
                fold.header += delta;
        } else if (fold.header == oldLast && document()->findBlockByNumber(newLast).text() == fold.headerText) {
            fold.header = newLast;
        } else {
            opened.append({qMin(fold.header, first), last > oldLast ? last + delta : newLast});
            continue;
        }
        if (kept != i)
            folds[kept] = std::move(fold);
        ++kept;
    }
    folds.resize(kept);
    if (!touched)
        return false;

    // The changed lines carry the folded flag exactly where a fold stays: Qt
    // may have left a header's record on another line of the change.
    QTextBlock block = document()->findBlockByNumber(first);
    for (int number = first; block.isValid() && number <= newLast; ++number, block = block.next())
        SetFoldedFlag(block, FindFold(number) != nullptr);
    if (opened.isEmpty())
        return false;

    int shownFirst = blockCount;
    int shownLast = 0;
    for (const auto& range : opened) {
        const int from = qBound(0, range.first, blockCount - 1);
        const int to = qBound(0, range.second, blockCount - 1);
        shownFirst = qMin(shownFirst, from);
        shownLast = qMax(shownLast, to);
        ShowLines(from, to);
    }
    RefreshFolds(shownFirst, shownLast, false);
    return true;
}
