#pragma once
// Completion of Python names through the parser module in Maya's interpreter.
// It keeps no word list: to fill the popup it rewrites the whole document into
// source that parses (the statement under the cursor becomes a marker the
// parser looks for, bodiless block headers get "pass", the forced imports and
// the module of an import statement are added) and asks the parser for the
// names visible at the marker, or for the members of the dotted name before
// the cursor. The parser keeps this completer's last text parsed, statement
// by statement, and parses again only the statements that changed, so a
// request costs what was edited, not the file's length. The parser is asked
// only when the popup opens or the prefix is empty; typed letters refilter,
// case-insensitively, in the parser's order.

#include "language/AutoCompleter.h"

class QStandardItemModel;

class PythonAutoCompleter : public AutoCompleter {
    Q_OBJECT

public:
    explicit PythonAutoCompleter(QWidget* parent);

    void UpdateCompletion(QTextCursor cursor, QRect popupRect, bool acceptIfSingle) override;
    void InitializeModel() override;
    // Sets the prefix, the object whose members are completed and, inside an
    // import statement, the import to add; true when there is a prefix or an
    // object. False with IsImportContext while a first module name is typed.
    bool ExtractPrefix(QTextCursor cursor) override;
    Qt::CaseSensitivity FilterCaseSensitivity() const override;
    // Refills the candidates for the cursor with one synchronous parser call.
    void BuildCandidates(QTextCursor cursor);

    QString GetObjectName() const { return objectName; }
    QString GetImportStatement() const { return importStatement; }
    bool IsImportContext() const { return importContext; }

private:
    QStandardItemModel* itemModel = nullptr; // a child of the popup
    QString objectName; // the dotted name before the last dot, or the imported module
    QString importStatement; // "import <module>" inside an import statement
    bool importContext = false;
    int startPosition = 0; // cursor minus prefix when the popup last opened
    const qint64 document; // the key of this editor's text kept by the parser
};
