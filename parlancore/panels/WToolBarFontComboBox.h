#pragma once
#include "WFontComboBox.h"

class QToolBar;

// The font-face chooser of tool bars: shows the face at the text cursor
// without applying it back, applies a chosen face to the typing style and
// the selection, and scales its own font to the tool bar's icon size.
class WToolBarFontComboBox : public WFontComboBox
{
    Q_OBJECT
public:
    explicit WToolBarFontComboBox(QWidget* parent = nullptr);
    ~WToolBarFontComboBox() override;

    static int pointSizeFromIconSize(const QSize& iconSize);
    static QToolBar* getFirstAncestorToolBar(QObject* object);

signals:
    // A face the user chose, as it is applied.
    void fontFaceChosen(const QString& faceName);

public slots:
    void matchWidgetFontToIconSize(const QSize& iconSize);
    void selectedItem(const QString& faceName);
    void updateCurrentFont(const QString& faceName);

protected:
    void showEvent(QShowEvent* event) override;
};
