// A plug-in that the tests load into te2host beside the editor, to act on the
// editor window as a user would and to tell what it shows. It knows the
// window only by what Qt shows of it (object and class names, text views,
// scroll bars), never by its code.
//
// te2RestoreDriver -moveTab FROM INDEX TO AT: the tab INDEX of the group with
//     id FROM goes to place AT of the group with id TO and is made current
//     there, as a drop on that group's strip does (dropped on itself, a tab
//     is only made current). The offscreen platform ends every drag at once,
//     so the drop's request is made directly.
// te2RestoreDriver -fold POSITION BLOCK: a click on the fold chevron of BLOCK
//     in the current editor of the group at splitter POSITION.
// te2RestoreDriver -pageDown POSITION COUNT: COUNT presses of Page Down in
//     that editor.
// te2RestoreDriver -scrollStrip POSITION COUNT: COUNT clicks on the scroll
//     right button of that group's tab strip.
// te2RestoreDriver -type POSITION TEXT: TEXT typed, key by key, into that
//     editor.
// te2RestoreDriver -newBuffer LANGUAGE: a new "mel" or "python" buffer, as
//     the File menu makes it.
// te2RestoreDriver -report: the groups in splitter order, those with tabs
//     only, as "[tab, tab, ...]" joined by " "; a tab is "first line|current (1 or 0)|cursor|scroll (- unless
//     current)|hidden lines".
#include <maya/MArgDatabase.h>
#include <maya/MFnPlugin.h>
#include <maya/MGlobal.h>
#include <maya/MPxCommand.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QStringList>
#include <QTest>
#include <QTextBlock>

namespace {

bool IsA(const QObject* object, const char* className)
{
    return object && qstrcmp(object->metaObject()->className(), className) == 0;
}

QWidget* EditorWindow()
{
    for (QWidget* widget : QApplication::allWidgets()) {
        if (widget->objectName() == QLatin1String("TolvaneEditor2") && IsA(widget, "TolvaneEditor"))
            return widget;
    }
    return nullptr;
}

QSplitter* GroupSplitter(QWidget* window)
{
    for (QSplitter* splitter : window->findChildren<QSplitter*>()) {
        if (splitter->count() > 0 && IsA(splitter->widget(0), "CodeEditorGroup"))
            return splitter;
    }
    return nullptr;
}

QWidget* GroupAt(int position)
{
    QWidget* window = EditorWindow();
    QSplitter* splitter = window ? GroupSplitter(window) : nullptr;
    return splitter && position >= 0 && position < splitter->count() ? splitter->widget(position) : nullptr;
}

// The group's editors in tab order.
QList<QPlainTextEdit*> Editors(QWidget* group)
{
    QList<QPlainTextEdit*> editors;
    for (QStackedWidget* stack : group->findChildren<QStackedWidget*>()) {
        for (int i = 0; i < stack->count(); ++i) {
            if (IsA(stack->widget(i), "CodeEditor"))
                editors << static_cast<QPlainTextEdit*>(stack->widget(i));
        }
        if (!editors.isEmpty())
            break;
    }
    return editors;
}

QPlainTextEdit* CurrentEditor(int position)
{
    QWidget* group = GroupAt(position);
    if (!group)
        return nullptr;
    for (QPlainTextEdit* editor : Editors(group)) {
        if (editor->isVisible())
            return editor;
    }
    return nullptr;
}

QWidget* ChildOfClass(QWidget* parent, const char* className)
{
    for (QWidget* child : parent->findChildren<QWidget*>()) {
        if (IsA(child, className))
            return child;
    }
    return nullptr;
}

QString Report()
{
    QWidget* window = EditorWindow();
    QSplitter* splitter = window ? GroupSplitter(window) : nullptr;
    if (!splitter)
        return QStringLiteral("no window");
    QStringList groups;
    for (int position = 0; position < splitter->count(); ++position) {
        QWidget* group = splitter->widget(position);
        QStringList tabs;
        for (QPlainTextEdit* editor : Editors(group)) {
            int hidden = 0;
            for (QTextBlock block = editor->document()->begin(); block.isValid(); block = block.next())
                hidden += block.isVisible() ? 0 : 1;
            // Only a shown editor has a scroll bar worth reading.
            const bool current = editor->isVisible();
            tabs << QStringLiteral("%1|%2|%3|%4|%5")
                        .arg(editor->document()->firstBlock().text())
                        .arg(current ? 1 : 0)
                        .arg(editor->textCursor().position())
                        .arg(current ? QString::number(editor->verticalScrollBar()->value()) : QStringLiteral("-"))
                        .arg(hidden);
        }
        if (!tabs.isEmpty())
            groups << QStringLiteral("[%1]").arg(tabs.join(QStringLiteral(", ")));
    }
    return groups.join(QLatin1Char(' '));
}

bool ClickFold(int position, int blockNumber)
{
    QPlainTextEdit* editor = CurrentEditor(position);
    QWidget* gutter = editor ? ChildOfClass(editor, "CodeEditorLineNumbers") : nullptr;
    if (!gutter)
        return false;
    const QTextBlock block = editor->document()->findBlockByNumber(blockNumber);
    if (!block.isValid())
        return false;
    const QPoint inViewport = editor->cursorRect(QTextCursor(block)).center();
    const int y = gutter->mapFromGlobal(editor->viewport()->mapToGlobal(inViewport)).y();
    // The fold column is the gutter's right end.
    QTest::mouseClick(gutter, Qt::LeftButton, {}, QPoint(gutter->width() - 3, y));
    return true;
}

bool PageDown(int position, int count)
{
    QPlainTextEdit* editor = CurrentEditor(position);
    if (!editor)
        return false;
    for (int i = 0; i < count; ++i)
        QTest::keyClick(editor, Qt::Key_PageDown);
    return true;
}

bool ScrollStrip(int position, int count)
{
    QWidget* group = GroupAt(position);
    QWidget* button = group ? group->findChild<QWidget*>(QStringLiteral("scrollRightButton")) : nullptr;
    if (!button)
        return false;
    for (int i = 0; i < count; ++i)
        QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

bool Type(int position, const QString& text)
{
    QPlainTextEdit* editor = CurrentEditor(position);
    if (!editor)
        return false;
    QTest::keyClicks(editor, text);
    return true;
}

bool NewBuffer(const QString& language)
{
    QWidget* window = EditorWindow();
    const char* slot = language == QLatin1String("mel")      ? "NewMelBuffer"
                       : language == QLatin1String("python") ? "NewPythonBuffer"
                                                             : nullptr;
    return window && slot && QMetaObject::invokeMethod(window, slot);
}

class DriverCommand : public MPxCommand {
public:
    static void* Creator() { return new DriverCommand; }
    static MSyntax NewSyntax()
    {
        MSyntax syntax;
        syntax.addFlag("-mt", "-moveTab", MSyntax::kLong, MSyntax::kLong, MSyntax::kLong, MSyntax::kLong);
        syntax.addFlag("-f", "-fold", MSyntax::kLong, MSyntax::kLong);
        syntax.addFlag("-pd", "-pageDown", MSyntax::kLong, MSyntax::kLong);
        syntax.addFlag("-ss", "-scrollStrip", MSyntax::kLong, MSyntax::kLong);
        syntax.addFlag("-t", "-type", MSyntax::kLong, MSyntax::kString);
        syntax.addFlag("-nb", "-newBuffer", MSyntax::kString);
        syntax.addFlag("-r", "-report");
        return syntax;
    }

    MStatus doIt(const MArgList& args) override
    {
        MStatus status;
        MArgDatabase db(syntax(), args, &status);
        if (!status)
            return status;
        // What the window laid out since the last command is in place first.
        QApplication::processEvents();
        int a = 0;
        int b = 0;
        int c = 0;
        int d = 0;
        bool done = false;
        if (db.isFlagSet("-moveTab")) {
            db.getFlagArgument("-moveTab", 0, a);
            db.getFlagArgument("-moveTab", 1, b);
            db.getFlagArgument("-moveTab", 2, c);
            db.getFlagArgument("-moveTab", 3, d);
            QWidget* window = EditorWindow();
            done = window
                   && QMetaObject::invokeMethod(window, "OnMoveTabRequested", Q_ARG(int, a), Q_ARG(int, b),
                                                Q_ARG(int, c), Q_ARG(int, d));
        } else if (db.isFlagSet("-fold")) {
            db.getFlagArgument("-fold", 0, a);
            db.getFlagArgument("-fold", 1, b);
            done = ClickFold(a, b);
        } else if (db.isFlagSet("-pageDown")) {
            db.getFlagArgument("-pageDown", 0, a);
            db.getFlagArgument("-pageDown", 1, b);
            done = PageDown(a, b);
        } else if (db.isFlagSet("-scrollStrip")) {
            db.getFlagArgument("-scrollStrip", 0, a);
            db.getFlagArgument("-scrollStrip", 1, b);
            done = ScrollStrip(a, b);
        } else if (db.isFlagSet("-type")) {
            MString text;
            db.getFlagArgument("-type", 0, a);
            db.getFlagArgument("-type", 1, text);
            done = Type(a, QString::fromUtf8(text.asChar()));
        } else if (db.isFlagSet("-newBuffer")) {
            MString language;
            db.getFlagArgument("-newBuffer", 0, language);
            done = NewBuffer(QString::fromUtf8(language.asChar()));
        } else if (db.isFlagSet("-report")) {
            setResult(MString(Report().toUtf8().constData()));
            return MStatus::kSuccess;
        }
        QApplication::processEvents();
        if (!done) {
            displayError("te2RestoreDriver: nothing to act on");
            return MStatus::kFailure;
        }
        return MStatus::kSuccess;
    }
};

} // namespace

MStatus initializePlugin(MObject object)
{
    MFnPlugin plugin(object, "te2 tests", "1.0", "Any");
    return plugin.registerCommand("te2RestoreDriver", DriverCommand::Creator, DriverCommand::NewSyntax);
}

MStatus uninitializePlugin(MObject object)
{
    MFnPlugin plugin(object);
    return plugin.deregisterCommand("te2RestoreDriver");
}
