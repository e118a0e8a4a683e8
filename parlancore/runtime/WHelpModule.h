#pragma once

#include <QObject>
#include <QString>

class WOneTimeHelpPackage;

// Decides whether a one-time help package is due, shows it in the one-time
// help box and keeps the user's suppressions in the settings group
// "/userhelp/suppressions" (one key per suppressed package).
class WHelpModule : public QObject
{
    Q_OBJECT
public:
    static const char* const SUPPRESSIONS_KEY;

    ~WHelpModule() override;

    // The help file of the interface language this module reads (the
    // English one when that language has none).
    const QString& helpFile() const { return m_helpFile; }

    // Loads the package from the help file (anew on every call) and shows it
    // when due.
    void showOneTimeHelp(const QString& packageName);
    // Shows a package that is already loaded, when due: not suppressed and valid.
    void showOneTimeHelp(const WOneTimeHelpPackage& package);

    // True when the package's key under "/userhelp/suppressions" reads as a
    // non-empty text, per-user, global or common.
    bool isPackageSuppressed(const QString& packageName);

public slots:
    // Removes the user's own suppressions; those set for all users stay.
    void resetHelpSuppressions();

protected:
    friend class WUserEventManager;
    explicit WHelpModule(QObject* parent = nullptr);

    // Runs the one-time help box modally for the package.
    virtual void runHelpBox(const WOneTimeHelpPackage& package);

private:
    QString m_helpFile;
};
