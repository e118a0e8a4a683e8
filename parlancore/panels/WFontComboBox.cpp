/*
 * Offers the font faces, reports the user's choice by name and is enabled only while there is an
 * active environment.
 */
#include "WFontComboBox.h"

#include "WMainWindowManager.h"

WFontComboBox::WFontComboBox(QWidget* parent) : QFontComboBox(parent)
{
    setWritingSystem(QFontDatabase::Latin);
    setFontFilters(QFontComboBox::ScalableFonts);
    setEditable(false);
    setFocusPolicy(Qt::NoFocus);
    // textActivated comes only from a choice by the user, so calling setCurrentFont() does not
    // send the face name back.
    connect(this, &QComboBox::textActivated, this, &WFontComboBox::currentFontChanged);
    if (WMainWindowManager* windows = WMainWindowManager::mgr())
        connect(windows, &WMainWindowManager::environmentActivated, this, &WFontComboBox::updateActions);
}

WFontComboBox::~WFontComboBox() = default;

void WFontComboBox::setCurrentFont(const QString& faceName)
{
    QFontComboBox::setCurrentFont(QFont(faceName));
}

void WFontComboBox::updateActions(WEnvironment* environment)
{
    setEnabled(environment != nullptr);
}

#include "moc_WFontComboBox.cpp"
