#pragma once
// One change of a document's text as QTextDocument::contentsChange reports
// it, and what it does to a span of positions kept beside the text (an
// issue's place, the find range), so that such spans follow the edit until
// they are computed again.

struct ContentsChange {
    int position = 0;
    int charsRemoved = 0;
    int charsAdded = 0;

    int Delta() const { return charsAdded - charsRemoved; }
    int RemovedEnd() const { return position + charsRemoved; }

    // Whether the removed text took the whole span [start, end] with it. A
    // span that starts at the removed text's end begins with the first
    // character that is kept, so it stays.
    bool Removes(int start, int end) const;

    // Moves both ends of the span: an end after the removed text (or at its
    // end, when text was removed) moves with the text that follows; an end
    // strictly inside the removed text goes to position; an end before it
    // stays. Afterwards start <= end.
    void Shift(int& start, int& end) const;
};
