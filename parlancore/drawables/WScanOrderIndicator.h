#pragma once
#include "WDrawable.h"

#include <QPointer>

// The label with a tray cell's place in the scan order, shown while the
// designer sets that order: white on black, yellow when the designer has
// changed the place, "-1" when the cell's tray has no scanner.
class WScanOrderIndicator : public WDrawable
{
    Q_OBJECT
public:
    explicit WScanOrderIndicator(QObject* parent = nullptr);
    ~WScanOrderIndicator() override;

    WDrawable* targetFrame() const { return m_target; }
    void setTargetFrame(WDrawable* target);
    // The text shown for the target.
    QString label(bool* changed = nullptr) const;

    // The size of the last rectangle given, (-1, -1) before the first.
    QSize contentsSize() const override;
    void saveData(WXmlSerializer&) const override {}
    bool loadData(WXmlSerializer&) override { return true; }
    void drawContents(QPainter& painter) override;
    WDrawable* createOneOf(QObject* parent) const override { return new WScanOrderIndicator(parent); }

    using WDrawable::setGeometry;

public slots:
    void setGeometry(const QRect& r) override;

protected:
    void copyContents(const WDrawable* source) override;

private:
    bool m_hasContentsSize = false;
    int m_contentsWidth = -1;
    int m_contentsHeight = -1;
    QPointer<WDrawable> m_target;
};
