#include "language/MelAutoCompleter.h"

#include <QListView>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

#include "plugin/bridge/EmbeddedScripts.h"

namespace {

// Built by the first MEL completer and kept for all of them until unload; no
// completer owns them.
QStandardItemModel* MelCompletionModel = nullptr;
QSortFilterProxyModel* MelCompletionProxy = nullptr;

void BuildMelCompletionModel()
{
    MelCompletionModel = new QStandardItemModel;
    // A word in two lists is listed twice, as the lists have it.
    for (const QStringList& words : {GetMelKeywords(), GetMelCommands(), GetMelRuntimeCommands(), GetMelProcedures()}) {
        for (const QString& word : words)
            MelCompletionModel->appendRow(new QStandardItem(word));
    }
    MelCompletionProxy = new QSortFilterProxyModel;
    MelCompletionProxy->setSourceModel(MelCompletionModel);
    MelCompletionProxy->setSortCaseSensitivity(Qt::CaseSensitive);
    MelCompletionProxy->setFilterCaseSensitivity(Qt::CaseSensitive);
    // Not locale aware: exact case in UTF-16 code-unit order.
    MelCompletionProxy->setSortLocaleAware(false);
    MelCompletionProxy->sort(0, Qt::AscendingOrder);
}

} // namespace

MelAutoCompleter::MelAutoCompleter(QWidget* parent) : AutoCompleter(parent) {}

void MelAutoCompleter::InitializeModel()
{
    if (model)
        return;
    if (!MelCompletionModel)
        BuildMelCompletionModel();
    SetModel(MelCompletionProxy);
}

void MelAutoCompleter::UpdateCompletion(QTextCursor cursor, QRect popupRect, bool acceptIfSingle)
{
    if (!ExtractPrefix(cursor)) {
        hide();
        return;
    }
    if (isVisible())
        RefreshVisiblePopup();
    else
        OpenHiddenPopup(popupRect, acceptIfSingle);
}

void ReleaseMelCompletionModel()
{
    delete MelCompletionProxy;
    MelCompletionProxy = nullptr;
    delete MelCompletionModel;
    MelCompletionModel = nullptr;
}

#include "moc_MelAutoCompleter.cpp"
