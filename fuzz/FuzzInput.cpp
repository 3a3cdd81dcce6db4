#include "FuzzInput.h"

FuzzInput::FuzzInput(const uint8_t* data, size_t size) : data(data), size(size) {}

QByteArray FuzzInput::Bytes() const
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

QString FuzzInput::Text() const
{
    return QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

uint32_t FuzzInput::Number(uint32_t bound)
{
    // Four bytes at most: enough for any position in an input libFuzzer makes.
    uint32_t value = 0;
    for (int i = 0; i < 4 && taken < size; ++i, ++taken)
        value = (value << 8) | data[size - 1 - taken];
    return value % bound;
}
