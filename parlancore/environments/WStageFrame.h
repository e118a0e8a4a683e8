#pragma once
#include "WGradientFrame.h"

#include <QColor>
#include <QRect>
#include <QSize>
#include <QString>

class WStage;

// The frame that fills a stage and holds the stackables placed on it:
// grids, trays and stacks. It keeps the effective rectangle, the band of the
// frame the stackables occupy, centred on the frame's middle along the
// strip, which the stage scales to fit; it moves its contents when the
// stage shifts them, accepts dropped stackables, tray cells, stacks and
// pictures as undoable pastes, and carries the symbol display settings the
// grids of its stage use.
class WStageFrame : public WGradientFrame
{
    Q_OBJECT
public:
    explicit WStageFrame(QObject* parent = nullptr);
    ~WStageFrame() override;

    void setContentsSize(const QSize& size) { m_contentsSize = size; }
    QSize contentsSize() const override;
    // The stage the frame fills, or null.
    WStage* stage() const;

    // The stored effective rectangle, computed first when it is not.
    QRect getCurrentEffectiveRect();
    void setEffectiveRect(const QRect& rect) { m_effectiveRect = rect; }

    bool showPlurals() const { return m_showPlurals; }
    bool showTense() const { return m_showTense; }
    bool showErEst() const { return m_showErEst; }
    bool showPronouns() const { return m_showPronouns; }
    bool showDiminutives() const { return m_showDiminutives; }
    bool showDemonstratives() const { return m_showDemonstratives; }
    bool showInColour() const { return m_showInColour; }
    int skinTone() const { return m_skinTone; }
    QColor symbolLineColour() const { return m_lineColour; }
    QString language() const { return m_language; }
    // The stored settings, written by the stage settings commands.
    void setShowPlurals(bool on) { m_showPlurals = on; }
    void setShowTense(bool on) { m_showTense = on; }
    void setShowErEst(bool on) { m_showErEst = on; }
    void setShowPronouns(bool on) { m_showPronouns = on; }
    void setShowDiminutives(bool on) { m_showDiminutives = on; }
    void setShowDemonstratives(bool on) { m_showDemonstratives = on; }
    void setShowInColour(bool on) { m_showInColour = on; }
    void setSkinTone(int tone) { m_skinTone = tone; }
    void setSymbolLineColour(const QColor& colour) { m_lineColour = colour; }
    QString symset() const { return m_symset; }

    void saveData(WXmlSerializer& s) const override;
    bool loadData(WXmlSerializer& s) override;
    bool loadChildren(WXmlSerializer& s) override;
    void finalizeLoad() override;
    bool willAcceptDrop(const QString& drawableClass, const QString& xml) const override;
    QMenu* contextMenu() override;
    WDrawable* createOneOf(QObject* parent) const override { return new WStageFrame(parent); }

    // The rectangle a pasted stackable of the given geometry is fitted to,
    // inside a frame of contents size cw by ch, keeping its aspect ratio
    // and a margin of the decoration width w.
    static QRect fitPastedRect(const QRect& given, double aspect, const QSize& contents, int w);
    // Has the stage fit the band to its strip again when a stackable lies
    // partly outside the frame, where the strip would cut it off (a paste
    // at a drop point near the edge); true when it did.
    bool keepStackablesInView();

public slots:
    void acceptDrop(QString xmlObject, const QRect& localGeometry, int pasteFlags = 0) override;
    void addChildContainer(WDrawable* pDrawable) override;
    void shiftContentsTo(const QPoint& topLeft);
    void recalculateEffectiveRect();

protected:
    void copyContents(const WDrawable* source) override;
    void drawExtraIndicators(QPainter& painter, const QPainterPath& path) override;

private:
    void readUserSettings();

    QSize m_contentsSize = QSize(-1, -1);
    bool m_showPlurals = true;
    bool m_showTense = true;
    bool m_showErEst = true;
    bool m_showPronouns = true;
    bool m_showDiminutives = true;
    bool m_showDemonstratives = true;
    bool m_showInColour = true;
    int m_skinTone = 0;
    QColor m_lineColour = QColor(0, 0, 0, 255);
    QString m_language;
    QString m_symset;
    QRect m_effectiveRect = QRect(QPoint(0, 0), QPoint(-1, -1));
};
