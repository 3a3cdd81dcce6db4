#pragma once
// Completion of MEL words: the MEL keywords and Maya's command, run-time
// command and procedure names as the plug-in read them at start-up. Every MEL
// editor's popup filters one shared sorted list by the word before the cursor.

#include "language/AutoCompleter.h"

class MelAutoCompleter : public AutoCompleter {
    Q_OBJECT

public:
    explicit MelAutoCompleter(QWidget* parent);

    void UpdateCompletion(QTextCursor cursor, QRect popupRect, bool acceptIfSingle) override;
    void InitializeModel() override;
};

// Deletes the shared word list; the plug-in's unload calls it once no MEL
// editor is left. The next MEL editor builds it again from the lists then.
void ReleaseMelCompletionModel();
