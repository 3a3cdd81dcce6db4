/*
 * Declares static calls that find Qt widgets by element name, give the name of an element, and
 * convert between MString and QString.
 */
#pragma once
// The bridge between Maya's user interface elements and their Qt widgets.

#include <QString>

#include <maya/MString.h>
#include <maya/MTypes.h>

// Only pointers to these classes appear here, so code that uses a returned widget must include the
// Qt header itself.
class QObject;
class QWidget;

class TE2_MAYA_API MQtUtil {
public:
    static QWidget* mainWindow();
    static QWidget* getCurrentParent();
    static QWidget* findControl(const MString& controlName, const QWidget* ancestor = nullptr);
    static QWidget* findLayout(const MString& layoutName, const QWidget* ancestor = nullptr);
    static QWidget* findWindow(const MString& windowName);
    static MString addWidgetToMayaLayout(QWidget* control, QWidget* layout, const MString& uiName = MString());
    static MString fullName(const QObject* element);
    static QString toQString(const MString& text);
    static MString toMString(const QString& text);
    static float dpiScale(float size);
};
