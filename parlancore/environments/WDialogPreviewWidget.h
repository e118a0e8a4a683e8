#pragma once
#include <QPointer>
#include <QWidget>

class WDrawable;
class WDrawableWidget;

// Shows one drawable as large as fits, centred, keeping its aspect; owns it.
// Any number of size changes before the event loop runs cost one placing.
class WDialogPreviewWidget : public QWidget
{
    Q_OBJECT
public:
    explicit WDialogPreviewWidget(QWidget* parent = nullptr);
    ~WDialogPreviewWidget() override;

    virtual WDrawable* drawable() const;
    // Takes the drawable (the previous one is deleted).
    virtual void setDrawable(WDrawable* drawable);
    // Gives the drawable up without deleting it (null when there is none);
    // the caller owns it.
    WDrawable* takeDrawable();
    // Height over width of the drawable's contents.
    virtual double getDrawableAspect() const;
    WDrawableWidget* innerWidget() const;
    bool repositionPending() const { return m_repositionPending; }

signals:
    void clicked();
    void repositionRequest();

public slots:
    virtual void damage();
    virtual void repositionDrawable();

private:
    QPointer<WDrawable> m_drawable;
    QPointer<WDrawableWidget> m_inner;
    bool m_repositionPending = false;
};
