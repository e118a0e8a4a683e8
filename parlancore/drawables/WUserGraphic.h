#pragma once
#include "WGraphic.h"

#include <QSize>

// A picture placed by the user (pasted, dropped, or a cell's picture),
// which may stand for a symbol.
class WUserGraphic : public WGraphic
{
    Q_OBJECT
    Q_PROPERTY(bool symbolGraphic READ isSymbolGraphic WRITE setSymbolGraphic)
    Q_PROPERTY(QSize nativeSize READ nativeSize WRITE setNativeSize)
public:
    explicit WUserGraphic(QObject* parent = nullptr);
    ~WUserGraphic() override;

    bool isSymbolGraphic() const { return m_symbolGraphic; }
    void setSymbolGraphic(bool on) { m_symbolGraphic = on; }
    // The picture's size where it came from; neither saved nor copied.
    QSize nativeSize() const { return m_nativeSize; }
    void setNativeSize(const QSize& size) { m_nativeSize = size; }

    void saveData(WXmlSerializer& s) const override;
    bool loadData(WXmlSerializer& s) override;
    WDrawable* createOneOf(QObject* parent) const override { return new WUserGraphic(parent); }

protected:
    void copyContents(const WDrawable* source) override;

private:
    bool m_symbolGraphic = false;
    QSize m_nativeSize = QSize(-1, -1);
};
