// The page-layout program's help menu and the list of the wordlists in
// memory.
#include "CFolionneApp.h"
#include "CAppEnvironment.h"
#include "CCommandTable.h"
#include "CFileLocationsDlg.h"
#include "CLocalPath.h"
#include "CMainFrame.h"
#include "CTransferAdviceDlg.h"
#include "CWordlistsInMemoryDlg.h"

#include <QDialog>
#include <QProcess>

int CFolionneApp::RunModal(QDialog& dialog)
{
    return dialog.exec();
}

void CFolionneApp::OpenWithDesktop(const QString& path)
{
    // The path is one argument: no shell reads it. A program that cannot
    // be started reports nothing, as a manual that cannot be opened.
    QProcess::startDetached(QStringLiteral("xdg-open"), {path});
}

QString CFolionneApp::ManualPath()
{
    return CLocalPath::find(CAppEnvironment::GetPath(QStringLiteral("Application"), QStringLiteral("Document Path Fixed"), QString())
                            + QStringLiteral("\\Manual Electrónico\\FNK2 Manual.pdf"));
}

void CFolionneApp::bindHelpCommands()
{
    bind(Cmd::Manual, [this] { OpenWithDesktop(ManualPath()); });
    bind(Cmd::FileLocations, [this] {
        CFileLocationsDlg dialog(m_pMainFrame.get());
        dialog.OnInitDialog(StudentPath());
        RunModal(dialog);
    });
    bind(Cmd::SharingInformation, [this] {
        CTransferAdviceDlg dialog(m_pMainFrame.get());
        RunModal(dialog);
    });
    bind(Cmd::ShowWordlists, [this] {
        if (!m_pCurrentDoc)
            return;
        CWordlistsInMemoryDlg dialog(m_pMainFrame.get());
        dialog.OnInitDialog(m_pCurrentDoc->m_wordlistFiles, SharedWordlistFolder());
        RunModal(dialog);
    }, [this] { return SCommandState{m_pCurrentDoc != nullptr, -1, QString()}; });
}
