#pragma once
// The process-wide colour scheme: the code-editor and output colour items,
// the issue underline formats and the side-bar panel colours.
//
// The maps are node-based and never copied, rebuilt or cleared, so the format
// pointers handed out by GetCodeEditorFormatRef stay valid until the library
// is unloaded. Every lookup inserts a "Not Set" item for a key the map lacks;
// the key lists, which give the order of display, loading and saving, are
// changed only by the Add functions.

#include <map>

#include <QColor>
#include <QString>
#include <QStringList>
#include <QTextCharFormat>

#include "config/ColorItem.h"

using ColorItemMap = std::map<QString, ColorItem>;

extern ColorItemMap CodeEditorColors;
extern QStringList CodeEditorColorKeys;
extern ColorItemMap OutputColors;
extern QStringList OutputColorKeys;

extern QTextCharFormat ErrorUnderlineFormat;
extern QTextCharFormat WarningUnderlineFormat;
extern QTextCharFormat InfoUnderlineFormat;

extern QColor PanelBaseColor;
extern QColor PanelHighlightColor;

// Fills the scheme with the built-in items, underline formats and panel
// colours. Runs once per process, as the first step of loading the colours;
// the built-in output highlight rules are added by the colours file module.
void BuildDefaultColors();

void AddCodeEditorColorItem(const QString& key, const QString& label, const QColor& foreground,
                            const QColor& background, bool isSyntaxItem, int fontWeight, bool italic, bool underline);
void AddOutputColorItem(const QString& key, const QString& label, const QColor& foreground, const QColor& background,
                        bool isSyntaxItem, int fontWeight, bool italic, bool underline);

QTextCharFormat GetCodeEditorFormat(const QString& key, bool useDefault = false);
// Kept by editors and highlighters for their whole life; a later
// SetCodeEditorFormat shows through it.
QTextCharFormat* GetCodeEditorFormatRef(const QString& key, bool useDefault = false);
ColorItem GetCodeEditorColorItem(const QString& key);
void SetCodeEditorFormat(const QString& key, const QTextCharFormat& format);

QTextCharFormat GetOutputFormat(const QString& key, bool useDefault = false);
ColorItem GetOutputColorItem(const QString& key);
void SetOutputFormat(const QString& key, const QTextCharFormat& format);
