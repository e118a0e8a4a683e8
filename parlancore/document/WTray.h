#pragma once
#include "WFrame.h"

#include <QList>
#include <QPointer>
#include <functional>

class WGridCell;

// A stackable board of an environment, the free-form counterpart of a
// grid: a frame, optionally with a background picture, on which the
// designer places cells anywhere (buttons, pictures, text boxes). The cells
// are the frame's child containers, in their list order, and keep the
// rectangles they were made or dropped with. A switch user operates the
// tray through a scanner over its scan list: by default the cells in list
// order, or the order the designer set by clicking the cells in turn.
//
// Trays derive from frames and grid cells, so they live with the document
// model. The scanners live with the environments above, which install a
// builder that makes a scanner from the tray's scan list.
class WTray : public WFrame
{
    Q_OBJECT
public:
    using ScannerBuilder = std::function<QObject*(WTray* tray, const QList<WGridCell*>& scanList)>;
    static void setScannerBuilder(ScannerBuilder builder);

    explicit WTray(QObject* parent = nullptr);
    ~WTray() override;

    virtual void initialiseFrom(const WTray* model);
    virtual QString backgroundGraphic() const { return m_backgroundGraphic; }
    // The cells in the order the scanner visits them.
    QList<WGridCell*> scanList() const;
    // A cell's place in the scan order (from 1), -1 when it has none.
    int scanOrderOf(const WGridCell* cell) const;
    bool userDefScanOrderMode() const { return m_userDefScanOrderMode; }
    void setUserDefScanOrderMode(bool on);
    // In user-defined scan order mode: the cell takes the next position
    // (1, 2, 3 ... wrapping after the number of cells). False otherwise.
    bool setFrameCellOrder(WGridCell* cell);
    // Builds the scan order from the cells' stored positions.
    void createStoredSwitchScanner();
    // A copy of this tray without its name, for a stack to add.
    WAbstractStackable* makeExtra() const override;
    WDecorations* decorationsInStack(QObject* parent, WDrawable* stack) const override;

    bool draggableFromPoint(const QPoint& point) const override;
    void saveData(WXmlSerializer& s) const override;
    bool loadData(WXmlSerializer& s) override;
    void finalizeLoad() override;
    bool willAcceptDrop(const QString& className, const QString& data) const override;
    WDrawable* createOneOf(QObject* parent) const override { return new WTray(parent); }
    void writeHardDefaults() override;

signals:
    void userDefScanModeChanged(bool on);

public slots:
    void acceptDrop(QString xmlObject, const QRect& localGeometry, int pasteFlags = 0) override;
    void setBackgroundGraphic(const QString& filename);
    void clearBackgroundGraphic();
    void createDefaultSwitchScanner();
    void frameStackableSelectionFocusChanged();

protected:
    void drawBackground(QPainter& painter, const QPainterPath& path) override;
    void copyContents(const WDrawable* source) override;

private:
    void useScanList(const QList<WGridCell*>& list);

    QString m_backgroundGraphic;
    bool m_userDefScanOrderMode = false;
    int m_nextScanPosition = 0;
    QList<QPointer<WGridCell>> m_scanList;
};
