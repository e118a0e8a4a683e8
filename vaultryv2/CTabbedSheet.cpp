#include "CTabbedSheet.h"
#include "CPage1.h"
#include "CPage2.h"
#include "CPage3.h"
#include "CPicturePaths.h"
#include "CVaultryPrompts.h"
#include "CVaultrySettings.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QTabWidget>
#include <QVBoxLayout>

CTabbedSheet::CTabbedSheet(CVaultryPrompts& prompts, QWidget* parent)
    : QDialog(parent)
    , m_prompts(prompts)
{
    setWindowTitle(QStringLiteral("Stockroom"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    DetectSymbolSets(m_state, CVaultrySettings::GetMachinePath(QStringLiteral("Resources\\ResDir2"),
                                                               QStringLiteral("path"), QString()));
    auto* layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget;
    m_page1 = new CPage1(m_state, m_prompts);
    m_page2 = new CPage2(m_state, m_prompts, *m_page1);
    m_page3 = new CPage3(m_state, m_prompts);
    for (QWidget* page : {static_cast<QWidget*>(m_page1), static_cast<QWidget*>(m_page2),
                          static_cast<QWidget*>(m_page3)})
        m_tabs->addTab(page, page->windowTitle());
    layout->addWidget(m_tabs);
    m_tabs->setCurrentIndex(0);
    // A page shown again follows what the other one did.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 0)
            m_page1->FollowBrowserRow(m_page2->CurrentRow());
        else if (index == 1)
            m_page2->Activate();
        else
            m_page3->FillDrawerList();
    });
}

CTabbedSheet::~CTabbedSheet()
{
    // While the sheet is taken apart no page follows another (a page taken
    // out changes the tab shown), and the browser page, which lends the
    // wordlist page its rows and takes them back when it goes, goes first,
    // while the wordlist page is still there.
    disconnect(m_tabs, nullptr, this, nullptr);
    delete m_page2;
}

void CTabbedSheet::DetectSymbolSets(CVaultryState& state, const QString& drawerTwo)
{
    state.symbolSetSubstitutes = CVaultryState::DefaultSubstitutes();
    const auto installed = [&](const char* set) {
        return CPicturePaths::FileExists(
            CPicturePaths::MatchOnDisk(drawerTwo + QStringLiteral("/graphics/") + QLatin1String(set) + "/a/age.wmf"));
    };
    if (!installed("VOV-US-co")) {
        state.symbolSetSubstitutes[2] = QStringLiteral("vov-uk-co");
        state.symbolSetSubstitutes[3] = QStringLiteral("vov-uk-bw");
    }
    if (!installed("VOV-UK-co")) {
        state.symbolSetSubstitutes[0] = QStringLiteral("vov-us-co");
        state.symbolSetSubstitutes[1] = QStringLiteral("vov-us-bw");
    }
}

bool CTabbedSheet::MayClose()
{
    if (!m_state.AnyModified())
        return true;
    return !m_prompts.AskYesNo(this, QStringLiteral("¿Desea guardar antes de eliminar datos?"));
}

void CTabbedSheet::closeEvent(QCloseEvent* event)
{
    // However the sheet is closed (its close button, the window manager,
    // Escape), unsaved changes are asked about first.
    if (m_closing || MayClose()) {
        m_closing = true;
        event->accept();
        QDialog::done(QDialog::Rejected);
    } else {
        event->ignore();
    }
}

void CTabbedSheet::reject()
{
    if (m_closing || MayClose()) {
        m_closing = true;
        QDialog::reject();
    }
}

void CTabbedSheet::keyPressEvent(QKeyEvent* event)
{
    // Enter in a field of a page never closes the program.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

#include "moc_CTabbedSheet.cpp"
