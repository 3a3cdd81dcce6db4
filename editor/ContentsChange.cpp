#include "editor/ContentsChange.h"

bool ContentsChange::Removes(int start, int end) const
{
    return charsRemoved > 0 && start >= position && start < RemovedEnd() && end > position && end <= RemovedEnd();
}

void ContentsChange::Shift(int& start, int& end) const
{
    const int removedEnd = RemovedEnd();
    if (start >= removedEnd)
        start += Delta();
    else if (start > position)
        start = position;

    if (end > removedEnd || (end == removedEnd && charsRemoved > 0))
        end += Delta();
    else if (end > position)
        end = position;

    // Text typed at an empty span's place pushes its start past its end.
    if (end < start)
        end = start;
}
