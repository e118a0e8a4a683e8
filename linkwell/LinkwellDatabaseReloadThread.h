#pragma once
#include "WCml.h"
#include <QThread>

class WSdbSymboliser;

// Reloads one language's symbol database (ALL: every loaded one) on a
// thread of its own while the bridge goes on serving.
class LinkwellDatabaseReloadThread : public QThread
{
    Q_OBJECT
public:
    LinkwellDatabaseReloadThread(WSdbSymboliser* symboliser, WCml::Language language);
    ~LinkwellDatabaseReloadThread() override;

protected:
    void run() override;

private:
    WSdbSymboliser* m_symboliser;
    WCml::Language m_language;
};
