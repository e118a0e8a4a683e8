#pragma once
#include <QObject>
#include <QString>

#include "WAbstractSymboliser.h"

// The symboliser of programs that symbolise through the web service: every
// operation is one SOAP call to the service at http://SERVER:PORT/PATH
// (by default the local server, 127.0.0.1:16627, that a program of this
// machine runs). The port comes from the setting "soap-port" under
// "/networking" (the local server reads the same one), and the options
// "--soap-server=", "--soap-port=" and "--soap-path=" override the three
// parts. Each call opens its own connection and context, so calls from many
// threads run side by side.
class WSoapSymboliser : public QObject, public WAbstractSymboliser
{
    Q_OBJECT
public:
    explicit WSoapSymboliser(QObject* parent = nullptr);
    ~WSoapSymboliser() override;

    QString server() const { return m_server; }
    void setServer(const QString& server) { m_server = server; }
    int port() const { return m_port; }
    void setPort(int port) { m_port = port; }
    QString path() const { return m_path; }
    void setPath(const QString& path) { m_path = path; }
    QByteArray endpoint() const;

    // Reads the command-line options; always true.
    bool initialize() override;
    void uninitialize() override;
    // Reads the three options from these arguments, a later one winning.
    void applyArguments(const QStringList& arguments);

    bool textToCML(const WSymboliserCredentials& credentials, const WSymboliserParseOptions& parseOptions,
                   const WSymboliserWordlistOptions& wordlistOptions, const QString& text, WCml& result,
                   QString& error) override;
    bool conceptToSymbol(const WSymboliserCredentials& credentials, const WSymboliserRenderOptions& renderOptions,
                         ImagePathFormat pathFormat, const WSymboliserWordlistOptions& wordlistOptions,
                         const WCmlChildObjectList<WCmlCC>& conceptCodes,
                         QList<WCmlChildObjectList<WCmlSymbol>>& result, QString& error) override;
    bool htmlToSimpleXHTML(const WSymboliserCredentials& credentials, const QString& html, const QUrl& baseUrl,
                           QString& xhtml, QString& error) override;
    bool htmlToSimpleXHTML(const WSymboliserCredentials& credentials, const QUrl& url, QString& xhtml,
                           QString& error) override;
    bool htmlToCML(const WSymboliserCredentials& credentials, const WSymboliserParseOptions& parseOptions,
                   const WSymboliserWordlistOptions& wordlistOptions, const QString& html, const QUrl& baseUrl,
                   WCml& result, QString& error) override;
    bool htmlToCML(const WSymboliserCredentials& credentials, const WSymboliserParseOptions& parseOptions,
                   const WSymboliserWordlistOptions& wordlistOptions, const QUrl& url, WCml& result,
                   QString& error) override;
    bool cmlToXHTML(const WSymboliserCredentials& credentials, const WSymboliserRenderOptions& renderOptions,
                    const WSymboliserWordlistOptions& wordlistOptions, const WCml& cml, XHTMLOutputFormat format,
                    QString& xhtml, QString& error) override;
    bool testXelda(const WSymboliserCredentials& credentials, const WSymboliserParseOptions& parseOptions,
                   const QString& text, QString& result, QString& error) override;

    // Time limits of a call, in seconds: a server that stops answering
    // fails the call instead of holding its thread for ever.
    static constexpr int kConnectSeconds = 10;
    static constexpr int kTransferSeconds = 120;

private:
    QString m_server;
    QString m_path;
    int m_port;
};
