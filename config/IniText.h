#pragma once
// The raw text of one of the editor's INI files, checked before Qt's reader
// sees it. Qt's writer escapes every control character and writes UTF-8, ends
// every line with a line end and never writes values in its binary form; a
// file that breaks these rules was damaged or cut short on the way.
//
// Values in the binary forms "@Variant(...)" and "@DateTime(...)" are decoded
// by Qt with whatever lengths they claim (a few bytes can ask for gigabytes),
// so the lines holding one never reach the reader. They are found with Qt's
// own escapes decoded, so "\x40Variant(" or a line continued with "\" is
// found as well; a text that merely holds "@Variant(" after other text is not.

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>

struct IniText {
    QByteArray readable; // the text without the lines of binary values
    QStringList problems; // what is wrong with the text, for the user; empty when sound
};

IniText CheckIniText(const QByteArray& raw);

// Whether Qt's reader would decode a binary value somewhere in text; also
// true for a few texts it would not, never false for one it would.
bool HoldsBinaryValue(QByteArrayView text);
