/*
 * Sorts the corners a stage shares with its neighbours into those it holds and those it could
 * take, and offers an action for each group. The sorting happens once, in the constructor, and the
 * two corner slots later work through those lists by setting each corner's preferred orientation
 * in the border layout. The stage and its layout are looked up again when an action runs, because
 * either may have gone since the menu was built.
 */
#include "WStageFrameContextMenu.h"

#include "WEnvironment.h"
#include "WIconProvider.h"
#include "WServiceRegistry.h"
#include "WStage.h"
#include "WStagePropertiesDialog.h"
#include "WUserEventManager.h"

namespace {
QIcon stageMenuIcon(const QString& name)
{
    auto* icons = WServiceRegistry::get<WIconProvider>();
    return icons ? icons->icon(name) : QIcon();
}
} // namespace

WStageFrameContextMenu::WStageFrameContextMenu(WStage* stage) : QMenu(stage), m_stage(stage)
{
    // Without a stage inside an environment the menu stays empty and its action pointers stay
    // null.
    if (!stage || !WEnvironment::owner(stage))
        return;
    const WBorderLayout::Position position = stage->position();
    const Qt::Orientation orientation = stage->orientation();
    // Without a border layout both lists remain empty, so the two corner actions are disabled
    // while the properties can still be opened.
    if (WBorderLayout* layout = borderLayout()) {
        QList<WBorderLayout::Position> neighbours;
        layout->getIntersections(position, neighbours);
        for (WBorderLayout::Position n : neighbours) {
            const WBorderLayout::CornerPosition corner = WBorderLayout::cornerPosition(position, n);
            // A corner the stage already owns can be pushed back; any other
            // (also one without a preference) brought forward.
            if (layout->cornerPreference(corner) == orientation)
                m_back.append(corner);
            else
                m_forward.append(corner);
        }
    }
    m_forwardAction = addAction(stageMenuIcon(QStringLiteral("bringStageToFront")), tr("Bring this stage &forward"));
    m_forwardAction->setEnabled(!m_forward.isEmpty());
    connect(m_forwardAction, &QAction::triggered, this, &WStageFrameContextMenu::bringForward);
    m_backAction = addAction(stageMenuIcon(QStringLiteral("pushStageToBack")), tr("Push this stage &back"));
    m_backAction->setEnabled(!m_back.isEmpty());
    connect(m_backAction, &QAction::triggered, this, &WStageFrameContextMenu::pushBack);
    addSeparator();
    m_propertiesAction = addAction(stageMenuIcon(QStringLiteral("stageProperties")), tr("Stage &Properties"));
    connect(m_propertiesAction, &QAction::triggered, this, &WStageFrameContextMenu::editProperties);
}

WStageFrameContextMenu::~WStageFrameContextMenu() = default;

// Null when the stage has been deleted, has no environment, or its environment uses another kind
// of layout.
WBorderLayout* WStageFrameContextMenu::borderLayout() const
{
    WEnvironment* environment = m_stage ? WEnvironment::owner(m_stage) : nullptr;
    return environment ? qobject_cast<WBorderLayout*>(environment->layout()) : nullptr;
}

void WStageFrameContextMenu::bringForward()
{
    WBorderLayout* layout = borderLayout();
    if (!layout || !m_stage)
        return;
    for (WBorderLayout::CornerPosition c : m_forward)
        layout->setCornerPreference(c, m_stage->orientation());
}

void WStageFrameContextMenu::pushBack()
{
    WBorderLayout* layout = borderLayout();
    if (!layout || !m_stage)
        return;
    // A corner is given up by preferring the opposite orientation, which is that of the neighbour
    // meeting the stage there.
    const Qt::Orientation other = m_stage->orientation() == Qt::Horizontal ? Qt::Vertical : Qt::Horizontal;
    for (WBorderLayout::CornerPosition c : m_back)
        layout->setCornerPreference(c, other);
}

void WStageFrameContextMenu::editProperties()
{
    if (!m_stage)
        return;
    // The user event manager opens it where it offers the operation.
    if (WUserEventManager* events = WUserEventManager::mgr()) {
        events->showStagePropertiesDialog(m_stage.data());
        return;
    }
    // Without a manager the dialog runs modally here, and exec() returns once it is closed.
    WStagePropertiesDialog dialog(m_stage);
    dialog.exec();
}

#include "moc_WStageFrameContextMenu.cpp"
