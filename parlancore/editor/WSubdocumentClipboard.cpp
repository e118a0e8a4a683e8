#include "WSubdocument.h"
#include "WSubdocumentInternals.h"

#include "WClipContent.h"
#include "WCml.h"
#include "WCmlAltList.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WCmlParser.h"
#include "WCursorKeeper.h"
#include "WDocumentCmlStore.h"
#include "WDocumentReconstructor.h"
#include "WDocumentSynchroniser.h"
#include "WDrawableServices.h"
#include "WParagraph.h"
#include "WGraphic.h"
#include "WPicword.h"
#include "WText.h"
#include "WTextCommandFactory.h"
#include "WXmlDepthGuard.h"

#include <QClipboard>
#include <QDomDocument>
#include <QDomElement>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <charconv>
#include <memory>

// The clipboard: copying a range (as content, text or a picture), cutting
// and pasting.

using namespace subdocument;

const QString WSubdocument::CONTENT_MIME_TYPE = QStringLiteral("text/x-pellix-content");
const QString WSubdocument::CML_MIME_TYPE = QStringLiteral("text/x-cml");

namespace {
// The paragraphs of a CML document, in order (rules left out).
QList<const WCmlCP*> cmlParagraphs(const WCml& cml)
{
    QList<const WCmlCP*> out;
    for (int i = 0; i < cml.body().elements().size(); ++i)
        if (const auto* paragraph = dynamic_cast<const WCmlCP*>(cml.body().elements().at(i)))
            out.append(paragraph);
    return out;
}
} // namespace

QString WSubdocument::cmlParasToXml(const QList<const WCmlCP*>& paragraphs)
{
    WCml cml;
    for (const WCmlCP* paragraph : paragraphs)
        if (paragraph)
            cml.body().elements().append(new WCmlCP(*paragraph));
    QDomDocument document;
    cml.toXml(document);
    return document.toString(1);
}

void WSubdocument::copyCmlToMachineClip(const QList<const WCmlCP*>& paragraphs)
{
    auto* data = new QMimeData;
    data->setData(CML_MIME_TYPE, cmlParasToXml(paragraphs).toUtf8());
    QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
}

bool WSubdocument::copyRange(const WDocumentRange& given, QMimeData& data) const
{
    if (const WSubdocument* holder = pageRegion(given.start().subdocument()))
        return holder->copyRange(given, data);
    const WDocumentRange range = given.normalised();
    if (!cmlStore() || !range.isValid() || range.isEmpty() || range.start().subdocument() != this)
        return false;
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("pk_clipboard_data"));
    document.appendChild(root);
    QString plain;
    if (!cmlStore()->copyRangeToXml(range, root, plain))
        return false;
    const QByteArray content = document.toString(1).toUtf8();
    data.setData(CONTENT_MIME_TYPE, content);
    data.setText(plain);
    WClipContent::readLater(content);
    return true;
}

WCursorPosition WSubdocument::pasteContent(const WCursorPosition& given, const WClipContent& clip,
                                           bool keepFormatting)
{
    WDocumentCmlStore* store = cmlStore();
    if (!store || !given.isValid() || given.subdocument() != this)
        return WCursorPosition();
    const WCursorPosition position(this, given.paraIndex(), given.cursorParaIndex());
    const WPicword* picword = position.picword();
    const WCmlParserIndex at = picword ? picword->cmapIndex() : WCmlParserIndex();
    if (!at.isValid())
        return WCursorPosition();
    setHighlightedRange(WDocumentRange());
    WCmlParserIndex last;
    int lastLength = 0;
    // The paragraphs a clip of several adds follow the one it went into;
    // those after it keep their own drawables, whatever their text. A clip
    // of one paragraph goes into its paragraph where it is, and every view
    // follows it as it follows typing there.
    const bool inPlace = clip.cml().body().elements().size() == 1;
    if (!inPlace)
        m_paragraphChangeAt = position.paraIndex() + 1;
    // Words pasted with their symbols are finished, the last one too.
    const int into = at.numericalIndex().value(0, -1);
    const bool typed = typedInParagraph(m_synchroniser, into);
    if (typed)
        forgetTypedWord();
    const bool inserted = store->insertClip(clip, at,
                                                    position.indexIntoPicword()
                                                        + startInWord(position.paraIndex(), position.picwordIndex()),
                                                    keepFormatting, &last, &lastLength);
    if (!inserted) {
        m_paragraphChangeAt = -1;
        if (typed)
            holdTypedWord(m_synchroniser, into);
        return WCursorPosition();
    }
    // The store put the paragraphs the paste made in place of the one it
    // went into: only those are made again here and in the other views.
    // Pasted in place, this view followed the change as it went out.
    if (!inPlace)
        syncParagraph(-1);
    else if (!inStepWithStore())
        syncParagraph(into);
    // The end lies after the last pasted element's own characters, before
    // the rest of the word the clip went into.
    const QList<int> element = last.numericalIndex().mid(0, 3);
    const int p = element.value(0, -1);
    if (element.size() < 3 || p >= m_paragraphs.size() || !m_paragraphs.at(p))
        return WCursorPosition();
    const auto& picwords = m_paragraphs.at(p)->listPicwords();
    int before = 0;
    for (int i = 0; i < picwords.size(); ++i) {
        if (wordPath(p, i).mid(0, 3) == element)
            return WCursorPosition(this, p, before + lastLength);
        before += WCursorPosition::picwordLength(picwords.at(i));
    }
    return WCursorPosition(this, p, before);
}

WDocumentRange WSubdocument::pasteData(const WCursorPosition& given, const QMimeData* data, bool keepFormatting)
{
    if (!cmlStore() || !data || !given.isValid() || given.subdocument() != this)
        return WDocumentRange();
    const WCursorPosition position(this, given.paraIndex(), given.cursorParaIndex());
    const QByteArray content = data->data(CONTENT_MIME_TYPE);
    if (!content.isEmpty()) {
        const std::shared_ptr<const WClipContent> clip = WClipContent::fromXml(content);
        const WCursorPosition end = clip ? pasteContent(position, *clip, keepFormatting) : WCursorPosition();
        return end.isValid() ? WDocumentRange(position, end) : WDocumentRange();
    }
    // A CML document (another program's copy) goes in with its words'
    // symbols, in the typing formatting; one that does not read leaves the
    // plain text to be typed.
    const QByteArray cml = data->data(CML_MIME_TYPE);
    QDomDocument cmlDocument;
    if (!cml.isEmpty() && WXmlDepthGuard::setContent(cmlDocument, cml)
        && cmlDocument.documentElement().tagName() == QLatin1String("cml")) {
        QDomDocument clip;
        QDomElement root = clip.createElement(QStringLiteral("pk_clipboard_data"));
        clip.appendChild(root);
        root.appendChild(clip.importNode(cmlDocument.documentElement(), true));
        const std::shared_ptr<const WClipContent> content = WClipContent::fromElement(root);
        const WCursorPosition end = content ? pasteContent(position, *content, false) : WCursorPosition();
        if (end.isValid())
            return WDocumentRange(position, end);
    }
    QString text = data->text();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (text.isEmpty())
        return WDocumentRange();
    // Plain text goes in as words, a paragraph for each line, and is
    // symbolised in the background as typing is: typed letter by letter, a
    // long text held the window for seconds, and its last word stayed
    // open. While a word is retexted its spaces are letters, and tabs are
    // typed (they are kept in the formatting).
    if (!m_retexting && !(m_acceptTabs && text.contains(QLatin1Char('\t'))))
        return pastePlainText(position, text);
    // Typed where the place is, every line closing its last word (a space
    // goes before a line break that does not follow one).
    for (int i = int(text.size()) - 1; i > 0; --i)
        if (text.at(i) == QLatin1Char('\n') && text.at(i - 1) != QLatin1Char(' ')
            && text.at(i - 1) != QLatin1Char('\n'))
            text.insert(i, QLatin1Char(' '));
    placeCursor(position.paraIndex(), position.cursorParaIndex());
    processStringInput(text);
    return WDocumentRange(position, WCursorKeeper::current()->cursorPosition());
}

namespace {
// Lines of plain text as a clip: a paragraph for each line, its words as
// the spaces (and tabs) part them, in one sentence the symboliser divides.
// As typing them would: a word ends where a space or a line break follows
// it (the clip then ends its line with an empty word, which the text after
// the place pasted at joins), and a line break first or last in the text
// starts or ends a paragraph there.
WCml plainTextClip(const QString& text, WCml::Language language)
{
    WCml clip;
    const QList<QStringView> lines = QStringView(text).split(QLatin1Char('\n'));
    for (qsizetype l = 0; l < lines.size(); ++l) {
        const QStringView line = lines.at(l);
        const bool last = l + 1 == lines.size();
        WCmlCS sentence;
        const auto add = [&sentence](const QString& word) {
            auto* map = new WCmlCMap;
            map->setText(word);
            sentence.elements().append(map);
        };
        const auto gap = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
        if (l == 0 && !line.isEmpty() && gap(line.front()))
            add(QString());
        qsizetype from = -1;
        for (qsizetype i = 0; i <= line.size(); ++i) {
            const bool space = i == line.size() || gap(line.at(i));
            if (!space && from < 0)
                from = i;
            if (space && from >= 0) {
                add(line.mid(from, i - from).toString());
                from = -1;
            }
        }
        const bool words = !sentence.elements().isEmpty();
        if ((words && (!last || gap(line.back()))) || (!words && (l == 0 || last) && lines.size() > 1))
            add(QString());
        WCmlCP paragraph;
        paragraph.setLanguage(language);
        paragraph.sentences().append(sentence);
        clip.body().elements().append(new WCmlCP(paragraph));
    }
    return clip;
}
} // namespace

WDocumentRange WSubdocument::pastePlainText(const WCursorPosition& position, const QString& text)
{
    const WCmlCP* into = cmlParagraph(cmlStore()->cml(), position.paraIndex());
    const std::shared_ptr<const WClipContent> clip =
        WClipContent::fromCml(plainTextClip(text, into ? into->language() : WCml::UNKNOWN));
    // (The store sends every paragraph it reached to be symbolised: the
    // words show at once, their symbols as the answers come.)
    const WCursorPosition end = clip ? pasteContent(position, *clip, false) : WCursorPosition();
    if (!end.isValid())
        return WDocumentRange();
    WCursorKeeper::current()->newCursor(end, true, true);
    return WDocumentRange(position, end);
}

bool WSubdocument::copyParagraphsAsImage(QMimeData& data, const WDocumentRange& given)
{
    // The picture shows the text without its highlight; the paragraphs
    // from the range's first to its last, one under the other on white (a
    // range ending at the very start of a paragraph leaves that one out),
    // spaced by the gap under the first of them.
    const WDocumentRange range = given.normalised();
    setHighlightedRange(WDocumentRange());
    int last = range.end().paraIndex();
    if (range.end().cursorParaIndex() == 0 && last > range.start().paraIndex())
        --last;
    const WParagraph* first = m_paragraphs.value(qMax(0, range.start().paraIndex()));
    const int gap =
        first ? first->widgetMatrix().mapRect(QRect(0, 0, 100, qMax(0, interParagraphGap(*first)))).height() : 0;
    QList<QPixmap> pictures;
    int width = 0;
    int height = 0;
    for (int p = qMax(0, range.start().paraIndex()); p <= last && p < m_paragraphs.size(); ++p) {
        WParagraph* paragraph = m_paragraphs.at(p);
        if (!paragraph)
            continue;
        // As wide as its text and pictures reach, not as the whole line.
        int reach = 0;
        for (const QPointer<WPicword>& w : paragraph->listPicwords())
            if (w)
                reach = qMax(reach, w->geometry().right() + 1);
        for (const QPointer<WGraphic>& g : paragraph->listWrapables())
            if (g)
                reach = qMax(reach, g->geometry().right() + 1);
        const QSize size(reach > 0 ? reach : paragraph->contentsSize().width(), paragraph->contentsSize().height());
        const QRect device = paragraph->widgetMatrix().mapRect(QRect(QPoint(0, 0), size));
        QPixmap pixmap(device.size().expandedTo(QSize(1, 1)));
        pixmap.fill(Qt::white);
        paragraph->drawToPixmap(pixmap, false);
        width = qMax(width, pixmap.width());
        height += (pictures.isEmpty() ? 0 : gap) + pixmap.height();
        pictures.append(pixmap);
    }
    QPixmap image(QSize(width, height).expandedTo(QSize(1, 1)));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    int y = 0;
    for (const QPixmap& pixmap : std::as_const(pictures)) {
        painter.drawPixmap(0, y, pixmap);
        y += pixmap.height() + gap;
    }
    painter.end();
    data.setImageData(image);
    setHighlightedRange(given);
    return true;
}

bool WSubdocument::copy(bool imageCopy)
{
    if (!isHighlight())
        return false;
    auto data = std::make_unique<QMimeData>();
    const WDocumentRange range = m_synchroniser->documentRange();
    if (imageCopy ? !copyParagraphsAsImage(*data, range) : !copyRange(range, *data))
        return false;
    if (!imageCopy) {
        // The copied paragraphs as a CML document too, beside the own form.
        QDomDocument clip;
        WCml copied;
        if (clip.setContent(data->data(CONTENT_MIME_TYPE))
            && copied.fromXml(clip.documentElement().firstChildElement(QStringLiteral("cml"))))
            data->setData(CML_MIME_TYPE, cmlParasToXml(cmlParagraphs(copied)).toUtf8());
    }
    QGuiApplication::clipboard()->setMimeData(data.release(), QClipboard::Clipboard);
    return true;
}

bool WSubdocument::cut()
{
    WTextCommandFactory* commands = WTextCommandFactory::current();
    if (!commands || !copy())
        return false;
    emitCommand(commands->deleteHighlight(m_synchroniser->documentRange()));
    return true;
}

bool WSubdocument::paste(const QMimeData* data)
{
    WTextCommandFactory* commands = WTextCommandFactory::current();
    if (!data)
        data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (!commands || !data
        || (!data->hasFormat(CONTENT_MIME_TYPE) && !data->hasFormat(CML_MIME_TYPE) && data->text().isEmpty()))
        return false;
    const bool replace = isHighlight();
    const WCursorPosition& cursor = WCursorKeeper::current()->cursorPosition();
    if (!replace && (!cursor.isValid() || cursor.subdocument() != this))
        return false;
    // Deleting the highlight and pasting in its place are one step.
    WDrawableServices& services = WDrawableServices::current();
    services.macroBegin(QString());
    if (replace)
        emitCommand(commands->deleteHighlight(m_synchroniser->documentRange()));
    emitCommand(commands->paste(WCursorKeeper::current()->cursorPosition(), data, true));
    services.macroEnd();
    return true;
}
