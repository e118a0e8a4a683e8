#pragma once
#include "WAbstractSpecialInputFilter.h"

#include <QPointer>

class WSelectionManager;

// The selection's key: Delete deletes the selected drawables (one undo
// step) and is consumed; every other key goes on.
class WSelectionManagerInputFilter : public WAbstractSpecialInputFilter
{
    Q_OBJECT
public:
    explicit WSelectionManagerInputFilter(WSelectionManager* manager);
    ~WSelectionManagerInputFilter() override;

    bool keyPressEvent(QKeyEvent* event) override;
    bool keyReleaseEvent(QKeyEvent* event) override;

private:
    QPointer<WSelectionManager> m_manager;
};
