#pragma once
#include "WNestedListView.h"

class WGraphic;

// The chooser's list: symbols in wrapped lines, one category per number of
// words, accepting drops of drawable XML.
class WSymbolChooserView : public WNestedListView
{
    Q_OBJECT
public:
    explicit WSymbolChooserView(QWidget* parent = nullptr, int spacing = 8);
    ~WSymbolChooserView() override;

    QModelIndex currentlySelectedAlternative() const;
    void setCurrentlySelectedAlternative(const QModelIndex& index);
    // The pictures among the drawables of the XML (the caller owns them).
    static void getGraphicsFromXmlDrop(const QString& xml, QList<WGraphic*>& graphics);

signals:
    void addSymbolRequest(const WGraphic* graphic);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};
