/*
 * Shows the facts about a wordlist in read-only fields and passes the file buttons on to the
 * browser it sits in. The browser is both the parent widget and the target of the buttons,
 * provided it is a WAbstractWordlistBrowser; otherwise the buttons do nothing. The setters write
 * straight into the widgets, and the name, folder and count are read back from there, so the
 * fields themselves are the storage.
 */
#include "WResourceBrowserControl.h"

#include "WAbstractWordlistBrowser.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

WResourceBrowserControl::WResourceBrowserControl(QWidget* browser) : QWidget(browser), m_browser(browser)
{
    setObjectName(QStringLiteral("WResourceBrowserControlClass"));
    setWindowTitle(QStringLiteral("WResourceBrowserControl"));
    auto* grid = new QGridLayout(this);
    grid->setSpacing(6);
    grid->setContentsMargins(2, 2, 2, 2);
    // Adds one row, the label in column 0 and the field in column 1, and returns the field so that
    // the caller can keep it. The user cannot type in it; its text changes through the setters.
    const auto field = [&](int row, const QString& labelName, const QString& label, const QString& name) {
        auto* text = new QLabel(label, this);
        text->setObjectName(labelName);
        auto* edit = new QLineEdit(this);
        edit->setObjectName(name);
        edit->setReadOnly(true);
        grid->addWidget(text, row, 0);
        grid->addWidget(edit, row, 1);
        return edit;
    };
    m_fileName = field(0, QStringLiteral("labelFilename"), tr("Filename"), QStringLiteral("lineEditFilename"));
    m_folder = field(1, QStringLiteral("labelFileDir"), tr("Folder"), QStringLiteral("lineEditFolder"));
    m_entries = field(2, QStringLiteral("labelEntries"), tr("Entries"), QStringLiteral("lineEditEntries"));
    // Spans both columns and stays blank until setLastChange() gets a valid time.
    m_lastChangeLabel = new QLabel(this);
    m_lastChangeLabel->setObjectName(QStringLiteral("labelLastChange"));
    grid->addWidget(m_lastChangeLabel, 3, 0, 1, 2);

    auto* buttons = new QGridLayout;
    buttons->setSpacing(4);
    grid->addLayout(buttons, 4, 0, 1, 2);
    const auto button = [&](const QString& name, const QString& text, int row, int column) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        buttons->addWidget(b, row, column);
        return b;
    };
    m_buttonNew = button(QStringLiteral("buttonNew"), tr("New"), 0, 0);
    QPushButton* open = button(QStringLiteral("buttonOpen"), tr("Open"), 0, 1);
    QPushButton* text = button(QStringLiteral("buttonExport"), tr("Text file"), 0, 2);
    m_buttonSave = button(QStringLiteral("buttonSave"), tr("Save"), 1, 0);
    m_buttonSaveAs = button(QStringLiteral("buttonSaveAs"), tr("Save as"), 1, 1);
    // The cast looks at the object's type at this moment, so the browser must already be
    // constructed as far as WAbstractWordlistBrowser when it creates this control; in an earlier
    // base constructor the cast gives null and these four buttons stay unconnected.
    if (auto* wordlist = qobject_cast<WAbstractWordlistBrowser*>(browser)) {
        connect(m_buttonNew, &QPushButton::clicked, wordlist, &WAbstractWordlistBrowser::newWordlistPromptSaveChanges);
        connect(open, &QPushButton::clicked, wordlist, &WAbstractWordlistBrowser::openWordlist);
        connect(m_buttonSave, &QPushButton::clicked, wordlist, &WAbstractWordlistBrowser::saveWordlist);
        connect(m_buttonSaveAs, &QPushButton::clicked, wordlist, &WAbstractWordlistBrowser::saveAsWordlist);
    }
    // Export goes through a slot of this class, which looks the browser up again at each click.
    connect(text, &QPushButton::clicked, this, &WResourceBrowserControl::exportDialog);
    setEntriesCount(0);
}

void WResourceBrowserControl::exportDialog()
{
    // The guarded pointer becomes null when the browser is destroyed, and the cast then gives
    // null, so nothing is exported.
    if (auto* wordlist = qobject_cast<WAbstractWordlistBrowser*>(m_browser.data()))
        wordlist->exportTxt();
}

void WResourceBrowserControl::setFileName(const QString& name)
{
    m_fileName->setText(name);
}

QString WResourceBrowserControl::fileName() const
{
    return m_fileName->text();
}

void WResourceBrowserControl::setFolder(const QString& folder)
{
    m_folder->setText(folder);
}

QString WResourceBrowserControl::folder() const
{
    return m_folder->text();
}

void WResourceBrowserControl::setEntriesCount(int count)
{
    // Written without group separators, so that entriesCount() can parse it again: 12345 is stored
    // as "12345".
    m_entries->setText(QString::number(count));
}

int WResourceBrowserControl::entriesCount() const
{
    bool ok = false;
    const int count = m_entries->text().toInt(&ok, 10);
    return ok ? count : 0;
}

void WResourceBrowserControl::setLastChange(const QDateTime& when)
{
    // The time is kept even when invalid; the label is then emptied instead of showing a date.
    m_lastChange = when;
    m_lastChangeLabel->setText(
        when.isValid() ? tr("Last change: %1").arg(QLocale().toString(when, QLocale::ShortFormat)) : QString());
}

#include "moc_WResourceBrowserControl.cpp"
