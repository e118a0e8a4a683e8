#pragma once
#include "PellixGuiApp.h"
#include "WDialogBase.h"
#include "WInterfaceInfo.h"

#include <QPointer>
#include <QString>

class QGridLayout;
class WSymLauncher;

// The modal window that shows the launcher when the word processor starts
// or returns to it. It takes the launcher's choice, hides itself and hands
// the choice to the main window as runQuillpage.
class WSymLauncherDialog : public WDialogBase
{
    Q_OBJECT
public:
    explicit WSymLauncherDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~WSymLauncherDialog() override;

    WSymLauncher* launcher() const { return m_launcher; }

signals:
    void runQuillpage(PellixGuiApp::ApplicationMode iMode, QString szDocFilepath, QString szEnvFilepath,
                      const WInterfaceInfo* pInterfaceInfo);

public slots:
    void selectedOption(PellixGuiApp::ApplicationMode iMode, const QString& szDocFilepath,
                        const QString& szEnvFilepath, bool bInterface, const WInterfaceInfo* pInterfaceInfo);
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPointer<WSymLauncher> m_launcher;
    PellixGuiApp::ApplicationMode m_mode = PellixGuiApp::UseMode;
    QString m_docFilepath;
    QString m_envFilepath;
    const WInterfaceInfo* m_interfaceInfo = nullptr;
};
