/*
 * Finds Qt widgets by their Maya path and builds such paths back from the parent chain. The
 * lookups compare object names with the last path part only, while fullName joins the names of the
 * element and its ancestors. The two string conversions carry UTF-8 between MString and QString.
 */
#include <maya/MQtUtil.h>

#include <QApplication>
#include <QLayout>
#include <QWidget>

#include "runtime/Runtime.h"

using te2host::detail::Runtime;

namespace {

// Maya names elements by paths "window|layout|control"; the last part is the
// widget's object name.
QString LeafName(const MString& name)
{
    const QString path = QString::fromUtf8(name.asChar());
    return path.section('|', -1);
}

QWidget* FindWidget(const MString& name, const QWidget* ancestor, bool layoutsOnly)
{
    const QString leaf = LeafName(name);
    // Unnamed widgets have an empty object name, so an empty leaf would match one of them.
    if (leaf.isEmpty())
        return nullptr;
    for (QWidget* w : QApplication::allWidgets()) {
        if (w->objectName() != leaf)
            continue;
        // isAncestorOf is false for the ancestor itself, so only widgets below it qualify.
        if (ancestor && !ancestor->isAncestorOf(w))
            continue;
        if (layoutsOnly && !w->layout())
            continue;
        return w;
    }
    return nullptr;
}

} // namespace

QWidget* MQtUtil::mainWindow() { return Runtime::Get().mainWindow; }

QWidget* MQtUtil::getCurrentParent() { return Runtime::Get().currentParent; }

QWidget* MQtUtil::findControl(const MString& controlName, const QWidget* ancestor)
{
    return FindWidget(controlName, ancestor, false);
}

QWidget* MQtUtil::findLayout(const MString& layoutName, const QWidget* ancestor)
{
    return FindWidget(layoutName, ancestor, true);
}

QWidget* MQtUtil::findWindow(const MString& windowName)
{
    const QString leaf = LeafName(windowName);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == leaf)
            return w;
    return nullptr;
}

MString MQtUtil::addWidgetToMayaLayout(QWidget* control, QWidget* layout, const MString& uiName)
{
    if (!control || !layout)
        return MString();
    if (!uiName.isEmpty())
        control->setObjectName(QString::fromUtf8(uiName.asChar()));
    // Setting the parent hides the widget, which is why show() follows. The name is set earlier so
    // that fullName includes it.
    control->setParent(layout);
    if (layout->layout())
        layout->layout()->addWidget(control);
    control->show();
    return fullName(control);
}

MString MQtUtil::fullName(const QObject* element)
{
    // Unnamed objects are left out: a button "ok" in an unnamed panel of window "win" gives
    // "win|ok". Null gives an empty name.
    QStringList parts;
    for (const QObject* o = element; o; o = o->parent())
        if (!o->objectName().isEmpty())
            parts.prepend(o->objectName());
    return toMString(parts.join('|'));
}

QString MQtUtil::toQString(const MString& text)
{
    int bytes = 0;
    const char* utf8 = text.asUTF8(bytes);
    return QString::fromUtf8(utf8, bytes);
}

MString MQtUtil::toMString(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return MString(utf8.constData(), utf8.size());
}

float MQtUtil::dpiScale(float size)
{
    // In mode 2 the size is returned as it is; otherwise a size of 20 with a scale value of 1.5
    // gives 30.
    const auto& o = Runtime::Get().options;
    return o.uiScaleMode == 2 ? size : size * static_cast<float>(o.uiScaleValue);
}
