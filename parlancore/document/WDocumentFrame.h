#pragma once
#include "WFrame.h"

#include <QPoint>
#include <QPointer>

class WAbstractSubdocument;

// A frame that holds one text region: a text box on a page, a cell of a
// frame table and, as a grid cell, every grid and tray cell. It keeps the
// text inside its available space, scales the text to fit or lets the
// text keep its size, asks for a new layout a moment after it was resized,
// passes clicks on to the text under the pointer, and records which table
// positions it covers.
//
// The text engine sits above the document model: the frame makes its text
// region through the drawable factory under "WSubdocument" and knows it
// only as a WAbstractSubdocument. Without the engine it has none, and
// everything that needs one does nothing.
class WDocumentFrame : public WFrame
{
    Q_OBJECT
public:
    enum ScaleType { NoScaleNoFit = 0, ScaleFit = 1 };
    Q_ENUM(ScaleType)

    explicit WDocumentFrame(QObject* parent = nullptr);
    WDocumentFrame(const QRect& geometry, QObject* parent, bool createSubdoc);
    ~WDocumentFrame() override;

    virtual WAbstractSubdocument* subdocument() const;
    // Makes the text region (when there is none yet) with the grid text
    // defaults and one empty paragraph.
    void createSubdocument(bool seeSymbols);
    void setSubdocument(WAbstractSubdocument* subdocument);
    void removeSubdocument();
    void frameScaleFit();
    void frameNoScaleNoFit();
    ScaleType sizingType() const { return m_sizingType; }
    void setSizingType(ScaleType type) { m_sizingType = type; }
    QPoint topLeftCell() const { return m_topLeftCell; }
    void setTopLeftCell(const QPoint& cell) { m_topLeftCell = cell; }
    QPoint bottomRightCell() const { return m_bottomRightCell; }
    void setBottomRightCell(const QPoint& cell) { m_bottomRightCell = cell; }
    void updateDefaultsForDocs(bool seePlurals, bool seeErEst, bool seeTense, bool seeInColor, int skinTone,
                               const QColor& lineColor, bool showSymbol, bool seePronouns, bool seeDims,
                               bool seeDemos);

    QSize contentsSize() const override { return QSize(width(), height()); }
    void saveData(WXmlSerializer& s) const override;
    void saveChildren(WXmlSerializer& s) const override;
    bool loadData(WXmlSerializer& s) override;
    bool loadChildren(WXmlSerializer& s) override;
    void finalizeLoad() override {}
    bool clicked(const QPoint& point, Qt::MouseButton button, ModifierState modifiers) override;
    void resized(const QSize& size) override;
    WDrawable* createOneOf(QObject* parent) const override { return new WDocumentFrame(parent); }
    void writeHardDefaults() override;
    // A resize waits for the resizes after it to settle before its text is
    // laid out again (subdocumentResized).
    bool resizePending() const { return m_resizeTimer != 0; }

signals:
    void subdocumentChanged(WAbstractSubdocument* subdocument);
    void subdocumentResized();

protected:
    void timerEvent(QTimerEvent* event) override;
    void copyContents(const WDrawable* source) override;

private:
    void adopt(WAbstractSubdocument* subdocument);

    QPointer<WAbstractSubdocument> m_subdocument;
    ScaleType m_sizingType = NoScaleNoFit;
    QPoint m_topLeftCell;
    QPoint m_bottomRightCell;
    int m_resizeTimer = 0;
};
