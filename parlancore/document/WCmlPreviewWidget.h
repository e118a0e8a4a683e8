#pragma once
#include "WPreviewWidget.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QSize>
#include <QString>

#include "WCmlCC.h"
#include "WCmlChildObjectList.h"
#include "WCmlSymbol.h"

using WCmlCCList = WCmlChildObjectList<WCmlCC>;
using WCmlSymbolList = WCmlChildObjectList<WCmlSymbol>;

class WAbstractSymbolisationClient;
class WCml;
class WCmlContentElement;
class WDrawable;
class WPicword;
class WPicwordSymbolSource;

// Previews a CML fragment as columns of picwords: each top-level element of
// the fragment is a column, and the alternatives of an alternative list are
// stacked under one another, each showing its words side by side. Picwords
// are kept by the key of their element's path ("000:001:012").
class WCmlPreviewWidget : public WPreviewWidget
{
    Q_OBJECT
public:
    enum SymbolSource { LocalSymbols = 0, OnlineSymbols = 1 };

    // Without a client the widget makes one of its own (when the program
    // provides clients).
    explicit WCmlPreviewWidget(WAbstractSymbolisationClient* client = nullptr, QWidget* parent = nullptr,
                               Qt::WindowFlags flags = Qt::WindowFlags());
    ~WCmlPreviewWidget() override;

    // Where the words' symbols come from (none without one); kept for the
    // next setCml.
    void setSymbols(WPicwordSymbolSource* symbols) { m_symbols = symbols; }
    WAbstractSymbolisationClient* client() const { return m_client; }
    SymbolSource symbolSource() const { return m_symbolSource; }

    const QMap<QString, WPicword*>& picwords() const { return m_picwords; }
    // Drawables shown under an element's picword (the widget takes them).
    void setFirstExtra(const QString& key, WDrawable* drawable);
    void setSecondExtra(const QString& key, WDrawable* drawable);

    static QString stackToString(const QList<int>& path);
    static QList<int> stringToStack(const QString& key);
    // The address of a symbol picture in the online repository; empty
    // unless the symbol source is online.
    QString updatedSymbol(const QString& path) const;
    void updateSymbolSource(WCmlSymbol& symbol) const;
    // The repository the online pictures come from.
    static QString repositoryBase();

signals:
    void contentsSizeChanged(QSize cs);

public slots:
    void setCml(const WCml& cml);
    void setSymbolSource(WCmlPreviewWidget::SymbolSource source) { m_symbolSource = source; }
    void layoutPicwords();

protected slots:
    void symbolFound(const QList<WCmlSymbolList>& symbols, int user, const WCmlCCList& concepts, bool success);

protected:
    void addElement(const WCmlContentElement* element, QList<int>& path);
    void clearPicwords();
    QStringList symbolsMatching(const QList<int>& path) const;
    QSize layoutPicwordColumn(const QList<int>& path, int x, int y);

private:
    QMap<QString, WPicword*> m_picwords;
    QMap<QString, WDrawable*> m_firstExtras;
    QMap<QString, WDrawable*> m_secondExtras;
    WAbstractSymbolisationClient* m_client = nullptr;
    bool m_updating = false;
    SymbolSource m_symbolSource = LocalSymbols;
    WPicwordSymbolSource* m_symbols = nullptr;
};
