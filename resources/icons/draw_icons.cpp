// Writes the plug-in's icons and their bundle file:
//   te2_draw_icons <resources folder>
// draws every icon of IconDrawings into <folder>/icons/<name> and lists them
// in <folder>/te2_icons.qrc under the prefix "/te2_icons". Run it after
// changing a drawing and commit the PNGs with the change.
#include <cstdio>

#include <QDir>
#include <QSaveFile>
#include <QString>

#include "IconDrawings.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: te2_draw_icons <resources folder>\n");
        return 2;
    }
    const QDir resources(QString::fromLocal8Bit(argv[1]));
    if (!resources.mkpath(QStringLiteral("icons"))) {
        std::fprintf(stderr, "cannot create %s/icons\n", argv[1]);
        return 1;
    }

    QString qrc = QStringLiteral("<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n  <qresource prefix=\"/te2_icons\">\n");
    for (const IconDrawing& drawing : IconDrawings()) {
        const QString name = QString::fromLatin1(drawing.name);
        const QString path = resources.filePath(QStringLiteral("icons/") + name);
        if (!DrawIcon(drawing).save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        qrc += QStringLiteral("    <file alias=\"%1\">icons/%1</file>\n").arg(name);
    }
    qrc += QStringLiteral("  </qresource>\n</RCC>\n");

    QSaveFile file(resources.filePath(QStringLiteral("te2_icons.qrc")));
    if (!file.open(QIODevice::WriteOnly) || file.write(qrc.toUtf8()) < 0 || !file.commit()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        return 1;
    }
    return 0;
}
