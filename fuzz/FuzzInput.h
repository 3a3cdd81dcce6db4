#pragma once
// One fuzz input seen two ways: all of it is the text under test, and its
// last bytes double as the small numbers that steer a target (where to edit,
// what to insert). Nothing is cut off, so a plain text file is a seed as it
// stands and a mutation of its tail moves the edit.

#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QString>

class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size);

    // The whole input as bytes, NUL bytes included.
    QByteArray Bytes() const;
    // The whole input decoded as UTF-8, the way files are read: an invalid
    // sequence becomes U+FFFD, NUL bytes stay.
    QString Text() const;

    // The next steering number in [0, bound), read from the back of the input
    // one byte after another; 0 once the input is used up. bound must be > 0.
    uint32_t Number(uint32_t bound);

private:
    const uint8_t* data;
    size_t size;
    size_t taken = 0; // steering bytes read so far, from the back
};
