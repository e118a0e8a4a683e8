#include "WSymLauncherDialog.h"

#include "WCallStackGuard.h"
#include "WSymLauncher.h"

#include <QGridLayout>
#include <QShowEvent>

WSymLauncherDialog::WSymLauncherDialog(QWidget* parent, Qt::WindowFlags flags) : WDialogBase(parent, flags)
{
    W_CALLSTACK("WSymLauncherDialog::WSymLauncherDialog");
    setObjectName(QStringLiteral("WSymLauncherDialogClass"));
    setWindowModality(Qt::ApplicationModal);
    resize(512, 504);
    setMinimumSize(512, 486);
    QPalette pal = palette();
    for (int g = 0; g < QPalette::NColorGroups; ++g)
        for (QPalette::ColorRole role : {QPalette::Button, QPalette::Midlight, QPalette::Base, QPalette::Window,
                                         QPalette::Shadow, QPalette::AlternateBase})
            pal.setColor(QPalette::ColorGroup(g), role, Qt::white);
    setPalette(pal);
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    auto* main = new WSymLauncher(this);
    main->setObjectName(QStringLiteral("mainWidget"));
    grid->addWidget(main, 0, 0);
    setWindowTitle(QCoreApplication::translate("WSymLauncherDialogClass", "Quillpage"));
    // The launcher fills the whole window.
    if (layout()) {
        layout()->setContentsMargins(0, 0, 0, 0);
        layout()->setSpacing(0);
    }
    m_launcher = main;
    connect(main, &WSymLauncher::selectedOption, this, &WSymLauncherDialog::selectedOption);
    setAutoFillBackground(true);
}

WSymLauncherDialog::~WSymLauncherDialog() = default;

void WSymLauncherDialog::selectedOption(PellixGuiApp::ApplicationMode iMode, const QString& szDocFilepath,
                                        const QString& szEnvFilepath, bool bInterface,
                                        const WInterfaceInfo* pInterfaceInfo)
{
    W_CALLSTACK("WSymLauncherDialog::selectedOption");
    if (!bInterface)
        return;
    m_mode = iMode;
    m_docFilepath = szDocFilepath;
    m_envFilepath = szEnvFilepath;
    m_interfaceInfo = pInterfaceInfo;
    accept();
}

void WSymLauncherDialog::accept()
{
    W_CALLSTACK("WSymLauncherDialog::accept");
    // The main window gets the choice while this window is already out of
    // its way.
    hide();
    emit runQuillpage(m_mode, m_docFilepath, m_envFilepath, m_interfaceInfo);
    WDialogBase::accept();
}

void WSymLauncherDialog::showEvent(QShowEvent* event)
{
    WDialogBase::showEvent(event);
    if (event->spontaneous() || !m_launcher)
        return;
    activateWindow();
    // The launcher's size is its contents' own: a window that can be
    // resized gets the window manager's resize handle drawn across its foot,
    // a strip that cut into the launcher and meant nothing to its users.
    setFixedSize(m_launcher->sizeHint());
}

#include "moc_WSymLauncherDialog.cpp"
