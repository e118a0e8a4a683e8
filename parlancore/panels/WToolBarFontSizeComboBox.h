#pragma once
#include "WSizeComboBox.h"

#include <QMap>

class QToolBar;
class WEnvironment;

// The editable font size box of the tool bars: lists the usual point sizes,
// accepts any typed size from 2 to 1000, applies a chosen or typed size
// through the user event manager, and follows the size at the text cursor
// without applying it.
class WToolBarFontSizeComboBox : public WSizeComboBox
{
    Q_OBJECT
public:
    explicit WToolBarFontSizeComboBox(QWidget* parent = nullptr);
    ~WToolBarFontSizeComboBox() override;

    // A stored text size in points, as the tool bar shows it.
    static int pointsFromStoredSize(int stored);

public slots:
    // Shows a stored text size (that of the text at the cursor) without
    // applying it.
    void setCurrentSize(int size);

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool lists(const QString& text) const override;
    static QToolBar* getFirstAncestorToolBar(QObject* object);

    QMap<QString, int> m_sizeIndex;
};
