#pragma once
#include <QWidget>

class CSymCoreView;

// The ruler along the left of a document's page: centimetres from 0 to 75
// down from the page's top edge, a mark at each centimetre and half
// centimetre, at the page's zoom.
class CVertRuler : public QWidget
{
    Q_OBJECT
public:
    explicit CVertRuler(CSymCoreView* view, QWidget* parent = nullptr);

    int PageTop() const;
    double PixelsPerCentimetre() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CSymCoreView* m_view;
    // The page's viewport, whose repaints the ruler follows: only compared
    // with, never called, since its events still come while the view that
    // holds it is being destroyed.
    const QObject* m_viewport;
};
