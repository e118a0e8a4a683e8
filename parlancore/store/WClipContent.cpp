#include "WClipContent.h"

#include "WCml.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WCmlElementFormattingInfo.h"
#include "WXmlDepthGuard.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDomDocument>
#include <QPointer>
#include <QThread>

struct WClipContent::Data
{
    WCml cml;
    QList<WCmlElementFormattingInfo> records;
    QList<bool> readable;
};

namespace {
// A pasted document brought into the shape a paste needs: paragraphs only
// (other body elements dropped), no empty sentences, and neither the first
// nor the last paragraph empty. Paragraphs between may be empty; they
// keep one empty sentence.
void normaliseClip(WCml& clip)
{
    WCmlBodyElementList& body = clip.body().elements();
    for (int i = body.size() - 1; i >= 0; --i) {
        auto* cp = dynamic_cast<WCmlCP*>(body.at(i));
        if (!cp) {
            delete body.takeAt(i);
            continue;
        }
        for (int s = cp->sentences().size() - 1; s >= 0; --s)
            if (cp->sentences().at(s).elements().isEmpty())
                cp->sentences().removeAt(s);
    }
    auto empty = [&](int i) { return static_cast<WCmlCP*>(body.at(i))->sentences().isEmpty(); };
    while (!body.isEmpty() && empty(0))
        delete body.takeAt(0);
    while (!body.isEmpty() && empty(body.size() - 1))
        delete body.takeAt(body.size() - 1);
    for (int i = 0; i < body.size(); ++i)
        if (empty(i))
            static_cast<WCmlCP*>(body.at(i))->sentences().append(WCmlCS());
}

// Larger clips (many pages) are read again at each paste rather than held
// as a second copy of their words.
constexpr qsizetype keptClipLimit = 4 * 1024 * 1024;
// A clip read ahead in one turn of the event loop: about 20 ms at most.
constexpr qsizetype readAheadLimit = 512 * 1024;

// The last clip read, with its text. Owned by the application object, so
// it goes before the CML's own statics do.
class LastClip : public QObject
{
public:
    QByteArray xml;
    std::shared_ptr<const WClipContent> content;
    // The newest clip waiting to be read ahead (empty when none).
    QByteArray waiting;
};

LastClip* lastClip()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QCoreApplication::closingDown() || QThread::currentThread() != app->thread())
        return nullptr;
    static QPointer<LastClip> held;
    if (!held) {
        held = new LastClip;
        held->setParent(app);
    }
    return held;
}
} // namespace

WClipContent::WClipContent() : m_data(std::make_unique<Data>()) {}
WClipContent::~WClipContent() = default;

std::shared_ptr<const WClipContent> WClipContent::fromElement(const QDomElement& clip)
{
    const QDomElement cmlElement = clip.firstChildElement(QStringLiteral("cml"));
    if (cmlElement.isNull())
        return nullptr;
    std::shared_ptr<WClipContent> content(new WClipContent);
    Data& d = *content->m_data;
    if (!d.cml.fromXml(cmlElement))
        return nullptr;
    normaliseClip(d.cml);
    if (d.cml.body().elements().isEmpty())
        return nullptr;
    const QDomElement formatting = clip.firstChildElement(QStringLiteral("formatting"));
    for (QDomElement e = formatting.firstChildElement(QStringLiteral("element")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("element"))) {
        WCmlElementFormattingInfo record;
        d.readable.append(record.fromXml(e));
        d.records.append(record);
    }
    return content;
}

std::shared_ptr<const WClipContent> WClipContent::fromCml(const WCml& cml)
{
    std::shared_ptr<WClipContent> content(new WClipContent);
    content->m_data->cml = cml;
    normaliseClip(content->m_data->cml);
    if (content->m_data->cml.body().elements().isEmpty())
        return nullptr;
    return content;
}

std::shared_ptr<const WClipContent> WClipContent::fromXml(const QByteArray& xml)
{
    LastClip* last = lastClip();
    if (last && last->content && last->xml == xml)
        return last->content;
    QDomDocument document;
    if (!WXmlDepthGuard::setContent(document, xml)
        || document.documentElement().tagName() != QLatin1String("pk_clipboard_data"))
        return nullptr;
    std::shared_ptr<const WClipContent> content = fromElement(document.documentElement());
    if (last && content && xml.size() <= keptClipLimit) {
        last->xml = xml;
        last->content = content;
    }
    return content;
}

void WClipContent::readLater(const QByteArray& xml)
{
    LastClip* last = lastClip();
    if (!last || xml.isEmpty() || xml.size() > readAheadLimit || (last->content && last->xml == xml))
        return;
    const bool queued = !last->waiting.isEmpty();
    last->waiting = xml;
    if (queued)
        return;
    QMetaObject::invokeMethod(
        last,
        [last] {
            const QByteArray newest = last->waiting;
            last->waiting.clear();
            fromXml(newest);
        },
        Qt::QueuedConnection);
}

std::shared_ptr<const WClipContent> WClipContent::kept(const QByteArray& xml)
{
    const LastClip* last = lastClip();
    return last && last->content && last->xml == xml ? last->content : nullptr;
}

const WCml& WClipContent::cml() const
{
    return m_data->cml;
}

const QList<WCmlElementFormattingInfo>& WClipContent::records() const
{
    return m_data->records;
}

const QList<bool>& WClipContent::readable() const
{
    return m_data->readable;
}
