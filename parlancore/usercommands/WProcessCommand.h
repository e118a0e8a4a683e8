#pragma once
#include "WConfigurableUserCommand.h"

#include <QStringList>
#include <functional>

namespace nsUserCommand {

// Starts a program file. Only an existing executable file is started, directly (with
// an empty argument list, never through a shell), and only when the local user has
// allowed that program: it is on the allow-list, or the user agrees when asked (the
// program is then allowed for the rest of the session). A cell in an environment from
// elsewhere therefore cannot start anything unasked.
class WProcessCommand : public WConfigurableUserCommand
{
    Q_OBJECT
public:
    explicit WProcessCommand(QObject* parent = nullptr);
    ~WProcessCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;
    QString process() const { return m_process; }
    void setProcess(const QString& path) { m_process = path; }
    bool operator==(const WDrawableUserCommand& other) const override;
    void saveData(WXmlSerializer& s) const override;
    bool loadData(WXmlSerializer& s) override;
    void copyContents(const WDrawable* source) override;

    // The program a run would start: the real path of an existing
    // executable file, or empty.
    QString runnableProgram() const;

    // Programs the local user allowed (real paths).
    static void allowProgram(const QString& path);
    static void clearAllowedPrograms();
    static bool isProgramAllowed(const QString& path);

    // How programs are started (detached, no shell) unless replaced.
    using Launcher = std::function<bool(const QString& program, const QStringList& arguments)>;
    static void setLauncher(Launcher launcher);

protected:
    void execute() override;
    bool checkProperties() const override { return !m_process.isEmpty(); }
    void setupBrowser(QtAbstractPropertyBrowser* browser) override;
    void addProperties(QtAbstractPropertyManager* manager, QtProperty* root) override;
    void propertyUpdated(QtProperty* pProperty) override;
    QString fileFilter() const;
    QString startDir() const;
    QString dialogTitle() const;

private:
    static Launcher& launcher();
    static QStringList& allowed();
    QString m_process;
    QtProperty* m_processProperty = nullptr;
};

} // namespace nsUserCommand
