#pragma once
#include "WGraphic.h"

// A picture the user placed: in a grid cell, on a page, or dropped on a
// word to stand for its symbol ("symbolGraphic").
class WUserGraphic : public WGraphic
{
    Q_OBJECT
public:
    explicit WUserGraphic(QObject* parent = nullptr);
    bool isSymbolGraphic() const { return m_symbolGraphic; }
    void setSymbolGraphic(bool on) { m_symbolGraphic = on; }
    void saveData(WXmlSerializer& s) const override;
    bool loadData(WXmlSerializer& s) override;
    WDrawable* createOneOf(QObject* parent) const override { return new WUserGraphic(parent); }

protected:
    void copyContents(const WDrawable* source) override;

private:
    bool m_symbolGraphic = false;
};
