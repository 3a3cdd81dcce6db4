#include "language/AutoCompleter.h"

AutoCompleter::AutoCompleter(QWidget* parent) : QWidget(parent) {}

void AutoCompleter::SetUpPopup()
{
    setWindowFlags(Qt::Popup);
    hide();
}

#include "moc_AutoCompleter.cpp"
