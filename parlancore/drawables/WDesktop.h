#pragma once
#include "WSolidColor.h"

#include <QList>
#include <QPointer>

class WPage;

// The whole surface of one document: a coloured background on which paper
// pages are laid out with gaps between them, in one of three view modes,
// with the document-wide display settings (paper, margins, zoom, the
// display flags of the symbol qualifiers, leading, language, symbol set).
// Pages are never saved: they are rebuilt from the text when it loads.
class WDesktop : public WSolidColor
{
    Q_OBJECT
    Q_PROPERTY(QColor paperColor READ paperColor WRITE setPaperColor)
    Q_PROPERTY(QSize paperSize READ paperSize WRITE setPaperSize)
    Q_PROPERTY(int viewMode READ viewMode WRITE setViewMode)
    Q_PROPERTY(int pagesToDisplay READ pagesToDisplay WRITE setPagesToDisplay)
    Q_PROPERTY(int firstPage READ firstPage WRITE setFirstPage)
    Q_PROPERTY(int padding READ padding WRITE setPadding)
    Q_PROPERTY(bool restrictedMode READ restrictedMode WRITE setRestrictedMode)
public:
    enum ViewMode { PageBreakLayout = 0, PrintLayout = 1, ContinuousLayout = 2 };
    Q_ENUM(ViewMode)

    explicit WDesktop(QObject* parent = nullptr);
    WDesktop(int pages, int viewMode, const QSize& paperSize, const QColor& paperColour,
             const QColor& backgroundColour, const QRect& margins, QObject* parent);
    ~WDesktop() override;

    WPage* page(int index) const;
    int pageCount() const { return int(m_pages.size()); }
    QList<WPage*> listPages() const;
    void addPages(int count, int index = -1);
    // A negative count, or one past the end, removes every page from index on.
    void removePages(int index, int count);

    QColor paperColor() const { return m_paperColour; }
    QSize paperSize() const { return m_paperSize; }
    QRect margins() const { return QRect(QPoint(m_left, m_top), QPoint(m_right, m_bottom)); }
    int viewMode() const { return m_viewMode; }
    int backgroundMode() const { return m_backgroundMode; }
    Qt::Orientation orientation() const { return m_orientation; }
    int pagesToDisplay() const { return m_pagesToDisplay; }
    int firstPage() const { return m_firstPage; }
    int padding() const { return m_padding; }
    int zoomMode() const { return m_zoomMode; }
    virtual bool restrictedMode() const { return m_restricted; }
    bool showPlurals() const { return m_showPlurals; }
    bool showTense() const { return m_showTense; }
    bool showErEst() const { return m_showErEst; }
    bool showPronouns() const { return m_showPronouns; }
    bool showDiminutives() const { return m_showDiminutives; }
    bool showDemonstratives() const { return m_showDemonstratives; }
    bool showSymbols() const { return m_showSymbols; }
    bool showInColor() const { return m_showInColour; }
    QColor lineColor() const { return m_lineColour; }
    int skinTone() const { return m_skinTone; }
    QString language() const { return m_language; }
    QString symset() const { return m_symset; }

    void setShowPlurals(bool on) { m_showPlurals = on; }
    void setShowTense(bool on) { m_showTense = on; }
    void setShowErEst(bool on) { m_showErEst = on; }
    void setShowPronouns(bool on) { m_showPronouns = on; }
    void setShowDiminutives(bool on) { m_showDiminutives = on; }
    void setShowDemonstratives(bool on) { m_showDemonstratives = on; }
    void setShowSymbols(bool on) { m_showSymbols = on; }
    void setShowInColor(bool on) { m_showInColour = on; }
    void setLineColor(const QColor& c) { m_lineColour = c; }
    void setSkinTone(int tone) { m_skinTone = tone; }
    void setLanguage(const QString& language) { m_language = language; }
    // The language a new desktop starts with: the language the user was
    // writing in when it was made (a loaded document brings its own).
    static void setNewDesktopLanguage(const QString& language);
    void setSymset(const QString& symset) { m_symset = symset; }
    void setZoomMode(int zoom) { m_zoomMode = zoom; }

    QSize contentsSize() const override;
    void saveData(WXmlSerializer& s) const override;
    bool loadData(WXmlSerializer& s) override;
    // The one child saved is the text of the document: the first page's
    // text region, which holds the words; pages are made again from the
    // text when it is read.
    void saveChildren(WXmlSerializer& s) const override;
    // Whoever owns the text region reads it back into the region it made
    // (see saveChildren); nothing is made here.
    bool loadChildren(WXmlSerializer& s) override;
    void finalizeLoad() override;
    void resized(const QSize& size) override;
    WDrawable* createOneOf(QObject* parent) const override { return new WDesktop(parent); }

    virtual void layoutPages();

signals:
    void viewModeChanged(int mode);
    void pagesAdded(int index, int count, int pageCount);
    void pagesRemoved(int index, int count, int pageCount);
    void changeZoom(int zoom);
    void desktopCreated();
    void backgroundColorChanged(QColor newBgColor);

public slots:
    void setViewMode(int mode);
    void setPaperColor(const QColor& colour);
    void setPaperSize(const QSize& size);
    void setBackgroundMode(int mode);
    void setOrientation(Qt::Orientation orientation);
    void setPagesToDisplay(int pages) { m_pagesToDisplay = pages; }
    void setFirstPage(int page);
    void setPadding(int padding);
    void setRestrictedMode(bool on) { m_restricted = on; }
    void setLeftMargin(int m);
    void setTopMargin(int m);
    void setRightMargin(int m);
    void setBottomMargin(int m);

protected:
    void copyChildren(const WDrawable* source) override;
    void copyContents(const WDrawable* source) override;

private:
    static QString newDesktopLanguage();
    void applyMargins();

    QList<QPointer<WPage>> m_pages;
    QColor m_paperColour = Qt::white;
    QSize m_paperSize = QSize(-1, -1);
    int m_left = 0;
    int m_top = 0;
    int m_right = -1;
    int m_bottom = -1;
    int m_viewMode = PageBreakLayout;
    int m_backgroundMode = 0;
    Qt::Orientation m_orientation = Qt::Vertical;
    int m_pagesToDisplay = 1;
    int m_firstPage = 0;
    int m_padding = 10;
    bool m_restricted = false;
    bool m_showPlurals = true;
    bool m_showTense = true;
    bool m_showErEst = true;
    bool m_showPronouns = true;
    bool m_showDiminutives = true;
    bool m_showDemonstratives = true;
    bool m_showSymbols = true;
    bool m_showInColour = true;
    int m_zoomMode = 100;
    QColor m_lineColour = Qt::black;
    int m_skinTone = 0;
    QString m_language = newDesktopLanguage();
    QString m_symset = QStringLiteral("pelpavix");
};
