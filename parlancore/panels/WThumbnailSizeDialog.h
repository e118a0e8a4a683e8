#pragma once
#include "WDialogBase.h"

#include <QPointer>

class QLabel;
class QSlider;
class WGraphicBrowser;

// Chooses the picture browser's thumbnail size on a five-step slider; the
// browser follows every move at once.
class WThumbnailSizeDialog : public WDialogBase
{
    Q_OBJECT
public:
    explicit WThumbnailSizeDialog(WGraphicBrowser* browser = nullptr, QWidget* parent = nullptr);
    ~WThumbnailSizeDialog() override;

    QSlider* slider() const { return m_slider; }
    QLabel* indicator() const { return m_indicator; }
    static QString sizeName(int size);

public slots:
    void changeGraphicBrowserSize(int size);
    void updateLabel(int size);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPointer<WGraphicBrowser> m_browser;
    QSlider* m_slider;
    QLabel* m_indicator;
};
