#pragma once
#include "WSizeComboBox.h"

#include <QMap>

class QToolBar;
class WEnvironment;

// The editable symbol size box of the tool bars: lists thirteen symbol
// sizes from 6 to 76, accepts any typed size from 2 to 200, applies a
// chosen or typed size to the text through the user event manager, and
// shows the size at the text cursor without applying it.
class WToolBarGraphicSizeComboBox : public WSizeComboBox
{
    Q_OBJECT
public:
    explicit WToolBarGraphicSizeComboBox(QWidget* parent = nullptr);
    ~WToolBarGraphicSizeComboBox() override;

    // A symbol height as the picwords store it, in the size steps the box
    // lists.
    static int stepFromSymbolHeight(int height);

public slots:
    // Shows a symbol height (that of the picword at the cursor) without
    // applying it.
    void setCurrentSize(int height);

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool lists(const QString& text) const override;
    static QToolBar* getFirstAncestorToolBar(QObject* object);

    QMap<QString, int> m_entries;
};
