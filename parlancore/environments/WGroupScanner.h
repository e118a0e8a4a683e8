#pragma once
#include "WScannerInterface.h"

#include <QList>
#include <QPointer>

// Scans groups (the rows or the columns of a grid): scan next moves the
// highlight round the whole next group, select hands scanning to that
// group's own scanner, which gives it back through scanUp() from its exit
// position.
class WGroupScanner : public WScannerInterface
{
    Q_OBJECT
public:
    using ScannerList = QList<QPointer<WScannerInterface>>;

    explicit WGroupScanner(QObject* parent = nullptr);
    ~WGroupScanner() override;

    virtual void setScannerList(const ScannerList& scanners);
    virtual ScannerList scannerList() const { return m_scanners; }
    WScannerInterface* currentChild() const { return m_current; }

    bool playAuditorySound(QObject* cell) override;
    WSound* scanSound() override { return m_sound; }
    bool toggleBusy(QObject* cell) override;

public slots:
    void scanNext() override;
    void scanBegin() override;
    void select() override;
    void highlight(bool bEnable, const QColor& clColor) override;
    void clearAllHighlights() override;
    virtual void endOfSound(bool playing);

private:
    void makeCurrent(WScannerInterface* child);

    ScannerList m_scanners;
    QPointer<WScannerInterface> m_current;
    WSound* m_sound;
};
