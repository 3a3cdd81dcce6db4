/*
 * Repeats the device's write until the bytes are in, then flushes.
 */
#include "config/WholeWrite.h"

#include <algorithm>

namespace {

qint64 TestLimit = -1;

} // namespace

bool WriteWhole(QFileDevice& file, const QByteArray& bytes, WriteLimit limit)
{
    const qint64 size = bytes.size();
    // With a limit of 10 and 25 bytes, room is 10: the loop ends early, written differs from size
    // and the result is false.
    const qint64 room = limit == WriteLimit::Applies && TestLimit >= 0 ? std::min(TestLimit, size) : size;
    qint64 written = 0;
    while (written < room) {
        const qint64 count = file.write(bytes.constData() + written, room - written);
        if (count <= 0)
            return false;
        written += count;
    }
    return written == size && file.flush() && file.error() == QFileDevice::NoError;
}

void SetWriteLimitForTesting(qint64 bytes) { TestLimit = bytes; }
