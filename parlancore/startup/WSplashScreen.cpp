/*
 * Paints the start-up picture with its status line, tip and version, then prepares the wordlists
 * and the symboliser through a chain of requests. Each step starts from the completion signal of
 * the one before: the wordlist listing leads to the warm-up, by way of creating the user's
 * wordlist when none was found, and the warm-up's answer emits applicationReady(). A reported
 * failure is logged and the chain goes on, so the signal still follows. The painting methods share
 * member rectangles, fonts and texts that setters or start-up fill in beforehand.
 */
#include "WSplashScreen.h"

#include "WAbstractSymboliser.h"
#include "WCallStackGuard.h"
#include "WDirectoryProvider.h"
#include "WDocumentCmlStore.h"
#include "WFile.h"
#include "WListKeeper.h"
#include "WLogger.h"
#include "WSymbolisationClient.h"
#include "WSymboliserCredentials.h"
#include "WSymboliserParseOptions.h"
#include "WSettingsAndDefaults.h"
#include "WSymboliserWordlistOptions.h"
#include "WTracer.h"
#include "WUserEventManager.h"
#include "WWordlistEntry.h"
#include "WWordlistStoreClient.h"
#include "parlancore.h"
#include "WXmlDepthGuard.h"

#include <QDateTime>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QRandomGenerator>
#include <QTextOption>

namespace {

// The wordlist requests and the warm-up all use these credentials, which set nothing but the
// internal connection mark.
WSymboliserCredentials localCredentials()
{
    WSymboliserCredentials credentials;
    credentials.setInternalConnection(true);
    return credentials;
}

}

WSplashScreen::WSplashScreen(QWidget* parent)
    : QSplashScreen(QPixmap(), Qt::WindowStaysOnTopHint)
{
    // setParent() with the parent alone would clear the window flags and embed the splash in its
    // parent; passing the flags keeps it a window of its own that stays on top.
    if (parent)
        setParent(parent, windowFlags());
    setUp();
}

WSplashScreen::WSplashScreen(const QPixmap& picture)
    : QSplashScreen(picture, Qt::WindowStaysOnTopHint)
{
    setUp();
}

void WSplashScreen::setUp()
{
    m_tipFont.setPointSize(11);
    m_statusFont.setPointSize(10);
    // The dot is ready for the build id that startApplication() appends: a base of 3.1 and a build
    // id of 207 would give 3.1.207.
    m_versionBase = parlancore::baseVersion() + QLatin1Char('.');
}

// Returns an empty name when there is no application object or directory provider. The file name
// follows the locale dialect, so a dialect of sv gives splashtips_sv.xml; the folder path is
// joined to it without adding a separator.
QString WSplashScreen::defaultTipFile()
{
    if (!parlancore::pcl || !parlancore::pcl->hasDirectoryProvider())
        return QString();
    return parlancore::pcl->directoryProvider()->path(WDir::ProgramLocale) + QStringLiteral("splashtips_")
        + parlancore::pcl->currentLocaleDialect() + QStringLiteral(".xml");
}

void WSplashScreen::startApplication(parlancore& application)
{
    W_CALLSTACK("WSplashScreen::startApplication");
    // Must come before startup(), which runs inside this call; steps announced earlier than the
    // connection would not reach the status line.
    connect(&application, &parlancore::splashMessage, this, &WSplashScreen::showMessage);
    // The default picture is loaded only when the constructor or a caller has set none; a tip file
    // chosen beforehand is likewise kept below.
    if (pixmap().isNull() && application.hasDirectoryProvider())
        setPixmap(application.directoryProvider()->path(WDir::ProgramIcons) + QStringLiteral("basic_splash.jpg"));
    if (m_tipFile.isEmpty())
        setTipOfTheDayFile(defaultTipFile());
    m_versionText = m_versionBase + parlancore::buildId();
    show();
    // Paints at once, since an ordinary paint event could wait until startup() returns control to
    // the event loop.
    repaint();
    application.startup();
}

// Keeps the text in this class instead of handing it to the base class's showMessage(), so that
// drawContents() can place it with the status rectangle, font and colour set here.
void WSplashScreen::showMessage(const QString& message)
{
    m_statusText = message;
    repaint();
}

void WSplashScreen::setPixmap(const QString& fileName)
{
    // A missing picture leaves the splash without one.
    QSplashScreen::setPixmap(QPixmap(fileName));
}

void WSplashScreen::setTipOfTheDayFile(const QString& fileName)
{
    W_CALLSTACK("WSplashScreen::setTipOfTheDayFile");
    // Recorded before the file is opened, so tipFile() names it even if reading fails. On each
    // early return below, the tip chosen before stays in place.
    m_tipFile = fileName;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QDomDocument document;
    if (!WXmlDepthGuard::setContent(document, &file))
        return;
    QStringList tips;
    for (QDomElement tip = document.documentElement().firstChildElement(QStringLiteral("tip")); !tip.isNull();
         tip = tip.nextSiblingElement(QStringLiteral("tip")))
        tips.append(tip.text());
    // With no tips there is no valid index for the random choice below.
    if (tips.isEmpty())
        return;
    QRandomGenerator random(quint32(QTime::currentTime().msec()) ^ quint32(QRandomGenerator::global()->generate()));
    // bounded() excludes its upper limit, so five tips give an index from 0 to 4.
    m_tipText = tips.at(int(random.bounded(quint32(tips.size()))));
}

void WSplashScreen::drawContents(QPainter* painter)
{
    const int w = width();
    const int h = height();
    // Without a rectangle set by the caller, the first paint derives one and keeps it. A 400 by
    // 300 splash gives corners (8, 274) and (383, 297), a strip 376 wide and 24 high along the
    // bottom.
    if (!m_statusRect.isValid())
        m_statusRect = QRect(QPoint(8, h - 26), QPoint(w - 17, h - 3));
    QSplashScreen::drawContents(painter);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // Font and pen stay set on the painter from one step to the next, so each drawing step sets
    // its own before writing.
    painter->setFont(m_statusFont);
    painter->setPen(m_statusColor);
    painter->drawText(m_statusRect, int(m_statusAlignment), m_statusText);
    if (!m_tipText.isEmpty())
        drawTipOfTheDay(painter);
    drawBuildInfo(painter);
}

void WSplashScreen::drawTipOfTheDay(QPainter* painter)
{
    const int w = width();
    const int h = height();
    // Places the tip in the lower right part and keeps the result for later paints. The division
    // is done in whole numbers: at 400 by 300 the top is 37 * 5 = 185, the left 200, the right 384
    // and the bottom 240.
    if (!m_tipRect.isValid())
        m_tipRect = QRect(QPoint(w / 2, (h / 8) * 5), QPoint(w - 16, h - 60));
    painter->setFont(m_tipFont);
    painter->setPen(m_tipColor);
    QTextOption options;
    options.setWrapMode(QTextOption::WordWrap);
    painter->drawText(QRectF(m_tipRect), m_tipText, options);
}

void WSplashScreen::drawBuildInfo(QPainter* painter)
{
    // The version text is empty until startApplication() fills it in, so an earlier paint shows no
    // bare label.
    if (m_versionText.isEmpty())
        return;
    QFont font = m_statusFont;
    // Three quarters of the status size: the default 10 points give 7.5, which is why the
    // fractional setter is used.
    font.setPointSizeF(m_statusFont.pointSizeF() * 0.75);
    painter->setFont(font);
    painter->setPen(m_versionColor);
    painter->drawText(QRect(QPoint(16, 16), QPoint(415, 39)), Qt::AlignLeft | Qt::AlignVCenter,
                      tr("Version ") + m_versionText);
}

void WSplashScreen::startSymboliser()
{
    initialiseWordlists();
}

void WSplashScreen::initialiseWordlists()
{
    W_CALLSTACK("WSplashScreen::initialiseWordlists");
    // A repeated start drops the earlier client, so that its late answer cannot run the chain a
    // second time. Deleting a null pointer does nothing.
    delete m_wordlistClient.data();
    m_wordlistClient = new WWordlistStoreClient(this);
    connect(m_wordlistClient, &WWordlistStoreClient::enumerateWordlistsComplete, this,
            &WSplashScreen::onWordlistEnumerate);
    connect(m_wordlistClient, &WWordlistStoreClient::createWordlistComplete, this, &WSplashScreen::onWordlistCreate);
    m_wordlistClient->enumerateWordlists(localCredentials(), 0);
}

namespace {

// Makes the given wordlists the global ones of a context; false when there
// is no list keeper to hold them.
bool makeGlobal(WWordlistInfo::Context context, const QList<QUuid>& wordlists)
{
    if (!parlancore::pcl || !parlancore::pcl->listKeeper())
        return false;
    parlancore::pcl->listKeeper()->setGlobalWordlists(context, wordlists);
    return true;
}

}

// Picks the user's own wordlist and the matching lexical ones out of the listing, then either goes
// on to the warm-up or first asks for the missing user wordlist.
void WSplashScreen::onWordlistEnumerate(const WWordlistInfoList& wordlists, int id, bool success,
                                        const QString& error)
{
    W_CALLSTACK("WSplashScreen::onWordlistEnumerate");
    qCInfo(lcParlanceStartup, "Wordlists listed");
    Q_UNUSED(id);
    if (!success)
        W_TRACER(WLogger::GUI)(WLogger::Warning, "Wordlists could not be listed: %s", qPrintable(error));
    // The result is used even when the listing failed.
    QString userName;
    QString userDir;
    // Without a directory provider the user name stays empty, and the step that creates a wordlist
    // is skipped.
    if (parlancore::pcl && parlancore::pcl->hasDirectoryProvider()) {
        // Only the last suffix is removed, so a file called my.words.xml gives the name my.words.
        userName = parlancore::pcl->directoryProvider()->fileInfo(WFile::UserWordListFile).completeBaseName();
        userDir = parlancore::pcl->directoryProvider()->path(WDir::UserWordlists);
    }
    QList<QUuid> userLists;
    for (const WWordlistInfo& info : wordlists) {
        if (info.context() == WWordlistInfo::User && info.name() == userName)
            userLists.append(info.uuid());
    }
    // The built-in lexical wordlists of the user's language and symbol set
    // take part only when the user chose full symbolisation.
    if (const WUserEventManager* events = WUserEventManager::mgr()) {
        const WSettingsAndDefaults& defaults = events->settings();
        const QString language = WCml::languageString(defaults.language());
        // A symbol set of 4 looks for VOV in the wordlist names; every other value looks for ZEM.
        const QString symbolSetTag = defaults.symbolSet() == 4 ? QStringLiteral("VOV") : QStringLiteral("ZEM");
        QList<QUuid> lexicalLists;
        for (const WWordlistInfo& info : wordlists) {
            if (info.context() == WWordlistInfo::Lexical && info.name().contains(language, Qt::CaseInsensitive)
                && info.name().contains(symbolSetTag, Qt::CaseInsensitive))
                lexicalLists.append(info.uuid());
        }
        // makeGlobal() does the actual work and must stay last: it runs only when lists were found
        // and the choice is 1, and the error is logged only if it was tried and failed.
        if (!lexicalLists.isEmpty() && defaults.symbolisationChoice() == 1
            && !makeGlobal(WWordlistInfo::Lexical, lexicalLists))
            W_TRACER(WLogger::GUI)(WLogger::Error,
                                   "The lexical wordlists cannot be made global: the list keeper is not available.");
    }

    if (userLists.isEmpty() && !userName.isEmpty() && m_wordlistClient) {
        // mkpath() also creates missing parent folders and accepts a folder that already exists.
        if (!userDir.isEmpty())
            QDir().mkpath(userDir);
        m_wordlistClient->createWordlist(localCredentials(), userName, WWordlistInfo::User, QList<WWordlistEntry>(),
                                         0);
        // onWordlistCreate() goes on to the warm-up from here; falling through would send it
        // twice.
        return;
    }
    if (!userLists.isEmpty() && !makeGlobal(WWordlistInfo::User, userLists))
        W_TRACER(WLogger::GUI)(WLogger::Error,
                               "The user wordlist cannot be made global: the list keeper is not available.");
    initialiseSymboliser();
}

// Takes up the chain after a creation request. Both success and failure lead to the warm-up; a
// failed creation leaves the global user wordlists as they were.
void WSplashScreen::onWordlistCreate(const QUuid& wordlist, int id, bool success, const QString& error)
{
    W_CALLSTACK("WSplashScreen::onWordlistCreate");
    Q_UNUSED(id);
    if (!success)
        W_TRACER(WLogger::GUI)(WLogger::Warning, "The user wordlist could not be created: %s", qPrintable(error));
    else if (!makeGlobal(WWordlistInfo::User, { wordlist }))
        W_TRACER(WLogger::GUI)(WLogger::Error,
                               "The user wordlist cannot be made global: the list keeper is not available.");
    initialiseSymboliser();
}

void WSplashScreen::initialiseSymboliser()
{
    W_CALLSTACK("WSplashScreen::initialiseSymboliser");
    qCInfo(lcParlanceStartup, "Symboliser warm-up sent");
    // One short request, so that the symboliser has loaded what it needs
    // before the user's first text reaches it.
    WCml::Language language =
        WAbstractSymboliser::defaultLanguageForLocale(WAbstractSymboliser::getLocaleFromWindows());
    // A locale that names no language we symbolise (the C locale of a
    // service or a fresh container) warms up the language the user writes
    // in, not a database that does not exist.
    if (language == WCml::UNKNOWN)
        language = WCml::Language(WDocumentCmlStore::programLanguage());
    const WSymboliserParseOptions parseOptions(true, false, true, language);
    const WSymboliserWordlistOptions wordlistOptions;
    // A warm-up sent again replaces the one before; only its answer counts.
    delete m_symbolisationClient.data();
    m_symbolisationClient = new WSymbolisationClient(this);
    connect(m_symbolisationClient, &WSymbolisationClient::symbolisationComplete, this,
            &WSplashScreen::symboliserResponse);
    m_symbolisationClient->textToCML(localCredentials(), parseOptions, wordlistOptions, QStringLiteral("ab"), 0);
    // Clears the mark left by an earlier warm-up, so that warmupAnswered() speaks of the latest
    // request.
    m_warmupAnswered = false;
    m_warmupSent = true;
}

void WSplashScreen::symboliserResponse(const WCml& result, int id, bool success)
{
    Q_UNUSED(result);
    Q_UNUSED(id);
    qCInfo(lcParlanceStartup, "Symboliser warm-up answered");
    if (!success)
        W_TRACER(WLogger::GUI)(WLogger::Warning, "The symboliser did not answer the warm-up request.");
    // The answer is being delivered by the client: it goes once that is done.
    if (m_symbolisationClient)
        m_symbolisationClient->deleteLater();
    // Cleared at once, so that a new warm-up does not delete the client while it is still
    // delivering this answer.
    m_symbolisationClient = nullptr;
    m_warmupAnswered = true;
    // Emitted for a failed answer too, but not if this slot is called before a warm-up has been
    // sent.
    if (m_warmupSent)
        emit applicationReady();
}

// The meta-object code of this class, compiled with it.
#include "moc_WSplashScreen.cpp"
