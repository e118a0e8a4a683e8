#pragma once
#include "WInterfaceConnector.h"

class WEnvironment;
class QSignalMapper;

namespace nsConnectors {

// The "languages" group: the language of the document, one action per
// language, always checked for the current one. Languages whose symbol
// database is not installed are hidden.
class WLanguagesConnector : public WInterfaceConnector
{
    Q_OBJECT
public:
    WLanguagesConnector();
    ~WLanguagesConnector() override;

    void connectInterface() override;

    // Whether the symbol database of that name is installed.
    static bool seeIfDBase(const QString& database);

public slots:
    void setLanguage(int language);
    // Marks the language of the document in front (a window activated).
    void followDocumentInFront();

private:
    QSignalMapper* m_mapper = nullptr;
    bool m_announcing = false;
};

} // namespace nsConnectors
