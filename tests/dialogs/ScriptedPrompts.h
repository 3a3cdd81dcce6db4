#pragma once
// Prompts answered from a table, installed for one test: warnings are
// recorded, colour requests are recorded and answered in turn (an invalid
// colour, as a cancelled chooser gives, once the answers run out).

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "dialogs/DialogPrompts.h"

struct PromptRecord {
    QPointer<QWidget> parent;
    QString title;
    QString text; // a warning's text
    QColor initial; // a colour request's starting colour
};

class ScriptedPrompts : public DialogPrompts {
public:
    ScriptedPrompts() { previous = InstallPrompts(this); }
    ~ScriptedPrompts() override { InstallPrompts(previous); }
    ScriptedPrompts(const ScriptedPrompts&) = delete;
    ScriptedPrompts& operator=(const ScriptedPrompts&) = delete;

    void Warn(QWidget* parent, const QString& title, const QString& text) override
    {
        warnings.append({parent, title, text, QColor()});
    }
    QColor ChooseColor(QWidget* parent, const QColor& initial, const QString& title) override
    {
        colorRequests.append({parent, title, QString(), initial});
        return colorAnswers.isEmpty() ? QColor() : colorAnswers.takeFirst();
    }

    QList<QColor> colorAnswers;
    QList<PromptRecord> warnings;
    QList<PromptRecord> colorRequests;

private:
    DialogPrompts* previous = nullptr;
};
