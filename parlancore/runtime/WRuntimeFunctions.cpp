/*
 * Helpers that share no state: trimming punctuation from a word, ending this user's processes by
 * name, hashing bytes into hex text, and putting off a deletion until the event loop runs again.
 */
#include "WRuntimeFunctions.h"

#include "WProcessSnapshot.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QMetaObject>
#include <QThread>

QString stripPunctuation(const QString& word)
{
    static const QChar invertedQuestionMark(0x00BF);
    QString w = word;
    // "(¿Qué?)" gives "¿Qué": the bracket goes, then the loop stops at the inverted question mark.
    while (!w.isEmpty() && w.front().isPunct() && w.front() != invertedQuestionMark)
        w.remove(0, 1);
    while (!w.isEmpty() && w.back().isPunct())
        w.chop(1);
    return w.isEmpty() ? word : w;
}

int killProcessesByName(const QString& name)
{
    bool ok = false;
    const QList<WProcessSnapshot::Entry> processes = WProcessSnapshot::take(&ok);
    if (!ok)
        return -1;
    const QString suffix = QStringLiteral(".exe");
    // "app.exe" gives the stem "app"; without the suffix the stem stays empty and only the full
    // name is compared.
    const QString stem = name.endsWith(suffix, Qt::CaseInsensitive) ? name.chopped(suffix.size()) : QString();
    int count = 0;
    for (const WProcessSnapshot::Entry& p : processes) {
        if (p.executable.isEmpty())
            continue;
        const bool match = p.executable.compare(name, Qt::CaseInsensitive) == 0
            || (!stem.isEmpty() && p.executable.compare(stem, Qt::CaseInsensitive) == 0);
        if (match && p.uid == WProcessSnapshot::currentUid() && WProcessSnapshot::terminate(p))
            ++count;
    }
    return count;
}

QString md5HexDigest(const QByteArray& data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex());
}

void releaseAtNextTurn(std::shared_ptr<const void> held)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!held || !app || QCoreApplication::closingDown() || QThread::currentThread() != app->thread())
        return;
    // The lambda body is empty on purpose: destroying the posted call drops the reference it
    // captured.
    QMetaObject::invokeMethod(app, [held = std::move(held)] {}, Qt::QueuedConnection);
}
