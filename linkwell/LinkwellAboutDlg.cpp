/*
 * Builds the bridge's about window once and refills its two lists on request. Linkwell::showAbout
 * calls refresh before it shows and raises the window, so the lists are a snapshot of that moment
 * and do not follow later changes while the window stays open. The build text is set in the
 * constructor and stays as it is. OK and the window's close button both just hide the window, so
 * the same object serves the next showing.
 */
#include "LinkwellAboutDlg.h"

#include "WApplicationRegistry.h"
#include "WSdbSymboliser.h"
#include "parlancore.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

// The parent owns the returned frame; the name becomes its object name.
QFrame* line(QWidget* parent, const char* name)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    frame->setFrameShape(QFrame::HLine);
    frame->setFrameShadow(QFrame::Sunken);
    return frame;
}

} // namespace

// The window has no parent, so its creator must delete it, as Linkwell's destructor does; the
// child widgets go with it.
LinkwellAboutDlg::LinkwellAboutDlg() : QWidget(nullptr)
{
    setWindowTitle(tr("About Linkwell"));
    resize(370, 270);
    auto* grid = new QGridLayout(this);
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);

    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("label"));
    label->setTextFormat(Qt::RichText);
    label->setText(tr("<p><b>Vantrel:</b> Bridge</p><p></p><p>The Parlance suite's shared symboliser.</p>"));
    grid->addWidget(label, 0, 0, 1, 2);
    // The two expanding spacers push the build text to the right and to the top of its cell.
    auto* corner = new QHBoxLayout;
    corner->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto* build = new QVBoxLayout;
    m_buildId = new QLabel(this);
    m_buildId->setObjectName(QStringLiteral("buildid"));
    m_buildId->setText(tr("Build ID: %1").arg(parlancore::buildId()));
    build->addWidget(m_buildId);
    build->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    corner->addLayout(build);
    grid->addLayout(corner, 0, 2);

    grid->addWidget(line(this, "line"), 1, 0, 1, 3);
    auto* langsBox = new QVBoxLayout;
    langsBox->setContentsMargins(0, 0, 0, 0);
    auto* langsLabel = new QLabel(tr("Loaded Languages:"), this);
    langsLabel->setObjectName(QStringLiteral("label_2"));
    langsBox->addWidget(langsLabel);
    langsBox->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    grid->addLayout(langsBox, 2, 0);
    m_langs = new QListWidget(this);
    m_langs->setObjectName(QStringLiteral("langs"));
    grid->addWidget(m_langs, 2, 1, 1, 2);

    grid->addWidget(line(this, "line_2"), 3, 0, 1, 3);
    auto* appsBox = new QVBoxLayout;
    appsBox->setContentsMargins(0, 0, 0, 0);
    auto* appsLabel = new QLabel(tr("Running Applications:"), this);
    appsLabel->setObjectName(QStringLiteral("label_3"));
    appsBox->addWidget(appsLabel);
    appsBox->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    grid->addLayout(appsBox, 4, 0);
    m_apps = new QListWidget(this);
    m_apps->setObjectName(QStringLiteral("apps"));
    grid->addWidget(m_apps, 4, 1, 1, 2);

    grid->addWidget(line(this, "line_3"), 5, 0, 1, 3);
    grid->addItem(new QSpacerItem(201, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 6, 0, 1, 2);
    m_ok = new QPushButton(tr("OK"), this);
    m_ok->setObjectName(QStringLiteral("ok"));
    grid->addWidget(m_ok, 6, 2);
    connect(m_ok, &QPushButton::clicked, this, &QWidget::hide);
}

LinkwellAboutDlg::~LinkwellAboutDlg() = default;

void LinkwellAboutDlg::refresh(WSdbSymboliser* symboliser)
{
    m_apps->clear();
    m_langs->clear();
    // The bridge's own uuid is not filtered out here, unlike in Linkwell::anotherProgramRuns, so
    // its own registration is listed too.
    for (const WApplicationInfo& info : WApplicationRegistry::runningApplications()) {
        // Giving the list as parent both inserts the item and hands over its ownership.
        auto* item = new QListWidgetItem(info.name(), m_apps);
        item->setData(Qt::UserRole, info.uuid());
    }
    // Null when the running symboliser is not a WSdbSymboliser: the applications are already
    // listed and the languages stay empty.
    if (!symboliser)
        return;
    for (WCml::Language language : symboliser->loadedDatabases()) {
        auto* item = new QListWidgetItem(WCml::languageString(language), m_langs);
        item->setData(Qt::UserRole, int(language));
    }
}

void LinkwellAboutDlg::closeEvent(QCloseEvent* event)
{
    // By default Qt quits the application once its last visible window is closed, so the close is
    // refused and the window hidden instead.
    event->ignore();
    hide();
}

// The meta-object code of this class, compiled with it.
#include "moc_LinkwellAboutDlg.cpp"
