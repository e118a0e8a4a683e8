#pragma once
#include <QList>
#include <QObject>
#include <QPointer>

class QPainter;
class QPrinter;
class WDesktop;
class WDrawable;
class WPage;

// Prints the pages of the current document (the desktop of the current
// environment's writing document) and sets up the painter each page is
// drawn with: the page fills the sheet as far as its shape allows and is
// centred along the other direction.
class WPrintManager : public QObject
{
    Q_OBJECT
public:
    // The instance the GUI application object holds; null in programs
    // without one.
    static WPrintManager* mgr();

    explicit WPrintManager(QObject* parent = nullptr);
    ~WPrintManager() override;

    bool isPrinting() const { return m_printing; }
    // A fresh printer for the current document: its page size from the
    // user's default paper, its orientation from the document's. False
    // without a current document.
    bool setupPrintDevice();
    // The same for a given desktop (the document to print).
    bool setupPrintDevice(WDesktop* desktop);
    // The print dialog over a fresh printer (file, page range, collated
    // copies; pages 1 to the document's count). True when accepted.
    bool showPrintDialog();
    // Prints the pages chosen on the printer, in the order chosen.
    void printDocument();
    void printDocument(WDesktop* desktop);
    // The painter's matrix for a drawable of the page being printed.
    void configurePainter(const WDrawable& drawable, QPainter& painter) const;

    // The printer of the last set-up (null before one); callers may set its
    // output file, range and order before printing.
    QPrinter* printer() const { return m_printer; }
    // The pages the printer's range and order select, in print order.
    QList<WPage*> pagesToPrint(const WDesktop& desktop) const;

    // The desktop of the current environment's writing document, or null.
    static WDesktop* currentDesktop();

private:
    QPrinter* m_printer = nullptr;
    QPointer<WPage> m_currentPage;
    bool m_printing = false;
};
