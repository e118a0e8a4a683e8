/*
 * Shows a chosen path and lets the user replace it through a file dialog. A new path, from the
 * dialog or from a caller, goes through setFileInfo(), which stores it, renews the text and emits
 * valueChanged(). updateTextField() makes the text from the path, the start folder, the save mode
 * and the display mode; the text is for display only, and m_fileInfo holds the real value.
 */
#include "WFileBrowserLineEdit.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

WFileBrowserLineEdit::WFileBrowserLineEdit(QWidget* parent)
    : QWidget(parent)
    , m_textField(new QLineEdit(this))
    , m_browseButton(new QToolButton(this))
    , m_fileDialogTitle(tr("Choose a file"))
{
    setObjectName(QStringLiteral("WFileBrowserLineEdit"));
    m_textField->setObjectName(QStringLiteral("textField"));
    m_browseButton->setObjectName(QStringLiteral("fileBrowserButton"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->addWidget(m_textField);
    layout->addWidget(m_browseButton);
    m_textField->setReadOnly(true);
    connect(m_browseButton, &QToolButton::clicked, this, &WFileBrowserLineEdit::showFileDialog);
    connect(m_textField, &QLineEdit::editingFinished, this, &WFileBrowserLineEdit::slotEditingFinished);
}

WFileBrowserLineEdit::~WFileBrowserLineEdit() = default;

QIcon WFileBrowserLineEdit::browseIcon() const
{
    return m_browseButton->icon();
}

void WFileBrowserLineEdit::setBrowseIcon(const QIcon& icon)
{
    m_browseButton->setIcon(icon);
}

// In save mode a file that does not exist yet gives an empty string here; its path is had from
// fileInfo() or valueChanged().
QString WFileBrowserLineEdit::filePath() const
{
    return m_fileInfo.exists() && m_fileInfo.isFile() ? m_fileInfo.absoluteFilePath() : QString();
}

void WFileBrowserLineEdit::setLineEditDisplayMode(LineEditDisplayMode mode)
{
    m_displayMode = mode;
    updateTextField();
}

// The signal goes out for calls from code too, and even if the path is the same as before.
void WFileBrowserLineEdit::setFileInfo(const QFileInfo& info)
{
    m_fileInfo = info;
    updateTextField();
    emit valueChanged(m_fileInfo.absoluteFilePath());
}

void WFileBrowserLineEdit::showFileDialog()
{
    const QString name = m_saveMode
        ? QFileDialog::getSaveFileName(parentWidget(), m_fileDialogTitle, m_startDirectory, m_fileFilter)
        : QFileDialog::getOpenFileName(parentWidget(), m_fileDialogTitle, m_startDirectory, m_fileFilter);
    // A cancelled dialog returns an empty name, and the old path stays.
    if (!name.isEmpty())
        setFileInfo(QFileInfo(name));
}

void WFileBrowserLineEdit::updateTextField()
{
    const QString start = QDir::fromNativeSeparators(m_startDirectory);
    const QDir dir(start);
    const bool exists = m_fileInfo.exists() && m_fileInfo.isFile();
    // A missing file is shown only in save mode; in open mode the line stays empty.
    const bool namedForSave = m_saveMode && !m_fileInfo.fileName().isEmpty();
    const QString composed = m_fileInfo.absolutePath() + QLatin1Char('/') + m_fileInfo.fileName();
    QString text;
    switch (m_displayMode) {
    case AbsolutePath:
        if (exists)
            text = m_fileInfo.absoluteFilePath();
        else if (namedForSave)
            text = composed;
        break;
    // With the start folder /home/u, /home/u/a/b.txt is shown as a/b.txt and /tmp/c.txt as
    // ../../tmp/c.txt.
    case RelativePath:
        if (exists)
            text = dir.relativeFilePath(m_fileInfo.absoluteFilePath());
        else if (namedForSave)
            text = dir.relativeFilePath(composed);
        break;
    // Here /tmp/c.txt would stay absolute. An empty start folder is ruled out first, since every
    // string contains the empty one.
    case RelativeIfInStartDirectory:
        if (exists) {
            const QString abs = m_fileInfo.absoluteFilePath();
            text = !start.isEmpty() && abs.contains(start, Qt::CaseSensitive) ? dir.relativeFilePath(abs) : abs;
        } else if (namedForSave) {
            text = !start.isEmpty() && composed.contains(start, Qt::CaseInsensitive) ? dir.relativeFilePath(composed)
                                                                                      : composed;
        }
        break;
    }
    m_textField->setText(QDir::toNativeSeparators(text));
}

void WFileBrowserLineEdit::slotEditingFinished()
{
    // The line is read-only; nothing typed needs taking.
}

#include "moc_WFileBrowserLineEdit.cpp"
