#pragma once
#include "WDocumentXmlSerializer.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QUuid>

class WBorderLayout;
class WLocalWordlistStore;
class WEnvironment;
class WStage;

// Writes and reads the sections an environment adds to its archive's
// "doc.xml": the panel preferences ("InterfaceData"), one "StageData" per
// stage with its stage frame, the home stackable ("AccessibilityData") and
// the corner layout of the border ("StageLayout"). Every operation leaves
// the current node at the root element.
class WEnvironmentXmlSerializer : public WDocumentXmlSerializer
{
public:
    WEnvironmentXmlSerializer();
    ~WEnvironmentXmlSerializer() override;

    void addStage(const WStage& stage);
    // Creates the stored stages in the environment; always true.
    bool loadStages(WEnvironment& environment);
    void addStageLayoutInfo(const WBorderLayout& layout);
    bool loadStageLayoutInfo(WBorderLayout& layout);
    void addInterfaceData(const WEnvironment& environment);
    bool loadInterfaceData(WEnvironment& environment);
    void addAccessibilityInfo(const QUuid& homeStackable);
    void loadAccessibilityInfo(QUuid& homeStackable);

    // The environment's wordlists: the topic and third-party wordlists the
    // used (wordlist, entry) pairs refer to, each topic wordlist's compiled
    // file carried in the archive under its identifier, the custom entries
    // the text uses (the environment's own and the user's own wordlist's),
    // and whether restricted symbols are shown.
    void addWordlistInfo(const WLocalWordlistStore& store, const QList<QPair<QUuid, QUuid>>& used);
    // Reads them into the store. A third-party wordlist this computer lacks
    // is reported in warnings and left out; the environment still opens. A
    // carried topic wordlist is found and installed by its identifier only,
    // never by a name or path the file gives, and merged into an installed
    // one with that identifier. Custom entries join the store's. False
    // only for a damaged section.
    bool loadWordlistInfo(WLocalWordlistStore& store, QStringList* warnings = nullptr);
    // Whether the last loadWordlistInfo met a wordlist this computer lacks
    // (the text must then be symbolised again).
    bool missingWordlists() const { return m_missingWordlists; }
    // Installs the topic wordlist the archive carries under its identifier:
    // as a new file when none is installed, else merged entry by entry into
    // the installed one (carried entries replace those with their
    // identifier or join them), unless the installed one changed after
    // `modified`. The carried file is read whole before anything is
    // written, and only through a temporary file.
    // An installed topic wordlist is shared by all users of the computer:
    // it changes only when the user confirms (No is the default; off the
    // GUI thread the answer is No).
    TopicRestore installCarriedTopicWordlist(const QUuid& id, const QDateTime& modified,
                                             QString* error = nullptr) const;
    // The question asked before a carried topic wordlist changes the
    // installed one, given the wordlist's name; null puts the question box
    // back (a program without anyone to answer, a test, gives its own).
    using MergeQuestion = bool (*)(const QString& wordlistName);
    static void setMergeQuestion(MergeQuestion question);
    // The answer to that question (the box's, or the one given).
    static bool mayChangeInstalledTopic(const QString& wordlistName);
    // The file of an installed topic wordlist: named after its identifier,
    // or after its (bare) name; empty when there is none.
    static QString installedTopicFile(const QUuid& id, const QString& name);
    // The archive entry of a carried topic wordlist.
    static QString topicWordlistEntry(const QUuid& id);
    // Where carried topic wordlists are installed (the well-known folder
    // unless set, for tests).
    static void setTopicWordlistFolder(const QString& folder);
    static QString topicWordlistFolder();

    // A percent size as it is written: the shortest general form with six
    // significant digits.
    static QString percentText(double percent);

protected:
    QString documentDescriptor() const override;

private:
    bool m_missingWordlists = false;
};
