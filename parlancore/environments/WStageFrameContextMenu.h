/*
 * Keeps the stage, the corners sorted for it and the actions built from them, so that the slots
 * can work on what was found when the menu was made.
 */
#pragma once
#include "WBorderLayout.h"

#include <QList>
#include <QMenu>
#include <QPointer>

class WStage;

// The design-mode menu of a stage: give its corners to it or to its
// neighbours, and open its background properties.
class WStageFrameContextMenu : public QMenu
{
    Q_OBJECT
public:
    explicit WStageFrameContextMenu(WStage* stage);
    ~WStageFrameContextMenu() override;

    // Corners the stage doesn't hold; an empty list disables the matching action.
    QList<WBorderLayout::CornerPosition> forwardCorners() const { return m_forward; }
    QList<WBorderLayout::CornerPosition> backCorners() const { return m_back; }
    QAction* forwardAction() const { return m_forwardAction; }
    QAction* backAction() const { return m_backAction; }
    QAction* propertiesAction() const { return m_propertiesAction; }

public slots:
    void bringForward();
    void pushBack();
    void editProperties();

private:
    WBorderLayout* borderLayout() const;

    // Becomes null when the stage is deleted, which each slot checks before using it.
    QPointer<WStage> m_stage;
    QList<WBorderLayout::CornerPosition> m_forward;
    QList<WBorderLayout::CornerPosition> m_back;
    // The actions stay null when the constructor finds no environment.
    QAction* m_forwardAction = nullptr;
    QAction* m_backAction = nullptr;
    QAction* m_propertiesAction = nullptr;
};
