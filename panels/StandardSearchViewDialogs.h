#pragma once
// The Search view's question as a modal QMessageBox.

#include <memory>

#include "panels/SearchViewDialogs.h"

class QMessageBox;

class StandardSearchViewDialogs : public SearchViewDialogs {
public:
    bool AskReplaceAll(QWidget* parent, const QString& text) override;

    // The box AskReplaceAll runs: "Replace All", a question, the text shown
    // as written (it holds the user's replacement), "Replace" then "Cancel",
    // Cancel taking Return and Escape, so no key replaces in every file.
    static std::unique_ptr<QMessageBox> CreateReplaceAllQuestion(QWidget* parent, const QString& text);
};
