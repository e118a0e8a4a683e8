#pragma once
#include "WDialogPreviewWidget.h"

#include <QColor>
#include <QPointer>

class WAbstractStackable;

// The preview of the frame dialogs: each change on the appearance or
// identity page is applied at once to the drawable shown.
class WFramePreviewWidget : public WDialogPreviewWidget
{
    Q_OBJECT
public:
    explicit WFramePreviewWidget(QWidget* parent = nullptr);
    ~WFramePreviewWidget() override;

    void setDrawable(WDrawable* drawable) override;

public slots:
    virtual void setBorderColor(QColor color);
    virtual void setBgColor(QColor color);
    virtual void setLineColor(QColor color);
    virtual void setLineThickness(int value);
    virtual void setCornerRadius(int value);
    virtual void setBorderWidth(int value);
    virtual void setInternalMargin(int value);
    virtual void setLinkedCellsColor(QColor color);
    virtual void setName(QString name);
    virtual void setNotes(QString notes);

private:
    QPointer<WAbstractStackable> m_stackable;
};
