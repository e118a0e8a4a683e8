/*
 * Sets up the pane for the wordlist being edited by showing both save buttons.
 */
#include "WControlBrowser.h"

#include "WResourceBrowserControl.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

WControlBrowser::WControlBrowser(QWidget* parent) : WAbstractWordlistBrowser(parent)
{
    setObjectName(QStringLiteral("widgetWordlist"));
    browserControl()->saveButton()->show();
    browserControl()->saveAsButton()->show();
    browserControl()->newButton()->setText(tr("New"));
}

QPushButton* WControlBrowser::addFromPreviewerButton() const
{
    // The button is found by its object name, so renaming that child makes this return null.
    return findChild<QPushButton*>(QStringLiteral("buttonUser2"));
}

#include "moc_WControlBrowser.cpp"
