#pragma once

#include "WCml.h"
#include "WWordlistInfoList.h"

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QSplashScreen>
#include <QString>
#include <QUuid>

class WSymbolisationClient;
class WWordlistStoreClient;
class parlancore;

// The start-up window of the GUI programs. startApplication() runs the
// application object's deferred start-up while the status line follows each
// announced step, beside a random tip of the day and the version. Then
// startSymboliser() prepares the wordlists (finding or creating the user's own
// wordlist) and warms the symboliser up; applicationReady() follows once that
// is through.
//
// Tip files are XML: every "tip" child of the document element is one tip.
class WSplashScreen : public QSplashScreen
{
    Q_OBJECT
public:
    explicit WSplashScreen(QWidget* parent = nullptr);
    explicit WSplashScreen(const QPixmap& picture);

    void setStatusMessageRect(const QRect& rect) { m_statusRect = rect; }
    void setStatusMessageFont(const QFont& font) { m_statusFont = font; }
    void setStatusMessageColor(const QColor& color) { m_statusColor = color; }
    void setStatusMessageAlignment(Qt::Alignment alignment) { m_statusAlignment = alignment; }
    void setVersionInfoColor(const QColor& color) { m_versionColor = color; }

    QRect statusMessageRect() const { return m_statusRect; }
    QRect tipRect() const { return m_tipRect; }
    QString statusText() const { return m_statusText; }
    QString tipText() const { return m_tipText; }
    QString tipFile() const { return m_tipFile; }
    QString versionText() const { return m_versionText; }
    bool warmupSent() const { return m_warmupSent; }
    bool warmupAnswered() const { return m_warmupAnswered; }

    // Connects the announcements, fills in picture, tips and version, shows
    // the window and runs the application's start-up.
    void startApplication(parlancore& application);

    // The tip file of the interface language.
    static QString defaultTipFile();

signals:
    void applicationReady();

public slots:
    void showMessage(const QString& message);
    void onWordlistEnumerate(const WWordlistInfoList& wordlists, int id, bool success, const QString& error);
    void onWordlistCreate(const QUuid& wordlist, int id, bool success, const QString& error);
    void symboliserResponse(const WCml& result, int id, bool success);

public:
    using QSplashScreen::setPixmap;
    virtual void setPixmap(const QString& fileName);
    virtual void startSymboliser();
    virtual void setTipOfTheDayFile(const QString& fileName);
    virtual void drawTipOfTheDay(QPainter* painter);
    virtual void drawBuildInfo(QPainter* painter);

protected:
    void drawContents(QPainter* painter) override;
    void initialiseWordlists();
    void initialiseSymboliser();

private:
    void setUp();

    QString m_tipFile;
    QString m_tipText;
    QRect m_tipRect;
    QFont m_tipFont;
    QColor m_tipColor = Qt::black;
    QString m_statusText;
    QRect m_statusRect;
    QFont m_statusFont;
    QColor m_statusColor = Qt::black;
    Qt::Alignment m_statusAlignment = Qt::AlignLeft;
    QString m_versionText;
    QColor m_versionColor = Qt::black;
    QString m_versionBase;
    QPointer<WWordlistStoreClient> m_wordlistClient;
    QPointer<WSymbolisationClient> m_symbolisationClient;
    bool m_warmupSent = false;
    bool m_warmupAnswered = false;
};
