#pragma once
#include "WThreadedGraphicThumbnailView.h"

// The browser's view: a right click on a thumbnail speaks its name.
class WSpeakingThumbnailView : public WThreadedGraphicThumbnailView
{
    Q_OBJECT
    Q_PROPERTY(bool speakOnly READ speakOnly WRITE setSpeakOnly)
public:
    explicit WSpeakingThumbnailView(QWidget* parent = nullptr);
    ~WSpeakingThumbnailView() override;

    bool speakOnly() const { return m_speakOnly; }
    void setSpeakOnly(bool only) { m_speakOnly = only; }

signals:
    // The name spoken (also when no speech is available).
    void spoken(const QString& text);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_speakOnly = true;
};
