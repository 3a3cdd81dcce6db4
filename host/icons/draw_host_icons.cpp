// Writes the stand-in's copies of Maya's icons and their bundle file:
//   draw_host_icons <host/icons folder>
// draws every icon of HostIconDrawings into <folder>/<name> and lists them in
// <folder>/host_icons.qrc under the prefix "/". Run it after changing a
// drawing and commit the PNGs with the change.
#include <cstdio>

#include <QDir>
#include <QSaveFile>
#include <QString>

#include "HostIconDrawings.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw_host_icons <host/icons folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    QString qrc = QStringLiteral("<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n  <qresource prefix=\"/\">\n");
    for (const HostIconDrawing& drawing : HostIconDrawings()) {
        const QString name = QString::fromLatin1(drawing.name);
        if (!DrawHostIcon(drawing).save(folder.filePath(name), "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(folder.filePath(name)));
            return 1;
        }
        qrc += QStringLiteral("    <file>%1</file>\n").arg(name);
    }
    qrc += QStringLiteral("  </qresource>\n</RCC>\n");

    QSaveFile file(folder.filePath(QStringLiteral("host_icons.qrc")));
    if (!file.open(QIODevice::WriteOnly) || file.write(qrc.toUtf8()) < 0 || !file.commit()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        return 1;
    }
    return 0;
}
