#pragma once
// The question the Search view asks before replacing in every result file,
// behind one small interface: the view is given one (StandardSearchViewDialogs
// by default), and tests answer from a table instead of showing a window.

#include <QString>

class QWidget;

class SearchViewDialogs {
public:
    virtual ~SearchViewDialogs() = default;

    // "Replace" or "Cancel" to `text`; true for Replace.
    virtual bool AskReplaceAll(QWidget* parent, const QString& text) = 0;
};
