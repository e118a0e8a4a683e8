#pragma once
#include "WDrawableWidget.h"

#include <QPointer>

class WDesktop;
class WDrawableViewport;

// The widget that shows one document: a drawable widget whose tree holds a
// viewport that scrolls the document's desktop, made with the user's paper
// defaults. In the print layout the pages shown follow pages being added
// and removed. It carries the document's file name, title and author.
class WDesktopWidget : public WDrawableWidget
{
    Q_OBJECT
public:
    explicit WDesktopWidget(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    // A copy of another document widget with its drawable tree.
    WDesktopWidget(const WDesktopWidget& other, bool deep, QWidget* parent = nullptr,
                   Qt::WindowFlags flags = Qt::WindowFlags());
    ~WDesktopWidget() override;
    WDesktopWidget& operator=(const WDesktopWidget& other);

    WDesktop* desktop() const;
    WDrawableViewport* viewport() const;
    virtual void setDesktop(WDesktop* desktop);
    void createDesktop();

    // The paper of the settings group "/defaults/paperPrint" in tenths of a
    // millimetre; missing values are written as A4 portrait first.
    static QSize paperSizeDefault();
    static int paperOrientationDefault();
    // The paper of a stored length and width: the four known papers by
    // their length, any other paper as stored; A4 when nothing usable is
    // stored.
    static QSize paperSizeFor(const QString& storedLength, const QString& storedWidth);

    QString currentFilename() const { return m_filename; }
    void setCurrentFilename(const QString& name);
    QString documentTitle() const { return m_title; }
    void setDocumentTitle(const QString& title) { m_title = title; }
    QString documentAuthor() const { return m_author; }
    void setDocumentAuthor(const QString& author) { m_author = author; }

    // Shows the document at a zoom, a percentage: at 100 the document's
    // width fills the window, at 200 half of it does; -1 (or less) shows a
    // whole page. The desktop keeps the zoom as its own; 0 changes nothing.
    void zoomTo(int zoom);

    // The text cursor to the start or the end of the document (when the
    // text engine gives the desktop a cursor).
    virtual void cursorToStart();
    virtual void cursorToEnd();

signals:
    void currentFilenameChanged(QString newFilename);

public slots:
    // The text cursor moved from one text body to another: in the print
    // layout the page of the new one is brought into view.
    void pageDocumentChanged(const WDrawable* from, const WDrawable* to);

protected:
    void resizeEvent(QResizeEvent* e) override;

protected slots:
    // In the print layout: an added page becomes the first one shown, and
    // after a removal the page before the removed one does.
    void pagecountChanged(int page, bool adding);
    void addingPagecountChanged(int page) { pagecountChanged(page, true); }
    void removingPagecountChanged(int page) { pagecountChanged(page, false); }

private slots:
    void followDesktopSize();
    void desktopPagesAdded(int index, int count, int pageCount);
    void desktopPagesRemoved(int index, int count, int pageCount);

private:
    void setUpLook();
    void findDrawablesForMemberPointers();

    QPointer<WDrawableViewport> m_viewport;
    QPointer<WDesktop> m_desktop;
    QString m_filename;
    QString m_title;
    QString m_author;
};
