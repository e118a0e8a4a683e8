/*
 * Shows the document of a help package in a dialog and suppresses the package when the user
 * accepts with the check box ticked. The constructor first creates the widgets in setupUi(), then
 * fills them from the package and the icon provider. Showing the box checks the package again and
 * rejects the dialog if there is nothing valid to display.
 */
#include "WOneTimeHelpBox.h"

#include "WIconProvider.h"
#include "WOneTimeHelpPackage.h"
#include "parlancore.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QSpacerItem>
#include <QTextBrowser>
#include <QTimer>

WOneTimeHelpBox::WOneTimeHelpBox(const WOneTimeHelpPackage* package)
    : WDialogBase(nullptr), m_package(package)
{
    // Must come first: the member pointers used below are null until setupUi() has created the
    // widgets.
    setupUi();
    if (m_package && m_package->helpDocument())
        m_helpBox->setDocument(m_package->helpDocument());
    if (parlancore::pcl && parlancore::pcl->iconProvider()) {
        // No layout has run yet, so the picture is bounded by the size the label has had since
        // setupUi(), which its minimum keeps at 92 by 92 or more.
        const QIcon icon = parlancore::pcl->iconProvider()->icon(QStringLiteral("helpIcon"));
        if (!icon.isNull())
            m_symbolLabel->setPixmap(icon.pixmap(m_symbolLabel->size(), QIcon::Normal));
    }
    m_dontShowCheckBox->setEnabled(m_package && m_package->suppressable());
}

WOneTimeHelpBox::~WOneTimeHelpBox() = default;

void WOneTimeHelpBox::setupUi()
{
    // Hides QObject::tr() within this method, so the texts are looked up under the context
    // "WOneTimeHelpBoxClass" and not under the class name.
    auto tr = [](const char* text) { return QCoreApplication::translate("WOneTimeHelpBoxClass", text); };
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("WOneTimeHelpBoxClass"));
    resize(400, 300);
    setWindowTitle(tr("Information"));

    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(6);
    grid->setContentsMargins(9, 9, 9, 9);

    m_symbolLabel = new QLabel(this);
    m_symbolLabel->setObjectName(QStringLiteral("symbolLabel"));
    m_symbolLabel->setMinimumSize(92, 92);
    grid->addWidget(m_symbolLabel, 0, 0, 1, 1);
    grid->addItem(new QSpacerItem(20, 211, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0, 1, 1);

    m_helpBox = new QTextBrowser(this);
    m_helpBox->setObjectName(QStringLiteral("helpBox"));
    m_helpBox->setReadOnly(true);
    // Spans rows 0 and 1, beside both the picture and the stretching spacer below it, so the
    // picture stays at the top while the text takes the full height.
    grid->addWidget(m_helpBox, 0, 1, 2, 1);

    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    grid->addWidget(line, 2, 0, 1, 2);

    auto* row = new QHBoxLayout();
    row->setObjectName(QStringLiteral("hboxLayout"));
    row->setSpacing(6);
    row->setContentsMargins(0, 0, 0, 0);
    m_dontShowCheckBox = new QCheckBox(tr("Don't show this again"), this);
    m_dontShowCheckBox->setObjectName(QStringLiteral("dontShowCheckBox"));
    m_dontShowCheckBox->setLayoutDirection(Qt::LeftToRight);
    // Ticked from the start, so pressing Ok without touching the box counts as a wish not to see
    // the help again.
    m_dontShowCheckBox->setChecked(true);
    row->addWidget(m_dontShowCheckBox);
    row->addItem(new QSpacerItem(131, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_okButton = new QPushButton(tr("Ok"), this);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    row->addWidget(m_okButton);
    grid->addLayout(row, 3, 0, 1, 2);

    // The Tab key goes from Ok to the check box and then to the text, the reverse of the order in
    // which they were created.
    setTabOrder(m_okButton, m_dontShowCheckBox);
    setTabOrder(m_dontShowCheckBox, m_helpBox);
    connect(m_okButton, &QPushButton::clicked, this, &WOneTimeHelpBox::accept);
}

void WOneTimeHelpBox::accept()
{
    if (m_package && m_dontShowCheckBox->isChecked())
        m_package->suppress();
    WDialogBase::accept();
}

// The rejection is queued with a zero timer, so it runs from the event loop after this show event
// has been handled and not in the middle of it.
void WOneTimeHelpBox::showEvent(QShowEvent* event)
{
    // A package whose text did not load has nothing to show.
    if (!m_package || !m_package->isValid())
        QTimer::singleShot(0, this, &QDialog::reject);
    WDialogBase::showEvent(event);
}

// The meta-object code of this class, compiled with it.
#include "moc_WOneTimeHelpBox.cpp"
