/*
 * Shows read-only text in a window of its own and lets the user switch that window off for the
 * future. The check box is loaded from the settings when the window is shown and written back when
 * it closes, so a tick has no lasting effect before then.
 */
#include "WConsoleWindow.h"

#include "WHoardlineManager.h"
#include "WHoardlineSettingsManager.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QShowEvent>
#include <QTextEdit>

WConsoleWindow::WConsoleWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("WConsoleWindowClass"));
    // Closing destroys the window, so a plain pointer to it must not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("ListKeeper: Message console"));
    setToolTip(tr("Message console displaying information from ListKeeper"));
    resize(742, 359);
    auto* grid = new QGridLayout(this);
    m_text = new QTextEdit(this);
    m_text->setObjectName(QStringLiteral("textEdit"));
    m_text->setReadOnly(true);
    grid->addWidget(m_text, 0, 0, 1, 2);
    m_dontShow = new QCheckBox(
        tr("Do not show this message console again. You can change this in the menu Preferences -> Options."), this);
    m_dontShow->setObjectName(QStringLiteral("checkBoxDontShow"));
    grid->addWidget(m_dontShow, 1, 0);
}

QString WConsoleWindow::text() const
{
    return m_text->toPlainText();
}

void WConsoleWindow::setText(const QString& text)
{
    m_text->setPlainText(text);
}

void WConsoleWindow::appendText(const QString& text)
{
    // No line break is put in between, so the caller supplies it.
    m_text->setPlainText(m_text->toPlainText() + text);
}

void WConsoleWindow::clearTexts()
{
    m_text->clear();
}

void WConsoleWindow::showEvent(QShowEvent* event)
{
    WHoardlineSettingsManager* manager = WHoardlineManager::mgr()->settingsManager();
    // Spontaneous show events come from the window system, for example after minimizing; skipping
    // them keeps a tick that is not yet saved.
    if (!event->spontaneous() && manager)
        m_dontShow->setChecked(!manager->settings().showConsole());
    QWidget::showEvent(event);
}

void WConsoleWindow::closeEvent(QCloseEvent* event)
{
    WHoardlineSettingsManager* manager = WHoardlineManager::mgr()->settingsManager();
    // Closing can only turn the setting off: an unticked box writes nothing.
    if (manager && m_dontShow->isChecked() && manager->settings().showConsole()) {
        manager->settings().setShowConsole(false);
        manager->settings().writeShowConsole();
    }
    QWidget::closeEvent(event);
}

#include "moc_WConsoleWindow.cpp"
