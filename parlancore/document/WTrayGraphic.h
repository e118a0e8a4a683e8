#pragma once
#include "WTrayCell.h"

#include <QPointer>

// A picture on a tray: a cell without border, line or background of its
// own whose picture fills it.
class WTrayGraphic : public WTrayCell
{
    Q_OBJECT
public:
    explicit WTrayGraphic(QObject* parent = nullptr);
    ~WTrayGraphic() override;

    WUserGraphic* cellGraphic() const override;
    QSize contentsSize() const override { return QSize(1000, 1000); }
    void saveChildren(WXmlSerializer& s) const override;
    bool loadChildren(WXmlSerializer& s) override;
    bool containerOnly() const override { return true; }
    WDrawable* createOneOf(QObject* parent) const override { return new WTrayGraphic(parent); }
    void writeHardDefaults() override;

public slots:
    void setCellGraphic(WUserGraphic* picture) override;

protected:
    void copyContents(const WDrawable* source) override;

private:
    QPointer<WUserGraphic> m_picture;
};
