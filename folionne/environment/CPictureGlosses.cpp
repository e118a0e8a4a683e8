#include "CPictureGlosses.h"

#include <QFile>

#include <algorithm>

int CPictureGlosses::Load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray bytes = file.readAll();
    QString text;
    text.reserve(bytes.size() / 2);
    for (qsizetype i = 2; i + 1 < bytes.size(); i += 2) {
        const char16_t c = char16_t(uchar(bytes.at(i)) | (uchar(bytes.at(i + 1)) << 8));
        if (c != u'\r')
            text.append(QChar(c));
    }
    int added = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (line.isEmpty())
            continue;
        const int tab = int(line.lastIndexOf(QLatin1Char('\t')));
        Entry e;
        e.path = tab >= 0 ? line.left(tab) : line;
        e.gloss = tab >= 0 ? line.mid(tab + 1) : QString();
        if (e.gloss == QLatin1String("xxx")) {
            const int slash = int(e.path.lastIndexOf(QLatin1Char('\\')));
            e.gloss = slash >= 0 ? e.path.mid(slash + 1).section(QLatin1Char('.'), 0, 0) : e.path;
        }
        m_entries.append(e);
        ++added;
    }
    std::stable_sort(m_entries.begin(), m_entries.end(), [](const Entry& a, const Entry& b) { return a.path < b.path; });
    return added;
}

QString CPictureGlosses::Find(const QString& relative, bool* found) const
{
    const auto it = std::lower_bound(m_entries.cbegin(), m_entries.cend(), relative,
                                     [](const Entry& e, const QString& key) { return e.path < key; });
    const bool hit = it != m_entries.cend() && it->path == relative;
    if (found)
        *found = hit;
    return hit ? it->gloss : QString();
}

QString CPictureGlosses::PictureGloss(const QString& name, bool file, const QString& folder, const QString& sharedFolder,
                                      bool* found) const
{
    if (found)
        *found = false;
    const auto withBackslash = [](QString s) {
        s.replace(QLatin1Char('/'), QLatin1Char('\\'));
        while (s.contains(QLatin1String("\\\\")))
            s.replace(QLatin1String("\\\\"), QLatin1String("\\"));
        if (!s.endsWith(QLatin1Char('\\')))
            s += QLatin1Char('\\');
        return s;
    };
    const QString lowerName = name.toLower();
    if (sharedFolder.isEmpty())
        return lowerName;
    const QString shared = withBackslash(sharedFolder.toLower());
    const QString inside = withBackslash(folder.toLower());
    if (!inside.startsWith(shared))
        return lowerName;
    QString key = (inside + lowerName).mid(shared.size());
    key = file ? key.toLower() : key.toUpper();
    if (m_entries.isEmpty())
        return QString();
    bool listed = false;
    const QString gloss = Find(key, &listed);
    if (found)
        *found = listed;
    if (listed)
        return gloss;
    return key.mid(key.lastIndexOf(QLatin1Char('\\')) + 1);
}
