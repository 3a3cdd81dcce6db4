#pragma once
// The completion popup of a code editor: a list of candidates under the
// cursor, opened by the editor and answering only through Accepted. The MEL
// and Python completers derive from it and supply the candidates.

#include <QString>
#include <QWidget>

class AutoCompleter : public QWidget {
    Q_OBJECT

public:
    explicit AutoCompleter(QWidget* parent);

    // Called once by the editor right after construction; leaves the popup hidden.
    void SetUpPopup();

signals:
    // A candidate was chosen: text replaces the prefixLength characters
    // before the editor's cursor.
    void Accepted(const QString& text, int prefixLength);
};
