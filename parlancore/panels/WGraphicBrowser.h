/*
 * Keeps the panel's drop mode, thumbnail size and start folder and links the body widget to the
 * outside. The body reads the three values through the getters and follows changes of mode and
 * size through the change signals. A picture picked in the body comes back through
 * processItemSelection.
 */
#pragma once
#include "WInterfaceWidget.h"

#include <QPointer>

class QVariant;
class WGraphicBrowserBody;

// The docked picture browser ("Graphics"): thumbnails of one folder's
// pictures; a click sends a picture to the document, a drag carries it.
class WGraphicBrowser : public WInterfaceWidget
{
    Q_OBJECT
public:
    enum InsertGrMode { DropOnSymbol = 0, DropInParagraph = 1 };
    Q_ENUM(InsertGrMode)
    enum ItemDisplaySize { Tiny = 0, Small = 1, Normal = 2, Large = 3, ExtraLarge = 4 };
    Q_ENUM(ItemDisplaySize)

    explicit WGraphicBrowser(QWidget* parent = nullptr);
    ~WGraphicBrowser() override;

    QString startDirectory() const { return m_startDirectory; }
    // Only stores the path. The body reads it in showStartFolder, so a view that is already
    // showing stays where it is until that runs again.
    void setStartDirectory(const QString& folder) { m_startDirectory = folder; }
    void refreshStartDirectory(const QString& folder);
    QString currentBrowserDir() const;
    InsertGrMode insertGrMode() const { return m_insertGrMode; }
    ItemDisplaySize itemDisplaySize() const { return m_itemDisplaySize; }
    void setItemDisplaySize(ItemDisplaySize size);
    WGraphicBrowserBody* body() const;

    // The fraction of the screen height that a thumbnail's side takes.
    static double itemBaseSize(int size);
    static ItemDisplaySize defaultItemDisplaySize();
    static void setDefaultItemDisplaySize(ItemDisplaySize size);
    static InsertGrMode defaultInsertGrMode();
    static void setDefaultInsertGrMode(InsertGrMode mode);

signals:
    void insertGrModeChanged(WGraphicBrowser::InsertGrMode newMode);
    void sendGraphic(const QString& filename, bool symbolGraphic);
    void itemDisplaySizeChanged(WGraphicBrowser::ItemDisplaySize newSize);

public slots:
    void setInsertGrMode(WGraphicBrowser::InsertGrMode mode);
    // Connected to the body's itemPicked, which passes a heap-allocated variant that the body does
    // not delete.
    void processItemSelection(QVariant* item);

private:
    void makeBody();

    InsertGrMode m_insertGrMode;
    ItemDisplaySize m_itemDisplaySize;
    // Turns null by itself when the body is destroyed.
    QPointer<WGraphicBrowserBody> m_body;
    QString m_startDirectory;
};
