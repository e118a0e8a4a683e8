#pragma once

#include "WKitToken.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QString>

namespace Clix { class ApplicationContext; }

namespace Xelda {

class Request;
class Result;

// A session with the kit. Requests are given with SetRequest and run with
// ExecuteRequest; the result belongs to the caller. Failures come back as an
// ErrorResult; only a call without a request or context throws.
class Service
{
public:
    enum Protocol { InProcess = 0 };

    // Opens a service; null with error set when it cannot be opened.
    static Service* NewService(int protocol, const char* host, int port, QString* error);
    ~Service();

    bool IsConnected() const { return m_context != nullptr; }
    void SetRequest(Request* request) { m_request = request; }
    Result* ExecuteRequest();

private:
    explicit Service(Clix::ApplicationContext* context);
    bool analysed(int language, const QString& text, bool disambiguate, QList<WKitToken>* tokens, QString* error);

    Clix::ApplicationContext* m_context = nullptr;
    Request* m_request = nullptr;
    // The last analysis: the steps of one sentence ask for it several times.
    int m_cacheLanguage = -1;
    QString m_cacheText;
    bool m_cacheDisambiguated = false;
    QList<WKitToken> m_cacheTokens;
    // Sentences of the text whose boundaries were asked for last: the first
    // analysis of one of them analyses them all, with one tagger run.
    int m_batchLanguage = -1;
    QStringList m_pending;
    QHash<QString, QList<WKitToken>> m_ready;
};

} // namespace Xelda
