#pragma once

#include <QByteArray>
#include <QList>

// The three fuzz programs of the older wordlist formats share their check:
// an input the reader takes is written out again by the format's writer and
// must be read back whole, with as many entries as were written.
namespace WLegacyWordlistFuzz {
enum Format { Tyk, Tykid, Mox };
int run(Format format, const uint8_t* data, size_t size);
// Seeds written by the format's own writer: an empty list, one entry, a
// word with several entries, qualifiers and a word holding "/".
QList<QByteArray> seeds(Format format);
}
