#pragma once
#include "WDrawableWidget.h"

#include <QPointer>

class WDesktop;

// The widget that shows one document: a drawable widget whose tree holds
// the document's desktop, made with the user's paper defaults and fitted to
// the widget's width. It carries the document's file name, title and author.
class WDesktopWidget : public WDrawableWidget
{
    Q_OBJECT
public:
    explicit WDesktopWidget(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~WDesktopWidget() override;

    WDesktop* desktop() const { return m_desktop; }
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

signals:
    void currentFilenameChanged(QString newFilename);

protected:
    void resizeEvent(QResizeEvent* e) override;

private slots:
    void followDesktopSize();

private:
    QPointer<WDesktop> m_desktop;
    QString m_filename;
    QString m_title;
    QString m_author;
};
