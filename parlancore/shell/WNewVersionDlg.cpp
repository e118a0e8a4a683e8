/*
 * Asks whether to download a newer release and turns a "Yes" into the download dialog. The
 * constructor lays out the text, the version read from the checker and the two buttons, then
 * connects them. Both answers end in close(), so the state of the check box is stored in one
 * place, closeEvent().
 */
#include "WNewVersionDlg.h"

#include "WUpdateChecker.h"
#include "WUpdateDownloadDlg.h"
#include "WUpdateNotice.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

WNewVersionDlg::WNewVersionDlg(WUpdateChecker* checker, QWidget* parent)
    : QDialog(parent, Qt::WindowStaysOnTopHint), m_checker(checker)
{
    setObjectName(QStringLiteral("WNewVersionDlgClass"));
    setWindowTitle(tr("Updates Available"));
    resize(243, 169);
    auto* layout = new QVBoxLayout(this);
    // The text is translated with its placeholder still in it and the name is filled in
    // afterwards, so the translation key does not depend on the name.
    auto* title = new QLabel(WUpdateNotice::withApplicationName(tr("A new version of %APPNAME% is available. ")), this);
    title->setObjectName(QStringLiteral("titleLabel"));
    title->setTextFormat(Qt::PlainText);
    layout->addWidget(title);
    auto* versionRow = new QHBoxLayout;
    versionRow->addWidget(WUpdateNotice::versionCaption(this));
    auto* version = new QLabel(this);
    version->setObjectName(QStringLiteral("versionLabel"));
    version->setTextFormat(Qt::PlainText);
    // A null checker is accepted here and leaves the version empty.
    version->setText(checker ? checker->latestVersion() : QString());
    versionRow->addWidget(version);
    versionRow->addStretch();
    layout->addLayout(versionRow);
    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);
    auto* question = new QLabel(tr("Would you like to download the update now?"), this);
    question->setObjectName(QStringLiteral("label_4"));
    layout->addWidget(question);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* yes = new QPushButton(tr("Yes"), this);
    yes->setObjectName(QStringLiteral("yesBtn"));
    yes->setDefault(true);
    auto* no = new QPushButton(tr("No"), this);
    no->setObjectName(QStringLiteral("noBtn"));
    buttons->addWidget(yes);
    buttons->addWidget(no);
    layout->addLayout(buttons);
    m_dontShowAgain = new QCheckBox(tr("Do not ask me again"), this);
    m_dontShowAgain->setObjectName(QStringLiteral("dontShowAgain"));
    // Only the stored text "false" ticks the box; a different or empty value leaves it clear.
    m_dontShowAgain->setChecked(WUpdateNotice::showSetting() == QLatin1String("false"));
    layout->addWidget(m_dontShowAgain);
    connect(yes, &QPushButton::clicked, this, &WNewVersionDlg::onYes);
    connect(no, &QPushButton::clicked, this, &WNewVersionDlg::onNo);
}

WNewVersionDlg::~WNewVersionDlg() = default;

void WNewVersionDlg::onNo()
{
    close();
}

// The download dialog gets no parent, so it is not destroyed together with this one and can stay
// open after close().
void WNewVersionDlg::onYes()
{
    auto* download = new WUpdateDownloadDlg(m_checker, nullptr);
    download->show();
    close();
}

void WNewVersionDlg::closeEvent(QCloseEvent* event)
{
    // The tick means "do not ask" while the setting means "show", hence the negation: a ticked box
    // passes false.
    WUpdateNotice::setShowSetting(!m_dontShowAgain->isChecked());
    QDialog::closeEvent(event);
}

// The meta-object code of this class, compiled with it.
#include "moc_WNewVersionDlg.cpp"
