#pragma once
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

namespace nsUserCommand {
class WDrawableUserCommand;
}

// The prototypes of the cell actions the editors offer, grouped under
// category names, with a shortlist of the most used ones. The program fills
// it once at start-up; the prototypes belong to the registry.
class WCommandRegistry : public QObject
{
    Q_OBJECT
public:
    using CommandList = QList<QPointer<nsUserCommand::WDrawableUserCommand>>;

    static WCommandRegistry& instance();

    // Adds a prototype (made a child of the registry); null is ignored. One
    // instance stands once in its category but may stand twice in the
    // shortlist.
    void addAvailableCommand(const QString& category, nsUserCommand::WDrawableUserCommand* command, bool inShortlist);

    // Sorted by name, not in the order of registration.
    QStringList commandCategories() const { return m_categories.keys(); }
    CommandList commandsInCategory(const QString& category) const { return m_categories.value(category); }
    CommandList commandShortlist() const { return m_shortlist; }
    // The first prototype with that name, categories in name order.
    nsUserCommand::WDrawableUserCommand* findCommandByShortlistName(const QString& name) const;
    nsUserCommand::WDrawableUserCommand* findCommandByDisplayName(const QString& name) const;

    static QString internalNamePattern() { return QStringLiteral("#UNNAMED_STACKABLE"); }
    static QString userLinkMimeType() { return QStringLiteral("text/x-pellix-userlink"); }

    // Registers the prototypes the word processor offers, in its order.
    static void registerWordProcessorCommands(WCommandRegistry& registry);

    WCommandRegistry();
    ~WCommandRegistry() override;

private:
    QMap<QString, CommandList> m_categories;
    CommandList m_shortlist;
};
