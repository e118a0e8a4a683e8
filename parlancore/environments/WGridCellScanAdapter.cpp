#include "WGridCellScanAdapter.h"

#include "WAbstractSubdocument.h"
#include "WCommandBox.h"
#include "WGridCell.h"
#include "WSwitchScanHighlight.h"
#include "WTrayGraphic.h"

WGridCellScanAdapter::WGridCellScanAdapter(WGridCell* cell)
    : WScannableCell(cell)
{
    setObjectName(QStringLiteral("scanAdapter"));
    followBox();
}

WGridCellScanAdapter::~WGridCellScanAdapter() = default;

WGridCellScanAdapter* WGridCellScanAdapter::of(WGridCell* cell)
{
    if (!cell)
        return nullptr;
    if (auto* adapter = cell->findChild<WGridCellScanAdapter*>(QString(), Qt::FindDirectChildrenOnly))
        return adapter;
    return new WGridCellScanAdapter(cell);
}

WGridCell* WGridCellScanAdapter::cell() const
{
    return static_cast<WGridCell*>(parent());
}

WCommandBox* WGridCellScanAdapter::followBox()
{
    WCommandBox* box = cell()->commandBox();
    if (box != m_box) {
        if (m_box)
            disconnect(m_box, nullptr, this, nullptr);
        m_box = box;
        if (box)
            connect(box, &WCommandBox::commandBoxExecutionFinished, this, &WGridCellScanAdapter::boxFinished);
    }
    return box;
}

void WGridCellScanAdapter::boxFinished()
{
    m_finished = true;
    emit actionsFinished();
}

void WGridCellScanAdapter::setSwitchHighlighted(bool on, const QColor& color)
{
    cell()->setSwitchHighlighted(on, color);
}

void WGridCellScanAdapter::highlightGroup(const QList<WScannableCell*>& group, const QColor& color)
{
    QList<QPointer<WDrawable>> targets;
    for (WScannableCell* c : group) {
        auto* adapter = qobject_cast<WGridCellScanAdapter*>(c);
        if (!adapter) {
            // Another kind of cell shows its own highlight.
            if (c)
                c->setSwitchHighlighted(true, color);
            continue;
        }
        // Each cell knows it is highlighted; each call replaces the shared
        // highlight, so the group's one is placed last.
        adapter->setSwitchHighlighted(true, color);
        targets.append(adapter->cell());
    }
    if (targets.size() > 1)
        WSwitchScanHighlight::getSwitchScanHighlight(targets, color);
}

void WGridCellScanAdapter::triggerActions()
{
    WCommandBox* box = followBox();
    m_finished = false;
    if (box)
        cell()->trigger();
    // A run that ended before trigger() returned has reported already; one
    // that never started (no box, design mode) must not leave the scanner
    // waiting. A run still under way reports when it ends.
    if (!m_finished && !(box && box->isRunning()))
        emit actionsFinished();
}

WScannableCell::SelectMode WGridCellScanAdapter::actionAfterSelect() const
{
    switch (cell()->getActionAfterSelect()) {
    case WGridCell::StayOnCell:
        return StayOnCell;
    case WGridCell::MoveToEnd:
        return MoveToEndCell;
    case WGridCell::MoveToStart:
        return MoveToStartCell;
    case WGridCell::MoveToNext:
        break;
    }
    return MoveToNextCell;
}

bool WGridCellScanAdapter::hasSpeechAfterSend() const
{
    WCommandBox* box = cell()->commandBox();
    return box && box->hasSpeechAfterSend();
}

WAuditoryScanInfo WGridCellScanAdapter::auditoryData() const
{
    return cell()->auditoryScanInfo();
}

void WGridCellScanAdapter::setAuditoryData(const WAuditoryScanInfo& info)
{
    cell()->setAuditoryData(info);
}

QString WGridCellScanAdapter::cellText() const
{
    WAbstractSubdocument* text = cell()->subdocument();
    return text ? text->getAllText() : QString();
}

bool WGridCellScanAdapter::hasTextRegion() const
{
    // A tray picture announces itself with an empty text, so that its
    // cue still ends through the speech manager.
    return cell()->subdocument() != nullptr || qobject_cast<WTrayGraphic*>(cell()) != nullptr;
}

#include "moc_WGridCellScanAdapter.cpp"
