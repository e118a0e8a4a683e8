#include "WActionDialogProviders.h"

#include "WActionDialogs.h"
#include "WBasicParagraphDialog.h"
#include "WCursorManager.h"
#include "WCursorPosition.h"
#include "WEditDictionaryDialog.h"
#include "WGraphicBrowser.h"
#include "WInterfaceManager.h"
#include "WLeadingDialog.h"
#include "WNumberOfTabs.h"
#include "WPageNavigationDialog.h"
#include "WParagraph.h"
#include "WSaveWordListChangesDialog.h"
#include "WServiceRegistry.h"
#include "WSpeller.h"
#include "WSubdocument.h"
#include "WThumbnailSizeDialog.h"
#include "WWordlistChooserDialog.h"

#include <QSpinBox>
#include <QStringList>

namespace {
const QStringList providedNames{
    QStringLiteral("leading"),        QStringLiteral("numberOfTabs"),   QStringLiteral("paragraph"),
    QStringLiteral("pageNavigation"), QStringLiteral("wordlists"),      QStringLiteral("saveWordlistChanges"),
    QStringLiteral("editDictionary"), QStringLiteral("thumbnailSize"),
};

// The cursor's text region and paragraph, which the layout dialogs edit.
bool cursorTarget(WSubdocument*& subdocument, WParagraph*& paragraph, WCursorPosition& position)
{
    WCursorManager* cursor = WCursorManager::mgr();
    if (!cursor || !cursor->cursorPosition().isValid())
        return false;
    position = cursor->cursorPosition();
    subdocument = cursor->cursorSubdocument();
    paragraph = cursor->cursorParagraph();
    return subdocument && paragraph;
}
} // namespace

void WActionDialogProviders::provideAll()
{
    WActionDialogs::provide(QStringLiteral("leading"), [](QWidget* parent, QVariantMap&) {
        WSubdocument* subdocument = nullptr;
        WParagraph* paragraph = nullptr;
        WCursorPosition position;
        if (!cursorTarget(subdocument, paragraph, position))
            return false;
        WLeadingDialog dialog(subdocument, paragraph, position, parent);
        dialog.setHorzLeading(paragraph->horzLeadingFromBase());
        dialog.setVertLeading(paragraph->vertLeadingFromBase());
        dialog.setInterParaLeading(subdocument->ipLeadingFromBase());
        return dialog.exec() == QDialog::Accepted;
    });
    WActionDialogs::provide(QStringLiteral("numberOfTabs"), [](QWidget* parent, QVariantMap&) {
        WSubdocument* subdocument = nullptr;
        WParagraph* paragraph = nullptr;
        WCursorPosition position;
        if (!cursorTarget(subdocument, paragraph, position))
            return false;
        WNumberOfTabs dialog(subdocument, paragraph, position, parent);
        dialog.setNumberOfTabs(paragraph->tabColumns());
        return dialog.exec() == QDialog::Accepted;
    });
    WActionDialogs::provide(QStringLiteral("paragraph"), [](QWidget* parent, QVariantMap&) {
        WBasicParagraphDialog dialog(parent);
        return dialog.exec() == QDialog::Accepted;
    });
    WActionDialogs::provide(QStringLiteral("pageNavigation"), [](QWidget* parent, QVariantMap& values) {
        WPageNavigationDialog dialog(parent);
        dialog.setRange(qMax(1, values.value(QStringLiteral("pages")).toInt()));
        if (dialog.exec() != QDialog::Accepted)
            return false;
        values.insert(QStringLiteral("page"), dialog.m_page);
        return true;
    });
    WActionDialogs::provide(QStringLiteral("wordlists"), [](QWidget* parent, QVariantMap&) {
        WWordlistChooserDialog dialog(parent);
        return dialog.exec() == QDialog::Accepted;
    });
    WActionDialogs::provide(QStringLiteral("saveWordlistChanges"), [](QWidget* parent, QVariantMap&) {
        WSaveWordListChangesDialog dialog(parent);
        return dialog.exec() == QDialog::Accepted;
    });
    WActionDialogs::provide(QStringLiteral("editDictionary"), [](QWidget* parent, QVariantMap&) {
        WEditDictionaryDialog dialog(parent, WServiceRegistry::get<WSpeller>());
        return dialog.exec() == QDialog::Accepted;
    });
    WActionDialogs::provide(QStringLiteral("thumbnailSize"), [](QWidget* parent, QVariantMap&) {
        WInterfaceManager* interface = WInterfaceManager::mgr();
        auto* browser = interface ? qobject_cast<WGraphicBrowser*>(interface->graphicBrowser()) : nullptr;
        WThumbnailSizeDialog dialog(browser, parent);
        return dialog.exec() == QDialog::Accepted;
    });
}

void WActionDialogProviders::withdrawAll()
{
    for (const QString& name : providedNames)
        WActionDialogs::withdraw(name);
}
