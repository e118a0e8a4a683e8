#pragma once
#include <QColor>
#include <QObject>
#include <QPointer>

class WScannerInterface;

// Holds the scanner that receives the switch presses now and the two
// indicator colours, and forwards scan-next and select to that scanner.
class WAccessibilityStore : public QObject
{
    Q_OBJECT
public:
    // 0 mouse user mode, 1 switch scanning mode.
    enum AccessibilityMode { MouseMode = 0, SwitchScanMode = 1 };

    // A new store takes the colours of the program's global store (the
    // store provided through WServiceRegistry), else the defaults.
    explicit WAccessibilityStore(QObject* parent = nullptr);
    ~WAccessibilityStore() override;

    static const QColor m_defaultScanIndicatorColor;
    static const QColor m_defaultAuditoryIndicatorColor;

    int accessibilityMode() const { return m_mode; }
    Q_INVOKABLE void setAccessibilityMode(int mode) { m_mode = mode; }
    QColor scanIndicatorColor() const { return m_scanColor; }
    void setScanIndicatorColor(const QColor& color) { m_scanColor = color; }
    QColor auditoryIndicatorColor() const { return m_auditoryColor; }
    void setAuditoryIndicatorColor(const QColor& color) { m_auditoryColor = color; }

    virtual WScannerInterface* currentScanner() const;
    // Connects the presses to that scanner alone; null is ignored.
    virtual void setCurrentScanner(WScannerInterface* scanner);
    Q_INVOKABLE virtual void startScanning();
    Q_INVOKABLE virtual void stopScanning();

signals:
    void scanNext();
    void select();

public slots:
    void doScanNext() { emit scanNext(); }
    void doSelect() { emit select(); }

private:
    // Silences and unhighlights the scanner and lets it go.
    void resetCode();

    QPointer<WScannerInterface> m_scanner;
    int m_mode = MouseMode;
    QColor m_scanColor;
    QColor m_auditoryColor;
};
