#include "WControlBrowser.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

WControlBrowser::WControlBrowser(QWidget* parent) : WAbstractWordlistBrowser(parent)
{
    setObjectName(QStringLiteral("widgetWordlist"));
    auto* row = new QHBoxLayout;
    controlColumn()->addLayout(row);
    const auto button = [&](const QString& name, const QString& text, void (WAbstractWordlistBrowser::*slot)()) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        row->addWidget(b);
        connect(b, &QPushButton::clicked, this, slot);
    };
    button(QStringLiteral("buttonNew"), tr("New"), &WAbstractWordlistBrowser::newWordlistPromptSaveChanges);
    button(QStringLiteral("buttonOpen"), tr("Open"), &WAbstractWordlistBrowser::openWordlist);
    button(QStringLiteral("buttonSave"), tr("Save"), &WAbstractWordlistBrowser::saveWordlist);
    button(QStringLiteral("buttonSaveAs"), tr("Save as"), &WAbstractWordlistBrowser::saveAsWordlist);
}

QPushButton* WControlBrowser::addFromPreviewerButton() const
{
    return findChild<QPushButton*>(QStringLiteral("buttonUser2"));
}

#include "moc_WControlBrowser.cpp"
