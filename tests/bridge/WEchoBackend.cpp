/*
 * Turns the arguments of a call into text and hands that text back as the answer, so a caller can
 * compare strings to learn what arrived. Small helpers write the credentials, parse options and
 * wordlist options in one fixed form that several methods share. No call stores anything:
 * creating, renaming or removing a wordlist leaves nothing behind, and an answer depends on that
 * call's arguments alone. A method that answers false sets the error text first; on success it
 * leaves that text as it was.
 */
#include "WEchoBackend.h"

#include "WCml.h"
#include "WCmlHead.h"
#include "WCmlCC.h"
#include "WCmlSymbol.h"
#include "WSymboliserCredentials.h"
#include "WSymboliserParseOptions.h"
#include "WSymboliserRenderOptions.h"
#include "WSymboliserWordlistOptions.h"
#include "WWordlistEntry.h"
#include "WWordlistInfo.h"
#include "WWordlistInfoList.h"

#include <QThread>
#include <QUrl>

namespace {

// Methods that leave their credentials parameter unnamed do not report these values at all.
QString who(const WSymboliserCredentials& c)
{
    return QStringLiteral("acct=%1 key=%2 internal=%3 ip=%4")
        .arg(c.account(), c.key())
        .arg(c.internalConnetion() ? 1 : 0)
        .arg(c.remoteIP().toString());
}

// The language goes in as its number and the flags as 1 or 0, for example "lang=2 collapse=1
// blank=0".
QString parse(const WSymboliserParseOptions& p)
{
    return QStringLiteral("lang=%1 collapse=%2 blank=%3").arg(int(p.language())).arg(p.collapseWhitespace() ? 1 : 0).arg(p.generateBlankAlternatives() ? 1 : 0);
}

// Wordlists are only counted, while custom entries show their words: two wordlists and the words
// cat and dog give "wordlists=2 custom=cat,dog". The concept codes of the entries do not show.
QString lists(const WSymboliserWordlistOptions& w)
{
    QStringList words;
    for (const WWordlistEntry& e : w.customEntries())
        words << e.word();
    return QStringLiteral("wordlists=%1 custom=%2").arg(w.wordlists().size()).arg(words.join(QLatin1Char(',')));
}

// The test is a case-sensitive prefix: "failure" matches, "Fail" and an empty text do not.
bool fails(const QString& text)
{
    return text.startsWith(QLatin1String("fail"));
}

WWordlistEntry entryOf(const QString& word, const QString& code, const QUuid& id = QUuid())
{
    WWordlistEntry e;
    e.setWord(word);
    e.setConceptcode(code);
    // Without an id the entry keeps whatever uuid its constructor gave it.
    if (!id.isNull())
        e.setUuid(id);
    return e;
}

} // namespace

// A constant, so createWordlist, enumerateWordlists and destroyWordlist agree on it without
// keeping state, and a test in another process can compare against it.
QUuid WEchoBackend::createdId()
{
    return QUuid(QStringLiteral("{1b4e28ba-2fa1-11d2-883f-0016d3cca427}"));
}

bool WEchoBackend::textToCML(const WSymboliserCredentials& c, const WSymboliserParseOptions& p,
                             const WSymboliserWordlistOptions& w, const QString& text, WCml& result, QString& error)
{
    // "hang N": answers only after N milliseconds (a bridge that hangs).
    if (text.startsWith(QLatin1String("hang ")))
        QThread::msleep(text.mid(5).toULong());
    // One arg call with all four pieces replaces the markers in a single pass, so a "%1" inside
    // the text stays as it was sent.
    const QString d = QStringLiteral("textToCML %1 %2 %3 text=%4").arg(who(c), parse(p), lists(w), text);
    // The title is set before the failure check, so a failing call fills the result too, with the
    // same description the error carries.
    result.head().setTitle(d);
    if (fails(text)) {
        error = QStringLiteral("echo failed: ") + d;
        return false;
    }
    return true;
}

// Gives one list per concept code, in the order of the codes, each holding a single symbol. Code
// "c1" with symset 2, format 1, size 40 and no wordlists becomes
// "c1@symset2@format1@size40@wordlists=0 custom=".
bool WEchoBackend::conceptToSymbol(const WSymboliserCredentials&, const WSymboliserRenderOptions& r,
                                   ImagePathFormat format, const WSymboliserWordlistOptions& w,
                                   const WCmlChildObjectList<WCmlCC>& codes,
                                   QList<WCmlChildObjectList<WCmlSymbol>>& result, QString& error)
{
    result.clear();
    for (const WCmlCC* cc : codes) {
        WCmlSymbol symbol;
        symbol.setMain(QStringLiteral("%1@symset%2@format%3@size%4@%5")
                           .arg(cc->conceptCode())
                           .arg(int(r.symset()))
                           .arg(int(format))
                           .arg(r.baseSize())
                           .arg(lists(w)));
        WCmlChildObjectList<WCmlSymbol> list;
        list.append(symbol);
        result.append(list);
    }
    // A negative size is the failure switch here, since no free text comes in; zero still
    // succeeds. The symbols have been filled in by then.
    if (r.baseSize() < 0) {
        error = QStringLiteral("echo failed: conceptToSymbol size %1").arg(r.baseSize());
        return false;
    }
    return true;
}

bool WEchoBackend::htmlToSimpleXHTML(const WSymboliserCredentials& c, const QString& html, const QUrl& base,
                                     QString& xhtml, QString& error)
{
    xhtml = QStringLiteral("simple html=%1 base=%2 %3").arg(html, base.toString(), who(c));
    if (fails(html)) {
        error = QStringLiteral("echo failed: ") + xhtml;
        return false;
    }
    return true;
}

// Has no failure case. The "url=" in the answer, against "html=" in the other overload, shows
// which of the two was reached.
bool WEchoBackend::htmlToSimpleXHTML(const WSymboliserCredentials& c, const QUrl& url, QString& xhtml, QString&)
{
    xhtml = QStringLiteral("simple url=%1 %2").arg(url.toString(), who(c));
    return true;
}

bool WEchoBackend::htmlToCML(const WSymboliserCredentials&, const WSymboliserParseOptions& p,
                             const WSymboliserWordlistOptions& w, const QString& html, const QUrl& base, WCml& result,
                             QString& error)
{
    const QString d = QStringLiteral("htmlToCML html=%1 base=%2 %3 %4").arg(html, base.toString(), parse(p), lists(w));
    result.head().setTitle(d);
    if (fails(html)) {
        error = QStringLiteral("echo failed: ") + d;
        return false;
    }
    return true;
}

// The wordlist options are left out of this answer; only the overload taking html reports them.
bool WEchoBackend::htmlToCML(const WSymboliserCredentials&, const WSymboliserParseOptions& p,
                             const WSymboliserWordlistOptions&, const QUrl& url, WCml& result, QString&)
{
    result.head().setTitle(QStringLiteral("htmlToCML url=%1 %2").arg(url.toString(), parse(p)));
    return true;
}

// Of the whole document only the head's title is read, and it also decides about failure. A
// document from textToCML succeeds here even if its text began with "fail", because its title
// begins with "textToCML".
bool WEchoBackend::cmlToXHTML(const WSymboliserCredentials&, const WSymboliserRenderOptions& r,
                              const WSymboliserWordlistOptions& w, const WCml& cml, XHTMLOutputFormat format,
                              QString& xhtml, QString& error)
{
    xhtml = QStringLiteral("xhtml title=%1 format=%2 size=%3 %4").arg(cml.head().title()).arg(int(format)).arg(r.baseSize()).arg(lists(w));
    if (fails(cml.head().title())) {
        error = QStringLiteral("echo failed: ") + xhtml;
        return false;
    }
    return true;
}

bool WEchoBackend::testXelda(const WSymboliserCredentials&, const WSymboliserParseOptions& p, const QString& text,
                             QString& result, QString& error)
{
    result = QStringLiteral("xelda %1 text=%2").arg(parse(p), text);
    if (fails(text)) {
        error = QStringLiteral("echo failed: ") + result;
        return false;
    }
    return true;
}

bool WEchoBackend::enumerateWordlists(const WSymboliserCredentials& c, WWordlistInfoList& wordlists, QString& error)
{
    wordlists.clear();
    // The account must be exactly "fail", unlike the prefix test elsewhere; "failed" gets the
    // normal answer. The list is already empty at this point.
    if (c.account() == QLatin1String("fail")) {
        error = QStringLiteral("echo failed: enumerate ") + who(c);
        return false;
    }
    // A leap day close to midnight, in UTC so that the expected value does not depend on the
    // machine's time zone.
    const QDateTime when(QDate(2024, 2, 29), QTime(23, 59, 58), Qt::UTC);
    // The name holds a slash, a space and a letter outside ASCII, so a test sees whether such text
    // survives the channel.
    wordlists.append(WWordlistInfo(WWordlistInfo::Topic, createdId(), QStringLiteral("Tiere/Hunde é"), 7, when));
    // The counterpart with empty values: a null id, a zero and an invalid date must come through
    // as well.
    wordlists.append(WWordlistInfo(WWordlistInfo::User, QUuid(), QStringLiteral("User Wordlist"), 0, QDateTime()));
    return true;
}

// Always fails and leaves the pointer unassigned, so a caller must look at the return value before
// using it.
bool WEchoBackend::getWordlist(const WSymboliserCredentials&, const QUuid&, WAbstractWordlist*&, QString& error)
{
    error = QStringLiteral("echo: no wordlist objects");
    return false;
}

bool WEchoBackend::getWordlistInfo(const WSymboliserCredentials&, const QUuid& id, WWordlistInfo& info, QString& error)
{
    if (id.isNull()) {
        error = QStringLiteral("echo failed: info of a null id");
        return false;
    }
    // The id goes in twice, as the id itself and as text in the name, so the two can be compared
    // on arrival.
    info = WWordlistInfo(WWordlistInfo::Evanescent, id, QStringLiteral("info ") + id.toString(), 3,
                         QDateTime(QDate(2001, 1, 1), QTime(1, 2, 3), Qt::UTC));
    return true;
}

// Any id is accepted. The id and name show only in the error, so a test of the arguments needs a
// name that fails.
bool WEchoBackend::renameWordlist(const WSymboliserCredentials&, const QUuid& id, const QString& name, QString& error)
{
    if (fails(name)) {
        error = QStringLiteral("echo failed: rename %1 to %2").arg(id.toString(), name);
        return false;
    }
    return true;
}

// Only the fixed id can be destroyed, and repeatedly so, since nothing is really removed.
bool WEchoBackend::destroyWordlist(const WSymboliserCredentials&, const QUuid& id, QString& error)
{
    if (id != createdId()) {
        error = QStringLiteral("echo failed: destroy %1").arg(id.toString());
        return false;
    }
    return true;
}

bool WEchoBackend::createWordlist(const WSymboliserCredentials&, const QString& name, WWordlistInfo::Context context,
                                  const QList<WWordlistEntry>& entries, QUuid& id, QString& error)
{
    // The words are used only by the error text: entries dog with code c1 and cat with code c2
    // appear there as "dog:c1,cat:c2".
    QStringList words;
    for (const WWordlistEntry& e : entries)
        words << e.word() + QLatin1Char(':') + e.conceptcode();
    if (fails(name)) {
        error = QStringLiteral("echo failed: create %1 context=%2 entries=%3").arg(name).arg(int(context)).arg(words.join(QLatin1Char(',')));
        return false;
    }
    // A name other than "Animals" still succeeds but yields a null id, so both kinds of id can be
    // tested.
    id = name == QLatin1String("Animals") ? createdId() : QUuid();
    return true;
}

bool WEchoBackend::overwriteWordlist(const WSymboliserCredentials&, const QUuid& id, const QList<WWordlistEntry>& entries,
                                     QString& error)
{
    // The size is compared first, which keeps first() from being called on an empty list. Two
    // entries fail even if the first is "ok".
    if (entries.size() != 1 || entries.first().word() != QLatin1String("ok")) {
        error = QStringLiteral("echo failed: overwrite %1 with %2 entries").arg(id.toString()).arg(entries.size());
        return false;
    }
    return true;
}

bool WEchoBackend::getWordlistEntries(const WSymboliserCredentials&, const QUuid& id, const QString& word,
                                      bool pictures, QList<WWordlistEntry>& entries, QString& error)
{
    entries.clear();
    if (fails(word)) {
        error = QStringLiteral("echo failed: entries of %1 in %2").arg(word, id.toString());
        return false;
    }
    // Word "dog" with pictures gives "dog" with code "cc-dog-1" and "DOG" with the wordlist id as
    // its code, so all three arguments show.
    entries << entryOf(word, QStringLiteral("cc-%1-%2").arg(word).arg(pictures ? 1 : 0))
            << entryOf(word.toUpper(), id.toString());
    return true;
}

bool WEchoBackend::getAllWordlistEntries(const WSymboliserCredentials&, const QUuid& id, bool pictures,
                                         QList<WWordlistEntry>& entries, QString& error)
{
    entries.clear();
    if (id.isNull()) {
        error = QStringLiteral("echo failed: all entries of a null id");
        return false;
    }
    // Yields w0, w1 and w2 in that order, so a lost or reordered entry is noticed; the wordlist id
    // is not reported.
    for (int i = 0; i < 3; ++i)
        entries << entryOf(QStringLiteral("w%1").arg(i), QStringLiteral("pictures=%1").arg(pictures ? 1 : 0));
    return true;
}

bool WEchoBackend::getWordlistEntry(const WSymboliserCredentials&, const QUuid& id, const QUuid& entryId,
                                    bool pictures, WWordlistEntry& entry, QString& error)
{
    if (entryId.isNull()) {
        error = QStringLiteral("echo failed: a null entry in %1").arg(id.toString());
        return false;
    }
    // The entry id returns as the entry's own uuid, and the wordlist id inside the concept code.
    entry = entryOf(QStringLiteral("entry"), QStringLiteral("pictures=%1 list=%2").arg(pictures ? 1 : 0).arg(id.toString()), entryId);
    return true;
}

// The error shows the entry's uuid but not its concept code; updateWordlistEntry does the reverse,
// so together they cover the fields.
bool WEchoBackend::insertWordlistEntry(const WSymboliserCredentials&, const QUuid& id, const WWordlistEntry& entry,
                                       QString& error)
{
    if (fails(entry.word())) {
        error = QStringLiteral("echo failed: insert %1 %2 into %3").arg(entry.word(), entry.uuid().toString(), id.toString());
        return false;
    }
    return true;
}

bool WEchoBackend::updateWordlistEntry(const WSymboliserCredentials&, const QUuid& id, const WWordlistEntry& entry,
                                       QString& error)
{
    if (fails(entry.word())) {
        error = QStringLiteral("echo failed: update %1 %2 in %3").arg(entry.word(), entry.conceptcode(), id.toString());
        return false;
    }
    return true;
}

bool WEchoBackend::removeWordlistEntry(const WSymboliserCredentials&, const QUuid& id, const QUuid& entryId,
                                       QString& error)
{
    // With only two ids to go by, equal ids mean failure; two null ids are equal too.
    if (entryId == id) {
        error = QStringLiteral("echo failed: remove %1 from itself").arg(entryId.toString());
        return false;
    }
    return true;
}

#include "moc_WEchoBackend.cpp"
