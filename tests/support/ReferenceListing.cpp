#include "ReferenceListing.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>
#include <vector>

namespace {

constexpr int Context = 3;

QStringList Lines(const QString& text)
{
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast(); // the break that ends the last line
    return lines;
}

QString WithFinalBreak(const QString& text)
{
    if (text.isEmpty() || text.endsWith(u'\n'))
        return text;
    return text + u'\n';
}

// One line of the edit script: ' ' kept, '-' only in expected, '+' only in actual.
struct Edit {
    char kind;
    int expectedLine; // 0-based index into expected (or the next one for '+')
    int actualLine; // 0-based index into actual (or the next one for '-')
};

// The edit script of a longest common subsequence; listings are small, so the
// quadratic table is fine.
std::vector<Edit> EditScript(const QStringList& a, const QStringList& b)
{
    const int n = int(a.size());
    const int m = int(b.size());
    std::vector<std::vector<int>> common(n + 1, std::vector<int>(m + 1, 0));
    for (int i = n - 1; i >= 0; --i)
        for (int j = m - 1; j >= 0; --j)
            common[i][j] = a.at(i) == b.at(j) ? common[i + 1][j + 1] + 1 : std::max(common[i + 1][j], common[i][j + 1]);

    std::vector<Edit> script;
    int i = 0;
    int j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && a.at(i) == b.at(j)) {
            script.push_back({' ', i++, j++});
        } else if (i < n && (j == m || common[i + 1][j] >= common[i][j + 1])) {
            script.push_back({'-', i++, j}); // removals first, as diff prints them
        } else {
            script.push_back({'+', i, j++});
        }
    }
    return script;
}

// "start,count" of a hunk side, 1-based; an empty side names the line before it.
QString Range(int first, int count) { return QStringLiteral("%1,%2").arg(count == 0 ? first : first + 1).arg(count); }

} // namespace

QString TestDataPath(const QString& relative) { return QStringLiteral(TE2_DATA_DIR "/") + relative; }

QString UnifiedDiff(const QStringList& expected, const QStringList& actual, const QString& expectedName,
                    const QString& actualName)
{
    const std::vector<Edit> script = EditScript(expected, actual);
    QString diff;
    const int size = int(script.size());
    int at = 0;
    while (at < size) {
        while (at < size && script[at].kind == ' ')
            ++at;
        if (at == size)
            break;
        // A hunk: the changes from here on, joined while no more than twice the
        // context of kept lines lies between them.
        const int begin = std::max(0, at - Context);
        int end = at;
        int kept = 0;
        for (int k = at; k < size; ++k) {
            if (script[k].kind == ' ') {
                if (++kept > 2 * Context)
                    break;
            } else {
                kept = 0;
                end = k + 1;
            }
        }
        end = std::min(size, end + Context);

        int expectedCount = 0;
        int actualCount = 0;
        QString body;
        for (int k = begin; k < end; ++k) {
            const Edit& edit = script[k];
            if (edit.kind != '+')
                ++expectedCount;
            if (edit.kind != '-')
                ++actualCount;
            body += QLatin1Char(edit.kind)
                    + (edit.kind == '+' ? actual.at(edit.actualLine) : expected.at(edit.expectedLine)) + u'\n';
        }
        if (diff.isEmpty())
            diff = QStringLiteral("--- %1\n+++ %2\n").arg(expectedName, actualName);
        diff += QStringLiteral("@@ -%1 +%2 @@\n")
                    .arg(Range(script[begin].expectedLine, expectedCount), Range(script[begin].actualLine, actualCount))
                + body;
        at = end;
    }
    return diff;
}

::testing::AssertionResult MatchesReferenceListing(const QString& actual, const QString& file)
{
    const QString listing = WithFinalBreak(actual);
    QFile reference(file);
    const bool exists = reference.open(QIODevice::ReadOnly);
    const QString expected = exists ? QString::fromUtf8(reference.readAll()) : QString();
    if (exists && expected == listing)
        return ::testing::AssertionSuccess();

    if (qEnvironmentVariable("TE2_UPDATE_LISTINGS") == QLatin1String("1")) {
        QSaveFile out(file);
        if (out.open(QIODevice::WriteOnly) && out.write(listing.toUtf8()) >= 0 && out.commit())
            return ::testing::AssertionSuccess() << "rewrote " << file.toStdString();
        return ::testing::AssertionFailure()
               << "cannot write " << file.toStdString() << ": " << out.errorString().toStdString();
    }

    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    if (!exists)
        failure << "no reference listing " << file.toStdString() << " (" << reference.errorString().toStdString()
                << ")\n";
    failure << "the listing differs from " << file.toStdString() << "; TE2_UPDATE_LISTINGS=1 rewrites it:\n"
            << UnifiedDiff(Lines(expected), Lines(listing), file, QStringLiteral("actual")).toStdString();
    return failure;
}
