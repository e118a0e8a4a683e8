/*
 * Ties language actions to language numbers and keeps their check marks in step with the settings.
 * A chosen action reaches setLanguage() through a signal mapper; that writes the settings and then
 * moves the marks. The settings' own announcement and the activation of another window lead to the
 * same setLanguage(), but with m_announcing raised, so that they move the marks without writing
 * anything back.
 */
#include "WLanguagesConnector.h"

#include "WAction.h"
#include "WDirectoryProvider.h"
#include "WMainWindowManager.h"
#include "WSettingsAndDefaults.h"
#include "WUserEventManager.h"
#include "parlancore.h"
#include <QFileInfo>
#include <QSignalMapper>

namespace nsConnectors {

namespace {
// The action's name in the interface, the number the settings use for the language, and the
// database's file name without its extension.
struct LanguageAction
{
    const char* name;
    int value;
    const char* database;
};
const LanguageAction languageActions[] = {
    {"English UK", 2, "English_UK"},
    {"English US", 3, "English_US"},
    {"English AU", 1, "English_AU"},
    {"English NZ", 19, "English_NZ"},
    {"English CA", 22, "English_CA"},
    {"French", 6, "French"},
    {"Finnish", 5, "Finnish"},
    {"German", 7, "German"},
    {"Italian", 9, "Italian"},
    {"Norwegian", 14, "Norwegian"},
    {"Swedish", 11, "Swedish"},
    {"Czech", 16, "Czech"},
    {"Danish", 12, "Danish"},
    {"Dutch", 13, "Dutch"},
    {"Portuguese", 15, "Portuguese"},
    {"Romanian", 20, "Romanian"},
    {"Spanish", 10, "Spanish"},
    {"Greek", 8, "Greek"},
    {"Polish", 17, "Polish"}};
} // namespace

WLanguagesConnector::WLanguagesConnector() = default;
WLanguagesConnector::~WLanguagesConnector() = default;

void WLanguagesConnector::connectInterface()
{
    // This affects visibility alone: a hidden action is still mapped and marked below.
    for (const LanguageAction& language : languageActions)
        if (!seeIfDBase(QString::fromLatin1(language.database)))
            if (WAction* action = findAction(QString::fromLatin1(language.name)))
                action->setVisible(false);
    m_mapper = new QSignalMapper(this);
    // One mapper serves the whole table: "French" is mapped to 6, so choosing it calls
    // setLanguage(6).
    for (const LanguageAction& language : languageActions)
        if (WAction* action = findAction(QString::fromLatin1(language.name))) {
            connect(action, &QAction::triggered, m_mapper, qOverload<>(&QSignalMapper::map));
            m_mapper->setMapping(action, language.value);
        }
    connect(m_mapper, &QSignalMapper::mappedInt, this, &WLanguagesConnector::setLanguage);
    WUserEventManager* events = WUserEventManager::mgr();
    if (!events)
        return;
    // Sets the first marks. The number is the settings' own, so setLanguage() finds no difference
    // to write.
    setLanguage(events->settings().language());
    connect(&events->settings(), &WSettingsAndDefaults::languageChanged, this, [this](int language) {
        // The settings announce a change they made: only the marks follow.
        m_announcing = true;
        setLanguage(language);
        m_announcing = false;
    });
    // Each document keeps its own language: the marks follow the window
    // brought to the front.
    listen(WMainWindowManager::mgr(), "environmentActivated(WEnvironment*)", "followDocumentInFront()");
}

void WLanguagesConnector::followDocumentInFront()
{
    WUserEventManager* events = WUserEventManager::mgr();
    if (!events)
        return;
    m_announcing = true;
    setLanguage(events->settings().language());
    m_announcing = false;
}


bool WLanguagesConnector::seeIfDBase(const QString& database)
{
    // Without a directory provider no database counts as installed, and connectInterface() then
    // hides the language actions it finds.
    if (!parlancore::pcl || !parlancore::pcl->hasDirectoryProvider())
        return false;
    return QFileInfo::exists(parlancore::pcl->directoryProvider()->path(WDir::ProgramSDB) + database
                             + QStringLiteral(".sdb"));
}

void WLanguagesConnector::setLanguage(int language)
{
    WUserEventManager* events = WUserEventManager::mgr();
    // Writes only a valid language that differs from the current one, and not while an
    // announcement is being followed.
    if (!m_announcing && events && language != WCml::DISABLED && language != events->settings().language()
        && WCml::isLanguage(language))
        events->settings().setLanguage(WCml::Language(language));
    // Runs even when nothing was written: choosing the checked language again switches a checkable
    // action off, and this puts the mark back. A number outside the table clears the marks.
    for (const LanguageAction& entry : languageActions)
        if (WAction* action = findAction(QString::fromLatin1(entry.name)))
            action->setChecked(entry.value == language);
}

} // namespace nsConnectors

// The meta-object code of this class, compiled with it.
#include "moc_WLanguagesConnector.cpp"
