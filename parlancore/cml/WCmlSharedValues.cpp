#include "WCmlSharedValues.h"

#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlNode.h"

QString WCmlSharedValues::shared(const QString &value)
{
    if (value.isEmpty())
        return value;
    const auto it = m_strings.constFind(value);
    if (it != m_strings.constEnd())
        return *it;
    prune();
    m_strings.insert(value);
    return value;
}

QStringList WCmlSharedValues::shared(const QStringList &value)
{
    if (value.isEmpty())
        return value;
    const auto it = m_lists.constFind(value);
    if (it != m_lists.constEnd())
        return *it;
    prune();
    QStringList own;
    own.reserve(value.size());
    for (const QString &part : value)
        own.append(shared(part));
    m_lists.insert(own);
    return own;
}

void WCmlSharedValues::prune()
{
    if (size() < 2 * m_looked)
        return;
    m_lists.removeIf([](const QStringList &held) { return held.isDetached(); });
    m_strings.removeIf([](const QString &held) { return held.isDetached(); });
    m_looked = qMax<qsizetype>(1024, size());
}

void WCmlSharedValues::share(WCmlNode &root)
{
    if (auto *word = dynamic_cast<WCmlCMap *>(&root)) {
        const QString text = shared(word->text());
        if (!text.isSharedWith(word->text()))
            word->setText(text);
        for (WCmlCC *cc : word->concepts().pointers()) {
            const QString code = shared(cc->conceptCode());
            const QString pos = shared(cc->pos());
            const QStringList tags = shared(cc->tags());
            const QString base = shared(cc->baseWord());
            if (!code.isSharedWith(cc->conceptCode()))
                cc->setConceptCode(code);
            if (!pos.isSharedWith(cc->pos()))
                cc->setPos(pos);
            if (!tags.isSharedWith(cc->tags()))
                cc->setTags(tags);
            if (!base.isSharedWith(cc->baseWord()))
                cc->setBaseWord(base);
        }
        return;
    }
    // (The children are the caller's own nodes, listed as const.)
    for (const WCmlNode *child : root.childNodes())
        share(const_cast<WCmlNode &>(*child));
}
