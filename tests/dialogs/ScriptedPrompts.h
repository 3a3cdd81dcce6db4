#pragma once
// Prompts answered from a table, installed for one test: warnings are
// recorded, colour requests are recorded and answered in turn (an invalid
// colour, as a cancelled chooser gives, once the answers run out), and so are
// questions (NoButton, as a box closed without an answer, once they run out).

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "dialogs/DialogPrompts.h"

struct PromptRecord {
    QPointer<QWidget> parent;
    QString title;
    QString text; // a warning's text
    QColor initial; // a colour request's starting colour
    QMessageBox::Icon icon = QMessageBox::NoIcon; // a question's
    QMessageBox::StandardButtons buttons = QMessageBox::NoButton; // a question's
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton; // a question's
};

class ScriptedPrompts : public DialogPrompts {
public:
    ScriptedPrompts() { previous = InstallPrompts(this); }
    ~ScriptedPrompts() override { InstallPrompts(previous); }
    ScriptedPrompts(const ScriptedPrompts&) = delete;
    ScriptedPrompts& operator=(const ScriptedPrompts&) = delete;

    // File requests: the caption as title, the start folder as text; answered
    // in turn, then with an empty path (a cancelled chooser).
    QString ChooseOpenFile(QWidget* parent, const QString& caption, const QString& folder) override
    {
        PromptRecord request;
        request.parent = parent;
        request.title = caption;
        request.text = folder;
        fileRequests.append(request);
        return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
    }
    QStringList fileAnswers;
    QList<PromptRecord> fileRequests;

    void Warn(QWidget* parent, const QString& title, const QString& text) override
    {
        warnings.append({parent, title, text, QColor()});
    }
    QMessageBox::StandardButton Ask(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
                                    QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton defaultButton) override
    {
        questions.append({parent, title, text, QColor(), icon, buttons, defaultButton});
        return questionAnswers.isEmpty() ? QMessageBox::NoButton : questionAnswers.takeFirst();
    }
    QColor ChooseColor(QWidget* parent, const QColor& initial, const QString& title) override
    {
        colorRequests.append({parent, title, QString(), initial});
        return colorAnswers.isEmpty() ? QColor() : colorAnswers.takeFirst();
    }

    QList<QColor> colorAnswers;
    QList<QMessageBox::StandardButton> questionAnswers;
    QList<PromptRecord> warnings;
    QList<PromptRecord> colorRequests;
    QList<PromptRecord> questions;

private:
    DialogPrompts* previous = nullptr;
};
