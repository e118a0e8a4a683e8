#pragma once
#include "CAppEnvironment.h"

#include <memory>

class QSettings;

// The program's settings in an INI file: the user's own file, over a
// read-only machine-wide file whose values serve until the user's file
// has its own (the suite's shared defaults a school installs).
class CIniSettingsStore : public CSettingsStore
{
public:
    explicit CIniSettingsStore(const QString& userFile, const QString& machineFile = QString());
    ~CIniSettingsStore() override;

    bool contains(const QString& key) const override;
    QString value(const QString& key) const override;
    void setValue(const QString& key, const QString& value) override;
    // The machine's file is the suite's shared settings.
    QString sharedValue(const QString& key) const override;
    void sync();
    QString fileName() const;

    // The user's file: the configuration folder's "Pellix/Vantrel_Sp/Folionne.ini".
    static QString DefaultUserFile();
    // The machine's file: "Pellix/Vantrel_Sp/Folionne.ini" in the first
    // system configuration folder that has it; empty when none has.
    static QString DefaultMachineFile();

private:
    std::unique_ptr<QSettings> m_user;
    std::unique_ptr<QSettings> m_machine;
};
