#pragma once

#include "WResourceData.h"
#include "WWordlistEntry.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Small wordlists and the bytes of the older formats, written out by hand.
namespace WLegacyFixture {
// An entry with one symbol per list of nine parts (main, full-left,
// top-left, bottom-left, full-right, top-right, bottom-right, top, extra).
WWordlistEntry entry(const QString& word, const QString& conceptCode, int priority, const QList<QStringList>& symbols,
                     const QUuid& id = QUuid::createUuid());
// A symbol's nine parts with only the main picture.
QStringList mainOnly(const QString& main);
// Stores the entries under their display keys (word, or "word [n]" after the
// first).
void fill(WResourceData& data, const QList<WWordlistEntry>& entries);
// UTF-16LE bytes, with the mark FF FE in front when asked.
QByteArray utf16(const QString& text, bool mark = true);
QByteArray readAll(const QString& path);
bool writeAll(const QString& path, const QByteArray& bytes);
// The nine parts of an entry's first symbol.
QStringList partsOf(const WWordlistEntry& entry);
}
