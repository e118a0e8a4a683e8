#pragma once
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include "WCmlParserIndex.h"

class WCmlCMap;
class WCmlElementFormattingInfo;
class WCmlParser;
class WParagraph;
class WPicword;

// One word element of a CML sentence in a master paragraph: a single word
// ("cmap") or an alternative list whose alternatives hold words. It keeps
// one alternative shown (the preferred one, else the best-weighted one
// whose symbol pictures are all there), makes and deletes the picwords
// that show its words in the paragraph, and follows the CML as alternatives
// and words come and go. The document's CML store is the parser it names;
// symbols and the word's formatting come from the store when it provides
// them (WPicwordSymbolSource).
class WParagraphSentenceElement : public QObject
{
    Q_OBJECT
public:
    enum Type { AlternativeList = 0, SingleWord = 1 };

    WParagraphSentenceElement(WParagraph* masterParagraph, WCmlParser* store, const WCmlParserIndex& element);
    ~WParagraphSentenceElement() override;

    const WCmlParserIndex& index() const { return m_index; }
    const WCmlParserIndex& selectedAlternative() const { return m_selectedAlternative; }
    WCmlParserIndex sentenceIndex() const { return m_sentenceIndex; }
    WParagraph* masterParagraph() const { return m_master; }
    const QList<QPointer<WPicword>>& picwords() const { return m_picwords; }
    Type type() const { return m_type; }
    // The selected alternative's number, 0 when none is selected.
    int alternativeNo() const;
    bool containsPicword(const WPicword* picword) const;
    void insertPicword(int position, WPicword* picword);
    // How many words the element shows.
    int cmapCount() const;
    void createPicwords();
    void deletePicwords();
    // The word's formatting record in the store; false when it keeps none.
    bool formatting(WCmlElementFormattingInfo& out) const;
    bool updateFormatting(const WCmlElementFormattingInfo& record);
    // Picture names the choice waits for.
    const QSet<QString>& pendingPictures() const { return m_pendingPictures; }

public slots:
    void selectPreferredAlternative();
    // The user prefers alternative idx: it is marked preferred in the CML
    // and in the word's formatting, so it survives re-symbolisation.
    void setPreferredAlternative(int idx);
public:
    // Gives the word a reading of the user's own holding the words given: a
    // protected alternative, which symbolising the text again keeps. A
    // single word first becomes a list of two readings (the word as it
    // was, then the new one). The new reading's number, -1 when the
    // element is not in the CML.
    int addProtectedAlternative(const QList<WCmlCMap>& maps, bool preferred);
    int addProtectedAlternative(const WCmlCMap& map, bool preferred);

protected:
    void setAlternative(int idx);
    void createPicword(const WCmlParserIndex& cmap, int position);

protected slots:
    void alternativeInserted(int idx);
    void alternativesInserted(int idx, int count);
    void alternativeRemoved(int idx);
    void alternativesRemoved(int idx, int count);
    void cmapInserted(int idx);
    void cmapRemoved(int idx);
    void invalidateAlternative();
    void onAsyncLoadComplete(const QString& filename);

private:
    void followSelected();
    int masterPositionFor(int position) const;

    WCmlParserIndex m_index;
    WCmlParserIndex m_selectedAlternative;
    WCmlParserIndex m_sentenceIndex;
    QList<WCmlParserIndex*> m_alternativeIndexes;
    QPointer<WCmlParser> m_store;
    QPointer<WParagraph> m_master;
    QList<QPointer<WPicword>> m_picwords;
    Type m_type = AlternativeList;
    QSet<QString> m_pendingPictures;
};
