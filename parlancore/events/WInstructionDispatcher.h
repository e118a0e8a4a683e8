#pragma once
#include <QObject>

class parlancore;

// Carries out instructions addressed to library objects by object name
// ("_settings", "_resourcecache", ...). Start-up form: it exists and finds
// the named objects; the instructions themselves arrive with the user
// events subsystem.
class WInstructionDispatcher : public QObject
{
    Q_OBJECT
public:
    explicit WInstructionDispatcher(parlancore* application);
    ~WInstructionDispatcher() override;

    // The application's child of that object name, or null.
    QObject* target(const QString& objectName) const;

private:
    parlancore* m_application;
};
